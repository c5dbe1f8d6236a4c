#pragma once

// Small floor plans and checks shared by the navigation tests.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/LogSink.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace bellhop::platform::navtest {

// A wall standing on the floor: centre on the floor, length along its local
// z, thickness along its local x, turned by yaw degrees about y.
struct Wall {
    glm::vec2 center{0.0f};
    float length = 8.0f;
    float thickness = 0.1f;
    float height = 2.5f;
    float yawDegrees = 0.0f;

    glm::mat4 World() const {
        glm::mat4 world = glm::translate(glm::mat4(1.0f), glm::vec3(center.x, 0.0f, center.y));
        return glm::rotate(world, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    }

    // Distance across the floor from p to the wall's footprint (0 inside).
    float Clearance(const glm::vec3& p) const {
        glm::vec3 local = glm::vec3(glm::inverse(World()) * glm::vec4(p, 1.0f));
        float dx = std::max(std::abs(local.x) - 0.5f * thickness, 0.0f);
        float dz = std::max(std::abs(local.z) - 0.5f * length, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    }
};

// A square floor slab of the given side, its top at height 0, centred on the origin.
inline void AddFloor(NavMeshGeometry& geometry, float side, glm::vec2 center = {0.0f, 0.0f}) {
    geometry.AddWalkableBox(glm::mat4(1.0f), glm::vec3(center.x, -0.05f, center.y),
                            glm::vec3(side, 0.1f, side));
}

inline void AddWall(NavMeshGeometry& geometry, const Wall& wall) {
    geometry.AddObstacleBox(wall.World(), glm::vec3(0.0f, 0.5f * wall.height, 0.0f),
                            glm::vec3(wall.thickness, wall.height, wall.length));
}

// The smallest clearance from the wall over a polyline, sampled every 2 cm.
inline float MinClearance(const Wall& wall, const std::vector<glm::vec3>& points) {
    float best = wall.Clearance(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        glm::vec3 a = points[i - 1];
        glm::vec3 b = points[i];
        int samples = std::max(1, static_cast<int>(glm::length(b - a) / 0.02f));
        for (int s = 1; s <= samples; ++s) {
            best = std::min(best, wall.Clearance(a + (b - a) * (float(s) / float(samples))));
        }
    }
    return best;
}

inline float PathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::length(points[i] - points[i - 1]);
    }
    return length;
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        _previous = LogSink::SetSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~LogCapture() { LogSink::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<LogLevel, std::string>> lines;

    std::size_t Warnings() const {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [](auto& l) { return l.first == LogLevel::Warning; }));
    }

private:
    LogSink::Sink _previous;
};

}  // namespace bellhop::platform::navtest
