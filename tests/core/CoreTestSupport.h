#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/DeferredRelease.h"
#include "core/Log.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Time.h"

namespace bellhop::core::testing {

// Collects log lines while alive and restores the previous sink after.
class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string text;
    };

    LogCapture() {
        _previous =
            platform::LogSink::SetSink([this](platform::LogLevel level, std::string_view text) {
                lines.push_back({level, std::string(text)});
            });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { platform::LogSink::SetSink(std::move(_previous)); }

    std::vector<Line> lines;

private:
    platform::LogSink::Sink _previous;
};

// A manual up-time clock installed as the platform clock for one test.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Time::SetClock(&clock); }
    void TearDown() override {
        platform::Time::SetClock(nullptr);
        DeferredRelease::Collect();
    }

    platform::ManualClock clock{0};
};

}  // namespace bellhop::core::testing
