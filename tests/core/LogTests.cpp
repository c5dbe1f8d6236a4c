/*
 * Checks the static Log functions by capturing what they write. Each level function runs once with
 * the global switch on and once with it off, and the number of lines, the level and the text are
 * compared. The switch is process-wide state, so a test that turns it off must turn it on again
 * before another test runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/CoreTestSupport.h"
#include "core/Log.h"
#include "platform/BellhopError.h"

namespace log_test {

using bellhop::core::Log;
using bellhop::core::testing::LogCapture;
using bellhop::platform::LogLevel;

struct LogCase {
    const char* name;
    std::function<void()> write;
    LogLevel level;
    bool writesWhenDisabled;
};

void PrintTo(const LogCase& log, std::ostream* out) {
    *out << log.name;
}

class LogLevelTest : public ::testing::TestWithParam<LogCase> {
protected:
    // Runs even when an ASSERT leaves the test body early, so a failure with the switch off does
    // not leak into later tests.
    void TearDown() override { Log::IsLogsEnabled = true; }
};

TEST_P(LogLevelTest, WritesAtItsLevelAndOnlyInfoHeedsTheSwitch) {
    for (bool enabled : {true, false}) {
        // A fresh capture for each pass keeps the counts apart: Info gives 1 line and then 0,
        // Warning gives 1 and 1.
        LogCapture capture;
        Log::IsLogsEnabled = enabled;
        GetParam().write();
        const bool expected = enabled || GetParam().writesWhenDisabled;
        ASSERT_EQ(capture.lines.size(), expected ? 1u : 0u) << "enabled " << enabled;
        if (expected) {
            EXPECT_EQ(capture.lines[0].level, GetParam().level);
            EXPECT_EQ(capture.lines[0].text, "hello");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogLevelTest,
    ::testing::Values(LogCase{"Info", [] { Log::Info("hello"); }, LogLevel::Info, false},
                      LogCase{"Warning", [] { Log::Warning("hello"); }, LogLevel::Warning, true},
                      LogCase{"Error", [] { Log::Error("hello"); }, LogLevel::Error, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, ExceptionNamesItsTypeAndMessage) {
    LogCapture capture;
    Log::IsLogsEnabled = false;
    Log::Exception(bellhop::platform::ContentError("GameConfig.json: Areas[2].Number missing"));
    Log::IsLogsEnabled = true;
    try {
        // An int carries no exception type or message to read, so the text falls back to a fixed
        // one.
        throw 42;
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0].level, LogLevel::Exception);
    EXPECT_EQ(capture.lines[0].text,
              "bellhop::platform::ContentError: GameConfig.json: Areas[2].Number missing");
    EXPECT_EQ(capture.lines[1].text, "unknown exception");
}

}  // namespace log_test
