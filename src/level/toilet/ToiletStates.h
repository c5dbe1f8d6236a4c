#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "records/config/GameConfig.h"
#include "level/toilet/ToiletController.h"
#include "level/GameView.h"

namespace bellhop::level {

class AreaController;

// At load: a bought block in a bought area is open; others wait hidden or
// for their purchase.
class ToiletInitializeState : public ToiletState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Not buyable yet.
class ToiletHiddenState : public ToiletState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnLvlChanged(int32_t lvl);
    void CheckIsPurchasable(int32_t progress);
    void OnAreaPurchased(AreaController* area);

    AreaController* _area = nullptr;
};

// Buyable: the buy spot takes the price, a step per frame.
class ToiletReadyToPurchaseState : public ToiletState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void PlayerOnItem(ItemController* item);
    void OnLvlChanged(int32_t lvl);

    ui::GameView* _gameView = nullptr;
    BELLHOP_INJECT(ToiletReadyToPurchaseState, ToiletState, &ToiletReadyToPurchaseState::_gameView)
};

// Open: customers use the cabins, each visit pays the fee into the pile and
// counts on the cabin; a cabin out of paper closes until paper comes.
class ToiletPurchasedState : public ToiletState {
public:
    void Initialize() override;
    void Dispose() override;

    void SetCabineAvailable(ItemToiletController* cabine);
    void SetCabineUsed(ItemToiletController* cabine);
    void OnToiletPaperDelivered(ItemController* item);
    void OnUnitLeftToiletCabine(ItemController* item);
    void CheckIfCustomerCanProceedToilet();
    void OnLvlChanged(int32_t lvl);

private:
    game::GameConfig* _config = nullptr;
    BELLHOP_INJECT(ToiletPurchasedState, ToiletState, &ToiletPurchasedState::_config)
};

}  // namespace bellhop::level
