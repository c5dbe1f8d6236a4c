/*
 * Loads animation clips from JSON and samples poses from them. Load reads a file and hands its
 * text to Parse, which checks everything and throws a ContentError naming the source and the
 * place. Sampling can therefore rely on finite key times that strictly increase within the clip.
 * SamplePose expects a time such as ClipTime returns, blends each track's keys through Bracket and
 * keeps the result in a small ring of cached poses.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/BellhopError.h"
#include "platform/JsonText.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& where,
                       const std::string& problem) {
    std::string message = source + ": ";
    if (!where.empty()) {
        message += where + ": ";
    }
    throw ContentError(message + problem);
}

// Stream formatting gives at most six significant digits, so 0.1f reads as 0.1 in a message.
std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Describe(const json& value) {
    return std::string(value.type_name()) + " " + BriefJson(value);
}

// Reads the keys of one channel: [[time, x, y, z], ...].
template <typename Key, typename Convert>
std::vector<Key> ReadKeys(const json& keys, float length, const std::string& source,
                          const std::string& where, Convert convert) {
    // An empty list is refused because an empty key vector in a Track means that the channel is
    // absent, and Bracket takes the first key without checking.
    if (!keys.is_array() || keys.empty()) {
        Fail(source, where,
             "expected a non-empty list of keys [time, x, y, z], found " + Describe(keys));
    }
    std::vector<Key> result;
    result.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& key = keys[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        const bool numbers =
            key.is_array() && key.size() == 4 &&
            std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); });
        if (!numbers) {
            Fail(source, at, "a key is [time, x, y, z] (four numbers), found " + Describe(key));
        }
        const float time = key[0].get<float>();
        const glm::vec3 value(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
        // Checked after conversion: 1e39 is a valid JSON number but too large for a float.
        if (!std::isfinite(time) || !std::isfinite(value.x) || !std::isfinite(value.y) ||
            !std::isfinite(value.z)) {
            Fail(source, at, "numbers must be finite");
        }
        if (time < 0.0f || time > length) {
            Fail(source, at,
                 "time " + Number(time) + " lies outside the clip (0 to " + Number(length) + ")");
        }
        // Strictly increasing times keep the list searchable and the divisor in Bracket above
        // zero; two keys at the same time would divide by zero.
        if (!result.empty() && time <= result.back().time) {
            Fail(source, at,
                 "key times must increase (" + Number(time) + " after " +
                     Number(result.back().time) + ")");
        }
        result.push_back({time, convert(value)});
    }
    return result;
}

// The two keys around a clip time and the blend between them. A looping
// clip wraps between its last and its first key.
template <typename Key>
void Bracket(const std::vector<Key>& keys, float t, float length, bool loop, const Key*& a,
             const Key*& b, float& f) {
    // With a single key, or outside the keys of a clip that does not loop, a and b are the same
    // key and f stays 0, so the pose holds still.
    f = 0.0f;
    if (keys.size() == 1) {
        a = b = &keys.front();
        return;
    }
    const Key& first = keys.front();
    const Key& last = keys.back();
    if (t < first.time || t >= last.time) {
        if (!loop) {
            a = b = t < first.time ? &first : &last;
            return;
        }
        // The wrap segment runs from the last key to the first key one loop on.
        const float span = first.time + length - last.time;
        // With length 2 and keys at 0.5 and 1.5, span is 1. Time 1.75 is 0.25 into the wrap; time
        // 0.25 belongs to the same segment one loop on, 0.25 + 2 - 1.5 = 0.75.
        const float into = t >= last.time ? t - last.time : t + length - last.time;
        a = &last;
        b = &first;
        // Keys at both 0 and the clip's length leave no gap to wrap over, so the last key is used
        // as it is.
        f = span > 0.0f ? into / span : 0.0f;
        return;
    }
    // Here t is at or after the first key and before the last, so the search finds a key that has
    // one before it, and both pointers are valid. With keys at 0, 1 and 3, time 1.5 lies between 1
    // and 3 and f is 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Key& key) { return time < key.time; });
    b = &*next;
    a = &*(next - 1);
    f = (t - a->time) / (b->time - a->time);
}

}  // namespace

AnimationClip::AnimationClip(std::string source, float length, bool loop, std::vector<Track> tracks)
    : _source(std::move(source)), _length(length), _loop(loop), _tracks(std::move(tracks)) {
    // Room for every cached pose now: playing allocates nothing.
    _cachedPoses.resize(kCachedPoses);
    // SamplePose writes by track index without resizing, so each pose needs one entry per track.
    // The sizes come from the member because the parameter has been moved from.
    for (CachedPose& cached : _cachedPoses) {
        cached.pose.rotations.resize(_tracks.size());
        cached.pose.offsets.resize(_tracks.size());
    }
}

AnimationClip AnimationClip::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(file.string(), "", "cannot open the clip file");
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, file.string());
}

AnimationClip AnimationClip::Parse(std::string_view text, const std::string& source) {
    json root;
    try {
        root = ParseJsonText<json>(text);
    } catch (const JsonTextError& error) {
        Fail(source, "", std::string("not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        Fail(source, "", "a clip is a JSON object, found " + Describe(root));
    }
    // Unknown members are errors so that a misspelt "loop" is reported instead of quietly leaving
    // the clip without looping.
    for (const auto& [member, value] : root.items()) {
        if (member != "length" && member != "loop" && member != "tracks") {
            Fail(source, "", "unknown member \"" + member + "\" (a clip has length, loop, tracks)");
        }
    }
    if (!root.contains("length") || !root["length"].is_number()) {
        Fail(source, "length", "expected the clip's length in seconds");
    }
    const float length = root["length"].get<float>();
    // Tested as a float: a length like 1e-60 is above 0 in the file but rounds to 0 here, and
    // ClipTime would then divide by zero in fmod.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Fail(source, "length", "must be above 0, found " + BriefJson(root["length"]));
    }
    bool loop = false;
    if (root.contains("loop")) {
        if (!root["loop"].is_boolean()) {
            Fail(source, "loop", "expected true or false, found " + Describe(root["loop"]));
        }
        loop = root["loop"].get<bool>();
    }
    if (!root.contains("tracks") || !root["tracks"].is_object()) {
        Fail(source, "tracks", "expected an object of tracks by part path");
    }

    std::vector<Track> tracks;
    // This JSON type keeps object members sorted by name, so tracks are ordered by part path, not
    // by their place in the file. Pose arrays follow the same order.
    for (const auto& [part, channels] : root["tracks"].items()) {
        const std::string where = "tracks.\"" + part + "\"";
        if (part.empty()) {
            Fail(source, where, "a track needs the path of a part");
        }
        if (!channels.is_object() || channels.empty()) {
            Fail(source, where, "expected an object with rotation and/or position keys");
        }
        Track track;
        track.part = part;
        for (const auto& [channel, keys] : channels.items()) {
            if (channel == "rotation") {
                // Angles become quaternions once, at load, so sampling only has to blend them.
                track.rotation = ReadKeys<RotationKey>(
                    keys, length, source, where + ".rotation",
                    [](const glm::vec3& degrees) { return Transform::FromEuler(degrees); });
            } else if (channel == "position") {
                track.position = ReadKeys<PositionKey>(keys, length, source, where + ".position",
                                                       [](const glm::vec3& v) { return v; });
            } else {
                Fail(source, where,
                     "unknown channel \"" + channel + "\" (a track has rotation, position)");
            }
        }
        tracks.push_back(std::move(track));
    }
    return AnimationClip(source, length, loop, std::move(tracks));
}

// Looping clips wrap, so the exact length maps to 0; others hold at their ends. fmod keeps the
// sign of the time, hence the correction: with length 2, time -0.5 stays -0.5 and becomes 1.5.
float AnimationClip::ClipTime(float time) const {
    if (_loop) {
        float wrapped = std::fmod(time, _length);
        if (wrapped < 0.0f) {
            wrapped += _length;
        }
        return wrapped;
    }
    return std::clamp(time, 0.0f, _length);
}

glm::vec3 AnimationClip::SampleOffset(const Track& track, float clipTime) const {
    if (track.position.empty()) {
        return glm::vec3(0.0f);
    }
    const PositionKey* a = nullptr;
    const PositionKey* b = nullptr;
    float f = 0.0f;
    Bracket(track.position, clipTime, _length, _loop, a, b, f);
    return a->offset + (b->offset - a->offset) * f;
}

glm::quat AnimationClip::SampleRotation(const Track& track, float clipTime) const {
    // A track without rotation keys gives the identity; the constructor takes w first.
    if (track.rotation.empty()) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const RotationKey* a = nullptr;
    const RotationKey* b = nullptr;
    float f = 0.0f;
    Bracket(track.rotation, clipTime, _length, _loop, a, b, f);
    // At f = 0 the key's rotation is returned exactly, without a needless slerp; this also covers
    // a and b being the same key.
    return f <= 0.0f ? a->rotation : glm::slerp(a->rotation, b->rotation, f);
}

// The returned reference points into the cache, and its contents change once enough other times
// have been sampled to reuse the slot, so copy a pose that must last. Being const does not make
// this a pure read: a miss writes to the cache, so calls on one clip from several threads need
// outside locking.
const AnimationClip::Pose& AnimationClip::SamplePose(float clipTime) const {
    for (const CachedPose& cached : _cachedPoses) {
        // Bit for bit: the same time gives the same pose.
        if (cached.filled && std::memcmp(&cached.time, &clipTime, sizeof(float)) == 0) {
            return cached.pose;
        }
    }
    CachedPose& slot = _cachedPoses[_nextCachedPose];
    // Slots are reused in the order they were filled; a hit does not make a pose stay longer.
    _nextCachedPose = (_nextCachedPose + 1) % kCachedPoses;
    slot.time = clipTime;
    slot.filled = true;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        slot.pose.rotations[i] = SampleRotation(_tracks[i], clipTime);
        slot.pose.offsets[i] = SampleOffset(_tracks[i], clipTime);
    }
    return slot.pose;
}

}  // namespace bellhop::platform
