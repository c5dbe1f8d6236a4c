// Wrong command lines given to the built `bellhop`: each is refused in one
// line on standard error with the right exit code, before anything is saved.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "app/OutputFile.h"
#include "platform/BellhopError.h"

namespace bellhop::app::testing {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so the text comes back byte for byte. A file that cannot be opened gives an
// empty string rather than an error, just as an empty file does, so a missing file shows up in the
// caller's comparison.
std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One row of the table below. The strings are kept with their "{}" unexpanded, because the folder
// they stand for is made anew for each row while the test runs.
struct RefusedRun {
    const char* name;
    // Arguments; "{}" stands for the test's folder.
    std::vector<std::string> args;
    // Files made in the folder before the run: name and text ("->x" makes
    // a link to x).
    std::vector<std::pair<std::string, std::string>> files;
    // 1 for the empty content folder and for the settings dump and screenshot onto a device; 2 for
    // the other rows.
    int exitCode;
    // In standard error.
    std::string says;
};

TEST(CommandLineRun, BadInputIsRefusedBeforeAnythingIsSaved) {
    // Shared by the rows that write walk.json. It is still a pattern here and becomes a real path
    // only when the row's arguments are expanded.
    const std::string script = "{}/walk.json";
    const RefusedRun cases[] = {
        {"empty data folder",
         {"--headless", "--seconds", "1", "--data-dir", ""},
         {},
         2,
         "bellhop: '--data-dir' needs a value, not an empty one"},
        {"data folder that is a file",
         {"--headless", "--seconds", "1", "--data-dir", "{}/plain"},
         {{"plain", "x"}},
         2,
         "bellhop: --data-dir: {}/plain: it is a file, not a folder"},
        {"data folder below a file",
         {"--headless", "--seconds", "1", "--data-dir", "{}/plain/save"},
         {{"plain", "x"}},
         2,
         "bellhop: --data-dir: {}/plain/save: it lies below the file {}/plain"},
        {"data folder that is a dangling link",
         {"--headless", "--seconds", "1", "--data-dir", "{}/link"},
         {{"link", "->{}/gone"}},
         2,
         "bellhop: --data-dir: {}/link: it is a link to nothing ({}/gone)"},
        {"report into a missing folder",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--report", "{}/no/r.json"},
         {},
         2,
         "bellhop: --report: cannot write {}/no/r.json: the folder {}/no does not exist"},
        {"report onto a folder",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--report", "{}"},
         {},
         2,
         "bellhop: --report: cannot write {}: it is a folder"},
        {"script step too late",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--script", script},
         {{"walk.json", R"([{"at": 3.4e38, "stick": [0, 1]}])"}},
         2,
         "bellhop: script {}/walk.json: step 0: \"at\" must be a number of game seconds from 0"},
        {"script stick beyond range",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--script", script},
         {{"walk.json", R"([{"at": 1, "stick": [0, 1]}, {"at": 2, "stick": [1.8e19, 0]}])"}},
         2,
         "bellhop: script {}/walk.json: step 1: \"stick\" needs numbers from -1 to 1"},
        {"script number beyond a double",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--script", script},
         {{"walk.json", R"([{"at": 1e400, "stick": [0, 1]}])"}},
         2,
         "bellhop: script {}/walk.json: not JSON: number overflow"},
        {"script that never ends",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--script", "/dev/zero"},
         {},
         2,
         "bellhop: script /dev/zero: larger than 16 MiB, the most a script may be"},
        {"date after the clock's end",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--now", "9999-12-31 23:59:59"},
         {},
         2,
         "bellhop: --now: '9999-12-31 23:59:59' is outside the dates the game's clock holds"},
        {"settings dump onto a device",
         {"--headless", "--autoplay", "--seconds", "1", "--data-dir", "{}/data", "--dump-settings",
          "/dev/full"},
         {},
         1,
         "bellhop: cannot write the settings dump to /dev/full: it is not a plain file"},
        {"script in a window",
         {"--data-dir", "{}/data", "--script", "{}/missing.json"},
         {},
         2,
         "bellhop: '--script' does not go with play in a window (try --help)"},
        {"seconds with a reset",
         {"--reset", "--seconds", "5", "--data-dir", "{}/data"},
         {},
         2,
         "bellhop: '--seconds' does not go with --reset (try --help)"},
        {"empty content folder",
         {"--headless", "--seconds", "1", "--data-dir", "{}/data", "--content", "{}/empty"},
         {{"empty/.keep", ""}},
         1,
         "empty/build.json"},
        {"screenshot onto a device",
         {"--screenshot", "/dev/full", "--frames", "3", "--data-dir", "{}/data"},
         {},
         1,
         "bellhop: cannot write the screenshot to /dev/full: it is not a plain file"},
    };
    for (const RefusedRun& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inside the loop, so no row sees files or a data folder left by the one before.
        TestFolder folder;
        // Replaces every "{}", since one string may hold several: "{}/plain/save: it lies below
        // the file {}/plain" takes two rounds. The search starts again from the front each time,
        // so the loop ends only because the folder's own path holds no "{}".
        auto expand = [&](std::string text) {
            for (size_t at; (at = text.find("{}")) != std::string::npos;) {
                text.replace(at, 2, folder.path().string());
            }
            return text;
        };
        for (const auto& [name, text] : c.files) {
            const fs::path file = folder / name;
            // Needed for names with a folder in them: "empty/.keep" makes the folder "empty"
            // first. For a plain name the parent is the test folder, which is already there.
            fs::create_directories(file.parent_path());
            // Searching backwards from position 0 can match only at the very start, so an arrow
            // later in the text does not make a link.
            if (text.rfind("->", 0) == 0) {
                // Only a link's target is expanded; the text of an ordinary file is written as it
                // stands. The target need not exist, which is how the dangling link is made.
                fs::create_symlink(expand(text.substr(2)), file);
            } else {
                // The stream is a temporary, closed at the end of this statement, so the text is
                // on disk before the child starts.
                std::ofstream(file) << text;
            }
        }
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(expand(arg));
        }
        RunOptions options;
        // Splits the two streams, so the message is looked for in standard error alone and
        // run.output holds just standard output. The name differs from "data", whose absence is
        // checked below.
        options.errorFile = folder / "stderr.txt";
        const BellhopRun run = RunBellhop(args, options);
        const std::string errors = FileText(options.errorFile);
        EXPECT_EQ(run.exitCode, c.exitCode) << errors << run.output;
        EXPECT_NE(errors.find(expand(c.says)), std::string::npos)
            << "expected: " << expand(c.says) << "\nin: " << errors;
        // A play report is JSON, so a single brace on standard output would mean that the run got
        // as far as reporting.
        EXPECT_EQ(run.output.find("{"), std::string::npos) << "no report: " << run.output;
        // Nothing saved: no store, not even the data folder.
        EXPECT_FALSE(fs::exists(folder / "data")) << "the data folder was made";
    }
}

