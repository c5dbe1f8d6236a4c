#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input/Key.h"

namespace bellhop::app {

namespace {

using nlohmann::json;

glm::vec2 ReadPair(const json& value, const std::string& where, const char* what) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ScriptError(where + ": \"" + what + "\" needs [x, y] numbers, found " + value.dump());
    }
    glm::vec2 pair(value[0].get<float>(), value[1].get<float>());
    if (!std::isfinite(pair.x) || !std::isfinite(pair.y)) {
        throw ScriptError(where + ": \"" + what + "\" must be finite");
    }
    return pair;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScriptError(file.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        throw ScriptError(source + ": not JSON: " + error.what());
    }
    if (!document.is_array()) {
        throw ScriptError(source + ": a script is a JSON array of steps");
    }
    static const std::pair<const char*, Action> kActions[] = {
        {"stick", Action::Stick},     {"press", Action::Press}, {"drag", Action::Drag},
        {"release", Action::Release}, {"click", Action::Click}, {"key", Action::Key}};

    InputScript script;
    for (size_t i = 0; i < document.size(); ++i) {
        const json& entry = document[i];
        const std::string where = source + ": step " + std::to_string(i);
        if (!entry.is_object()) {
            throw ScriptError(where +
                              ": a step is an object such as {\"at\": 1, \"stick\": [0, 1]}");
        }
        Step step;
        auto at = entry.find("at");
        // A time beyond a float's range would turn into infinity: a step that
        // silently never runs.
        if (at == entry.end() || !at->is_number() || !std::isfinite(at->get<double>()) ||
            at->get<double>() < 0 || at->get<double>() > std::numeric_limits<float>::max()) {
            throw ScriptError(where + ": \"at\" must be a number of game seconds, 0 or more");
        }
        step.at = at->get<float>();
        int actions = 0;
        for (const auto& member : entry.items()) {
            const std::string& key = member.key();
            const json& value = member.value();
            if (key == "at") {
                continue;
            }
            auto known = std::find_if(std::begin(kActions), std::end(kActions),
                                      [&](const auto& pair) { return key == pair.first; });
            if (known == std::end(kActions)) {
                throw ScriptError(where + ": unknown member \"" + key +
                                  "\" (stick, press, drag, release, click, key)");
            }
            ++actions;
            step.action = known->second;
            switch (step.action) {
                case Action::Stick:
                case Action::Press:
                case Action::Drag:
                case Action::Release:
                    step.point = ReadPair(value, where, known->first);
                    break;
                case Action::Click:
                    if (!value.is_string() || value.get<std::string>().empty()) {
                        throw ScriptError(where + ": \"click\" needs an object path");
                    }
                    step.text = value.get<std::string>();
                    break;
                case Action::Key: {
                    if (!value.is_string() || !platform::KeyFromName(value.get<std::string>())) {
                        throw ScriptError(where + ": \"key\" needs a key name such as \"Escape\"");
                    }
                    step.text = value.get<std::string>();
                    break;
                }
            }
        }
        if (actions != 1) {
            throw ScriptError(where + ": a step has exactly one action besides \"at\"");
        }
        script._steps.push_back(std::move(step));
    }
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

}  // namespace bellhop::app
