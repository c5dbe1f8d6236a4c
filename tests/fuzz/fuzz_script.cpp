// An input script: any text either parses into steps or is refused with a
// ScriptError naming the step; nothing else may happen, and parsed steps
// are in time order with finite times.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const bellhop::app::InputScript script =
            bellhop::app::InputScript::Parse(text, "fuzz.json");
        float previous = -INFINITY;
        for (const auto& step : script.steps()) {
            if (!std::isfinite(step.at) || step.at < previous) {
                __builtin_trap();
            }
            previous = step.at;
        }
    } catch (const bellhop::app::ScriptError&) {
    }
    return 0;
}
