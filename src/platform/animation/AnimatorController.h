#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace bellhop::platform {

// The states an animator can play, each a clip under a name, and its layers.
// Layer 0 holds the body animations; a higher layer, blended by its weight,
// overrides the parts its clip animates (layer 1 of the figures is the carry
// pose). The file format is JSON, clip paths relative to the file's folder:
//     {
//       "states": { "Walk": "Walk.json", "Idle": "Idle.json" },
//       "layers": [
//         { "name": "Base", "default": "Idle", "weight": 1 },
//         { "name": "Carry", "default": "Carry", "weight": 0 }
//       ]
//     }
// "default" is the state a layer starts in; "weight" (0 to 1) defaults to 1.
class AnimatorController {
public:
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Layer {
        std::string name;
        // Index into states().
        int32_t defaultState;
        float weight;
    };

    AnimatorController(std::string source, std::vector<State> states, std::vector<Layer> layers);

    // Reads a controller file and its clips; a broken file throws
    // ContentError naming the file (the clip's own file for a broken clip).
    static AnimatorController Load(const std::filesystem::path& file);

    const std::string& source() const { return _source; }
    const std::vector<State>& states() const { return _states; }
    const std::vector<Layer>& layers() const { return _layers; }
    // The index of a state by name, or -1.
    int32_t FindState(std::string_view name) const;
    // Every part path a clip of this controller animates, each once.
    const std::vector<std::string>& parts() const { return _parts; }

private:
    std::string _source;
    std::vector<State> _states;
    std::vector<Layer> _layers;
    std::vector<std::string> _parts;
};

}  // namespace bellhop::platform
