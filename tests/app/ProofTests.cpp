#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BellhopProcess.h"
#include "MoneyCheck.h"
#include "platform/storage/StoredSettings.h"

extern char** environ;

namespace bellhop::app::testing {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The autopilot's run, as make test and make soak play it.
std::vector<std::string> AutoplayArgs(const TestFolder& folder, const std::string& seconds) {
    return {"--headless", "--autoplay",
            "--seconds",  seconds,
            "--seed",     "11",
            "--now",      "2026-06-01 09:30:00",
            "--data-dir", (folder / "data").string()};
}

TEST(Proof, TheSameAutoplayStoresTheSameSettingsEveryTime) {
    // Ten game minutes of the autopilot, twice, on fresh folders: every key
    // and value stored must match, the calendar dates included (pinned), but
    // the installation's own identifier.
    json dumps[2];
    for (json& dump : dumps) {
        TestFolder folder;
        std::vector<std::string> args = AutoplayArgs(folder, "600");
        args.insert(args.end(), {"--dump-settings", (folder / "dump.json").string(), "--report",
                                 (folder / "report.json").string()});
        const BellhopRun run = RunBellhop(args, false);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        dump = ReadJson(folder / "dump.json");
        // A fresh data folder is a new installation, which draws an identifier
        // of its own: it must be there, and is the one key that may differ.
        ASSERT_EQ(dump.value("device_unique_identifier", std::string()).size(), 36u)
            << dump.dump(2);
        dump.erase("device_unique_identifier");
        const json report = ReadJson(folder / "report.json");
        // A run that did nothing would be trivially repeatable.
        EXPECT_GT(report["spent"].get<int64_t>(), 0) << report.dump(2);
        EXPECT_GT(report["guests_served"].get<int64_t>(), 0);
        EXPECT_EQ(MoneyImbalance(report), 0) << report.dump(2);
        EXPECT_EQ(report["stuck"], 0);
    }
    EXPECT_EQ(dumps[0], dumps[1]) << "first:\n"
                                  << dumps[0].dump(2) << "\nsecond:\n"
                                  << dumps[1].dump(2);
    EXPECT_EQ(dumps[0]["login_date"].get<std::string>().substr(0, 19), "2026-06-01 09:30:00");
}

// Starts bellhop with no display and its output thrown away; returns its pid.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {BELLHOP_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            environment.push_back(text);
        }
    }
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) {
        environmentPointers.push_back(entry.data());
    }
    environmentPointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(),
                                    environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// What a kill must never undo: a key once stored stays, a purchase stays
// bought, a level never drops, the hotel never goes back.
void ExpectNothingFlushedLost(const json& before, const json& after, int kill) {
    for (const auto& [key, value] : before.items()) {
        ASSERT_TRUE(after.contains(key)) << "kill " << kill << " lost the key " << key;
        const bool monotone = key.rfind("IsPurchased", 0) == 0 || key.rfind("Lvl", 0) == 0;
        if (monotone && value.is_number()) {
            EXPECT_GE(after[key].get<int64_t>(), value.get<int64_t>())
                << "kill " << kill << " took " << key << " back";
        }
    }
    if (before.contains("model")) {
        const json was = json::parse(before["model"].get<std::string>());
        const json now = json::parse(after["model"].get<std::string>());
        EXPECT_GE(now["Hotel"].get<int>(), was["Hotel"].get<int>()) << "kill " << kill;
    }
}

