/*
 * Pure angle arithmetic turns one frame of stick input into a new yaw and a forward speed.
 */
#include "level/player/PlayerSteering.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace bellhop::level {

namespace {

// t wrapped into [0, length).
float Repeat(float t, float length) {
    // Floor rounds down, so -30 with length 360 gives 330.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

}  // namespace

float PlayerSteering::TargetYaw(float cameraYaw, float horizontal, float vertical) {
    return cameraYaw + glm::degrees(std::atan2(horizontal, vertical));
}

float PlayerSteering::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float PlayerSteering::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * std::clamp(t, 0.0f, 1.0f);
}

PlayerSteering::Step PlayerSteering::Walk(float currentYaw, float cameraYaw, float horizontal,
                                          float vertical, float deltaTime, float walkSpeed,
                                          float rotateSpeed) {
    const float target = TargetYaw(cameraYaw, horizontal, vertical);
    // Facing 45 degrees off gives 0.5, so half the speed is lost.
    const float slow = std::clamp(std::abs(DeltaAngle(currentYaw, target)) / 90.0f, 0.0f, 1.0f);
    // This is the squared push: a half-pushed stick turns at a quarter of the rate but walks at
    // half speed.
    const float push = horizontal * horizontal + vertical * vertical;
    const float yaw = LerpAngle(currentYaw, target, deltaTime * rotateSpeed * push);
    const float speed = (1.0f - slow) * walkSpeed * std::sqrt(push);
    return {yaw, speed};
}

}  // namespace bellhop::level
