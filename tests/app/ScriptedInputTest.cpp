/*
 * Plays input scripts against a running game, one fixed step at a time, and watches the stick and
 * the keys. Each frame goes BeforeFrame, which applies the steps now due, then the game's own
 * Frame, then AfterFrame, which lets tapped keys go. Key state is global to the process, so the
 * fixture clears it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "BellhopProcess.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "platform/input/Input.h"

namespace bellhop::app::testing {
namespace {

using platform::Input;
using platform::Key;

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears keys that an earlier test in this process may have left down.
        Input::Reset();
        GameRuntime::Options options;
        options.dataDir = folder / "data";
        options.contentRoot = WindowContent();
        options.fixedClock = true;
        runtime = std::make_unique<GameRuntime>(options);
        runtime->Start();
    }
    void TearDown() override {
        // The runtime goes first, while its data folder member still exists and before the input
        // state is cleared.
        runtime.reset();
        Input::Reset();
    }

    TestFolder folder;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(ScriptedInputTest, RunsEachStepOnceWhenItsTimeComesAndTapsKeysForOneFrame) {
    VirtualStick stick(ScriptedInput::StickSettings());
    ScriptedInput input(InputScript::Parse(R"([{"at": 0, "stick": [0.5, 0]},
                                                {"at": 0.05, "key": "Escape"},
                                                {"at": 0.05, "key": "C"},
                                                {"at": 0.1, "stick": [0, 0]}])",
                                           "test"),
                        stick);
    std::vector<glm::vec2> directions;
    std::vector<bool> escapeDown;
    std::vector<bool> cHeld;
    for (int frame = 0; frame < 8; ++frame) {
        input.BeforeFrame(*runtime);
        // Sampled between BeforeFrame and Frame, so the lists show what the game is about to see
        // in that frame. Index 3 is the first frame at or past 0.05 s, index 6 the first at or
        // past 0.1 s.
        directions.push_back(stick.Direction());
        escapeDown.push_back(Input::GetKeyDown(Key::Escape));
        cHeld.push_back(Input::GetKey(Key::C));
        runtime->Frame(HeadlessRunner::kStep);
        input.AfterFrame();
    }
    // No dead zone: the script's direction exactly, from frame 0 to the step at 0.1 s.
    EXPECT_EQ(directions[0], glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(directions[5], glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(directions[6], glm::vec2(0.0f));
    // Both keys tapped in the frame that reached 0.05 s (the fourth), and let go after it.
    EXPECT_EQ(escapeDown,
              (std::vector<bool>{false, false, false, true, false, false, false, false}));
    EXPECT_EQ(cHeld, (std::vector<bool>{false, false, false, true, false, false, false, false}));
    // The list above records only the moment of pressing; this shows that Escape is not still
    // held.
    EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(ScriptedInputTest, WithoutAScriptNothingHappens) {
    VirtualStick stick(ScriptedInput::StickSettings());
    ScriptedInput input(std::nullopt, stick);
    input.BeforeFrame(*runtime);
    runtime->Frame(HeadlessRunner::kStep);
    input.AfterFrame();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace bellhop::app::testing
