/*
 * Swaps the player's figure when the model brings a different body prefab: the holder is emptied,
 * the prefab instantiated in it and the animation handed to the new animator. It also supplies the
 * aim point for cash and a short name of the current state.
 */
#include "level/unit/PlayerView.h"

#include "core/TypeName.h"
#include "level/player/PlayerModel.h"
#include "platform/animation/Animator.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

namespace {

// The search starts at the object itself, so an object counts as below itself; null gives false.
bool IsBelow(const platform::GameObject* object, const platform::GameObject* ancestor) {
    for (const platform::GameObject* node = object; node; node = node->parent()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PlayerView::Describe(platform::TypeBuilder<PlayerView>& t) {
    t.Base<UnitStaffView>();
    t.Field("_aimTransform", &PlayerView::_aimTransform);
    t.Field("_body", &PlayerView::_body);
}

glm::vec3 PlayerView::AimPosition() const {
    // Without an aim transform the player's own position serves.
    return (_aimTransform ? _aimTransform : transform())->position();
}

void PlayerView::CurrentState(const std::type_info* type) {
    if (!type) {
        _currentState.clear();
        return;
    }
    const std::string name = core::TypeName::Of(*type);
    const size_t separator = name.rfind("::");
    // The 2 skips the colons: "a::b::Idle" becomes "Idle", and a name without a separator is kept
    // whole.
    _currentState = separator == std::string::npos ? name : name.substr(separator + 2);
}

void PlayerView::OnModelChanged(PlayerModel* model) {
    // Comparing with _shownBody keeps other model changes from rebuilding the same figure.
    if (!model || !model->BodyMesh || !_body || model->BodyMesh == _shownBody) {
        return;
    }
    // Whatever stands in the holder goes: the scene's figure or the last
    // character's. It disappears now and is freed at the end of the frame.
    for (int32_t i = _body->childCount() - 1; i >= 0; --i) {
        platform::GameObject* old = _body->GetChild(i)->gameObject();
        old->SetActive(false);
        platform::GameObject::Destroy(old);
    }
    _bodyObject = nullptr;
    _bodyObject = platform::Instantiate(model->BodyMesh, _body);
    _shownBody = model->BodyMesh;
    // Inactive children are searched too. If the new figure has no animator, the current one is
    // given up only when it sits under the holder; one elsewhere on the player stays in use.
    if (auto* animator = _bodyObject->GetComponentInChildren<platform::Animator>(true)) {
        MoveAnimationTo(animator);
    } else if (UnitAnimator() && IsBelow(UnitAnimator()->gameObject(), _body->gameObject())) {
        // The animator went with the old figure.
        MoveAnimationTo(nullptr);
    }
}

}  // namespace bellhop::level