// A full disk, as the writer sees it (writes beyond the file size limit
// fail): the file is not left truncated under its name, and the error names
// the file and the reason.
TEST(OutputFileTest, AFullDiskLeavesNoTruncatedFileAndSaysWhy) {
    TestFolder folder;
    const fs::path file = folder / "shot.png";
    // The earlier file that the failed write must leave untouched.
    std::ofstream(file) << "the last good picture";
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit limit = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without privileges.
    limit.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write beyond the limit fail with
    // EFBIG, which the writer can report. It is set before the limit is lowered and put back after
    // the limit is restored.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Stays empty if nothing is thrown, and then the comparison below fails.
    std::string message;
    try {
        // 65536 bytes against a limit of 4096, so the write cannot complete.
        OutputFile::Write(file, std::string(64 * 1024, 'x'));
    } catch (const platform::BellhopError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // Checked only once the limit is lifted, because it holds for the whole process and would also
    // cut short test output sent to a file.
    EXPECT_EQ(message, "cannot write " + file.string() + ": File too large");
    EXPECT_EQ(FileText(file), "the last good picture");
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left, std::vector<fs::path>{"shot.png"}) << "the temporary file is removed";

    // With the limit gone the same name can be written again. The new text is 3 bytes and the old
    // one 21, so the exact comparison also shows that no tail of the old text remains.
    OutputFile::Write(file, "new");
    EXPECT_EQ(FileText(file), "new");
}

}  // namespace
}  // namespace bellhop::app::testing
