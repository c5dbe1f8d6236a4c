/*
 * Connects the gameplay overlay to the game record and to the screens behind its buttons. Show
 * caches the level count and progress target, binds the record and attaches the listeners; Hide
 * takes this back. Cash and progress reach the view through the record's change notifications,
 * while a new level or a bought elevator comes through game manager events. Hotels and players
 * open as additional screens, settings and shop as single ones.
 */
#include "ui/gameplay/GamePlayHudMediator.h"

#include "level/GameManager.h"
#include "level/LevelView.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "records/EntityType.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "ui/hotels/HotelsHudMediator.h"
#include "ui/hud/HudManager.h"
#include "ui/players/PlayersHudMediator.h"
#include "ui/settings/SettingsHudMediator.h"
#include "ui/shop/ShopHudMediator.h"

namespace bellhop::ui {

void GamePlayHudMediator::Show() {
    GamePlayHudView* view = View();
    game::GameModel* model = _gameManager->Model();
    // The level count and the target must be set before the record is bound, because binding draws
    // at once. With the count still at 0, level 1 would be drawn as MAX with a full bar.
    view->MaxLevels(_levelView->MaxLevels());
    UpdateMaxProgress(model->LoadLvl());
    HotelsButtonVisibility();
    // Draws at once, and again on every change notification of the record.
    view->Model(model);

    if (platform::Button* button = view->HotelsButton()) {
        button->onClick.AddListener(this, &GamePlayHudMediator::OnHotelsButtonClick);
    }
    if (platform::Button* button = view->PlayersButton()) {
        button->onClick.AddListener(this, &GamePlayHudMediator::OnPlayersButtonClick);
    }
    if (platform::Button* button = view->SettingsButton()) {
        button->onClick.AddListener(this, &GamePlayHudMediator::OnSettingsButtonClick);
    }
    if (platform::Button* button = view->ShopButton()) {
        button->onClick.AddListener(this, &GamePlayHudMediator::OnShopButtonClick);
    }

    // These events report later changes only, which is why Show has already called both handlers
    // once for the present state.
    _gameManager->LEVEL_CHANGED().Add(this, &GamePlayHudMediator::UpdateMaxProgress);
    _gameManager->ELEVATOR_PURCHASED().Add(this, &GamePlayHudMediator::HotelsButtonVisibility);
}

// The view and the game manager are checked separately, so a view that is already gone doesn't
// keep the event listeners from being removed.
void GamePlayHudMediator::Hide() {
    if (GamePlayHudView* view = View()) {
        if (platform::Button* button = view->HotelsButton()) {
            button->onClick.RemoveListener(this, &GamePlayHudMediator::OnHotelsButtonClick);
        }
        if (platform::Button* button = view->PlayersButton()) {
            button->onClick.RemoveListener(this, &GamePlayHudMediator::OnPlayersButtonClick);
        }
        if (platform::Button* button = view->SettingsButton()) {
            button->onClick.RemoveListener(this, &GamePlayHudMediator::OnSettingsButtonClick);
        }
        if (platform::Button* button = view->ShopButton()) {
            button->onClick.RemoveListener(this, &GamePlayHudMediator::OnShopButtonClick);
        }
        // The record belongs to this play's game manager, which goes away
        // after the HUD is hidden: the view must not keep observing it.
        view->Model(nullptr);
    }
    if (_gameManager) {
        _gameManager->LEVEL_CHANGED().Remove(this, &GamePlayHudMediator::UpdateMaxProgress);
        _gameManager->ELEVATOR_PURCHASED().Remove(this,
                                                  &GamePlayHudMediator::HotelsButtonVisibility);
    }
}

// Takes the level from its argument, so it serves both the first call in Show and the level event,
// whose listener signature it has to keep.
void GamePlayHudMediator::UpdateMaxProgress(int32_t lvl) {
    View()->MaxProgress(_levelView->MaxProgress(lvl));
}

void GamePlayHudMediator::HotelsButtonVisibility() {
    platform::Button* button = View()->HotelsButton();
    if (!button) {
        return;
    }
    // The ID is built from fixed numbers, not from the hotel in play, so the same saved purchase
    // decides whichever hotel is open.
    const game::GameModel* model = _gameManager->Model();
    const bool elevatorBought = model->LoadPlaceIsPurchased(
        game::GameModel::GenerateEntityID(1, level::EntityType::Elevator, 2));
    // Sets the button both ways, so it is also hidden when the purchase is absent, whatever state
    // the layout gave it.
    button->gameObject()->SetActive(elevatorBought || game::GameConstants::IsDebugBuild());
}

void GamePlayHudMediator::OnHotelsButtonClick() {
    _hudManager->ShowAdditional<HotelsHudMediator>();
}

void GamePlayHudMediator::OnPlayersButtonClick() {
    _hudManager->ShowAdditional<PlayersHudMediator>();
}

void GamePlayHudMediator::OnSettingsButtonClick() {
    _hudManager->ShowSingle<SettingsHudMediator>();
}

void GamePlayHudMediator::OnShopButtonClick() {
    _hudManager->ShowSingle<ShopHudMediator>();
}

}  // namespace bellhop::ui
