/*
 * Puts into effect the sale, upgrade and walking rules that hired helpers share, as functions that
 * keep no state and work on the unit passed in. ForSale decides when a helper leaves hiding,
 * OfferPurchase puts up its spot, and PurchaseStep runs on it until the price is met. From then on
 * OfferUpgrade and UpgradeStep play the same two parts for each further level. StartWalk and
 * Reached belong together: one sends the figure off, the other tells the walking state when to
 * stop.
 */
#include "level/staff/HiredStaff.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>

#include "level/area/AreaController.h"
#include "level/camera/CameraController.h"
#include "level/entity/AreaView.h"
#include "level/entity/EntityModel.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/PaymentStep.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "level/unit/UnitView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

namespace {

// Within this of its end on the floor a walk is over.
constexpr float kReachDistance = 0.05f;
// An agent whose path has run out this near its end has reached it.
constexpr float kPathEndSlack = 0.5f;

void ShowHud(HiredUnit& unit, bool shown) {
    if (EntityHudView* hud = unit.HiredView().HudView()) {
        hud->gameObject()->SetActive(shown);
    }
}

}  // namespace

bool HiredStaff::AreaBought(const GameManager& gameManager, const HiredUnit& unit) {
    const AreaController* area = gameManager.FindArea(unit.HiredModel().Area);
    // An area that FindArea does not return counts as not bought, so its helper is not treated as
    // owned.
    return area && area->Model()->IsPurchased;
}

bool HiredStaff::ForSale(const GameManager& gameManager, const HiredUnit& unit, int32_t progress) {
    return EntityUpdatableController::IsPurchasable(AreaBought(gameManager, unit), progress,
                                                    unit.HiredModel().TargetPurchaseValue);
}

void HiredStaff::Hide(HiredUnit& unit) {
    unit.HiredUnitView().gameObject()->SetActive(false);
    ShowHud(unit, false);
}

void HiredStaff::OfferPurchase(GameManager& gameManager, HiredUnit& unit) {
    unit.BuySpot().Model()->Duration = 1.0f;
    ShowHud(unit, true);
    if (EntityHudView* hud = unit.HiredView().HudView()) {
        hud->ReadyToPuchase();
    }
    // StandIdle undoes this with Unhide() once the helper is hired.
    unit.HiredUnitView().Hide();
    gameManager.AddItem(&unit.BuySpot());
}

void HiredStaff::OfferUpgrade(GameManager& gameManager, HiredUnit& unit, int32_t progress) {
    const EntityModel& model = unit.HiredModel();
    // Runs on entry to a hired state, on every progress change and after a paid level, so the add
    // or remove below may meet a spot that is already in or already out.
    const bool updatable =
        EntityUpdatableController::IsUpdatable(model.IsMaxed, progress, model.TargetUpdateProgress);
    ShowHud(unit, updatable);
    if (updatable) {
        gameManager.AddItem(&unit.BuySpot());
    } else {
        gameManager.RemoveItem(&unit.BuySpot());
    }
}

void HiredStaff::PurchaseStep(GameManager& gameManager, ui::GameView* gameView, HiredUnit& unit) {
    ItemController& spot = unit.BuySpot();
    // While money is still owed this is false, so the effects below run only on the completing
    // step.
    if (!PayPurchaseStep(gameManager, unit.HiredModel(), spot,
                         PriceDisplayPosition(unit.HiredView().HudView(), spot))) {
        return;
    }
    unit.PlayUnitParticles();
    if (gameView && gameView->CameraController) {
        gameView->CameraController->SetTarget(unit.HiredUnitView().transform());
        gameView->CameraController->ZoomIn(true);
    }
    // For a loader this switches to idle from inside the ready-to-purchase state's own handler, so
    // the lines below use gameManager alone, not the state or `unit`.
    unit.Hired();
    if (gameManager.Player) {
        gameManager.Player->SwitchToState(std::make_unique<PlayerPauseState>());
    }
    gameManager.FireTryShowInterstitial();
}

void HiredStaff::UpgradeStep(GameManager& gameManager, ui::GameView* gameView, HiredUnit& unit) {
    EntityModel& model = unit.HiredModel();
    // The spot's handler stays attached even while no upgrade is offered, so the rule is checked
    // again before a payment step.
    if (!EntityUpdatableController::IsUpdatable(model.IsMaxed, gameManager.Model()->LoadProgress(),
                                                model.TargetUpdateProgress)) {
        return;
    }
    ItemController& spot = unit.BuySpot();
    if (!PayUpgradeStep(gameManager, model, spot,
                        PriceDisplayPosition(unit.HiredView().HudView(), spot))) {
        return;
    }
    // The level has just risen, so the new target or the maxed flag may withdraw the label and the
    // spot.
    OfferUpgrade(gameManager, unit, gameManager.Model()->LoadProgress());
    CelebrateAndPause(gameManager, gameView, unit);
}

void HiredStaff::CelebrateAndPause(GameManager& gameManager, ui::GameView* gameView,
                                   HiredUnit& unit) {
    unit.PlayUnitParticles();
    if (gameView && gameView->CameraController) {
        gameView->CameraController->SetTarget(unit.HiredUnitView().transform());
        gameView->CameraController->ZoomIn(true);
    }
    if (gameManager.Player) {
        gameManager.Player->SwitchToState(std::make_unique<PlayerPauseState>());
    }
    gameManager.FireTryShowInterstitial();
}

void HiredStaff::StartWalk(HiredUnit& unit, const glm::vec3& end) {
    UnitView& view = unit.HiredUnitView();
    view.Walk(unit.CarriedCount());
    if (platform::NavMeshAgent* agent = view.NavAgent()) {
        // StandIdle turns the agent off, so it must be on again before it is given a destination.
        agent->SetEnabled(true);
        agent->SetDestination(end);
        // Read once as the walk starts; UpgradeStep does not set it again.
        agent->SetSpeed(unit.WalkSpeed());
    }
}

void HiredStaff::StandIdle(HiredUnit& unit) {
    UnitView& view = unit.HiredUnitView();
    view.Euler(glm::vec3(0.0f, 180.0f, 0.0f));
    view.Unhide();
    if (platform::NavMeshAgent* agent = view.NavAgent()) {
        agent->SetEnabled(false);
    }
    view.Idle(view.Sex(), unit.CarriedCount());
}

bool HiredStaff::Reached(const HiredUnit& unit, const glm::vec3& end) {
    const UnitView& view = unit.HiredUnitView();
    const glm::vec3 at = view.Position();
    // Height is ignored, so a figure above or below the end can still reach it.
    const float distance = glm::distance(glm::vec2(at.x, at.z), glm::vec2(end.x, end.z));
    if (distance <= kReachDistance) {
        return true;
    }
    const platform::NavMeshAgent* agent = view.NavAgent();
    // At 0.3 from the end the first test fails, but the walk still counts as over if the enabled
    // agent has no path left. At 0.6 it does not, path or no path.
    return agent && agent->enabled() && !agent->hasPath() && distance <= kPathEndSlack;
}

}  // namespace bellhop::level
