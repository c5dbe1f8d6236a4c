/*
 * Turns the text of a script into a checked list of steps in time order. Load reads a bounded
 * number of bytes and hands them to Parse, which goes through the array entry by entry and throws
 * ScriptError at the first fault, so a caller gets a whole script or none. The final sort is what
 * lets RunDue walk the list with a single index and stop at the first step not yet due.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/input/Key.h"

namespace bellhop::app {

namespace {

using nlohmann::json;

// The longest run a script can be meant for: about eleven and a half days.
constexpr double kLatestStep = 1e6;
// Screen points lie on a screen: no window is larger than this many pixels.
constexpr double kFarthestPoint = 16384.0;

// Six significant digits, enough for the limits in the messages: 16384 prints as 16384 and the
// latest step, 1e6, as 1e+06.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Both numbers within [-limit, limit] (checked as doubles, before they
// become floats).
glm::vec2 ReadPair(const json& value, const std::string& where, const char* what, double limit) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ScriptError(where + ": \"" + what + "\" needs [x, y] numbers, found " +
                          platform::BriefJson(value));
    }
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    // A comparison with NaN is false, so the negated form refuses it as well. Each number is
    // bounded on its own: with limit 1, [1, 1] passes although its length is about 1.41, and [1.5,
    // 0] does not.
    if (!(std::fabs(x) <= limit) || !(std::fabs(y) <= limit)) {
        throw ScriptError(where + ": \"" + what + "\" needs numbers from " + Number(-limit) +
                          " to " + Number(limit) + ", found " + platform::BriefJson(value));
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScriptError(file.string() + ": cannot be read");
    }
    // One byte more than allowed tells a file at the limit from a larger one.
    std::string text(kLargestFile + 1, '\0');
    // Reaching the end of a shorter file sets the fail and eof bits but not the bad bit, so that
    // case does not throw below; gcount then gives the length, and the resize drops the unused
    // zero bytes before parsing.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        throw ScriptError(file.string() + ": cannot be read");
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestFile) {
        throw ScriptError(file.string() + ": larger than 16 MiB, the most a script may be");
    }
    return Parse(text, file.string());
}

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    json document;
    try {
        document = platform::ParseJsonText<json>(text);
    } catch (const platform::JsonTextError& error) {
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
        // The number counts from 0 in file order, because sorting waits until every entry has been
        // read.
        const std::string where = source + ": step " + std::to_string(i);
        if (!entry.is_object()) {
            throw ScriptError(where +
                              ": a step is an object such as {\"at\": 1, \"stick\": [0, 1]}");
        }
        Step step;
        auto at = entry.find("at");
        if (at == entry.end() || !at->is_number() || !(at->get<double>() >= 0) ||
            !(at->get<double>() <= kLatestStep)) {
            throw ScriptError(
                where + ": \"at\" must be a number of game seconds from 0 to " +
                Number(kLatestStep) +
                (at == entry.end() ? std::string() : ", found " + platform::BriefJson(*at)));
        }
        // Near 1e6 neighbouring floats are 0.0625 apart, so late times are rounded and two close
        // ones can become a tie.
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
            // A second action would overwrite the first here; the count rejects such an entry
            // after the loop, as it does one with no action.
            step.action = known->second;
            switch (step.action) {
                case Action::Stick:
                    // A stick is pushed at most all the way.
                    step.point = ReadPair(value, where, known->first, 1.0);
                    break;
                case Action::Press:
                case Action::Drag:
                case Action::Release:
                    step.point = ReadPair(value, where, known->first, kFarthestPoint);
                    break;
                case Action::Click:
                    if (!value.is_string() || value.get<std::string>().empty()) {
                        throw ScriptError(where + ": \"click\" needs an object path");
                    }
                    step.text = value.get<std::string>();
                    break;
                case Action::Key: {
                    // The name is checked now, so an unknown key stops the load, but only its text
                    // is stored.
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
    // Stable, so that a press and a release with the same time keep their file order: times 3, 1,
    // 3 become 1, 3, 3 with the first 3 still ahead.
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

}  // namespace bellhop::app
