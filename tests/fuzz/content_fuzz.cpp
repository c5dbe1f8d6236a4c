// The content fuzzer: breaks the game's own content one mutation at a time
// (numbers made huge, negative or beyond a double, values of another type,
// members and elements deleted or repeated thousands of times, files cut
// short) and runs each broken copy
// through `bellhop validate` and a 3-second headless run of the given
// `bellhop` (the sanitizer build's, in `make test` and `make fuzz-content`).
//
// Its rule: play never crashes (no signal, no sanitizer report, no hang, an
// exit code of 0, 1 or 2), and content that validate passes plays (exit 0).
// Every mutation that breaks the rule is kept under the findings folder with
// a note of what was changed; the exit code is 1 when there is any.
//
//   content_fuzz --bellhop PATH --content DIR --seconds S [--seed N]
//                [--findings DIR]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this. Run passes it on, so the child gets the fuzzer's
// own environment, sanitizer options included.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

std::string ReadFile(const fs::path& file) {
    // Binary mode keeps pictures byte for byte. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a child process reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

struct Outcome {
    // Stays -1 when the program could not be started at all; output then says so.
    int exitCode = -1;  // 128 + signal when killed
    bool timedOut = false;
    std::string output;
};

// Runs the program with its output (both streams) in a file, killing it
// after timeout.
Outcome Run(const std::vector<std::string>& args, const fs::path& outputFile,
            std::chrono::seconds timeout) {
    std::vector<char*> argv;
    // The argument array needs writable char pointers, so they point into this copy. It must not
    // be changed or destroyed before the spawn.
    std::vector<std::string> copy = args;
    for (std::string& arg : copy) {
        argv.push_back(arg.data());
    }
    // A null pointer marks the end of the argument list.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The order matters: standard output is already the file here, so standard error joins it in
    // the same file and keeps its place among the other lines.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    Outcome outcome;
    // argv[0] is used as a path as it stands; the PATH variable is not searched.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.output = "cannot start " + args[0];
        return outcome;
    }
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
        // Asks without blocking, so that the loop can also watch the deadline. It returns 0 while
        // the child still runs.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The killed child has been waited for by now, so no zombie is left and status holds
            // the signal.
            outcome.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Follows the shell's convention: an abort (signal 6) gives 134, a segmentation fault (signal
    // 11) gives 139.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.output = ReadFile(outputFile);
    return outcome;
}

// A crash, whatever the content: the rule's first half.
std::optional<std::string> Crash(const Outcome& outcome) {
    // Tested before the exit code, since a killed run also has a high one (128 + 9 = 137) and
    // would be reported as that number instead of as a hang.
    if (outcome.timedOut) {
        return "it hung (killed after the time limit)";
    }
    if (outcome.exitCode > 2) {
        return "exit code " + std::to_string(outcome.exitCode);
    }
    // The undefined behaviour sanitizer can report an error and let the program carry on to exit
    // code 0, so the text is searched as well.
    for (const char* sign : {"Sanitizer", "runtime error:"}) {
        if (outcome.output.find(sign) != std::string::npos) {
            return std::string("the output has a sanitizer report (") + sign + ")";
        }
    }
    return std::nullopt;
}

// The files a mutation may pick: every JSON file and every picture.
std::vector<fs::path> ContentFiles(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".json" || extension == ".png")) {
            // Kept relative to the root, because the list is made from the original content but
            // the mutations are applied to the copy.
            files.push_back(entry.path().lexically_relative(root));
        }
    }
    // Directory iteration has no fixed order. Sorting lets the same seed pick the same files on
    // each run over the same content.
    std::sort(files.begin(), files.end());
    return files;
}

