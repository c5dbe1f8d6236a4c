#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bellhop::app::testing {

// The built `bellhop` run as a child process, for tests of the command line.
struct BellhopRun {
    int exitCode = -1;
    // Standard output and standard error together.
    std::string output;

    std::vector<std::string> Lines() const;
};

// Runs `bellhop args...` and waits for it. With `display` false the child
// gets no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER, as on a machine
// without a screen; with it, the child sees the test's display (and SDL's
// dummy audio driver unless SDL_AUDIODRIVER is set). `environment`
// entries ("NAME=value", or "NAME" to remove it) change the child's
// environment.
BellhopRun RunBellhop(const std::vector<std::string>& args, bool display,
                      const std::vector<std::string>& environment = {});

struct RunOptions {
    bool display = false;
    // Changes to the child's environment, as above.
    std::vector<std::string> environment;
    // Standard error goes to this file instead of the run's output.
    std::filesystem::path errorFile;
    // The largest file the child may write, in bytes (a full disk as the
    // child sees it: writes beyond fail with EFBIG); 0 for no limit.
    long fileSizeLimit = 0;
};
BellhopRun RunBellhop(const std::vector<std::string>& args, const RunOptions& options);

// `bellhop args...` started and left running, for tests that signal it or
// run other copies beside it. The destructor kills a child still running.
class BellhopChild {
public:
    BellhopChild(const std::vector<std::string>& args, const RunOptions& options);
    BellhopChild(const BellhopChild&) = delete;
    BellhopChild& operator=(const BellhopChild&) = delete;
    ~BellhopChild();

    // -1 when it could not be started (Wait() says why).
    int pid() const { return _pid; }
    // Reads the output to its end and waits for the exit; once.
    BellhopRun Wait();
    // Whether the child has ended (then Wait() returns at once).
    bool Ended();

private:
    int _pid = -1;
    int _output = -1;
    std::string _startError;
    bool _ended = false;
    int _status = 0;
};

// A fresh empty folder under the test temporary folder, named after the
// running test; removed with the object.
class TestFolder {
public:
    TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// The small content folder the window-mode tests play (no hotel content).
std::filesystem::path WindowContent();

}  // namespace bellhop::app::testing
