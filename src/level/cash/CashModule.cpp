/*
 * Ties each paying place's pile to its collection spot and turns money changes into pack flights.
 * Collecting goes round through the model: the frame tick only runs a money command, and packs
 * leave once the pile view, seeing the new amount, asks for it through its events. A pack for a
 * pile sits in that view's list, moves to the list of packs bound for the player, and goes back to
 * the pool when its REMOVE_CASH is raised.
 */
#include "level/cash/CashModule.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "core/Context.h"
#include "core/Log.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/cash/CashController.h"
#include "level/cash/CashPileView.h"
#include "level/cash/CashView.h"
#include "level/entity/EntityModel.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/reception/ReceptionView.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/toilet/ToiletView.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

CashModule::CashModule(CashModuleView* view) : Module<CashModuleView>(view) {}

CashModule::~CashModule() = default;

void CashModule::Initialize() {
    _cashPileRadius = _config->CashPileRadius;
    if (ReceptionController* reception = _gameManager->Reception) {
        AddPlacePile(*reception);
    }
    for (RoomController* room : _gameManager->Rooms) {
        AddPlacePile(*room);
    }
    for (ToiletController* toilet : _gameManager->Toilets) {
        AddPlacePile(*toilet);
    }
    Subscriptions += _gameManager->FLY_TO_REMOVE_CASH().Connect(this, &CashModule::CashFlyToRemove);
    Subscriptions += _timer->TICK().Connect(this, &CashModule::OnTick);
    // Comes after the piles are registered, because CashInPiles sums only those in the map. With a
    // balance of 100 and 30 lying in piles, the ledger opens at 130.
    _gameManager->Money().OpenLedger(CashInPiles());
}

void CashModule::Dispose() {
    // The lists hold plain pointers to controllers owned by _packs, so they are emptied before
    // those controllers are disposed.
    for (auto& [view, pile] : _cashPilesMap) {
        view->Cashes().clear();
        pile->Unbind();
    }
    _tempCashes.clear();
    // Payment packs still in the air belong to no list: every pack the
    // module made is stopped here, whatever it was doing.
    for (auto& [view, pack] : _packs) {
        pack->REMOVE_CASH().Remove(this, &CashModule::OnRemoveCash);
        pack->Dispose();
    }
    _view->ReleaseAllInstances();
}

void CashModule::AddCashPile(CashPileView* view, ItemController* itemCashPile, EntityModel* model) {
    if (!view || !itemCashPile || !model) {
        // Content without a pile beside a paying place: its cash waits in
        // the place, and nothing collects it.
        core::Log::Warning("Cash module: " + (model ? model->ID : std::string("a paying place")) +
                           " has no cash pile or no collection spot; its cash cannot be collected");
        return;
    }
    Subscriptions += view->CASH_FLY_TO_PILE().Connect(this, &CashModule::CashFlyToPile);
    Subscriptions += view->CASH_FLY_TO_PLAYER().Connect(this, &CashModule::CashFlyToPlayer);
    // Must follow the two Connect calls: the constructor hands the model to the view, and
    // UpdatePile does not repeat a request for an amount it has already noted.
    _cashPilesMap.Set(view, std::make_unique<CashPileController>(view, model));
    _itemsMap.Set(itemCashPile, view);
    _gameManager->AddItem(itemCashPile);
}

CashController* CashModule::Cash(const glm::vec3& position) {
    CashView* view = _view->Get<CashView>();
    if (!view) {
        return nullptr;
    }
    // The lookup adds an empty entry for a pack object seen for the first time; a reused object
    // finds its old controller, which only needs placing again.
    std::unique_ptr<CashController>& pack = _packs[view];
    if (!pack) {
        pack = std::make_unique<CashController>(view, position, *_context);
    } else {
        pack->PlaceAt(position);
    }
    return pack.get();
}

void CashModule::CashFlyToPile(CashPileView* view, glm::vec3 endPosition) {
    const glm::vec3 start = view->transform()->position() + glm::vec3(0.0f, _heightAbovePile, 0.0f);
    CashController* pack = Cash(start);
    // With no pack the view's list stays short, so the next change of amount asks for the slot
    // again.
    if (!pack) {
        return;
    }
    pack->FlyToPile(endPosition);
    view->Cashes().push_back(pack);
    // This listener stays on while the pack lies in the pile and through its later flight to the
    // player, which is why CashFlyToPlayer adds none.
    pack->REMOVE_CASH().Add(this, &CashModule::OnRemoveCash);
}

void CashModule::CashFlyToPlayer(CashPileView* view, int32_t index) {
    std::vector<CashController*>& cashes = view->Cashes();
    if (index < 0 || index >= static_cast<int32_t>(cashes.size())) {
        return;
    }
    CashController* pack = cashes[static_cast<size_t>(index)];
    pack->FlyToPlayer();
    // UpdatePile counts the packs in this list, so one that has left must not stay in it. Requests
    // come from the highest index down, so erasing keeps the lower indexes valid.
    cashes.erase(cashes.begin() + index);
    _tempCashes.push_back(pack);
}

void CashModule::CashFlyToRemove(glm::vec3 endPosition) {
    // Time adds up per call, not per frame. With a delta of 0.04 s the sums are 0.04, 0.08 and
    // 0.12, so the third call sends a pack and the count restarts from 0, dropping the extra 0.02.
    _cashFlyToRemoveTimer += _timer->DeltaTime();
    if (_cashFlyToRemoveTimer < _cashFlyToRemoveRate) {
        return;
    }
    _cashFlyToRemoveTimer = 0.0f;
    const glm::vec3 start =
        _gameManager->Player->View()->Position() + glm::vec3(0.0f, _heightAbovePlayer, 0.0f);
    CashController* pack = Cash(start);
    if (!pack) {
        return;
    }
    pack->FlyToRemove(endPosition);
    pack->REMOVE_CASH().Add(this, &CashModule::OnRemoveCash);
}

void CashModule::OnRemoveCash(CashController* cash) {
    // The controller outlives the flight and gets this listener again on its next one, so it is
    // taken off here.
    cash->REMOVE_CASH().Remove(this, &CashModule::OnRemoveCash);
    _view->Release(cash->View());
    cash->Dispose();
    std::erase(_tempCashes, cash);
}

void CashModule::OnTick() {
    const float now = _timer->Time();
    if (now < _checkPlayerOnItemTime) {
        return;
    }
    // Counted from now, so a late frame is not made up for: a check at 5.03 puts the next at 5.13
    // or later.
    _checkPlayerOnItemTime = now + _checkPlayerOnItemRate;
    const glm::vec3 player = _gameManager->Player->View()->Position();
    for (const auto& [item, view] : _itemsMap) {
        if (glm::distance(item->Transform()->position(), player) < _cashPileRadius) {
            PlayerOnItem(item);
        }
    }
}

void CashModule::PlayerOnItem(ItemController* item) {
    CashPileView* const* view = _itemsMap.Find(item);
    if (!view) {
        return;
    }
    // Find needs no check here, since AddCashPile fills both maps together.
    EntityModel* model = (*_cashPilesMap.Find(*view))->Model;
    // Runs at every check while the player stays near; an empty pile is refused by the runner, so
    // nothing is saved or raised.
    _gameManager->Money().Run(MoneyCommand::Collect(*model, item->Transform()->position()));
}

int64_t CashModule::CashInPiles() const {
    int64_t total = 0;
    for (const auto& [view, pile] : _cashPilesMap) {
        total = money::Add(total, pile->Model->Cash);
    }
    return total;
}

int32_t CashModule::PacksInUse() const {
    return _view->CountInstances();
}

}  // namespace bellhop::level