TEST(Proof, TheAutopilotTakesTheFirstHotelsElevatorToTheSecondHotel) {
    TestFolder folder;
    std::vector<std::string> args = {"--headless", "--autoplay",
                                     "--seconds",  "1800",
                                     "--seed",     "1",
                                     "--data-dir", (folder / "data").string(),
                                     "--report",   (folder / "report.json").string()};
    const BellhopRun run = RunBellhop(args, false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json report = ReadJson(folder / "report.json");
    EXPECT_EQ(report["hotel"], 3) << report.dump(2);
    EXPECT_EQ(report["stuck"], 0);
    EXPECT_EQ(MoneyImbalance(report), 0) << report.dump(2);
    // The first hotel's places stay bought behind it, every room at its
    // last level: the elevator needs the whole hotel.
    auto store = platform::StoredSettings::Open(folder / "data");
    EXPECT_EQ(store->GetInt("IsPurchasedHotel2Elevator3"), 1) << store->Dump().dump(2);
    EXPECT_GE(store->GetInt("HotelLvl2"), 4);
    for (const char* place :
         {"Area2", "Area3", "Room1", "Room2", "Room3", "Room4", "Room5", "WC1", "WC2"}) {
        EXPECT_EQ(store->GetInt(std::string("IsPurchasedHotel2") + place), 1) << place;
    }
    for (const char* room : {"Room0", "Room1", "Room2", "Room3", "Room4", "Room5"}) {
        EXPECT_EQ(store->GetInt(std::string("LvlHotel2") + room), 2) << room;
    }
}

// A short balance run: every hotel from a fresh save, each level's time in
// order, the levels each hotel has, and no end reached in so little time.
TEST(Proof, TheBalanceReportTimesEachHotelsLevelsFromAFreshSave) {
    TestFolder folder;
    const BellhopRun run =
        RunBellhop({"balance", "--out", (folder / "report").string(), "--seconds", "400"}, false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json report = ReadJson(folder / "report" / "balance.json");
    const json config =
        ReadJson(std::filesystem::path(BELLHOP_BINARY_DIR) / "content" / "GameConfig.json");
    EXPECT_EQ(report["seconds_per_hotel"], 400.0);
    ASSERT_EQ(report["hotels"].size(), 3u);
    const int lastLevels[] = {4, 5, 5};
    for (size_t i = 0; i < 3; ++i) {
        const json& hotel = report["hotels"][i];
        SCOPED_TRACE("hotel " + std::to_string(i + 1));
        EXPECT_EQ(hotel["hotel"], i + 1);
        EXPECT_EQ(hotel["last_level"], lastLevels[i]) << "one level per area, and one more";
        EXPECT_EQ(hotel["time_to_level"]["1"], 0.0);
        ASSERT_TRUE(hotel["time_to_level"].contains("2")) << "the first area takes 5 minutes";
        EXPECT_GT(hotel["time_to_level"]["2"].get<double>(), 60.0);
        EXPECT_TRUE(hotel["time_to_elevator"].is_null());
        EXPECT_TRUE(hotel["time_to_last_level"].is_null());
        EXPECT_GT(hotel["income_per_minute"].get<double>(), 0.0);
        EXPECT_GT(hotel["income_per_minute_by_level"]["1"].get<double>(), 0.0);
        EXPECT_EQ(hotel["cash"].size(), 6u) << "one sample a game minute";

        // Beside it, a player who takes every shop ad: paid minutes of income.
        const json& withAds = report["with_every_ad"][i];
        EXPECT_EQ(withAds["hotel"], i + 1);
        EXPECT_GE(withAds["ads_watched"].get<int>(), 1);
        // The cards pay minutes of the content's income table (one to five
        // of the entry for the level reached).
        std::vector<double> income;
        for (const json& configured : config["_hotels"]) {
            if (configured["SceneIndex"] == i + 2) {
                income = configured["IncomePerMinute"].get<std::vector<double>>();
            }
        }
        ASSERT_FALSE(income.empty());
        const double watched = withAds["ads_watched"].get<double>();
        EXPECT_GE(withAds["ad_rewards"].get<double>(), income.front() * watched);
        EXPECT_LE(withAds["ad_rewards"].get<double>(),
                  5.0 * *std::max_element(income.begin(), income.end()) * watched)
            << "no card pays more than five minutes of income";
    }
    std::ifstream svg(folder / "report" / "balance.svg");
    const std::string picture((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(picture.find("<polyline"), std::string::npos);
    EXPECT_NE(picture.find("hotel 3 (elevator not reached)"), std::string::npos);
}

TEST(Proof, SigkillAtRandomMomentsLosesNothingSaved) {
    // BELLHOP_KILLS sets how many (make soak: 100).
    const char* wanted = std::getenv("BELLHOP_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 20;
    TestFolder folder;
    std::mt19937 random(2026);
    // Early kills hit the start-up (the store opened, the hotel built);
    // later ones hit play with payments and piles being saved.
    std::uniform_int_distribution<int> waitMs(20, 700);
    json previous = json::object();
    for (int kill = 1; kill <= kills; ++kill) {
        const pid_t pid = Spawn(AutoplayArgs(folder, "100000"));
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the game ended on its own";

        // The content is read before the data folder is touched: a kill that
        // early leaves no store, which is only right while nothing was saved.
        if (!std::filesystem::exists(folder / "data" / "settings.sqlite3")) {
            ASSERT_TRUE(previous.empty()) << "kill " << kill << ": the saved game is gone";
            continue;
        }
        auto store = platform::StoredSettings::Open(folder / "data");
        ASSERT_EQ(store->IntegrityCheck(), "ok") << "kill " << kill;
        const json now = store->Dump();
        store.reset();
        ExpectNothingFlushedLost(previous, now, kill);
        previous = now;
    }
    // And the game plays on from what the last kill left.
    const BellhopRun run = RunBellhop(AutoplayArgs(folder, "30"), false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = run.output.substr(run.output.find('{'));
    const json report = json::parse(text.substr(0, text.rfind('}') + 1));
    EXPECT_NE(report["hotel"], nullptr);
    auto store = platform::StoredSettings::Open(folder / "data");
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    ExpectNothingFlushedLost(previous, store->Dump(), kills + 1);
}

}  // namespace
}  // namespace bellhop::app::testing
