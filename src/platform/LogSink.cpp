/*
 * Passes log lines to one process-wide sink, or to stderr while none is set. The minimum level is
 * checked only in the stderr writer, so an installed sink receives lines of every level.
 */
#include "platform/LogSink.h"

#include <cstdio>
#include <string>
#include <utility>

namespace bellhop::platform {

namespace {

// Built on first use, so a line logged during static initialisation of another source file still
// finds it.
LogSink::Sink& CurrentSink() {
    static LogSink::Sink sink;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

std::string_view LogSink::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

void LogSink::Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    WriteToStandardError(level, message);
}

void LogSink::WriteToStandardError(LogLevel level, std::string_view message) {
    // Relies on the enumerators running from least to most severe.
    if (level < MinimumLevel()) {
        return;
    }
    std::string line;
    // The longest prefix, "[exception] ", takes 12 bytes and the newline one more, so 16 avoids a
    // second allocation.
    line.reserve(message.size() + 16);
    line.append("[").append(LevelName(level)).append("] ").append(message).append("\n");
    std::fputs(line.c_str(), stderr);
}

LogSink::Sink LogSink::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

void LogSink::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

}  // namespace bellhop::platform
