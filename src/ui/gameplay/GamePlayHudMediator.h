#pragma once

#include <cstdint>

#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "ui/gameplay/GamePlayHudView.h"
#include "ui/hud/HudManager.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

// Drives the gameplay overlay for one play of a hotel: binds the view to the
// live game record, keeps the cached progress target in step with the level,
// shows the hotels button once the way to the other hotels is open, and opens
// the screens behind the four buttons.
class GamePlayHudMediator : public Mediator<GamePlayHudView> {
public:
    void Show() override;
    // Detaches what Show attached, and lets go of the game record, which ends
    // with the play; safe to run twice.
    void Hide() override;

    // Caches the target of the given level on the view; the text follows
    // with the record's next change notification.
    void UpdateMaxProgress(int32_t lvl);
    // The hotels button shows once elevator 2 of hotel 1 is bought, and
    // always in a development build.
    void HotelsButtonVisibility();

    void OnHotelsButtonClick();
    void OnPlayersButtonClick();
    void OnSettingsButtonClick();
    void OnShopButtonClick();

private:
    level::LevelView* _levelView = nullptr;
    level::GameManager* _gameManager = nullptr;
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(GamePlayHudMediator, Mediator<GamePlayHudView>, &GamePlayHudMediator::_levelView,
                   &GamePlayHudMediator::_gameManager, &GamePlayHudMediator::_hudManager)
};

}  // namespace bellhop::ui