// Makes one random change per call to a copy of the content. Every choice draws from the one
// generator, so mutation 50 depends on the 49 before it: to repeat it, start from the same seed
// and content and go through them all.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : _random(seed) {}

    // Changes one file of the copy at root; returns what was done.
    std::string Mutate(const fs::path& root, const std::vector<fs::path>& files) {
        const fs::path file = files[Below(files.size())];
        const fs::path path = root / file;
        const std::string text = ReadFile(path);
        // Pictures are always cut short; a JSON file is cut one time in ten and otherwise changed
        // as a document.
        if (file.extension() == ".png" || Below(10) == 0) {
            // At least one byte goes: a file of 100 bytes keeps 0 to 99. An empty file is handled
            // apart because Below cannot take 0.
            const size_t keep = text.empty() ? 0 : Below(text.size());
            WriteFile(path, text.substr(0, keep));
            return file.string() + ": cut to " + std::to_string(keep) + " of " +
                   std::to_string(text.size()) + " bytes";
        }
        // With exceptions turned off, text that does not parse comes back as a discarded value.
        Json document = Json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            return file.string() + ": not JSON to start with, left alone";
        }
        std::vector<Json::json_pointer> nodes;
        Collect(document, Json::json_pointer(), nodes);
        // There is nothing to pick in a document such as {} or a bare number, so the file is made
        // empty instead.
        if (nodes.empty()) {
            WriteFile(path, "");
            return file.string() + ": emptied";
        }
        // Each value below the root is equally likely to be picked, containers and leaves alike,
        // so a file with many small values mostly has one of those changed.
        const Json::json_pointer at = nodes[Below(nodes.size())];
        Json& node = document[at];
        // The node may be deleted in here, so the reference must not be used afterwards; the note
        // is built from the path and the returned text.
        std::string what = Change(document, at, node);
        // A number beyond a double has no JSON value of its own: it is
        // written over a marker.
        std::string written = document.dump(2);
        // The quotes belong to the marker, so replacing it turns the whole string into a bare
        // number such as 1e400, which is above the largest double (about 1.8e308).
        const std::string marker = "\"" + std::string(kBeyondDouble) + "\"";
        if (size_t found = written.find(marker); found != std::string::npos) {
            written.replace(found, marker.size(), Below(2) == 0 ? "1e400" : "-1e400");
        }
        WriteFile(path, written);
        return file.string() + ": " + at.to_string() + ": " + what;
    }

private:
    static constexpr const char* kBeyondDouble = "__beyond_a_double__";

    size_t Below(size_t count) {
        // Gives 0 to count - 1. The count must be at least 1, as 0 - 1 would wrap round to the
        // largest size_t.
        return std::uniform_int_distribution<size_t>(0, count - 1)(_random);
    }

    static void Collect(const Json& node, const Json::json_pointer& at,
                        std::vector<Json::json_pointer>& nodes) {
        // The root has an empty path and is left out, so a picked value always has a parent to be
        // deleted from or repeated in.
        if (!at.empty()) {
            nodes.push_back(at);
        }
        if (node.is_object()) {
            for (const auto& [key, child] : node.items()) {
                Collect(child, at / key, nodes);
            }
        } else if (node.is_array()) {
            for (size_t i = 0; i < node.size(); ++i) {
                Collect(node[i], at / i, nodes);
            }
        }
    }

    std::string Change(Json& document, const Json::json_pointer& at, Json& node) {
        static const double kNumbers[] = {1e30,         -1e30,         1e39,  -1e39, 3.4e38,
                                          1e308,        -1.0,          -1e9,  0.0,   1e-9,
                                          2147483648.0, -2147483649.0, 9.3e18};
        // Kind 0 deletes or repeats, 1 and 2 put in another value, and 3 exists for numbers alone.
        // A number is therefore renumbered one time in four, and a text is replaced two times in
        // three.
        const size_t kind = Below(node.is_number() ? 4 : 3);
        if (node.is_number() && kind == 3) {
            // Numbers: huge, negative, tiny, beyond int and float range, or
            // beyond a double.
            const size_t pick = Below(std::size(kNumbers) + 1);
            // One pick past the end of the table stands for the number that no double can hold;
            // Mutate swaps the marker for it in the written text.
            if (pick == std::size(kNumbers)) {
                node = kBeyondDouble;
                return "number beyond a double";
            }
            const std::string before = node.dump();
            // Has to be read before the node is overwritten with a double.
            const bool whole = node.is_number_integer();
            node = kNumbers[pick];
            // Integer fields get integers where the number is one.
            if (whole && std::trunc(kNumbers[pick]) == kNumbers[pick] &&
                std::fabs(kNumbers[pick]) < 9e18) {
                // So -1.0 is written as -1 and 2147483648.0 as 2147483648, one above the 32-bit
                // range. 1e-9 has a fraction and 9.3e18 exceeds the 64-bit range, so both stay
                // doubles.
                node = static_cast<int64_t>(kNumbers[pick]);
            }
            return "number " + before + " -> " + node.dump();
        }
        if (kind == 0 && !at.empty() && document[at.parent_pointer()].is_array() && Below(4) == 0) {
            // An element repeated thousands of times (a scene of many
            // objects, a long list): loading must stay linear, not hang.
            Json& parent = document[at.parent_pointer()];
            // A copy is needed because push_back may move the array's elements, which would leave
            // node pointing at freed memory.
            const Json copy = node;
            // Between 2000 and 9999 copies, on top of the element already there.
            const size_t times = 2000 + Below(8000);
            for (size_t i = 0; i < times; ++i) {
                parent.push_back(copy);
            }
            return "element repeated " + std::to_string(times) + " times";
        }
        if (kind == 0 && !at.empty()) {
            // Deleted member or element.
            Json& parent = document[at.parent_pointer()];
            // The last part of the path is text in both cases: "3" is turned into an index for an
            // array, while an object takes it as the member's name.
            if (parent.is_array()) {
                parent.erase(std::stoul(at.back()));
            } else {
                parent.erase(at.back());
            }
            return "deleted";
        }
        // Another type.
        static const Json kOthers[] = {"x",
                                       "",
                                       Json::object(),
                                       Json::array(),
                                       nullptr,
                                       true,
                                       Json::array({Json::array({1, 2})}),
                                       -1,
                                       Json::object({{"type", "x"}})};
        // Cut to 40 characters so that replacing a large object does not fill the note.
        const std::string before = node.dump().substr(0, 40);
        // The new value may be of the same type, as when one text becomes "x".
        node = kOthers[Below(std::size(kOthers))];
        return before + " -> " + node.dump();
    }

    std::mt19937 _random;
};

