#pragma once

#include <optional>
#include <vector>

#include "app/InputScript.h"
#include "app/frontend/VirtualStick.h"
#include "platform/input/Key.h"

namespace bellhop::app {

class GameRuntime;

// Plays an input script into a running game, the same way in every loop
// that takes one (the headless runner and the window's --screenshot): at the
// start of a frame, every step due at the game time reached so far runs —
// stick directions go to the given virtual stick, presses, drags, releases
// and clicks to the runtime's event system (pointer id kScriptPointer), keys
// to platform::Input — and a scripted key is a tap, released once the frame
// that saw it pressed has run. The loop moves the stick (VirtualStick::Update) after
// BeforeFrame and before the world's frame.
class ScriptedInput {
public:
    // Scripted pointer presses use their own id, apart from the stick's.
    static constexpr int kScriptPointer = 1;

    // How a stick that scripts steer is set up: no dead zone, so that a
    // script's directions are exact.
    static VirtualStick::Settings StickSettings() { return {.DeadZone = 0.0f}; }

    // Without a script, nothing happens. The stick must outlive this.
    ScriptedInput(std::optional<InputScript> script, VirtualStick& stick)
        : _script(std::move(script)), _stick(stick) {}

    // Runs the steps due at the runtime's game time.
    void BeforeFrame(GameRuntime& runtime);
    // Lets go of the keys tapped by BeforeFrame.
    void AfterFrame();

private:
    void RunStep(const InputScript::Step& step, GameRuntime& runtime);

    std::optional<InputScript> _script;
    VirtualStick& _stick;
    std::vector<platform::Key> _tapped;
};

}  // namespace bellhop::app
