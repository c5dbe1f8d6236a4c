// The data folder's disk filling up during play, on a real (small) disk: a
// 2 MB tmpfs mounted in a mount namespace of the test's own process. Where
// the process may not mount one, the test is skipped; the soak plays the
// same outage through the store's simulated full disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BellhopProcess.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string DiskLogText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Waits (up to two minutes) until the file holds part at least `times` times.
bool WaitFor(const fs::path& file, const std::string& part, size_t times = 1) {
    for (auto deadline = std::chrono::steady_clock::now() + 120s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
        if (Occurrences(DiskLogText(file), part) >= times) {
            return true;
        }
    }
    return false;
}

// A tmpfs of `bytes` at folder for as long as the object lives.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, long bytes) : _folder(folder) {
        fs::create_directories(folder);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0,
                    ("size=" + std::to_string(bytes)).c_str()) != 0) {
            _problem = std::strerror(errno);
            return;
        }
        _mounted = true;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (_mounted) {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }
    const std::string& problem() const { return _problem; }

    // Writes a file that takes every byte left.
    void Fill() {
        const int file = ::open((_folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(file, 0) << std::strerror(errno);
        const std::string block(64 * 1024, 'x');
        while (::write(file, block.data(), block.size()) > 0) {
        }
        // The last bytes of a partial block.
        while (::write(file, block.data(), 1) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(file);
    }
    void Free() { fs::remove(_folder / "filler"); }

private:
    fs::path _folder;
    bool _mounted = false;
    std::string _problem;
};

// The store itself on the small disk: a commit that finds no room keeps the
// writes readable, and the first one after the disk has room saves them all.
TEST(FullDisk, TheStoreKeepsItsWritesUntilACommitFindsRoom) {
    TestFolder folder;
    SmallDisk disk(folder / "disk", 1024 * 1024);
    if (!disk.problem().empty()) {
        GTEST_SKIP() << "cannot mount a small disk here: " << disk.problem();
    }
    platform::ManualClock upTime;
    platform::Time::SetClock(&upTime);
    const fs::path data = folder / "disk";
    {
        auto store = platform::StoredSettings::Open(data);
        store->SetInt("saved", 1);
        store->Save();
        disk.Fill();
        // Enough to need new pages of the log.
        const std::string big(64 * 1024, 'y');
        for (int i = 0; i < 40 && !store->SaveFailing(); ++i) {
            store->SetString("big" + std::to_string(i), big);
            store->Save();
        }
        ASSERT_TRUE(store->SaveFailing());
        EXPECT_EQ(store->GetString("big0"), big) << "unsaved writes are still read";
        disk.Free();
        store->Save();
        EXPECT_TRUE(store->SaveFailing()) << "no retry before its delay";
        upTime.Advance(1000);
        store->RetryIfDue();
        EXPECT_FALSE(store->SaveFailing());
        EXPECT_GE(store->FailedSaves(), 1);
    }
    platform::Time::SetClock(nullptr);
    auto store = platform::StoredSettings::Open(data);
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_EQ(store->GetString("big0").size(), 64u * 1024);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
}

// The autopilot playing endlessly on a data folder on a 2 MB disk, its
// standard error in a file beside the disk.
class FullDiskGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!disk.problem().empty()) {
            GTEST_SKIP() << "cannot mount a small disk here: " << disk.problem();
        }
        RunOptions options;
        options.errorFile = log;
        game = std::make_unique<BellhopChild>(
            std::vector<std::string>{"--headless", "--autoplay", "--seconds", "1000000", "--seed",
                                     "11", "--data-dir", data.string()},
            options);
        ASSERT_TRUE(WaitFor(log, "autopilot minute 1")) << DiskLogText(log);
    }

    TestFolder folder;
    SmallDisk disk{folder / "disk", 2 * 1024 * 1024};
    const fs::path data = folder / "disk" / "data";
    const fs::path log = folder / "stderr.txt";
    std::unique_ptr<BellhopChild> game;
};

TEST_F(FullDiskGame, PlayGoesOnFromMemoryAndEverythingIsSavedOnceThereIsRoom) {
    disk.Fill();
    const std::string failed = "cannot save: the disk is full";
    ASSERT_TRUE(WaitFor(log, failed)) << DiskLogText(log);
    // Play goes on: more game minutes pass on the full disk, logged once.
    const size_t minutes = Occurrences(DiskLogText(log), "autopilot minute");
    ASSERT_TRUE(WaitFor(log, "autopilot minute", minutes + 3)) << DiskLogText(log);
    EXPECT_EQ(Occurrences(DiskLogText(log), failed), 1u) << DiskLogText(log);

    disk.Free();
    ASSERT_TRUE(WaitFor(log, "saved again")) << DiskLogText(log);
    ASSERT_TRUE(
        WaitFor(log, "autopilot minute", Occurrences(DiskLogText(log), "autopilot minute") + 1));
    ASSERT_EQ(::kill(game->pid(), SIGTERM), 0);
    const BellhopRun run = game->Wait();
    const std::string errors = DiskLogText(log);
    EXPECT_EQ(run.exitCode, 1) << "a run whose saves failed failed";
    EXPECT_NE(errors.find("saves failed: the disk of " + (data / "settings.sqlite3").string() +
                          " was full; everything was saved once it had room again"),
              std::string::npos)
        << errors;

    // What the game played is what is saved.
    const size_t start = run.output.find('{');
    ASSERT_NE(start, std::string::npos) << run.output;
    const auto report = nlohmann::json::parse(run.output.substr(start));
    auto store = platform::StoredSettings::Open(data);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    const auto model = nlohmann::json::parse(store->GetString("model"));
    EXPECT_EQ(model["Cash"], report["cash"]) << model.dump();
    EXPECT_NE(report["hotel"], nullptr);
}

TEST_F(FullDiskGame, ARunThatEndsOnAFullDiskSaysSoAndKeepsTheLastGoodSave) {
    disk.Fill();
    ASSERT_TRUE(WaitFor(log, "cannot save: the disk is full")) << DiskLogText(log);
    ASSERT_EQ(::kill(game->pid(), SIGTERM), 0);
    const BellhopRun run = game->Wait();
    const std::string errors = DiskLogText(log);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(errors.find("the play since the last good save is not saved"), std::string::npos)
        << errors;
    disk.Free();
    auto store = platform::StoredSettings::Open(data);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    EXPECT_FALSE(store->GetString("model").empty()) << "the last good save is there";
}

}  // namespace
}  // namespace bellhop::app::testing
