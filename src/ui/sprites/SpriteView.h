#pragma once

#include <glm/vec3.hpp>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"

namespace bellhop::platform {
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// One progress point on its way to the progress bar (pooled): it pops out
// to a point near where the progress was earned while growing past its
// size, then flies to the bar while shrinking back, and reports its arrival.
class SpriteView : public core::BehaviourComponent {
public:
    using Listener = core::OneListener<SpriteView*>;

    static constexpr float _introDuration = 0.75f;
    static constexpr float _moveDuration = 1.0f;
    static constexpr float _scaleDurationKoef = 0.5f;
    static constexpr float _maxScale = 2.5f;

    static void Describe(platform::TypeBuilder<SpriteView>& t);

    core::Event<Listener> ON_MOVE_COMPLETE() { return core::Event<Listener>(_onMoveComplete); }

    // Screen positions: the pop-out point, then the bar (taken now: a bar
    // that moves later is not followed).
    void DoIntroAnimation(const glm::vec3& endIntroPosition, const glm::vec3& endPosition);
    void DoMoveAnimation();
    void OnMoveEnd();

    platform::RectTransform* Transform() const { return _rectTransform; }

private:
    Listener _onMoveComplete;
    platform::RectTransform* _rectTransform = nullptr;
    glm::vec3 _endPosition{0.0f};
};

}  // namespace bellhop::ui
