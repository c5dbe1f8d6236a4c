#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/LogSink.h"

namespace bellhop::platform::testing {

// Collects the log lines written while it lives, then puts the previous sink back.
class CapturedLog {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturedLog() {
        _previous = LogSink::SetSink([this](LogLevel level, std::string_view text) {
            _lines.push_back({level, std::string(text)});
        });
    }
    ~CapturedLog() { LogSink::SetSink(std::move(_previous)); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }

private:
    std::vector<Line> _lines;
    LogSink::Sink _previous;
};

}  // namespace bellhop::platform::testing
