#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace bellhop::app {

// A timed list of player inputs for headless runs, read from a JSON array:
//   [{"at": 0.5, "stick": [0, 1]}, {"at": 3, "stick": [0, 0]},
//    {"at": 4, "press": [540, 300]}, {"at": 4.2, "drag": [600, 300]},
//    {"at": 4.4, "release": [600, 300]}, {"at": 5, "click": "Canvas/Hud/Shop"},
//    {"at": 6, "key": "Escape"}]
// "at" is in game seconds; steps run in time order (ties in file order). A
// stick direction is held until the next stick step; [0, 0] lets go.
class InputScript {
public:
    enum class Action { Stick, Press, Drag, Release, Click, Key };
    struct Step {
        float at = 0.0f;
        Action action = Action::Stick;
        glm::vec2 point{0.0f};  // stick direction or screen point
        std::string text;       // click path or key name
    };

    // The largest script file read (16 MiB, about 700,000 steps): a file
    // that never ends (a device, a pipe) is refused, not read into memory.
    static constexpr std::size_t kLargestFile = std::size_t{16} << 20;

    // Throws ScriptError naming the file, the step and what is wrong.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript Parse(const std::string& text, const std::string& source);

    const std::vector<Step>& steps() const { return _steps; }

    // The steps due at or before gameTime that have not run yet.
    template <typename Fn>
    void RunDue(float gameTime, Fn&& run) {
        while (_next < _steps.size() && _steps[_next].at <= gameTime) {
            run(_steps[_next++]);
        }
    }

private:
    std::vector<Step> _steps;
    size_t _next = 0;
};

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace bellhop::app
