#pragma once

#include <cstdint>
#include <functional>

#include "platform/Easing.h"

namespace bellhop::platform {

// A running tween, by slot and generation: once the tween has ended (done or
// killed) the handle quietly does nothing, so holding one is always safe.
// Setters return the handle so calls chain:
//     Tween::Scale(t, glm::vec3(2.5f), 0.375f).SetEase(Ease::OutBack).OnComplete(...);
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;

    // The curve over the tween's time; overshoot matters to the back curves.
    TweenHandle& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // Seconds before the tween starts; the start value is read when it starts.
    TweenHandle& SetDelay(float seconds);
    // Runs once when the tween reaches its end, or is killed with completion.
    TweenHandle& OnComplete(std::function<void()> callback);

    // Ends the tween. With complete, the end value is applied and the
    // completion callback runs; without, it stops where it is.
    void Kill(bool complete = false);

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class Tween;
    TweenHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0: no tween
};

}  // namespace bellhop::platform
