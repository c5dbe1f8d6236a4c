#pragma once

#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop::platform {

// A keyframed pose over time for the named parts of a figure. Each track
// names a part by its path under the animator's object and holds rotation
// keys (on top of the part's rest rotation) and position keys (offsets from
// its rest position). Sampling interpolates linearly between keys, slerping
// rotations; a looping clip wraps from its last key back to its first.
//
// The file format is JSON:
//     {
//       "length": 0.8,                 seconds, above 0
//       "loop": true,                  optional, false when absent
//       "tracks": {
//         "Figure/LegL": {
//           "rotation": [[0.0, 25, 0, 0], [0.4, -25, 0, 0]],
//           "position": [[0.0, 0, 0, 0]]
//         }
//       }
//     }
// A key is [time, x, y, z]: Euler degrees for rotations, units for
// positions; times lie in [0, length] and increase along a track.
class AnimationClip {
public:
    struct PositionKey {
        float time;
        glm::vec3 offset;
    };
    struct RotationKey {
        float time;
        glm::quat rotation;
    };
    struct Track {
        std::string part;
        std::vector<RotationKey> rotation;
        std::vector<PositionKey> position;
    };

    AnimationClip(std::string source, float length, bool loop, std::vector<Track> tracks);

    // Reads a clip file; a file that cannot be used throws ContentError
    // naming the file and what is wrong.
    static AnimationClip Load(const std::filesystem::path& file);
    // Reads clip text; errors name source.
    static AnimationClip Parse(std::string_view text, const std::string& source);

    const std::string& source() const { return _source; }
    float length() const { return _length; }
    bool loop() const { return _loop; }
    const std::vector<Track>& tracks() const { return _tracks; }

    // The clip time at a playing time: wrapped for a looping clip, clamped
    // to [0, length] otherwise.
    float ClipTime(float time) const;
    // The offset and rotation of a track at a clip time (identity when the
    // track has no keys of that kind).
    glm::vec3 SampleOffset(const Track& track, float clipTime) const;
    glm::quat SampleRotation(const Track& track, float clipTime) const;

    // Every track sampled at a clip time, track by track. Figures that play
    // the clip at the same time share one sampling: the clip keeps the last
    // few times asked for (main thread only). Valid until the next call.
    struct Pose {
        std::vector<glm::quat> rotations;
        std::vector<glm::vec3> offsets;
    };
    const Pose& SamplePose(float clipTime) const;

private:
    struct CachedPose {
        float time = 0.0f;
        bool filled = false;
        Pose pose;
    };
    static constexpr size_t kCachedPoses = 8;
    std::string _source;
    float _length;
    bool _loop;
    std::vector<Track> _tracks;
    mutable std::vector<CachedPose> _cachedPoses;
    mutable size_t _nextCachedPose = 0;
};

}  // namespace bellhop::platform
