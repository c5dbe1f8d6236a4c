#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

namespace bellhop::platform {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Degrees turned about x by a rotation that only turns about x.
inline float PitchOf(const glm::quat& q) {
    const glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::atan2(up.z, up.y));
}

}  // namespace bellhop::platform
