#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Inject.h"
#include "level/Module.h"
#include "level/cash/CashModuleView.h"
#include "level/cash/CashPileController.h"
#include "utilities/OrderedMap.h"

namespace bellhop::core {
class Context;
class Timer;
}  // namespace bellhop::core

namespace bellhop::game {
class GameConfig;
}

namespace bellhop::level {

class CashController;
class CashPileView;
class CashView;
class EntityModel;
class GameManager;
class ItemController;

// Money on the move. Every paying place (the reception desk, each room,
// each toilet block) keeps its uncollected cash in its model, shown as a
// pile of packs beside it. Walking within the cash-pile radius of a pile
// moves the whole amount into the balance at once, and the packs fly to the
// player; each payment step at a buy spot sends a pack from the player to
// the spot's price (at most one per 0.1 s of payment). Packs only show
// money: they carry none.
//
// The module owns the pile bindings and every pack controller; pack
// objects come from the view's pool and go back to it.
class CashModule : public Module<CashModuleView> {
public:
    static constexpr float _heightAbovePile = 3.0f;
    static constexpr float _heightAbovePlayer = 1.5f;
    static constexpr float _cashFlyToRemoveRate = 0.1f;
    static constexpr float _checkPlayerOnItemRate = 0.1f;

    explicit CashModule(CashModuleView* view);
    ~CashModule() override;

    // Registers the piles of the reception, every room and every toilet
    // block, in that order, then listens to payments and to the frame.
    void Initialize() override;
    // Stops listening, takes every pack out of the air and out of the
    // piles, and parks every pack object.
    void Dispose() override;

    // Registers one pile: the view follows the model from now on, and the
    // collection spot is offered through the game manager.
    void AddCashPile(CashPileView* view, ItemController* itemCashPile, EntityModel* model);
    // A paying place: its pile view, its cash-pile spot and its model.
    template <typename TPlace>
    void AddPlacePile(TPlace& place) {
        AddCashPile(place.View()->CashPileView(), place.ItemCashPile(), place.Model());
    }

    // A pack from the pool at a position, with its controller.
    CashController* Cash(const glm::vec3& position);

    void CashFlyToPile(CashPileView* view, glm::vec3 endPosition);
    void CashFlyToPlayer(CashPileView* view, int32_t index);
    void CashFlyToRemove(glm::vec3 endPosition);
    void OnRemoveCash(CashController* cash);
    // Collects the pile of a cash-pile spot.
    void PlayerOnItem(ItemController* item);
    void OnTick();

    // The cash lying in every registered pile now.
    int64_t CashInPiles() const;
    // Packs flying from a pile to the player.
    const std::vector<CashController*>& TempCashes() const { return _tempCashes; }
    // Packs out of the pool now (in piles or flying).
    int32_t PacksInUse() const;

private:
    GameManager* _gameManager = nullptr;
    core::Context* _context = nullptr;
    core::Timer* _timer = nullptr;
    game::GameConfig* _config = nullptr;
    BELLHOP_INJECT(CashModule, Module<CashModuleView>, &CashModule::_gameManager,
                   &CashModule::_context, &CashModule::_timer, &CashModule::_config)

    utilities::OrderedMap<CashPileView*, std::unique_ptr<CashPileController>> _cashPilesMap;
    utilities::OrderedMap<ItemController*, CashPileView*> _itemsMap;
    std::vector<CashController*> _tempCashes;
    // One controller per pack object the pool ever handed out, reused with
    // its object.
    std::unordered_map<CashView*, std::unique_ptr<CashController>> _packs;
    float _cashFlyToRemoveTimer = 0.0f;
    float _checkPlayerOnItemTime = 0.0f;
    float _cashPileRadius = 0.0f;
};

}  // namespace bellhop::level
