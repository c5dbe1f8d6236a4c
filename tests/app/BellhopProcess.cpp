/*
 * Runs the game's executable as a child process for tests and collects its output and exit code.
 * The constructor builds the environment and arguments, spawns the child with its output on a
 * pipe, and keeps the pid and the read end. Ended polls without blocking, while Wait drains the
 * pipe and reaps the child; both share _status and _ended so that the child is reaped only once.
 * RunBellhop does it all in one call, and TestFolder gives a test a directory of its own.
 */
#include "BellhopProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace bellhop::app::testing {

// Empty lines are kept and a last line without a line break still counts: "a\n\nb" gives "a", ""
// and "b".
std::vector<std::string> BellhopRun::Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

BellhopRun RunBellhop(const std::vector<std::string>& args, bool display,
                      const std::vector<std::string>& changes) {
    RunOptions options;
    options.display = display;
    options.environment = changes;
    return RunBellhop(args, options);
}

// A failure here does not throw: it leaves its text in _startError, which Wait then returns as the
// output.
BellhopChild::BellhopChild(const std::vector<std::string>& args, const RunOptions& options) {
    const bool display = options.display;
    const std::vector<std::string>& changes = options.environment;
    // Without "=" the whole entry is the name. A change "HOME" therefore removes HOME: the
    // inherited entry is dropped below and nothing is added for it, while "HOME=/x" replaces it.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!display && (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                         text.rfind("SDL_VIDEODRIVER=", 0) == 0)) {
            continue;
        }
        const bool changed = std::any_of(changes.begin(), changes.end(), [&](const auto& change) {
            return nameOf(change) == nameOf(text);
        });
        if (!changed) {
            environment.push_back(text);
        }
    }
    for (const std::string& change : changes) {
        if (change.find('=') != std::string::npos) {
            environment.push_back(change);
        }
    }
    // A windowed child opens the audio device: unless a test picks the
    // driver, SDL's dummy one, so that no test depends on the machine's sound
    // system (which may have no card at all).
    const auto names = [&](const std::string& name) {
        return std::any_of(environment.begin(), environment.end(),
                           [&](const std::string& entry) { return nameOf(entry) == name; });
    };
    if (display && !names("SDL_AUDIODRIVER")) {
        environment.emplace_back("SDL_AUDIODRIVER=dummy");
    }
    std::vector<std::string> argv = {BELLHOP_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPointers;
    // The pointers refer into the strings, so neither argv nor environment may change from here
    // until the spawn.
    for (std::string& arg : argv) {
        argvPointers.push_back(arg.data());
    }
    argvPointers.push_back(nullptr);
    std::vector<char*> environmentPointers;
    for (std::string& entry : environment) {
        environmentPointers.push_back(entry.data());
    }
    environmentPointers.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps stray copies of the pipe out of children; a write end left open in one
    // would hold back the end of the output. The duplicates made below for the child's own streams
    // do not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        _startError = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (options.errorFile.empty()) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    // The child inherits the limit, and SIGXFSZ ignored, so that a write
    // beyond the limit fails instead of killing it.
    struct rlimit previousLimit {};
    void (*previousHandler)(int) = nullptr;
    if (options.fileSizeLimit > 0) {
        ::getrlimit(RLIMIT_FSIZE, &previousLimit);
        struct rlimit limit = previousLimit;
        // Lowers only the soft limit, because an unprivileged process could not raise a lowered
        // hard limit again.
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                    environmentPointers.data());
    // Limit and signal handling belong to the whole test process, so they are restored at once,
    // whether or not the spawn worked.
    if (options.fileSizeLimit > 0) {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        ::signal(SIGXFSZ, previousHandler);
    }
    // The parent's write end goes too: while it is open, the read loop in Wait would never see the
    // end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        _startError = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return;
    }
    _pid = pid;
    _output = pipeEnds[0];
}

BellhopChild::~BellhopChild() {
    if (_pid > 0) {
        // Once Ended has reaped the child, its pid may belong to another process and must not be
        // signalled.
        if (!_ended) {
            ::kill(_pid, SIGKILL);
        }
        Wait();
    }
}

BellhopRun BellhopChild::Wait() {
    BellhopRun run;
    if (_pid <= 0) {
        run.output = _startError;
        return run;
    }
    // Reading comes before waitpid: a child blocked on a full pipe would never exit if it were
    // waited for first.
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(_output, buffer, sizeof buffer);
        if (got > 0) {
            run.output.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(_output);
    _output = -1;
    // Ended may have collected the status already, and a second waitpid for the same child would
    // fail.
    int status = _status;
    if (!_ended) {
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    _pid = -1;
    // Death by a signal is reported as shells do: SIGKILL (9) gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

bool BellhopChild::Ended() {
    if (!_ended && _pid > 0) {
        // With WNOHANG waitpid returns 0 while the child runs. The output stays in the pipe for
        // Wait.
        _ended = ::waitpid(_pid, &_status, WNOHANG) == _pid;
    }
    return _ended || _pid <= 0;
}

BellhopRun RunBellhop(const std::vector<std::string>& args, const RunOptions& options) {
    return BellhopChild(args, options).Wait();
}

// The process id in the name keeps test processes running side by side apart; leftovers under the
// same name are removed first.
TestFolder::TestFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "bellhop-";
    name += test != nullptr ? std::string(test->test_suite_name()) + "-" + test->name() : "test";
    name += "-" + std::to_string(::getpid());
    _path = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which in a destructor would end the
    // test program.
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path WindowContent() {
    return std::filesystem::path(BELLHOP_FIXTURES_DIR) / "window_content";
}

}  // namespace bellhop::app::testing
