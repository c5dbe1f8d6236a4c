#include "app/HeadlessRunner.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/frontend/VirtualStick.h"
#include "platform/LogSink.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace bellhop::app {

namespace {

// Scripted pointer presses use their own id, apart from the stick's.
constexpr int kScriptPointer = 1;

void RunStep(const InputScript::Step& step, GameRuntime& runtime, VirtualStick& stick,
             std::optional<platform::Key>& tapped) {
    platform::EventSystem& events = runtime.events();
    switch (step.action) {
        case InputScript::Action::Stick:
            stick.SetStick(step.point);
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
            tapped = platform::KeyFromName(step.text);
            if (tapped) {
                platform::Input::Press(*tapped);
            }
            break;
    }
}

}  // namespace

int HeadlessRunner::Run(GameRuntime& runtime, Options options, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    // A stick with no dead zone: scripts give exact directions.
    VirtualStick stick(VirtualStick::Settings{.DeadZone = 0.0f});
    runtime.Start();
    while (runtime.gameSeconds() + 1e-6 < options.seconds) {
        std::optional<platform::Key> tapped;
        if (options.script) {
            const auto now = static_cast<float>(runtime.gameSeconds());
            options.script->RunDue(
                now, [&](const InputScript::Step& step) { RunStep(step, runtime, stick, tapped); });
        }
        stick.Update(runtime.events());
        runtime.Frame(kStep);
        // A scripted key is a tap: down for one frame.
        if (tapped) {
            platform::Input::Release(*tapped);
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const nlohmann::ordered_json report = GameReport::Build(runtime, wallSeconds);
    if (options.reportFile) {
        std::ofstream file(*options.reportFile, std::ios::binary | std::ios::trunc);
        file << report.dump(2) << "\n";
        if (!file) {
            out << "bellhop: cannot write the report to " << options.reportFile->string() << "\n";
            return 1;
        }
    }
    if (options.printReport) {
        out << report.dump(2) << "\n";
    }
    return 0;
}

}  // namespace bellhop::app
