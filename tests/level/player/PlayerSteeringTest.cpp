/*
 * Checks PlayerSteering through static calls fed with plain numbers, so no scene or input device
 * is needed. TargetYaw turns the rig's yaw and a stick position into a heading. Walk takes the
 * current yaw, the rig's yaw, the stick, the frame time, the walk speed and the rotate speed, and
 * returns the new yaw with a speed. The caller carries the yaw: a test that spans frames feeds
 * each returned yaw into the next call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FrameStep.h"
#include "level/player/PlayerSteering.h"

namespace bellhop::level {
namespace {

struct HeadingCase {
    const char* name;
    float horizontal;
    float vertical;
    float offset;  // from the rig's yaw
};

class SteeringHeadingTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(SteeringHeadingTest, IsTheRigYawPlusTheStickAngle) {
    const HeadingCase& c = GetParam();
    for (float rig : {0.0f, 35.0f, -35.0f}) {
        const float heading = PlayerSteering::TargetYaw(rig, c.horizontal, c.vertical);
        // Compared as an angle because headings a full turn apart are equal: rig yaw 35 with the
        // stick pulled back is 215, which may as well come back as -145.
        EXPECT_NEAR(PlayerSteering::DeltaAngle(rig + c.offset, heading), 0.0f, 1e-3f)
            << "rig yaw " << rig;
    }
}

INSTANTIATE_TEST_SUITE_P(Stick, SteeringHeadingTest,
                         ::testing::Values(HeadingCase{"Up", 0.0f, 1.0f, 0.0f},
                                           HeadingCase{"Right", 1.0f, 0.0f, 90.0f},
                                           HeadingCase{"Left", -1.0f, 0.0f, -90.0f},
                                           HeadingCase{"Back", 0.0f, -1.0f, 180.0f},
                                           HeadingCase{"UpRight", 0.5f, 0.5f, 45.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(PlayerSteeringTest, FacingTheHeadingWalksAtTheStickLengthTimesTheWalkSpeed) {
    const auto full = PlayerSteering::Walk(90.0f, 0.0f, 1.0f, 0.0f, kFrame, 4.0f, 10.0f);
    EXPECT_NEAR(full.yaw, 90.0f, 1e-4f);
    EXPECT_NEAR(full.speed, 4.0f, 1e-5f);
    const auto half = PlayerSteering::Walk(0.0f, 0.0f, 0.0f, 0.5f, kFrame, 4.0f, 10.0f);
    EXPECT_NEAR(half.speed, 2.0f, 1e-5f);
}

TEST(PlayerSteeringTest, AHalfPushedStickTurnsAQuarterAsFast) {
    // From 0 toward 90: the fraction turned is dt x rotate speed x length squared.
    const auto full = PlayerSteering::Walk(0.0f, 0.0f, 1.0f, 0.0f, 0.05f, 4.0f, 2.0f);
    const auto half = PlayerSteering::Walk(0.0f, 0.0f, 0.5f, 0.0f, 0.05f, 4.0f, 2.0f);
    // 0.05 x 2 x 1 turns a tenth of the 90 degrees, which is 9. At length 0.5 the square is 0.25,
    // so the fraction is 0.025 and the turn 2.25.
    EXPECT_NEAR(full.yaw, 90.0f * 0.1f, 1e-4f);
    EXPECT_NEAR(half.yaw, 90.0f * 0.025f, 1e-4f);
    // 90 degrees off: no speed at all yet.
    EXPECT_EQ(full.speed, 0.0f);
    EXPECT_EQ(half.speed, 0.0f);
}

TEST(PlayerSteeringTest, SpeedFallsLinearlyWithTheAngleOffTheHeading) {
    // 45 degrees off before the turn: half speed.
    const auto step = PlayerSteering::Walk(45.0f, 0.0f, 0.0f, 1.0f, kFrame, 6.0f, 1.0f);
    // 6 x (1 - 45 / 90) = 3, with the stick at full length.
    EXPECT_NEAR(step.speed, 3.0f, 1e-4f);
}

TEST(PlayerSteeringTest, TurnsAlongTheShorterArcAcrossNorth) {
    // Sine and cosine of 10 degrees make a full-length stick with heading 10; 57.29578 is degrees
    // per radian. The fraction turned is 0.05 x 10 = 0.5, and the yaw is expected as 360, not
    // wrapped to 0.
    const auto step = PlayerSteering::Walk(350.0f, 0.0f, std::sin(10.0f / 57.29578f),
                                           std::cos(10.0f / 57.29578f), 0.05f, 4.0f, 10.0f);
    // Half of the 20 degrees, upward through 360 rather than back through 180.
    EXPECT_NEAR(step.yaw, 360.0f, 1e-3f);
}

TEST(PlayerSteeringTest, PushedStraightBackItTurnsOnTheSpotBeforeItWalks) {
    float yaw = 0.0f;
    int frames = 0;
    PlayerSteering::Step step{};
    do {
        step = PlayerSteering::Walk(yaw, 0.0f, 0.0f, -1.0f, kFrame, 4.0f, 5.0f);
        if (step.speed == 0.0f) {
            // Still 90 degrees or more off when the frame began.
            EXPECT_GE(std::abs(PlayerSteering::DeltaAngle(yaw, 180.0f)), 90.0f - 1e-3f);
        }
        // Overwritten only after the check above, which needs the yaw the frame began with.
        yaw = step.yaw;
        ++frames;
    } while (step.speed == 0.0f && frames < 600);
    // More than one frame means that the first one returned zero speed.
    EXPECT_GT(frames, 1);
    EXPECT_GT(step.speed, 0.0f);
    // Lined up, it reaches full speed.
    for (int i = 0; i < 600; ++i) {
        step = PlayerSteering::Walk(yaw, 0.0f, 0.0f, -1.0f, kFrame, 4.0f, 5.0f);
        yaw = step.yaw;
    }
    EXPECT_NEAR(step.speed, 4.0f, 1e-3f);
}

TEST(PlayerSteeringTest, AReleasedStickNeitherTurnsNorWalks) {
    const auto step = PlayerSteering::Walk(123.0f, 35.0f, 0.0f, 0.0f, kFrame, 4.0f, 10.0f);
    // Exact comparison: the yaw must come back untouched, not eased toward the rig's 35.
    EXPECT_EQ(step.yaw, 123.0f);
    EXPECT_EQ(step.speed, 0.0f);
}

}  // namespace
}  // namespace bellhop::level
