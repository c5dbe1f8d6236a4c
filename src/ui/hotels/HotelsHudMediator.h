#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "records/config/GameConfig.h"
#include "ui/hotels/HotelsHudView.h"
#include "ui/hud/GameFlow.h"
#include "ui/hud/HudManager.h"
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

    // Travels to the hotel: its scene and everything it loads are checked
    // first, and only content that loads is saved as the hotel to play. A
    // hotel that does not load keeps the player where they are, with a
    // notice, the reason logged and counted (a headless run fails on it).
    void OnSlotClick(int32_t hotelSceneIndex);

    // Travels refused since the program started, and the last reason.
    static int RefusedTravels() { return _refusedTravels; }
    static const std::string& LastRefusal() { return _lastRefusal; }
    void OnCloseButtonClick();

    const std::vector<HotelSlotView*>& Slots() const { return _slots; }

private:
    void InsantiateSlots();
    void RefuseTravel(const std::string& reason, const char* notice);
    // A chosen hotel whose files are still downloading: asked again each frame.
    void OnAwaitTick();
    void StopAwaiting();
    int32_t _awaitedHotel = 0;
    bool _awaiting = false;
    static inline int _refusedTravels = 0;
    static inline std::string _lastRefusal;

    game::GameConfig* _config = nullptr;
    level::GameManager* _gameManager = nullptr;
    GameFlow* _gameFlow = nullptr;
    HudManager* _hudManager = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(HotelsHudMediator, Mediator<HotelsHudView>, &HotelsHudMediator::_config,
                   &HotelsHudMediator::_gameManager, &HotelsHudMediator::_gameFlow,
                   &HotelsHudMediator::_hudManager, &HotelsHudMediator::_timer)

    std::vector<HotelSlotView*> _slots;
};

}  // namespace bellhop::ui
