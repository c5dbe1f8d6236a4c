#include "app/HeadlessRunner.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "platform/animation/Animator.h"
#include "platform/ui/EventSystem.h"

namespace bellhop::app {

namespace {

// Nothing is drawn and nothing in the game reads the figures' limbs, so
// the animators only keep time while the run lasts.
class PosesUnapplied {
public:
    PosesUnapplied() : _before(platform::Animator::PosesAppliedEachFrame()) {
        platform::Animator::SetPosesAppliedEachFrame(false);
    }
    PosesUnapplied(const PosesUnapplied&) = delete;
    PosesUnapplied& operator=(const PosesUnapplied&) = delete;
    ~PosesUnapplied() { platform::Animator::SetPosesAppliedEachFrame(_before); }

private:
    bool _before;
};

}  // namespace

int HeadlessRunner::Run(GameRuntime& runtime, Options options, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    PosesUnapplied poses;
    VirtualStick stick(ScriptedInput::StickSettings());
    ScriptedInput input(std::move(options.script), stick);
    runtime.Start();
    while (runtime.gameSeconds() + 1e-6 < options.seconds) {
        input.BeforeFrame(runtime);
        stick.Update(runtime.events());
        runtime.Frame(kStep);
        input.AfterFrame();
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
