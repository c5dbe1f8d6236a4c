/*
 * Stateless helpers that show or hide a place's label and furniture and charge the player for
 * buying or upgrading it. Both payment calls pass one step to the shared payment functions, with
 * the label's position as the place to display the price. They return true only when that step
 * reports completion, which is the caller's cue to move on.
 */
#include "level/entity/PlacePurchase.h"

#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/area/AreaController.h"
#include "level/camera/CameraController.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityModel.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/PaymentStep.h"
#include "level/entity/PlaceView.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

// A null area counts as not bought, so callers need no check of their own.
bool PlacePurchase::AreaBought(const AreaController* area) {
    return area && area->Model()->IsPurchased;
}

void PlacePurchase::ShowHud(const EntityWithHudView& view, bool shown) {
    if (EntityHudView* hud = view.HudView()) {
        hud->gameObject()->SetActive(shown);
    }
}

void PlacePurchase::ShowMeshes(const PlaceView& view, bool shown) {
    if (platform::GameObject* meshes = view.MeshesHolder()) {
        meshes->SetActive(shown);
    }
}

bool PlacePurchase::PayPurchase(GameManager& gameManager, ui::GameView& gameView,
                                EntityModel& model, PlaceView& view, ItemController& spot) {
    // While the step returns false, nothing below runs, so the camera move and the progress reward
    // wait for the completing step.
    if (!PayPurchaseStep(gameManager, model, spot, PriceDisplayPosition(view.HudView(), spot))) {
        return false;
    }
    // The camera is optional: without one the reward is still granted and the result is still
    // true.
    if (CameraController* camera = gameView.CameraController) {
        camera->SetTarget(view.transform());
        camera->ZoomIn(true);
    }
    gameManager.FireAddGameProgress(gameManager.Player->View()->Position(),
                                    model.PurchaseProgressReward);
    return true;
}

bool PlacePurchase::PayUpgrade(GameManager& gameManager, EntityModel& model,
                               const EntityWithHudView& view, ItemController& spot) {
    // This gate comes before the payment step, so a refused place has no step run at all.
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, gameManager.Model()->LoadProgress(),
                                                model.TargetUpdateProgress)) {
        return false;
    }
    return PayUpgradeStep(gameManager, model, spot, PriceDisplayPosition(view.HudView(), spot));
}

}  // namespace bellhop::level
