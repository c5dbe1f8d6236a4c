/*
 * Builds a toilet room from its scene view, the config and the saved keys, then hands control to
 * its state machine. One identifier names the scene object and keys the saved level, look and
 * purchase. The cabins are owned by one list, while a map of plain pointers to them holds a free
 * flag for each, which the search for a free cabin reads.
 */
#include "level/toilet/ToiletController.h"

#include "core/Context.h"
#include "level/GameManager.h"
#include "level/HotelRules.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemView.h"
#include "level/toilet/ToiletStates.h"
#include "level/toilet/ToiletView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/ToiletConfig.h"
#include "utilities/EnumUtils.h"

namespace bellhop::level {

ToiletController::ToiletController(ToiletView* view, core::Context& context)
    : _view(view), _states(context, this) {
    CameraAngleSign = view->CameraAngleSign();
    _states.Context().InstallByType<ToiletController>(this);

    const game::GameModel& saved = *_states.Context().Get<GameManager>()->Model();
    const game::GameConfig& config = *_states.Context().Get<game::GameConfig>();
    const game::ToiletConfig& toiletConfig = *view->Config();
    const std::string id =
        game::GameModel::GenerateEntityID(saved.Hotel, view->Type(), toiletConfig.Number);
    view->gameObject()->SetName(id);
    _model = std::make_unique<ToiletModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                           toiletConfig, game::GameModel::LoadPlaceVisualIndex(id));
    _model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    MoneyRunner::RestorePile(*_model);
    if (EntityHudView* hud = view->HudView()) {
        hud->Model(_model.get());
    }

    const auto& cabinViews = view->Items();
    for (size_t i = 0; i < cabinViews.size(); ++i) {
        ItemToiletCabineView* cabinView = cabinViews[i];
        // The index is part of the key of the saved visits: the third cabin's ends in 2.
        // Reordering the view's cabins would therefore detach or swap their counts.
        const std::string cabinId =
            id + std::string(utilities::EnumUtils::GetName(cabinView->Type())) + std::to_string(i);
        auto cabin = std::make_unique<ItemToiletController>(
            cabinView->transform(), config.ToiletItemRadius, cabinView->Type(), cabinView, cabinId,
            _model->Area);
        cabin->StayDuration = _model->StayDuration;
        cabin->VisitsCountMax = config.ToiletVisitsCountMax;
        cabin->VisitsCount = game::GameModel::LoadVisitsCount(cabinId);
        // Follows the restored visits, so the flag is asked of the cabin as it was saved, and
        // precedes the move below, which empties the local pointer.
        _cabinesMap.Set(cabin.get(), cabin->IsAvailable());
        _cabines.push_back(std::move(cabin));
    }
    if (ItemView* cash = view->ItemCashPileView()) {
        _itemCashPile = std::make_unique<ItemController>(cash->transform(), config.CashPileRadius,
                                                         cash->Type());
        _itemCashPile->Area = _model->Area;
    }
    ItemView* buy = view->ItemBuyUpdateView();
    _itemBuyUpdate =
        std::make_unique<ItemController>(buy->transform(), config.BuyUpdateRadius, buy->Type());
    _itemBuyUpdate->Area = _model->Area;
    _line = std::make_unique<LineController>(*view->Line(), *_states.Context().Get<GameManager>());
    // Comes last, so that the first state finds the cabins, spots and line already built.
    SwitchToState(std::make_unique<ToiletInitializeState>());
}

ToiletController::~ToiletController() {
    // The label is cleared only if it still shows this model, so one that has since been given
    // another model keeps it.
    if (EntityHudView* hud = _view->HudView(); hud && hud->Model() == _model.get()) {
        hud->Model(nullptr);
    }
}

platform::Transform* ToiletController::Transform() const {
    return _view->transform();
}

int32_t ToiletController::GetTotalReward() const {
    return static_cast<int32_t>(HotelRules::ToiletProgressTotal(*_view->Config()));
}

// Gives the first cabin flagged free in the map's order, or null if there is none: flags false,
// true, true give the second. It reserves nothing, so the answer stays the same until a flag
// changes.
ItemToiletController* ToiletController::GetAvailableCabine() const {
    for (const auto& [cabin, free] : _cabinesMap) {
        if (free) {
            return cabin;
        }
    }
    return nullptr;
}

void ToiletController::Dispose() {
    _states.Machine().Dispose();
}

}  // namespace bellhop::level
