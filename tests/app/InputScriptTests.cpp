/*
 * Checks that a JSON array of timed steps is played in order of time, and that a script which
 * cannot be played is refused with a ScriptError. Parse takes the text and a name to use in
 * messages, while Load takes a path and uses it the same way, so each expected message opens with
 * that name or path. The tests share no state: one steps a good script through rising times, one
 * runs a table of broken texts through Parse, and two give Load a missing path, files around the
 * size limit and an endless device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/InputScript.h"

namespace bellhop::app {
namespace {

// The steps are listed out of order on purpose: 2, 0.5, 2, 3, 3.5. Each RunDue call hands over the
// steps that have come due and not yet run, so the times passed in must only rise.
TEST(InputScript, StepsRunInTimeOrderOnce) {
    InputScript script = InputScript::Parse(R"([
        {"at": 2, "stick": [0, 0]},
        {"at": 0.5, "stick": [0, 1]},
        {"at": 2, "click": "Canvas/Hud/Shop"},
        {"at": 3, "press": [10, 20]},
        {"at": 3.5, "key": "Escape"}
    ])",
                                            "walk.json");
    std::vector<std::string> ran;
    auto record = [&](const InputScript::Step& step) {
        ran.push_back(std::to_string(static_cast<int>(step.action)) + "@" +
                      std::to_string(step.at).substr(0, 3) + step.text);
    };
    script.RunDue(0.4f, record);
    EXPECT_TRUE(ran.empty());
    // The limit is inclusive: a time of exactly 2.0 runs both steps set at 2.
    script.RunDue(2.0f, record);
    // Ties keep the file's order: the stick release before the click.
    EXPECT_EQ(ran, (std::vector<std::string>{"0@0.5", "0@2.0", "4@2.0Canvas/Hud/Shop"}));
    script.RunDue(10.0f, record);
    EXPECT_EQ(ran.size(), 5u);
    script.RunDue(20.0f, record);
    EXPECT_EQ(ran.size(), 5u) << "a step runs once";
    EXPECT_EQ(script.steps()[3].point, glm::vec2(10, 20));
}

// Steps are counted from 0 in the messages, so a fault in the second step reads "step 1".
TEST(InputScript, BrokenScriptsNameTheStep) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{", "s.json: not JSON: "},
        {"{}", "s.json: a script is a JSON array of steps"},
        {"[3]", "s.json: step 0: a step is an object"},
        {R"([{"stick": [0, 1]}])", "s.json: step 0: \"at\" must be a number of game seconds"},
        {R"([{"at": -1, "stick": [0, 1]}])", "s.json: step 0: \"at\" must be a number"},
        {R"([{"at": 1}])", "s.json: step 0: a step has exactly one action"},
        {R"([{"at": 1, "stick": [0, 1], "key": "C"}])", "s.json: step 0: a step has exactly one"},
        {R"([{"at": 1, "stick": [0]}])", "s.json: step 0: \"stick\" needs [x, y] numbers"},
        {R"([{"at": 1, "stik": [0, 1]}])", "s.json: step 0: unknown member \"stik\""},
        {R"([{"at": 0, "key": "C"}, {"at": 1, "key": "Space"}])",
         "s.json: step 1: \"key\" needs a key name"},
        {R"([{"at": 1, "click": ""}])", "s.json: step 0: \"click\" needs an object path"},
        // Numbers beyond any real run, stick or screen.
        {R"([{"at": 3.4e38, "stick": [0, 1]}])",
         "s.json: step 0: \"at\" must be a number of game seconds from 0 to 1e+06, found "
         "3.4e+38"},
        {R"([{"at": 1, "stick": [0, 1]}, {"at": 2, "stick": [1.8e19, 0]}])",
         "s.json: step 1: \"stick\" needs numbers from -1 to 1, found [1.8e+19,0]"},
        {R"([{"at": 1, "stick": [0, 1.5]}])", "s.json: step 0: \"stick\" needs numbers from -1"},
        {R"([{"at": 1, "press": [1e30, 5]}])",
         "s.json: step 0: \"press\" needs numbers from -16384 to 16384"},
        {R"([{"at": 1, "stick": [1e400, 0]}])", "s.json: not JSON: number overflow"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "s.json: not JSON: nested more than 100 levels deep"},
        // Found by fuzzing: a time a double holds but a float does not.
        {R"([{"at": 4e48, "key": "C"}])", "s.json: step 0: \"at\" must be a number"},
    };
    for (const Case& c : cases) {
        // A text that parses is recorded as a failure and the loop goes on, so one run reports
        // every bad case. The text is cut to 80 characters because the nesting case is 200000
        // long.
        try {
            InputScript::Parse(c.text, "s.json");
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const ScriptError& error) {
            // Only the start has to match, which leaves the JSON library free to word the rest of
            // its own errors.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u)
                << error.what() << "\n expected to start with: " << c.message;
        }
    }
}

TEST(InputScript, MissingFileIsNamed) {
    EXPECT_THROW(
        {
            try {
                InputScript::Load("/nonexistent/walk.json");
            } catch (const ScriptError& error) {
                EXPECT_STREQ(error.what(), "/nonexistent/walk.json: cannot be read");
                // Thrown again so that the outer EXPECT_THROW still sees the exception after its
                // message has been compared.
                throw;
            }
        },
        ScriptError);
}

// A script file is read up to its size limit and no further: one at the
// limit plays, one byte more (or a device that never ends) is refused.
TEST(InputScript, FilesLargerThanTheLimitAreRefused) {
    // The process id keeps test processes running side by side from writing the same file.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) /
        ("bellhop-script-limit-" + std::to_string(::getpid()) + ".json");
    const std::string steps = R"([{"at": 1, "key": "Escape"}])";
    // Trailing spaces are valid JSON whitespace, so the text reaches exactly kLargestFile bytes
    // and still holds one step.
    std::string text = steps + std::string(InputScript::kLargestFile - steps.size(), ' ');
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // Load opens it.
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(InputScript::Load(file).steps().size(), 1u);
    std::ofstream(file, std::ios::binary | std::ios::app) << ' ';
    EXPECT_THAT([&] { InputScript::Load(file); },
                ::testing::ThrowsMessage<ScriptError>(::testing::StrEq(
                    file.string() + ": larger than 16 MiB, the most a script may be")));
    std::filesystem::remove(file);
    EXPECT_THROW(InputScript::Load("/dev/zero"), ScriptError);
}

}  // namespace
}  // namespace bellhop::app
