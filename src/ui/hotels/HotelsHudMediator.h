#pragma once

#include <cstdint>
#include <vector>

#include "core/Inject.h"
#include "level/GameManager.h"
#include "records/config/GameConfig.h"
#include "ui/hud/GameFlow.h"
#include "ui/hud/HudManager.h"
#include "ui/hotels/HotelsHudView.h"
#include "uikit/Mediator.h"


namespace bellhop::ui {

class HotelSlotView;

// The hotels screen: every configured hotel that the build has, and travel
// to the chosen one (saved as the current hotel, then loaded behind the
// splash screen).
class HotelsHudMediator : public Mediator<HotelsHudView> {
public:
    void Show() override;
    void Hide() override;

    void OnSlotClick(int32_t hotelSceneIndex);
    void OnCloseButtonClick();

    const std::vector<HotelSlotView*>& Slots() const { return _slots; }

private:
    void InsantiateSlots();

    game::GameConfig* _config = nullptr;
    level::GameManager* _gameManager = nullptr;
    GameFlow* _gameFlow = nullptr;
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(HotelsHudMediator, Mediator<HotelsHudView>, &HotelsHudMediator::_config,
                   &HotelsHudMediator::_gameManager, &HotelsHudMediator::_gameFlow,
                   &HotelsHudMediator::_hudManager)

    std::vector<HotelSlotView*> _slots;
};

}  // namespace bellhop::ui
