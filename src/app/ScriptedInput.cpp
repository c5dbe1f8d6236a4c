/*
 * Turns the due steps of a script into live input. BeforeFrame passes each due step once to
 * RunStep, which routes it to the stick, the event system or the key state, and notes pressed keys
 * in _tapped for AfterFrame to release. The two calls must bracket the runtime's frame: releasing
 * before it would hide the tap from the game.
 */
#include "app/ScriptedInput.h"

#include <exception>
#include <string>

#include "app/GameRuntime.h"
#include "app/frontend/VirtualStick.h"
#include "platform/LogSink.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace bellhop::app {

void ScriptedInput::BeforeFrame(GameRuntime& runtime) {
    if (!_script) {
        return;
    }
    const auto now = static_cast<float>(runtime.gameSeconds());
    // One frame may run several steps: if time moves from 2.9 to 4.0, steps at 3 and 4 both run
    // now, in order, and one at 4.2 waits.
    _script->RunDue(now, [&](const InputScript::Step& step) { RunStep(step, runtime); });
}

void ScriptedInput::AfterFrame() {
    // A scripted key is a tap: down for one frame.
    for (platform::Key key : _tapped) {
        platform::Input::Release(key);
    }
    // Without this, an old key would be released again after every later frame, even while
    // something else holds it down.
    _tapped.clear();
}

void ScriptedInput::RunStep(const InputScript::Step& step, GameRuntime& runtime) {
    platform::EventSystem& events = runtime.events();
    switch (step.action) {
        case InputScript::Action::Stick:
            _stick.SetStick(step.point);
            break;
        case InputScript::Action::Press:
            events.PointerDown(step.point, kScriptPointer);
            break;
        case InputScript::Action::Drag:
            events.PointerMove(step.point, kScriptPointer);
            break;
        case InputScript::Action::Release:
            events.PointerUp(step.point, kScriptPointer);
            break;
        case InputScript::Action::Click:
            try {
                events.ClickPath(runtime.world(), step.text, kScriptPointer);
            } catch (const std::exception& error) {
                // A click on something not shown right now is the script's
                // business, not a reason to stop the game.
                platform::LogSink::Write(platform::LogLevel::Warning,
                                         std::string("script click: ") + error.what());
            }
            break;
        case InputScript::Action::Key:
            // A name that maps to no key presses nothing and leaves _tapped alone.
            if (const std::optional<platform::Key> key = platform::KeyFromName(step.text)) {
                platform::Input::Press(*key);
                _tapped.push_back(*key);
            }
            break;
    }
}

}  // namespace bellhop::app
