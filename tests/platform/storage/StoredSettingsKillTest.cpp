// The game can be killed at any instant (the system reclaiming memory, a
// force-quit, a crash elsewhere). Each round here runs a saver in a child
// process that is shot with SIGKILL at a random moment; the parent then
// checks that the store opens cleanly and holds everything that was saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/CapturedLog.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLog;
using testing::TempFolder;

constexpr const char* kCounterKey = "counter";
constexpr const char* kTextKey = "text";

// About 200 bytes that differ for every counter, so a text left over from
// another save cannot pass for the right one.
std::string TextFor(int32_t counter) {
    char head[32];
    std::snprintf(head, sizeof head, "save %010d:", counter);
    std::string text = head;
    while (text.size() < 200) {
        text += static_cast<char>('a' + (counter + static_cast<int32_t>(text.size())) % 26);
    }
    return text;
}

// What the child tells the parent: first the counter it found on opening,
// then each counter right after the Save() that made it durable.
bool Report(int fd, int32_t value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    std::size_t done = 0;
    while (done < sizeof value) {
        const ssize_t written = write(fd, bytes + done, sizeof value - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Runs in the forked child: no gtest, no exceptions out, no exit handlers.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, int fd) {
    int status = 0;
    try {
        auto settings = StoredSettings::Open(folder);
        int32_t counter = settings->GetInt(kCounterKey, 0);
        if (!Report(fd, counter)) {
            _exit(3);
        }
        for (;;) {
            ++counter;
            settings->SetInt(kCounterKey, counter);
            settings->SetString(kTextKey, TextFor(counter));
            settings->Save();
            if (!Report(fd, counter)) {
                _exit(3);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "saver: %s\n", error.what());
        status = 2;
    } catch (...) {
        status = 2;
    }
    _exit(status);
}

// Collects the child's reports from the pipe.
class Reports {
public:
    explicit Reports(int fd) : _fd(fd) {}

    // Reads until enough values have come, however long the child takes (a
    // loaded machine may not give it a time slice for a while); false at the
    // end of the pipe.
    bool ReadAtLeast(std::size_t enough) {
        while (Count() < enough) {
            pollfd entry{_fd, POLLIN, 0};
            const int ready = poll(&entry, 1, -1);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready < 0) {
                return false;
            }
            char chunk[4096];
            const ssize_t got = read(_fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            _bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Reads everything up to the end of the pipe.
    void ReadToEnd() { ReadAtLeast(SIZE_MAX); }

    std::size_t Count() const { return _bytes.size() / sizeof(int32_t); }

    // Every whole value received so far.
    std::vector<int32_t> Values() const {
        std::vector<int32_t> values(Count());
        if (!values.empty()) {
            std::memcpy(values.data(), _bytes.data(), values.size() * sizeof(int32_t));
        }
        return values;
    }

private:
    int _fd;
    std::string _bytes;
};

struct Round {
    int32_t openedWith = -1;
    int32_t lastReported = -1;
    std::size_t saves = 0;
    int waitStatus = 0;
};

// Starts a saver on folder, lets it run for delay once its store is open,
// kills it and returns what it reported.
Round KillSaverAfter(const fs::path& folder, std::chrono::milliseconds delay) {
    Round round;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return round;
    }
    // Room for every report of a round, so the child never waits on the
    // parent and the kill can find it anywhere in its loop (best effort; the
    // default size is enough at today's speed).
    fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return round;
    }
    if (child == 0) {
        close(fds[0]);
        SaveUntilKilled(folder, fds[1]);
    }
    close(fds[1]);

    Reports reports(fds[0]);
    // The clock starts once the child has its store open and has made its
    // first save, so every kill lands among the saves rather than in start-up
    // (on a loaded machine the child may not get a time slice for a while).
    // The parent sleeps meanwhile: reading would wake it in step with the
    // child's reports and make the kill land at much the same point of every
    // save.
    if (reports.ReadAtLeast(2)) {
        std::this_thread::sleep_for(delay);
    }
    kill(child, SIGKILL);
    reports.ReadToEnd();
    close(fds[0]);
    while (waitpid(child, &round.waitStatus, 0) < 0 && errno == EINTR) {
    }

    const std::vector<int32_t> values = reports.Values();
    if (!values.empty()) {
        round.openedWith = values.front();
        round.saves = values.size() - 1;
        round.lastReported = values.back();
    }
    return round;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> moved;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".broken-") != std::string::npos) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

// SQLite's full check, run on its own connection beside the store.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string report;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        report = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) !=
            SQLITE_OK) {
            report = std::string("cannot check: ") + sqlite3_errmsg(db);
        }
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            report += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return report;
}

TEST(StoredSettingsKillTest, EverySaveBeforeASigkillSurvivesIt) {
    constexpr int kRounds = 8;
    TempFolder folder;
    CapturedLog log;
    // Fixed so a failure can be replayed; each round still gets its own delay.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMs(5, 60);

    int32_t stored = 0;
    for (int roundIndex = 0; roundIndex < kRounds; ++roundIndex) {
        const std::chrono::milliseconds delay(delayMs(random));
        SCOPED_TRACE("round " + std::to_string(roundIndex) + ", killed " +
                     std::to_string(delay.count()) + " ms after opening");

        const Round round = KillSaverAfter(folder.Path(), delay);
        ASSERT_TRUE(WIFSIGNALED(round.waitStatus) && WTERMSIG(round.waitStatus) == SIGKILL)
            << "the saver ended by itself, status " << round.waitStatus;
        // The child found exactly what the parent read back after the last kill.
        ASSERT_EQ(round.openedWith, stored) << "what the saver read on opening (-1: nothing)";
        ASSERT_GT(round.saves, 0u) << "the saver was killed before its first save";

        auto settings = StoredSettings::Open(folder.Path());
        EXPECT_TRUE(MovedAside(folder.Path()).empty());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_EQ(IntegrityCheck(settings->FilePath()), "ok");

        // Every reported save is there; at most the one that was committed
        // but not yet reported when the kill came is beyond it.
        stored = settings->GetInt(kCounterKey, -1);
        EXPECT_GE(stored, round.lastReported);
        EXPECT_LE(stored, round.lastReported + 1);
        EXPECT_EQ(settings->GetString(kTextKey), TextFor(stored));
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace bellhop::platform
