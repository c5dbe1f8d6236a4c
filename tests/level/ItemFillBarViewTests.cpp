/*
 * Checks the turn of a fill bar away from the camera by handing FacingRotation a rotation, two
 * positions and a frame time, so no scene is needed. Results are compared as forward vectors,
 * because q and -q are the same rotation but differ in every non-zero component.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/item/ItemFillBarView.h"

namespace bellhop::level {
namespace {

// Normalising first keeps a small length error in the quaternion from scaling the rotated +z axis.
glm::vec3 Forward(const glm::quat& q) {
    return glm::normalize(q) * glm::vec3(0, 0, 1);
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(FillBarFacingTest, TheBarEndsTurnedHalfRoundFromTheCameraOnItsLevel) {
    const glm::quat identity(1, 0, 0, 0);
    struct Case {
        glm::vec3 camera;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{10, 0, 0}, {-1, 0, 0}},
        {{0, 0, -10}, {0, 0, 1}},
        {{0, 0, 10}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        // At ten times the frame time, 1 s is more than a full turn needs, so one call must
        // arrive.
        const glm::quat q =
            ItemFillBarView::FacingRotation(identity, glm::vec3(0.0f), c.camera, 1.0f);
        EXPECT_TRUE(Near(Forward(q), c.forward))
            << "camera " << c.camera.x << "," << c.camera.z << ": forward " << Forward(q).x << ","
            << Forward(q).y << "," << Forward(q).z;
    }
}

TEST(FillBarFacingTest, TurnsAtTenTimesTheFrameTimeAndNeverOvershoots) {
    const glm::quat identity(1, 0, 0, 0);
    const glm::vec3 camera(10, 0, 0);
    // Half of the quarter turn from +z to -x in a frame of 0.05 s.
    const glm::quat half =
        ItemFillBarView::FacingRotation(identity, glm::vec3(0.0f), camera, 0.05f);
    // 10 * 0.05 = 0.5, so 45 of the 90 degrees are done.
    EXPECT_TRUE(Near(Forward(half), glm::normalize(glm::vec3(-1, 0, 1))));
    // A long frame reaches the target and stops there.
    const glm::quat full = ItemFillBarView::FacingRotation(identity, glm::vec3(0.0f), camera, 0.5f);
    // 10 * 0.5 = 5, which has to be held at 1.
    EXPECT_TRUE(Near(Forward(full), glm::vec3(-1, 0, 0)));
    const glm::quat still =
        ItemFillBarView::FacingRotation(identity, glm::vec3(0.0f), camera, 0.0f);
    EXPECT_TRUE(Near(Forward(still), glm::vec3(0, 0, 1)));
}

}  // namespace
}  // namespace bellhop::level
