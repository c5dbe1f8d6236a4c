/*
 * Runs an Xvfb process as a child of the test and keeps its pid and display number until it is
 * stopped. Start finds the program on PATH, skips display numbers that look used, and hands each
 * remaining one to TryDisplay, which forks, execs and polls until the child owns the display. A
 * lost race moves on to the next number, while other failures end the search with a reason. Stop,
 * also called by the destructor, ends and reaps the child, so no zombie stays behind.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace bellhop::app::testing {

namespace {

constexpr int kFirstDisplay = 90;
constexpr int kDisplaysToTry = 100;
constexpr auto kStartTimeout = std::chrono::seconds(60);

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string SocketPath(int display) {
    return "/tmp/.X11-unix/X" + std::to_string(display);
}
std::string LockPath(int display) {
    return "/tmp/.X" + std::to_string(display) + "-lock";
}

// The pid written in a display's lock file, or -1.
pid_t LockOwner(int display) {
    // A missing file leaves the stream failed, so the read below fails too. Extraction skips
    // leading blanks, which lets a padded pid parse.
    std::ifstream lock(LockPath(display));
    long pid = -1;
    if (!(lock >> pid)) {
        return -1;
    }
    return static_cast<pid_t>(pid);
}

// Found on PATH before forking, so the child only has to exec.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes size() so that a last or only entry is still visited. For "/usr/bin:/bin"
    // (13 characters) start goes 0, 9, then 14, which ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

bool XvfbServer::Start(std::string& reason) {
    if (Running()) {
        return true;
    }
    const std::string program = FindProgram("Xvfb");
    if (program.empty()) {
        reason = "Xvfb is not installed (apt-get install xvfb), so window tests cannot run";
        return false;
    }
    for (int display = kFirstDisplay; display < kFirstDisplay + kDisplaysToTry; ++display) {
        // Either file marks the number as used, even one left behind by a dead server. This is
        // only a cheap filter: another process can still take the number before our child does,
        // which TryDisplay reports as Taken.
        if (Exists(SocketPath(display)) || Exists(LockPath(display))) {
            continue;
        }
        switch (TryDisplay(program, display, reason)) {
            case Attempt::Started:
                return true;
            case Attempt::Taken:
                // Applies to the for loop, not the switch, so the next display number is tried.
                continue;
            case Attempt::Failed:
                return false;
        }
    }
    reason = "Xvfb found no free display between :" + std::to_string(kFirstDisplay) +
             " and :" + std::to_string(kFirstDisplay + kDisplaysToTry - 1);
    return false;
}

XvfbServer::Attempt XvfbServer::TryDisplay(const std::string& program, int display,
                                           std::string& reason) {
    const std::string name = ":" + std::to_string(display);
    // -noreset: a server that resets when its last client leaves refuses the
    // next window for a moment.
    std::vector<std::string> args = {program,       name,        "-screen", "0",
                                     "1280x720x24", "-nolisten", "tcp",     "-noreset"};
    // These pointers refer into args, which must stay alive and unchanged until execv. Building
    // the array before the fork leaves the child no memory to allocate.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        reason = "cannot fork to start Xvfb";
        return Attempt::Failed;
    }
    if (pid == 0) {
        // The server dies with the test process, even when that one crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no death signal would ever come. A changed
        // parent pid reveals that case, and the child quits.
        if (::getppid() != parent) {
            ::_exit(1);
        }
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // With WNOHANG this returns the pid only once the child has ended, and also reaps it.
        // Status 127 is the child's own code for a failed execv, and trying another display would
        // not help there.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                reason = "cannot run " + program;
                return Attempt::Failed;
            }
            // Another process took this display between our probe and its start.
            return Attempt::Taken;
        }
        // The socket alone could be another server's; the lock names the owner.
        if (Exists(SocketPath(display)) && LockOwner(display) == pid) {
            // The members are set only on success, so Running stays false after a failed attempt
            // and Stop has nothing to end.
            _pid = pid;
            _display = display;
            return Attempt::Started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    reason = "Xvfb " + name + " did not accept connections within " +
             std::to_string(kStartTimeout.count()) + " s";
    return Attempt::Failed;
}

void XvfbServer::Stop() {
    if (_pid <= 0) {
        return;
    }
    ::kill(_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // Zero means the child is still running. Its pid, or -1 for an error, ends the loop. After
    // five seconds SIGKILL replaces the polite request.
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Clearing the pid makes a second Stop, such as the destructor's, return at once, and lets
    // Start launch a new server.
    _pid = -1;
    _display = -1;
}

}  // namespace bellhop::app::testing
