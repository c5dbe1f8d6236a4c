// The game as other programs see it while it runs: one copy per data folder,
// and the signals that end it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> EndlessAutoplay(const std::filesystem::path& data) {
    return {"--headless", "--autoplay", "--seconds", "1000000", "--data-dir", data.string()};
}

// Waits (up to a minute) until one of the children ends; its index, or -1.
int FirstToEnd(std::vector<BellhopChild*> children) {
    for (auto deadline = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]->Ended()) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

bool WaitForFile(const std::filesystem::path& file) {
    for (auto deadline = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(10ms)) {
        if (std::filesystem::exists(file)) {
            return true;
        }
    }
    return false;
}

TEST(RunningGame, ASecondCopyOnTheSameDataFolderSaysSoAndLeavesTheFirstPlaying) {
    TestFolder folder;
    const std::filesystem::path data = folder / "data";
    const std::string expected = "bellhop: the game is already running with the data folder " +
                                 std::filesystem::absolute(data).lexically_normal().string();
    // Two copies at once: whichever loses the race ends, the other plays on.
    BellhopChild first(EndlessAutoplay(data), {});
    BellhopChild second(EndlessAutoplay(data), {});
    ASSERT_GT(first.pid(), 0);
    ASSERT_GT(second.pid(), 0);
    const int ended = FirstToEnd({&first, &second});
    ASSERT_GE(ended, 0) << "neither copy ended";
    BellhopChild& loser = ended == 0 ? first : second;
    BellhopChild& winner = ended == 0 ? second : first;
    const BellhopRun refused = loser.Wait();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.Lines(), std::vector<std::string>{expected}) << refused.output;
    EXPECT_FALSE(winner.Ended()) << winner.Wait().output;

    // A third copy is refused too while the first plays.
    const BellhopRun third =
        RunBellhop({"--headless", "--seconds", "1", "--data-dir", data.string()}, RunOptions{});
    EXPECT_EQ(third.exitCode, 1);
    EXPECT_EQ(third.Lines(), std::vector<std::string>{expected}) << third.output;

    // Killed, it leaves nothing locked: the next copy plays, on a sound store.
    ASSERT_EQ(::kill(winner.pid(), SIGKILL), 0);
    EXPECT_EQ(winner.Wait().exitCode, 128 + SIGKILL);
    const BellhopRun after =
        RunBellhop({"--headless", "--autoplay", "--seconds", "5", "--data-dir", data.string(),
                    "--report", (folder / "report.json").string()},
                   RunOptions{});
    EXPECT_EQ(after.exitCode, 0) << after.output;
    auto store = platform::StoredSettings::Open(data);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
}

TEST(RunningGame, ResetRefusesTheFolderOfARunningGame) {
    TestFolder folder;
    const std::filesystem::path data = folder / "data";
    BellhopChild game(EndlessAutoplay(data), {});
    ASSERT_TRUE(WaitForFile(data / platform::StoredSettings::kFileName));
    const BellhopRun reset = RunBellhop({"--reset", "--data-dir", data.string()}, RunOptions{});
    EXPECT_EQ(reset.exitCode, 1) << reset.output;
    EXPECT_NE(reset.output.find("already running"), std::string::npos) << reset.output;
}

// Every signal that asks the window to close ends the run through its clean
// exit (the saved game flushed, exit code 0), a closed terminal included.
class WindowSignal : public ::testing::TestWithParam<int> {};

TEST_P(WindowSignal, EndsTheGameCleanly) {
    BELLHOP_REQUIRE_DISPLAY();
    TestFolder folder;
    const std::filesystem::path data = folder / "data";
    RunOptions options;
    options.display = true;
    BellhopChild game(
        {"--content", WindowContent().string(), "--data-dir", data.string(), "--size", "160x240"},
        options);
    ASSERT_GT(game.pid(), 0);
    // The window is open (and its handlers set) before the store is.
    ASSERT_TRUE(WaitForFile(data / platform::StoredSettings::kFileName));
    std::this_thread::sleep_for(300ms);
    ASSERT_FALSE(game.Ended()) << game.Wait().output;
    ASSERT_EQ(::kill(game.pid(), GetParam()), 0);
    const BellhopRun run = game.Wait();
    EXPECT_EQ(run.exitCode, 0) << strsignal(GetParam()) << ":\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(RunningGame, WindowSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace bellhop::app::testing
