/*
 * Writes each kind of log message to the platform sink at its own level, turning exceptions into
 * one line of text first.
 */
#include "core/Log.h"

#include <string>
#include <typeinfo>

#include "core/TypeName.h"
#include "platform/LogSink.h"

namespace bellhop::core {

using platform::LogLevel;
using platform::LogSink;

void Log::Info(std::string_view message) {
    if (IsLogsEnabled) {
        LogSink::Write(LogLevel::Info, message);
    }
}

void Log::Warning(std::string_view message) {
    LogSink::Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view error) {
    LogSink::Write(LogLevel::Error, error);
}

void Log::Exception(const std::exception& exception) {
    // typeid on a reference to a polymorphic class gives the object's actual type, so a derived
    // exception is logged under its own name.
    std::string line = TypeName::Of(typeid(exception));
    line.append(": ").append(exception.what());
    LogSink::Write(LogLevel::Exception, line);
}

void Log::Exception(const std::exception_ptr& exception) {
    if (!exception) {
        return;
    }
    try {
        // An exception_ptr is examined by rethrowing it, which must not be done with a null one,
        // hence the check above.
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        Exception(error);
    } catch (...) {
        LogSink::Write(LogLevel::Exception, "unknown exception");
    }
}

}  // namespace bellhop::core
