#pragma once

#include <exception>
#include <string_view>

namespace bellhop::core {

// The game's log. Lines go to the platform's log sink; information lines only
// while IsLogsEnabled is set, warnings and errors always.
class Log {
public:
    static inline bool IsLogsEnabled = true;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view error);
    // Writes the exception's type and message.
    static void Exception(const std::exception& exception);
    static void Exception(const std::exception_ptr& exception);
};

}  // namespace bellhop::core
