/*
 * Pins down how command-line arguments become an Options value, or a refusal with an exact
 * message. The tests pass a plain argument list, without a program name, through one small helper
 * that wraps CommandLine::Parse and hides its error object. Accepted lines are checked by mode and
 * by the fields they fill; refused ones by the empty result and the message. Messages are compared
 * as whole strings, so rewording one in the parser means changing its text here too.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/WallClock.h"
#include "records/LoginManager.h"

namespace bellhop::app {
namespace {

// Takes the list by value so that a test can write it as a braced list. With no message pointer
// the error text is dropped and only the optional result tells success from refusal.
std::optional<Options> Parse(std::vector<std::string> args, std::string* message = nullptr) {
    CommandLineError error;
    auto options = CommandLine::Parse(args, error);
    // Copied whether or not parsing succeeded, so the text means something only when the returned
    // optional is empty.
    if (message) {
        *message = error.message;
    }
    return options;
}

TEST(CommandLine, ReadsTheHeadlessRun) {
    // Every option here carries a different value, so two options stored in each other's field
    // would show.
    auto options = Parse({"--headless", "--seconds", "60", "--seed", "7", "--data-dir", "/tmp/d",
                          "--script", "s.json", "--report", "r.json"});
    // ASSERT rather than EXPECT: the lines below dereference the optional, which must not happen
    // when it is empty.
    ASSERT_TRUE(options);
    EXPECT_EQ(options->mode, Options::Mode::Headless);
    EXPECT_FLOAT_EQ(*options->seconds, 60.0f);
    EXPECT_EQ(*options->seed, 7);
    EXPECT_EQ(*options->dataDir, "/tmp/d");
    EXPECT_EQ(*options->scriptFile, "s.json");
    EXPECT_EQ(*options->reportFile, "r.json");
}

TEST(CommandLine, ReadsTheAutopilotRunWithItsPinnedDate) {
    // The date and time are one argument with a space inside, as a shell passes a quoted string.
    auto options = Parse(
        {"--headless", "--autoplay", "--now", "2026-03-04 05:06:07", "--dump-settings", "d.json"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->autoplay);
    ASSERT_TRUE(options->now);
    // A round trip: the parsed time is cut to whole seconds and formatted again. The first 19
    // characters are the date (10), a space and the time (8), so whatever the formatter puts after
    // them does not matter.
    EXPECT_EQ(
        game::LoginManager::FormatDate(std::chrono::floor<std::chrono::seconds>(*options->now))
            .substr(0, 19),
        "2026-03-04 05:06:07");
    EXPECT_EQ(*options->dumpSettingsFile, "d.json");
    // The mode is a bare word here, not a dashed option, and it accepts --seconds as a headless
    // run does.
    auto balance = Parse({"balance", "--out", "docs/balance", "--seconds", "1800"});
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->mode, Options::Mode::Balance);
    EXPECT_EQ(*balance->outDir, "docs/balance");
    // Without --headless, --autoplay leaves the mode at Play and only sets its flag.
    auto demo = Parse({"--autoplay"});
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->mode, Options::Mode::Play);
    EXPECT_TRUE(demo->autoplay);
}

TEST(CommandLine, ModesAndDefaults) {
    EXPECT_EQ(Parse({})->mode, Options::Mode::Play);
    EXPECT_EQ(Parse({"--version"})->mode, Options::Mode::Version);
    // The folder is the word right after the mode, with no option name of its own.
    auto validate = Parse({"validate", "content"});
    EXPECT_EQ(validate->mode, Options::Mode::Validate);
    EXPECT_EQ(*validate->validateDir, "content");
    // --frames has to be there: the table of bad arguments below shows --screenshot refused
    // without it.
    auto shot = Parse({"--screenshot", "a.png", "--frames", "120", "--size", "640x480"});
    EXPECT_EQ(shot->mode, Options::Mode::Screenshot);
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 480);
}

TEST(CommandLine, ReadsTheContentFolderForEveryMode) {
    auto play = Parse({"--content", "tests/fixtures/window_content"});
    ASSERT_TRUE(play);
    EXPECT_EQ(play->mode, Options::Mode::Play);
    EXPECT_EQ(*play->contentDir, "tests/fixtures/window_content");
    auto bench = Parse({"--bench-render", "--seconds", "3", "--content", "c"});
    ASSERT_TRUE(bench);
    EXPECT_EQ(bench->mode, Options::Mode::BenchRender);
    EXPECT_EQ(*bench->contentDir, "c");
    // Left out, the folder stays an empty optional instead of a filled-in default, so a caller can
    // tell that none was given.
    EXPECT_FALSE(Parse({})->contentDir);
    std::string message;
    EXPECT_FALSE(Parse({"--content"}, &message));
    EXPECT_EQ(message, "'--content' needs a value");
}

// Each row is an argument list that must be refused, with the full message expected for it.
TEST(CommandLine, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Two neighbouring rules are easy to confuse. "--data-dir --headless" counts as a missing
    // value, because the next word is itself an option, while "--seconds -1" takes "-1" as the
    // value and fails the number check. Dates fail in two ways as well: month 13 is not a date at
    // all, whereas the year 9999 is well formed but out of range. The range text comes from
    // WallClock, so the limits are not repeated here.
    const Case cases[] = {
        {{"--sekonds", "5"}, "unknown argument '--sekonds' (try --help)"},
        {{"--headless", "--seconds"}, "'--seconds' needs a value"},
        {{"--headless", "--seconds", "ten"},
         "--seconds: 'ten' is not a positive number of seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds: '-1' is not a positive number of seconds"},
        {{"--headless", "--seed", "1.5"}, "--seed: '1.5' is not a whole number"},
        {{"--size", "100"}, "--size: '100' is not WIDTHxHEIGHT (64 to 8192 pixels)"},
        {{"--headless", "--now", "2026-13-01 10:00:00"},
         "--now: '2026-13-01 10:00:00' is not a date and time YYYY-MM-DD HH:MM:SS"},
        {{"--headless", "--now", "2026-01-01"},
         "--now: '2026-01-01' is not a date and time YYYY-MM-DD HH:MM:SS"},
        {{"--headless", "--now", "2026-01-01 10:00:00 +0100"},
         "--now: '2026-01-01 10:00:00 +0100' is not a date and time YYYY-MM-DD HH:MM:SS"},
        {{"--headless", "--now", "9999-12-31 23:59:59"},
         "--now: '9999-12-31 23:59:59' is outside the dates the game's clock holds (" +
             platform::WallClock::RangeText() + ")"},
        {{"--headless", "--now", "1000-01-01 00:00:00"},
         "--now: '1000-01-01 00:00:00' is outside the dates the game's clock holds (" +
             platform::WallClock::RangeText() + ")"},
        {{"--now", "2026-01-01 10:00:00"}, "--now goes with --headless"},
        {{"balance"}, "balance needs --out DIR"},
        {{"--headless", "--out", "d"}, "--out goes with balance"},
        {{"--dump-settings", "d.json"}, "--dump-settings goes with --headless"},
        {{"--headless", "--autoplay", "--script", "s.json"},
         "--autoplay and --script cannot be combined"},
        {{"--screenshot", "a.png", "--frames", "3", "--autoplay"},
         "--autoplay goes with --headless or a window"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--frames", "3"}, "--frames goes with --screenshot or --bench-render"},
        {{"--bench-render", "--frames", "3", "--seconds", "2"},
         "--bench-render measures --seconds or --frames, not both"},
        {{"--headless", "--bench-render"},
         "'--bench-render' cannot be combined with the mode chosen before it"},
        {{"--data-dir", "--headless"}, "'--data-dir' needs a value"},
        // An empty value never means the default.
        {{"--data-dir", ""}, "'--data-dir' needs a value, not an empty one"},
        {{"--headless", "--script", ""}, "'--script' needs a value, not an empty one"},
        {{"--headless", "--report", ""}, "'--report' needs a value, not an empty one"},
        {{"--content", ""}, "'--content' needs a value, not an empty one"},
        {{"validate", ""}, "validate: the folder name is empty"},
        // A repeated option would take its last value silently.
        {{"--headless", "--seconds", "5", "--seconds", "9"}, "'--seconds' is given twice"},
        {{"--data-dir", "a", "--data-dir", "b"}, "'--data-dir' is given twice"},
        // An option the mode would ignore.
        {{"--script", "walk.json"}, "'--script' does not go with play in a window (try --help)"},
        {{"--report", "r.json"}, "'--report' does not go with play in a window (try --help)"},
        {{"--seconds", "5"}, "'--seconds' does not go with play in a window (try --help)"},
        {{"--reset", "--seconds", "5"}, "'--seconds' does not go with --reset (try --help)"},
        {{"--headless", "--size", "640x480"}, "'--size' does not go with --headless (try --help)"},
        {{"--screenshot", "a.png", "--frames", "3", "--report", "r.json"},
         "'--report' does not go with --screenshot (try --help)"},
        {{"--bench-render", "--script", "s.json"},
         "'--script' does not go with --bench-render (try --help)"},
        {{"validate", "--seed", "1"}, "'--seed' does not go with validate (try --help)"},
    };
    for (const Case& c : cases) {
        std::string message;
        // EXPECT lets the remaining rows run after a failure, and the streamed text tells which
        // row it was, since all rows share this line.
        EXPECT_FALSE(Parse(c.args, &message)) << c.expected;
        EXPECT_EQ(message, c.expected);
    }
}

}  // namespace
}  // namespace bellhop::app
