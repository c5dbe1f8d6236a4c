/*
 * Turns the game manager's locked-area event into a pooled notice over the spot, and returns the
 * notice to the pool when it asks to be removed. Initialize subscribes to the event, and each
 * notice handed out carries a listener back to this module until RemoveNotificationPopup or
 * Dispose takes it off.
 */
#include "ui/notifications/UINotificationModule.h"

#include <vector>

#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/camera/CameraController.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/notifications/UINotificationView.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::ui {

UINotificationModule::UINotificationModule(UINotificationModuleView* view)
    : level::Module<UINotificationModuleView>(view) {}

void UINotificationModule::Initialize() {
    Subscriptions += _gameManager->ON_NOTIFICATION_NEED_LVL().Connect(
        this, &UINotificationModule::OnAreaLockedNotification);
}

void UINotificationModule::Dispose() {
    ComponentPoolFactory* pool = _view->UINotification;
    if (!pool) {
        return;
    }
    platform::Transform* content = pool->Content();
    if (content) {
        for (int i = 0; i < content->childCount(); ++i) {
            if (auto* shown =
                    content->GetChild(i)->gameObject()->GetComponent<UINotificationView>()) {
                // The listener and the tween both go before the instances are returned, so a rise
                // still under way cannot ask a disposed module to remove its notice.
                shown->ON_REMOVE().Remove(this, &UINotificationModule::RemoveNotificationPopup);
                platform::Tween::Kill(shown->transform());
            }
        }
    }
    pool->ReleaseAllInstances();
}

std::string UINotificationModule::AreaLockedMessage(int32_t lvl) {
    return std::string(_areaUnlockMessage01) + std::to_string(lvl) + _areaUnlockMessage02;
}

void UINotificationModule::OnAreaLockedNotification(glm::vec3 itemPosition, int32_t lvl) {
    ComponentPoolFactory* pool = _view->UINotification;
    platform::Camera* camera = _gameView->CameraController->Camera();
    if (!pool || !camera) {
        return;
    }
    // The offset is added in world space, before the projection: a spot at height 0 is projected
    // from height 1.5.
    const glm::vec3 screen =
        camera->WorldToScreenPoint(itemPosition + glm::vec3(0.0f, _areaLockedOffset, 0.0f));
    UINotificationView* notice = pool->Get<UINotificationView>();
    if (!notice) {
        return;
    }
    notice->Initialize(glm::vec3(screen.x, screen.y, 0.0f), AreaLockedMessage(lvl), lvl);
    notice->ON_REMOVE().Add(this, &UINotificationModule::RemoveNotificationPopup);
}

void UINotificationModule::RemoveNotificationPopup(UINotificationView* view) {
    // The listener comes off before the release, because the pool can hand the same instance out
    // again and OnAreaLockedNotification adds a listener each time.
    view->ON_REMOVE().Remove(this, &UINotificationModule::RemoveNotificationPopup);
    _view->UINotification->Release(view);
}

}  // namespace bellhop::ui
