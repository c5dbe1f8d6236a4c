/*
 * Checks how a camera looking down at the origin projects world points to pixels: y grows
 * downwards, z grows with distance, and a point behind the eye gives no result.
 */
#include <gtest/gtest.h>

#include "app/render/Camera.h"

namespace bellhop::app {
namespace {

TEST(CameraTest, WorldToScreenCountsPixelsFromTheTopLeft) {
    const glm::vec2 viewport(1280.0f, 720.0f);
    const Camera camera = Camera::LookAt({0, 10, 10}, {0, 0, 0}, 50.0f, 1280.0f / 720.0f);

    std::optional<glm::vec3> target = camera.WorldToScreen({0, 0, 0}, viewport);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->x, 640.0f, 1e-3f);
    EXPECT_NEAR(target->y, 360.0f, 1e-3f);

    std::optional<glm::vec3> right = camera.WorldToScreen({1, 0, 0}, viewport);
    std::optional<glm::vec3> above = camera.WorldToScreen({0, 1, 0}, viewport);
    std::optional<glm::vec3> nearer = camera.WorldToScreen({0, 0, 3}, viewport);
    ASSERT_TRUE(right && above && nearer);
    EXPECT_GT(right->x, 640.0f);
    EXPECT_LT(above->y, 360.0f);
    EXPECT_GT(nearer->y, 360.0f);
    EXPECT_LT(nearer->z, target->z);

    // The view runs from (0, 10, 10) towards the origin, so (0, 20, 20) lies on the same line but
    // behind the eye.
    EXPECT_FALSE(camera.WorldToScreen({0, 20, 20}, viewport));
}

}  // namespace
}  // namespace bellhop::app
