#pragma once

#include <functional>
#include <string_view>

namespace bellhop::platform {

enum class LogLevel { Info, Warning, Error, Exception };

// Where every log line of the game ends up. The platform writes its own
// warnings here; the core Log forwards to it. By default lines go to stderr;
// tests install a sink to look at them.
class LogSink {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    // Installs a sink and returns the previous one (an empty sink restores
    // the default stderr writer).
    static Sink SetSink(Sink sink);
    // The default writer: stderr, lines below the minimum level dropped. A
    // sink that passes lines on to stderr calls this.
    static void WriteToStandardError(LogLevel level, std::string_view message);
    // Lines below this level are dropped by the default writer (tests and
    // headless runs keep info lines out of their output).
    static void SetMinimumLevel(LogLevel level);

    static std::string_view LevelName(LogLevel level);
};

}  // namespace bellhop::platform
