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

glm::vec3 PlacePurchase::HudPosition(const EntityWithHudView& view) {
    const EntityHudView* hud = view.HudView();
    return hud ? hud->transform()->position() : view.transform()->position();
}

bool PlacePurchase::PayPurchase(GameManager& gameManager, ui::GameView& gameView, EntityModel& model,
                                PlaceView& view, ItemController& spot) {
    if (PaymentStep::Pay(gameManager, model.PricePurchase) == 0) {
        return false;
    }
    model.SetChanged();
    gameManager.FireFlyToRemoveCash(HudPosition(view));
    if (model.PricePurchase > 0) {
        return false;
    }
    spot.Model()->Duration = 0.0f;
    game::GameModel::SavePlaceIsPurchased(model.ID);
    model.IsPurchased = gameManager.Model()->LoadPlaceIsPurchased(model.ID);
    model.SetChanged();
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
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, gameManager.Model()->LoadProgress(),
                                                model.TargetUpdateProgress)) {
        return false;
    }
    if (PaymentStep::Pay(gameManager, model.PriceUpdate) == 0) {
        return false;
    }
    gameManager.FireFlyToRemoveCash(HudPosition(view));
    if (model.PriceUpdate > 0) {
        model.SetChanged();
        return false;
    }
    spot.Model()->Duration = 0.0f;
    model.Lvl += 1;
    game::GameModel::SavePlaceLvl(model.ID, model.Lvl);
    model.UpdateModel();
    return true;
}

}  // namespace bellhop::level
