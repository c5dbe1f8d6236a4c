#pragma once

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace bellhop::level {

// The straight flights of small objects (carried supplies, cash packs): at
// constant speed from a start to an end over a fixed time. A flight sets its
// position from the time elapsed before the frame's advance, so it ends on
// the first frame after the elapsed time has reached the flight time.
struct StraightFlight {
    // Within this distance of the end the flight has arrived.
    static constexpr float kArrivalDistance = 0.05f;

    static glm::vec3 PositionAt(const glm::vec3& start, const glm::vec3& end, float elapsed,
                                float flyTime) {
        const float t = std::clamp(elapsed / flyTime, 0.0f, 1.0f);
        return start + (end - start) * t;
    }

    static bool HasArrived(const glm::vec3& position, const glm::vec3& end) {
        return glm::distance(position, end) <= kArrivalDistance;
    }
};

}  // namespace bellhop::level
