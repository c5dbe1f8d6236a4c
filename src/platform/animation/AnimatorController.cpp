/*
 * Builds a controller from a JSON file and checks it on the way. Load parses the text, loads the
 * clip of each state, turns the layers' default state names into indexes and hands both lists to
 * the constructor. The constructor checks the rules that hold for controllers built in code as
 * well, then gathers the part paths of all clips. Errors found here are thrown as ContentError
 * through Fail, so no partly read controller is returned.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/BellhopError.h"
#include "platform/JsonText.h"

namespace bellhop::platform {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& problem) {
    throw ContentError(source + ": " + problem);
}

}  // namespace

AnimatorController::AnimatorController(std::string source, std::vector<State> states,
                                       std::vector<Layer> layers)
    : _source(std::move(source)), _states(std::move(states)), _layers(std::move(layers)) {
    // Load accepts an empty layer list and leaves it to this check, which also covers controllers
    // built directly.
    if (_layers.empty()) {
        Fail(_source, "a controller needs at least one layer");
    }
    for (const Layer& layer : _layers) {
        // Animators index states() with this value without checking its upper bound, so it has to
        // be in range from the start. With two states only 0 and 1 pass.
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int32_t>(_states.size())) {
            Fail(_source, "layer \"" + layer.name + "\" has no default state");
        }
    }
    for (const State& state : _states) {
        for (const AnimationClip::Track& track : state.clip.tracks()) {
            // Keeps the order of first appearance and drops repeats. Two clips that both move
            // "Figure/LegL" give one entry, so an animator looks that part up once.
            if (std::find(_parts.begin(), _parts.end(), track.part) == _parts.end()) {
                _parts.push_back(track.part);
            }
        }
    }
}

// Compares names exactly, in list order, so the first of two states with the same name is the one
// found.
int32_t AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

AnimatorController AnimatorController::Load(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(source, "cannot open the controller file");
    }
    json root;
    try {
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        root = ParseJsonText<json>(text);
    } catch (const JsonTextError& error) {
        Fail(source, std::string("not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        Fail(source, "a controller is a JSON object");
    }
    // Refusing unknown members turns a misspelled name into an error that quotes it.
    for (const auto& [member, value] : root.items()) {
        if (member != "states" && member != "layers") {
            Fail(source, "unknown member \"" + member + "\" (a controller has states, layers)");
        }
    }
    // The presence test comes first because operator[] on a non-const json object would add a null
    // member for a missing name.
    if (!root.contains("states") || !root["states"].is_object() || root["states"].empty()) {
        Fail(source, "states: expected an object of clip files by state name");
    }
    std::vector<State> states;
    // nlohmann's default object type iterates in key order, not file order: "Walk" followed by
    // "Idle" in the file gives Idle index 0 and Walk index 1. Look states up by name instead of
    // relying on their place in the file.
    for (const auto& [name, clipFile] : root["states"].items()) {
        if (!clipFile.is_string()) {
            Fail(source, "states.\"" + name + "\": expected the path of a clip file");
        }
        // Clips lie beside their controller or below it, never above.
        const std::filesystem::path clipName(clipFile.get<std::string>());
        // Compares whole path components, so "../Walk.json" and "a/../Walk.json" are refused while
        // "Walk..json" passes.
        const bool climbs =
            std::any_of(clipName.begin(), clipName.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
        // The root test matters because joining a rooted path with the controller's folder could
        // discard the folder altogether.
        if (clipName.empty() || clipName.has_root_path() || climbs) {
            Fail(source, "states.\"" + name + "\": the clip file \"" + clipName.string() +
                             "\" must lie beside the controller or in a folder below it");
        }
        const std::filesystem::path clipPath = file.parent_path() / clipName;
        // A clip that cannot be loaded throws from here under its own file name and ends the whole
        // load.
        states.push_back({name, AnimationClip::Load(clipPath)});
    }

    if (!root.contains("layers") || !root["layers"].is_array()) {
        Fail(source, "layers: expected a list of layers");
    }
    std::vector<Layer> layers;
    const json& layerList = root["layers"];
    for (size_t i = 0; i < layerList.size(); ++i) {
        const json& entry = layerList[i];
        const std::string where = "layers[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            Fail(source, where + ": expected an object with name, default and weight");
        }
        for (const auto& [member, value] : entry.items()) {
            if (member != "name" && member != "default" && member != "weight") {
                Fail(source, where + ": unknown member \"" + member + "\"");
            }
        }
        // The -1 never reaches the finished list: "default" is required below and replaces it. A
        // layer without a name at index 1 is called "Layer 1".
        Layer layer{"Layer " + std::to_string(i), -1, 1.0f};
        if (entry.contains("name")) {
            if (!entry["name"].is_string()) {
                Fail(source, where + ".name: expected a text");
            }
            layer.name = entry["name"].get<std::string>();
        }
        if (!entry.contains("default") || !entry["default"].is_string()) {
            Fail(source, where + ".default: expected the name of a state");
        }
        const std::string defaultState = entry["default"].get<std::string>();
        auto found = std::find_if(states.begin(), states.end(),
                                  [&](const State& s) { return s.name == defaultState; });
        if (found == states.end()) {
            Fail(source, where + ".default: no state \"" + defaultState + "\"");
        }
        // The distance from the start of the list is the state's index. It stays valid because
        // states is complete by now and is moved as a whole into the controller.
        layer.defaultState = static_cast<int32_t>(found - states.begin());
        if (entry.contains("weight")) {
            const json& weight = entry["weight"];
            // Both ends are allowed: 0 gives a layer that starts without effect, 1 one that fully
            // overrides. A value outside the range is refused, not clamped as in
            // Animator::SetLayerWeight.
            if (!weight.is_number() || weight.get<float>() < 0.0f || weight.get<float>() > 1.0f) {
                Fail(source, where + ".weight: expected a number from 0 to 1");
            }
            layer.weight = weight.get<float>();
        }
        layers.push_back(std::move(layer));
    }
    return AnimatorController(source, std::move(states), std::move(layers));
}

}  // namespace bellhop::platform
