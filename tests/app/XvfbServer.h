#pragma once

#include <sys/types.h>

#include <string>

namespace bellhop::app::testing {

// A private X server for window tests. Several test processes may start one
// at the same moment: each probes display numbers from :90 upward and, when
// another server wins a number first, moves on to the next.
class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    // Starts the server and waits until it accepts connections. On failure
    // returns false with the reason.
    bool Start(std::string& reason);
    void Stop();

    bool Running() const { return _pid > 0; }
    // ":N"
    std::string Display() const { return ":" + std::to_string(_display); }

private:
    enum class Attempt { Started, Taken, Failed };
    Attempt TryDisplay(const std::string& program, int display, std::string& reason);

    pid_t _pid = -1;
    int _display = -1;
};

}  // namespace bellhop::app::testing
