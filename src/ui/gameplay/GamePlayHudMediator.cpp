/*
 * Prepares the gameplay overlay and then lets it follow the play by events. Show hands the view
 * its limits, settles the hotels button, binds the record and then connects the buttons and the
 * game manager's signals, keeping the connections in Subscriptions. After that a level change
 * refreshes the progress target and an elevator purchase re-checks the hotels button, while
 * presses go to the HUD manager. Hide unbinds the record.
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
    view->MaxLevels(_levelView->MaxLevels());
    // The limits go in before the record is bound below, because binding draws at once: the other
    // way round, the first draw would use the zeros the view starts with or the values of an
    // earlier play.
    UpdateMaxProgress(model->LoadLvl());
    HotelsButtonVisibility();
    // Draws at once, and again on every change notification of the record.
    view->Model(model);

    // A button the layout leaves out is skipped, and the rest are still connected.
    if (platform::Button* button = view->HotelsButton()) {
        Subscriptions += button->onClick.Connect(this, &GamePlayHudMediator::OnHotelsButtonClick);
    }
    if (platform::Button* button = view->PlayersButton()) {
        Subscriptions += button->onClick.Connect(this, &GamePlayHudMediator::OnPlayersButtonClick);
    }
    if (platform::Button* button = view->SettingsButton()) {
        Subscriptions += button->onClick.Connect(this, &GamePlayHudMediator::OnSettingsButtonClick);
    }
    if (platform::Button* button = view->ShopButton()) {
        Subscriptions += button->onClick.Connect(this, &GamePlayHudMediator::OnShopButtonClick);
    }

    Subscriptions +=
        _gameManager->LEVEL_CHANGED().Connect(this, &GamePlayHudMediator::UpdateMaxProgress);
    Subscriptions += _gameManager->ELEVATOR_PURCHASED().Connect(
        this, &GamePlayHudMediator::HotelsButtonVisibility);
}

void GamePlayHudMediator::Hide() {
    if (GamePlayHudView* view = View()) {
        // The record belongs to this play's game manager, which goes away
        // after the HUD is hidden: the view must not keep observing it.
        view->Model(nullptr);
    }
}

void GamePlayHudMediator::UpdateMaxProgress(int32_t lvl) {
    View()->MaxProgress(_levelView->MaxProgress(lvl));
}

void GamePlayHudMediator::HotelsButtonVisibility() {
    platform::Button* button = View()->HotelsButton();
    if (!button) {
        return;
    }
    const game::GameModel* model = _gameManager->Model();
    // The id names hotel 1 whichever hotel is being played, so the purchase made there decides for
    // later hotels too.
    const bool elevatorBought = model->LoadPlaceIsPurchased(
        game::GameModel::GenerateEntityID(1, level::EntityType::Elevator, 2));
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
