/*
 * Plays one notice from start to removal request. Initialize resets the texts, scale and position
 * left from an earlier use, then starts a move and a scale tween side by side. Only the move's end
 * raises ON_REMOVE, since the scale finishes much sooner.
 */
#include "ui/notifications/UINotificationView.h"

#include "core/ActionExtentions.h"
#include "platform/Random.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void UINotificationView::Describe(platform::TypeBuilder<UINotificationView>& t) {
    t.Field("_text", &UINotificationView::_text);
    t.Field("_lvlText", &UINotificationView::_lvlText);
    t.Field("_rectTransform", &UINotificationView::_rectTransform);
}

void UINotificationView::Initialize(const glm::vec3& screenPosition, const std::string& message,
                                    int32_t targetLvl) {
    if (_text) {
        _text->SetText(message);
    }
    if (_lvlText) {
        _lvlText->SetText(std::to_string(targetLvl));
    }
    platform::Transform* moved = transform();
    // A reused notice may still have old tweens, which would fight the new ones over its position
    // and scale.
    platform::Tween::Kill(moved);
    moved->SetLocalScale(glm::vec3(_initialScale));
    moved->SetPosition(screenPosition);
    const float rise = platform::Random::Global().Range(kRiseMin, kRiseMax);
    // The rise is added to the starting height: from y 300 with a rise of 120, the notice ends at
    // y 420.
    platform::Tween::Move(moved, screenPosition + glm::vec3(0.0f, rise, 0.0f), _duartionMove)
        .SetEase(platform::Ease::OutQuart)
        .OnComplete([this] { FireRemove(); });
    platform::Tween::Scale(moved, glm::vec3(1.0f), _duartionScale)
        .SetEase(platform::Ease::OutQuad, _amplitudeScaleIn);
}

void UINotificationView::FireRemove() {
    // Passes itself so that one handler can serve many notices and know which to release.
    core::ActionExtentions::SafeInvoke(_onRemove, this);
}

}  // namespace bellhop::ui
