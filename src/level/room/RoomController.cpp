/*
 * Builds a room from its view, its config and the saved game, then leaves its behaviour to the
 * room states. The constructor derives the id under which level, look and purchase are loaded,
 * creates the spots and enters the first state. From then on the states work through the model,
 * view and spots held here.
 */
#include "level/room/RoomController.h"

#include "core/Context.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/RoomConfig.h"
#include "level/GameManager.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityModule.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemReusableView.h"
#include "level/item/ItemView.h"
#include "level/room/RoomStates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

RoomController::RoomController(RoomView* view, core::Context& context)
    : _view(view), _states(context, this) {
    CameraAngleSign = view->CameraAngleSign();

    const game::GameModel& saved = *_states.Context().Get<GameManager>()->Model();
    const game::GameConfig& config = *_states.Context().Get<game::GameConfig>();
    const game::RoomConfig& roomConfig = *view->Config();
    const std::string id =
        game::GameModel::GenerateEntityID(saved.Hotel, view->Type(), roomConfig.Number);
    view->gameObject()->SetName(id);
    _model = std::make_unique<RoomModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                         roomConfig, game::GameModel::LoadPlaceVisualIndex(id));
    _model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    MoneyRunner::RestorePile(*_model);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }

    // Spots carry the area number from the config, the same one for the whole room.
    for (ItemReusableView* spot : view->Items()) {
        _items.push_back(std::make_unique<ItemRoomController>(
            spot->transform(), config.RoomItemRadius, spot->Type(), spot, roomConfig.Area));
    }
    // The cash spot is optional, so ItemCashPile() can return null; the buy spot is required.
    if (ItemView* cash = view->ItemCashPileView()) {
        _itemCashPile = std::make_unique<ItemController>(cash->transform(), config.CashPileRadius,
                                                         cash->Type());
        _itemCashPile->Area = roomConfig.Area;
    }
    ItemView* buy = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(buy->transform(), config.BuyUpdateRadius, buy->Type());
    _itemBuyUpdate->Area = roomConfig.Area;
    // Has to come last: the initial state may switch on at once to one that uses the model and the
    // spots.
    SwitchToState(std::make_unique<RoomInitializeState>());
}

RoomController::~RoomController() {
    // The HUD is cleared only if it still shows this room's model, so a model set by another owner
    // stays.
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

platform::Transform* RoomController::Transform() const {
    return _view->transform();
}

int32_t RoomController::GetTotalReward() const {
    return EntityModule::RoomProgressTotal(*_model);
}

// Ends the state only; the model and spots live on until the destructor.
void RoomController::Dispose() {
    _states.Machine().Dispose();
}

}  // namespace bellhop::level
