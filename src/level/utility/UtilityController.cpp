/*
 * Sets up the hotel's utility room and opens it when its conditions are met. The controller builds
 * the room's model and its map of supply spots, then hands over to states that share both through
 * it. The first state picks closed or open at load. The closed one tests again on each progress
 * change and on the purchase of its own area, and the open one leads to no other state. Both
 * follow the hotel level in how the walls look.
 */
#include "level/utility/UtilityController.h"

#include "level/area/AreaController.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/item/ItemUtilityView.h"
#include "level/utility/UtilityView.h"
#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/UtilityConfig.h"

namespace bellhop::level {

UtilityController::UtilityController(UtilityView* view, core::Context& context) : _view(view) {
    CameraAngleSign = view->Sign();
    // The room installs itself in a context of its own, from which its states get their
    // controller. The state manager must be injected before the first switch.
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<UtilityState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());

    GameManager* gameManager = context.Get<GameManager>();
    const std::string id =
        game::GameModel::GenerateEntityID(gameManager->Model()->Hotel, view->Type(), 0);
    view->gameObject()->SetName(id);
    _model = std::make_unique<UtilityModel>(id, 0, view->Type(), *view->Config());
    // The map can hold one spot per supply kind, so a second spot of the same kind stops
    // construction instead of replacing the first.
    for (ItemUtilityView* spot : view->Items()) {
        if (!_itemsMap.Add(spot->Inventory(), spot)) {
            throw platform::BellhopError("The utility room " + id + " has two spots for supply " +
                                         std::to_string(static_cast<int>(spot->Inventory())));
        }
    }
    // Entered last, because the state reads the finished model and the view through this
    // controller.
    SwitchToState(std::make_unique<UtilityInitializeState>());
}

UtilityController::~UtilityController() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

void UtilityController::Dispose() {
    if (_stateManager->Current()) {
        _stateManager->Dispose();
    }
}

platform::Transform* UtilityController::Transform() const {
    return _view->transform();
}

namespace {

// An area that was not found counts as not bought.
bool Opens(const UtilityModel& model, const AreaController* area, int32_t progress) {
    return EntityUpdatableController::IsPurchasable(area && area->Model()->IsPurchased, progress,
                                                    model.TargetPurchaseValue);
}

}  // namespace

void UtilityInitializeState::Initialize() {
    const AreaController* area = _gameManager->FindArea(_utility->Model()->Area);
    if (Opens(*_utility->Model(), area, _gameManager->Model()->LoadProgress())) {
        _utility->SwitchToState(std::make_unique<UtilityPurchasedState>());
    } else {
        _utility->SwitchToState(std::make_unique<UtilityHiddenState>());
    }
}

void UtilityHiddenState::Initialize() {
    if (platform::GameObject* meshes = _utility->View()->MeshesHolder()) {
        meshes->SetActive(false);
    }
    // Applied once by hand, so the shell has the look of the current level without waiting for a
    // level change.
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions +=
        _gameManager->PROGRESS_CHANGED().Connect(this, &UtilityHiddenState::OnProgressChanged);
    Subscriptions +=
        _gameManager->AREA_PURCHASED().Connect(this, &UtilityHiddenState::OnAreaPurchased);
    Subscriptions += _gameManager->LEVEL_CHANGED().Connect(this, &UtilityHiddenState::OnLvlChanged);
}

void UtilityHiddenState::Dispose() {}

void UtilityHiddenState::OnLvlChanged(int32_t lvl) {
    _utility->View()->UpdateWallsHiddenState(lvl);
}

void UtilityHiddenState::OnProgressChanged(int32_t progress) {
    CheckIsPurchasable(_gameManager->FindArea(_utility->Model()->Area), progress);
}

// The signal comes for other areas too, so the number is compared first. Progress may still be
// short: with a target of 5, an area bought at progress 3 leaves the room closed, and
// OnProgressChanged opens it at 5.
void UtilityHiddenState::OnAreaPurchased(AreaController* area) {
    if (area && area->View()->Config()->Number == _utility->Model()->Area) {
        CheckIsPurchasable(area, _gameManager->Model()->LoadProgress());
    }
}

// The switch ends this state, so nothing may run after it here or in the callers.
void UtilityHiddenState::CheckIsPurchasable(const AreaController* area, int32_t progress) {
    if (Opens(*_utility->Model(), area, progress)) {
        _utility->SwitchToState(std::make_unique<UtilityPurchasedState>());
    }
}

// Can follow directly on the load state, so it sets the complete open look itself and does not
// rely on the closed state having run.
void UtilityPurchasedState::Initialize() {
    if (platform::GameObject* meshes = _utility->View()->MeshesHolder()) {
        meshes->SetActive(true);
    }
    _utility->View()->HideWallsHiddenState();
    OnLvlChanged(_gameManager->Model()->LoadLvl());
    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &UtilityPurchasedState::OnLvlChanged);
}

void UtilityPurchasedState::Dispose() {}

void UtilityPurchasedState::OnLvlChanged(int32_t lvl) {
    if (ConstructionItemView* walls = _utility->View()->OutsideWalls()) {
        walls->MeshesVisibilityLvl(lvl);
    }
}

}  // namespace bellhop::level