struct Settings {
    fs::path bellhop;
    fs::path content;
    fs::path findings = "fuzz-findings";
    double seconds = 60.0;
    uint32_t seed = 1;
};

std::optional<Settings> ReadArguments(int argc, char** argv) {
    Settings settings;
    std::map<std::string, std::string> given;
    // Options come in pairs of name and value. When a name is given twice, the last value wins.
    for (int i = 1; i + 1 < argc; i += 2) {
        given[argv[i]] = argv[i + 1];
    }
    // argc counts the program itself, so complete pairs make it odd: two options with their values
    // give 5. An even count means a name without its value.
    if (argc % 2 == 0 || !given.count("--bellhop") || !given.count("--content")) {
        std::cerr << "usage: content_fuzz --bellhop PATH --content DIR [--seconds S] [--seed N] "
                     "[--findings DIR]\n";
        return std::nullopt;
    }
    settings.bellhop = given["--bellhop"];
    settings.content = given["--content"];
    if (given.count("--findings")) {
        settings.findings = given["--findings"];
    }
    try {
        if (given.count("--seconds")) {
            settings.seconds = std::stod(given["--seconds"]);
        }
        if (given.count("--seed")) {
            settings.seed = static_cast<uint32_t>(std::stoul(given["--seed"]));
        }
    } catch (const std::exception&) {
        std::cerr << "content_fuzz: --seconds and --seed take numbers\n";
        return std::nullopt;
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = ReadArguments(argc, argv);
    if (!settings) {
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "bellhop-fuzz-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X characters in pattern, so
    // pattern is read only after this call.
    if (!mkdtemp(pattern.data())) {
        std::cerr << "content_fuzz: cannot make a temporary folder\n";
        return 1;
    }
    const fs::path work = pattern;
    const fs::path root = work / "content";
    const std::vector<fs::path> files = ContentFiles(settings->content);
    Mutator mutator(settings->seed);

    // The rule can only be held against content that is fine to start with.
    {
        fs::copy(settings->content, root, fs::copy_options::recursive);
        const Outcome validate = Run({settings->bellhop.string(), "validate", root.string()},
                                     work / "validate.txt", std::chrono::seconds(60));
        const Outcome play =
            Run({settings->bellhop.string(), "--headless", "--seconds", "3", "--content",
                 root.string(), "--data-dir", (work / "data").string()},
                work / "play.txt", std::chrono::seconds(120));
        // If the unchanged content already failed, each mutation would be blamed for it. This also
        // catches a program that cannot be started, whose exit code stays -1.
        if (validate.exitCode != 0 || play.exitCode != 0) {
            std::cerr << "content_fuzz: the unchanged content does not validate and play "
                         "(validate exit "
                      << validate.exitCode << ", play exit " << play.exitCode << "):\n"
                      << validate.output << play.output;
            fs::remove_all(work);
            return 1;
        }
    }
    std::cout << "content_fuzz: seed " << settings->seed << ", " << files.size() << " files, for "
              << settings->seconds << " s\n";
    // Going through a duration of doubles allows fractions such as --seconds 0.5.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(settings->seconds));
    int tried = 0;
    int refused = 0;
    int failedToPlay = 0;
    int findings = 0;
    // The time is checked between mutations, so the last one runs to its end even when that is
    // past the limit.
    while (Clock::now() < end) {
        ++tried;
        // Starts again from the original content, so that a finding comes from a single change and
        // not from several piled up.
        fs::remove_all(root);
        // The saved game of the previous play goes too, or it could influence this one.
        fs::remove_all(work / "data");
        fs::copy(settings->content, root, fs::copy_options::recursive);
        const std::string what = mutator.Mutate(root, files);

        const Outcome validate = Run({settings->bellhop.string(), "validate", root.string()},
                                     work / "validate.txt", std::chrono::seconds(60));
        const Outcome play =
            Run({settings->bellhop.string(), "--headless", "--seconds", "3", "--seed", "1",
                 "--content", root.string(), "--data-dir", (work / "data").string()},
                work / "play.txt", std::chrono::seconds(120));
        // Counts refusals; the play above has run all the same, because no content may crash it,
        // valid or not.
        refused += validate.exitCode != 0;
        failedToPlay += play.exitCode != 0;

        std::vector<std::string> broken;
        if (auto crash = Crash(validate)) {
            broken.push_back("validate crashed: " + *crash);
        }
        // A crash is reported as a crash alone. Otherwise validate 0 with play 1 is a finding,
        // while validate 1 with play 1 is a proper refusal.
        if (auto crash = Crash(play)) {
            broken.push_back("play crashed: " + *crash);
        } else if (validate.exitCode == 0 && play.exitCode != 0) {
            broken.push_back("validate passed content that play could not play (exit " +
                             std::to_string(play.exitCode) + ")");
        }
        if (broken.empty()) {
            continue;
        }
        ++findings;
        const fs::path kept = settings->findings / std::to_string(findings);
        // Clears a finding of the same number from an earlier run; higher numbers from that run
        // stay where they are.
        fs::remove_all(kept);
        fs::create_directories(kept);
        fs::copy(root, kept / "content", fs::copy_options::recursive);
        std::ofstream note(kept / "what.txt");
        // The seed and the mutation number together are what is needed to reach this change again.
        note << "seed " << settings->seed << ", mutation " << tried << ": " << what << "\n";
        for (const std::string& line : broken) {
            note << line << "\n";
        }
        note << "\n== validate (exit " << validate.exitCode << ")\n"
             << validate.output << "\n== play (exit " << play.exitCode << ")\n"
             << play.output;
        // std::endl flushes, so the finding is seen even if the run is stopped early.
        std::cout << "finding " << findings << " (mutation " << tried << ", " << what
                  << "): " << broken.front() << "; kept in " << kept.string() << std::endl;
    }
    fs::remove_all(work);
    std::cout << "content_fuzz: " << tried << " mutations tried; validate refused " << refused
              << ", play failed " << failedToPlay << ", " << findings << " findings\n";
    return findings == 0 ? 0 : 1;
}
