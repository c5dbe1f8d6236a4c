#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "platform/Easing.h"
#include "platform/tween/TweenHandle.h"

namespace bellhop::platform {

class GameObject;
class Transform;

// Value tweens over time: transforms moved and scaled, and plain floats (UI
// fill and alpha) through a setter. Tweens live in a pool of slots that are
// reused, so starting one allocates nothing in steady state beyond its
// callbacks. The frame clock drives them: a TweenRunner on a persistent
// object calls Tick once per frame (tests may call Tick themselves). A tween
// whose object is destroyed ends quietly, without completing.
//
// A tween starts ticking in the frame after it was made, like everything
// started from inside a frame; callbacks may start and kill tweens freely.
class Tween {
public:
    // The curve a tween runs on unless told otherwise.
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // Moves the world position to `to` over duration seconds.
    static TweenHandle Move(Transform* target, const glm::vec3& to, float duration);
    // Moves the local position.
    static TweenHandle LocalMove(Transform* target, const glm::vec3& to, float duration);
    // Scales the local scale.
    static TweenHandle Scale(Transform* target, const glm::vec3& to, float duration);
    // Runs a float from `from` to `to`, handing each value to setter. The
    // tween belongs to owner (may be null) and ends with it; the setter must
    // only touch what lives as long as the owner.
    static TweenHandle Float(GameObject* owner, float from, float to, float duration,
                             std::function<void(float)> setter);

    // Kills the tweens running on a transform / belonging to an object
    // (its transform's tweens included), with or without completing them,
    // and returns how many ended. Tweens started by their completion
    // callbacks keep running.
    static int32_t Kill(const Transform* target, bool complete = false);
    static int32_t Kill(const GameObject* owner, bool complete = false);
    // Every tween, without completing (shutdown, tests).
    static void KillAll();

    // Advances every tween by deltaTime seconds.
    static void Tick(float deltaTime);
    static int32_t ActiveCount();

private:
    friend class TweenHandle;
    friend class TweenLink;

    static TweenHandle Make(uint32_t slot, const glm::vec3& to);
    // An object with tweens is going away: its tweens end, nothing completes.
    static void ForgetOwner(const GameObject* owner);
};

}  // namespace bellhop::platform
