/*
 * Turns the program's arguments into an Options value, or into one error message that says what to
 * change. Parse works in three passes: a loop reads the arguments and checks single values, a row
 * of tests then checks combinations, and a table finally refuses options the chosen mode would not
 * use. The later passes need the complete list, which is why options may come in any order, while
 * the words validate and balance count only in first place. ParseNumber and ParseSize do the
 * number reading, and Usage holds the help text.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <type_traits>

#include "platform/WallClock.h"
#include "records/LoginManager.h"

namespace bellhop::app {

namespace {

// The whole text as a number of that type, in the C locale's notation.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // Both branches accept a text only if reading stops exactly here, so "12abc" fails although it
    // starts with a number. The whole-number branch has by then written 12 to `out`, so callers
    // must test the result before using the value.
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        // strtof skips leading blanks and takes "inf", "nan" and hexadecimal
        // floats; a number is digits, a point and an exponent only.
        if (text.empty() || text[0] == '+' ||
            text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
            return false;
        }
        char* parsed = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so an old value has
        // to be wiped first. "1e99" is too large for a float and is refused through ERANGE; "1-2"
        // passes the character test above but stops after the 1 and is refused by the end test.
        errno = 0;
        const float value = std::strtof(text.c_str(), &parsed);
        if (parsed != end || errno == ERANGE) {
            return false;
        }
        out = value;
        return true;
    } else {
        // from_chars takes a leading minus but no plus and no blanks, and reports a number too
        // large for the type as an error. Negative numbers therefore pass here, and callers that
        // need a positive one check that themselves.
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" fails because "1280x2"
// is not a number. Width and height are filled in before the limits are tested, so after a false
// result they may hold refused values.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

// Plain fixed text. Nothing ties it to Parse, so a new option, store mode or default has to be
// written in here by hand as well as where it takes effect.
std::string CommandLine::Usage() {
    return "usage: bellhop [options]\n"
           "       bellhop validate [DIR]\n"
           "       bellhop balance --out DIR [--seconds S] [--seed N]\n"
           "\n"
           "With no options Bellhop plays in a window; without a display or OpenGL 3.3\n"
           "it says so and exits with status 1 (--headless --autoplay is the demo\n"
           "without a window).\n"
           "\n"
           "  --headless           run without a window\n"
           "  --seconds S          game seconds to run (headless, default 60), wall-clock\n"
           "                       seconds to measure (bench-render, default 10)\n"
           "  --seed N             seed of every random choice\n"
           "  --data-dir D         folder of the saved game (default $XDG_DATA_HOME/bellhop)\n"
           "  --content DIR        play the content in DIR instead of the installed content\n"
           "  --script FILE        JSON input script: [{\"at\": 1.0, \"stick\": [0, 1]}, ...]\n"
           "                       of at most 16 MiB (headless, screenshot)\n"
           "  --report FILE        write a JSON summary at the end (headless)\n"
           "  --autoplay           the autopilot plays (headless, or in the window as a demo)\n"
           "  --mute               no sound this run (a window; headless runs have none)\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
           "                       start the game's calendar clock at this local time and move\n"
           "                       it with game time (headless), so stored dates repeat\n"
           "  --dump-settings FILE write every stored key and value as JSON at the end\n"
           "                       (headless)\n"
           "  --screenshot FILE    render --frames N frames in a window at a fixed step of\n"
           "                       1/60 s, save the last one as a PNG, exit (needs a display)\n"
           "  --frames N           frames to render for --screenshot; for --bench-render,\n"
           "                       frames to measure after 30 warm-up frames (in place of\n"
           "                       --seconds)\n"
           "  --size WxH           window size in pixels (default 720x1280)\n"
           "  --bench-render       play in a window for --seconds and report the median and\n"
           "                       95th-percentile frame times (needs a display)\n"
           "  --store MODE         the simulated store SDK: ok (default), start-fails,\n"
           "                       no-video (no rewarded video ever loads) or closes-early\n"
           "                       (every video is closed before its end)\n"
           "  --launch-panel       headless and screenshot runs leave the launch panel up\n"
           "                       for the script to press (they confirm it otherwise)\n"
           "  --reset              delete the saved game in the data folder\n"
           "  --out DIR            balance: the autopilot plays each hotel from a fresh save\n"
           "                       for S game seconds (default 4200) and writes\n"
           "                       DIR/balance.json and DIR/balance.svg\n"
           "  --help, --version\n"
           "\n"
           "The game's content is the folder given with --content, else the folder in\n"
           "$BELLHOP_CONTENT, else share/bellhop/content of the installation the program\n"
           "belongs to. The saved game (settings.sqlite3) and the screenshots taken with\n"
           "the C key (Screenshot/) are kept in the data folder.\n";
}

// Returns the options, or nothing with the reason in `error.message`; the first problem found ends
// the work. The arguments come without the program's name, since the command words are looked for
// at index 0.
std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args,
                                          CommandLineError& error) {
    Options options;
    // Tells a mode asked for in the arguments from the one Options starts with, so the first mode
    // flag is always accepted.
    bool modeSet = false;
    auto setMode = [&](Options::Mode mode, const std::string& flag) {
        // Asking for the same mode again is no conflict, which lets --help and -h stand together;
        // --headless followed by --reset is one.
        if (modeSet && options.mode != mode) {
            error.message = "'" + flag + "' cannot be combined with the mode chosen before it";
            return false;
        }
        options.mode = mode;
        modeSet = true;
        return true;
    };

    // Every option once: a repeated one would silently take the last value.
    std::vector<std::string> given;
    // An index loop, because reading a value moves `i` on so that the value is not looked at as an
    // argument of its own.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options are remembered as they were spelled, and the table at the end reads this list
        // too. Values are never entered, as they have been stepped over by then, and neither are
        // the words validate and balance.
        if (arg.rfind("--", 0) == 0 || arg == "-h") {
            if (std::find(given.begin(), given.end(), arg) != given.end()) {
                error.message = "'" + arg + "' is given twice";
                return std::nullopt;
            }
            given.push_back(arg);
        }
        auto value = [&](std::string& out) {
            // Text starting with two dashes counts as the next option, so "--out --seed 1" reports
            // that --out has no value. A single dash is let through, which "--seed -5" needs.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error.message = "'" + arg + "' needs a value";
                return false;
            }
            if (args[i + 1].empty()) {
                error.message = "'" + arg + "' needs a value, not an empty one";
                return false;
            }
            // Moves on only once the value is accepted. `arg` still refers to the option's name
            // afterwards, so later messages can quote it.
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            if (!setMode(Options::Mode::Help, arg))
                return std::nullopt;
        } else if (arg == "--version") {
            if (!setMode(Options::Mode::Version, arg))
                return std::nullopt;
        } else if (arg == "--headless") {
            if (!setMode(Options::Mode::Headless, arg))
                return std::nullopt;
        } else if (arg == "--bench-render") {
            if (!setMode(Options::Mode::BenchRender, arg))
                return std::nullopt;
        } else if (arg == "--reset") {
            if (!setMode(Options::Mode::Reset, arg))
                return std::nullopt;
        } else if (arg == "validate" && i == 0) {
            // The result can be ignored: this is the first argument, so no mode can have been
            // chosen before it.
            setMode(Options::Mode::Validate, arg);
            // The folder is optional. Whatever follows is taken as the folder unless it starts
            // with two dashes, and then it is left for the loop to read as an option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                if (args[i + 1].empty()) {
                    error.message = "validate: the folder name is empty";
                    return std::nullopt;
                }
                options.validateDir = args[++i];
            }
        } else if (arg == "balance" && i == 0) {
            setMode(Options::Mode::Balance, arg);
        } else if (arg == "--out") {
            if (!value(text))
                return std::nullopt;
            options.outDir = text;
        } else if (arg == "--seconds") {
            float seconds = 0;
            if (!value(text))
                return std::nullopt;
            // ParseNumber lets "0" and "-3" through as numbers, so the sign is tested here.
            if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds <= 0) {
                error.message = "--seconds: '" + text + "' is not a positive number of seconds";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--seed") {
            int seed = 0;
            if (!value(text))
                return std::nullopt;
            // Negative seeds are accepted; "1.5" and numbers beyond an int are not.
            if (!ParseNumber(text, seed)) {
                error.message = "--seed: '" + text + "' is not a whole number";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(text))
                return std::nullopt;
            if (!ParseNumber(text, frames) || frames <= 0) {
                error.message = "--frames: '" + text + "' is not a positive whole number";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--size") {
            if (!value(text))
                return std::nullopt;
            // Writes straight into the options. A refused size may leave them changed, which does
            // not matter because the whole value is dropped on return.
            if (!ParseSize(text, options.width, options.height)) {
                error.message = "--size: '" + text + "' is not WIDTHxHEIGHT (64 to 8192 pixels)";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(text))
                return std::nullopt;
            options.dataDir = text;
        } else if (arg == "--content") {
            if (!value(text))
                return std::nullopt;
            options.contentDir = text;
        } else if (arg == "--script") {
            if (!value(text))
                return std::nullopt;
            options.scriptFile = text;
        } else if (arg == "--report") {
            if (!value(text))
                return std::nullopt;
            options.reportFile = text;
        } else if (arg == "--store") {
            if (!value(text))
                return std::nullopt;
            // Checked here so that a misspelled mode stops the program at once. The same four
            // names appear in the message below and in Usage, and all three places have to agree.
            if (text != "ok" && text != "start-fails" && text != "no-video" &&
                text != "closes-early") {
                error.message =
                    "--store: '" + text + "' is not one of ok, start-fails, no-video, closes-early";
                return std::nullopt;
            }
            options.store = text;
        } else if (arg == "--launch-panel") {
            options.launchPanel = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--now") {
            if (!value(text))
                return std::nullopt;
            game::LoginManager::TimePoint now;
            bool outOfRange = false;
            // The pattern has exactly 19 characters, so the length test refuses shorter or longer
            // text before the parser sees it. In that case `outOfRange` stays false and the
            // message speaks of the format; it speaks of the range only when the parser says so.
            if (text.size() != 19 || !game::LoginManager::TryParseDate(text, now, &outOfRange)) {
                error.message =
                    outOfRange
                        ? "--now: '" + text + "' is outside the dates the game's clock holds (" +
                              platform::WallClock::RangeText() + ")"
                        : "--now: '" + text + "' is not a date and time YYYY-MM-DD HH:MM:SS";
                return std::nullopt;
            }
            options.now = platform::WallClock::FromSeconds(now);
        } else if (arg == "--dump-settings") {
            if (!value(text))
                return std::nullopt;
            options.dumpSettingsFile = text;
        } else if (arg == "--screenshot") {
            if (!value(text))
                return std::nullopt;
            options.screenshotFile = text;
            // The file name is read first, so "--headless --screenshot" with nothing after it
            // complains about the value, not about the two modes.
            if (!setMode(Options::Mode::Screenshot, arg))
                return std::nullopt;
        } else {
            // Also reached by validate or balance in a later place and by stray words, since the
            // tests above want those two at index 0.
            error.message = "unknown argument '" + arg + "' (try --help)";
            return std::nullopt;
        }
    }

    // These tests wait until all arguments are read, so "--frames 5 --screenshot FILE" is as good
    // as the other order. They come before the table because they can say what to add or change,
    // where the table can only say that an option does not fit.
    if (options.mode == Options::Mode::Screenshot && !options.frames) {
        error.message = "--screenshot needs --frames N";
        return std::nullopt;
    }
    if (options.frames && options.mode != Options::Mode::Screenshot &&
        options.mode != Options::Mode::BenchRender) {
        error.message = "--frames goes with --screenshot or --bench-render";
        return std::nullopt;
    }
    // Each of the two sets how long the measuring lasts, so with both there would be no telling
    // which one counts. The table allows both for this mode, so the clash has to be caught here.
    if (options.mode == Options::Mode::BenchRender && options.frames && options.seconds) {
        error.message = "--bench-render measures --seconds or --frames, not both";
        return std::nullopt;
    }
    // Balance has no default folder to write to, so the run is refused before hours of game time
    // are played for nothing.
    if (options.mode == Options::Mode::Balance && !options.outDir) {
        error.message = "balance needs --out DIR";
        return std::nullopt;
    }
    if (options.outDir && options.mode != Options::Mode::Balance) {
        error.message = "--out goes with balance";
        return std::nullopt;
    }
    const bool headless = options.mode == Options::Mode::Headless;
    if (options.now && !headless) {
        error.message = "--now goes with --headless";
        return std::nullopt;
    }
    if (options.dumpSettingsFile && !headless) {
        error.message = "--dump-settings goes with --headless";
        return std::nullopt;
    }
    // A script and the autopilot would both steer the same player. The clash with a script is
    // reported first, even if the mode would not allow --autoplay either.
    if (options.autoplay &&
        (options.scriptFile || !(headless || options.mode == Options::Mode::Play))) {
        error.message = options.scriptFile ? "--autoplay and --script cannot be combined"
                                           : "--autoplay goes with --headless or a window";
        return std::nullopt;
    }
    // What each mode honours; anything else would be silently ignored.
    struct ModeOptions {
        // One row per mode: the name is what messages show, and the list holds the spellings that
        // may appear with it.
        Options::Mode mode;
        const char* name;
        std::vector<std::string> allowed;
    };
    // Built once, at the first call. A mode chosen by a flag has to list that flag itself, as it
    // is among the options given; validate and balance are bare words and are not. A new option
    // must be added to the row of each mode that uses it, or it is refused there.
    static const ModeOptions kModes[] = {
        {Options::Mode::Play,
         "play in a window",
         {"--data-dir", "--content", "--seed", "--size", "--store", "--autoplay", "--mute"}},
        {Options::Mode::Headless,
         "--headless",
         {"--headless", "--seconds", "--seed", "--script", "--report", "--data-dir", "--content",
          "--store", "--launch-panel", "--autoplay", "--now", "--dump-settings"}},
        {Options::Mode::Screenshot,
         "--screenshot",
         {"--screenshot", "--frames", "--size", "--script", "--seed", "--data-dir", "--content",
          "--store", "--launch-panel", "--mute"}},
        {Options::Mode::BenchRender,
         "--bench-render",
         {"--bench-render", "--seconds", "--frames", "--size", "--seed", "--data-dir", "--content",
          "--store"}},
        {Options::Mode::Reset, "--reset", {"--reset", "--data-dir"}},
        {Options::Mode::Validate, "validate", {"--content"}},
        {Options::Mode::Balance, "balance", {"--out", "--seconds", "--seed", "--content"}},
        {Options::Mode::Help, "--help", {"--help", "-h"}},
        {Options::Mode::Version, "--version", {"--version"}},
    };
    for (const ModeOptions& mode : kModes) {
        // A mode without a row would match nothing and pass with whatever options were given, so a
        // new mode needs its row here.
        if (mode.mode != options.mode) {
            continue;
        }
        // Goes through the options in the order they were typed, so the message names the first
        // one that does not fit. For example "--reset --seed 3" is refused because of --seed.
        for (const std::string& option : given) {
            if (std::find(mode.allowed.begin(), mode.allowed.end(), option) == mode.allowed.end()) {
                error.message = "'" + option + "' does not go with " + mode.name + " (try --help)";
                return std::nullopt;
            }
        }
    }
    return options;
}

}  // namespace bellhop::app
