/*
 * Chains two tween stages on one sprite: the end of the pop-out starts the flight, and the end of
 * the flight hands the sprite to the registered listener. The final position is stored at the
 * start because only the second stage reads it.
 */
#include "ui/sprites/SpriteView.h"

#include "core/ActionExtentions.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::ui {

void SpriteView::Describe(platform::TypeBuilder<SpriteView>& t) {
    t.Field("_rectTransform", &SpriteView::_rectTransform);
}

void SpriteView::DoIntroAnimation(const glm::vec3& endIntroPosition, const glm::vec3& endPosition) {
    _endPosition = endPosition;
    platform::Transform* moved = transform();
    platform::Tween::Move(moved, endIntroPosition, _introDuration)
        .SetEase(platform::Ease::OutSine)
        .OnComplete([this] { DoMoveAnimation(); });
    // Growth ends before the movement does: 0.75 * 0.5 gives 0.375 s to reach 2.5 times the size,
    // so the longer move tween is the one that starts the next stage.
    platform::Tween::Scale(moved, glm::vec3(_maxScale), _introDuration * _scaleDurationKoef)
        .SetEase(platform::Ease::OutBack);
}

void SpriteView::DoMoveAnimation() {
    platform::Transform* moved = transform();
    platform::Tween::Move(moved, _endPosition, _moveDuration)
        .SetEase(platform::Ease::OutCubic)
        .OnComplete([this] { OnMoveEnd(); });
    platform::Tween::Scale(moved, glm::vec3(1.0f), _moveDuration * _scaleDurationKoef)
        .SetEase(platform::Ease::OutCirc);
}

void SpriteView::OnMoveEnd() {
    core::ActionExtentions::SafeInvoke(_onMoveComplete, this);
}

}  // namespace bellhop::ui
