/*
 * Carries a room upgrade from the choice of a look to the payment of its progress. Opening copies
 * the reward out of the room model, builds the slots from the room's icons and hooks the signs
 * that the game is closing. A slot click stores the look and goes on to the close step, which
 * hands the reward to the game manager; a shutdown adds it straight to the saved progress instead.
 * Both paths set _granted, and the shutdown path checks it before paying.
 */
#include "ui/roomupgrade/RoomUpgradeHudMediator.h"

#include <string>

#include "ads/ADManager.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelProgression.h"
#include "level/LevelView.h"
#include "level/camera/CameraController.h"
#include "level/entity/ConstructionInsideView.h"
#include "level/entity/RoomModel.h"
#include "level/entity/RoomView.h"
#include "level/player/PlayerController.h"
#include "level/room/RoomController.h"
#include "level/unit/PlayerView.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "ui/hud/HudManager.h"
#include "ui/roomupgrade/RoomSlotView.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {

RoomUpgradeHudMediator::RoomUpgradeHudMediator(level::RoomController* room) : _room(room) {}

void RoomUpgradeHudMediator::Show() {
    ads::ADManager::Instance().CreateCustomAd();
    _gameView->Joystick->gameObject()->SetActive(false);
    _progressReward = _room->Model()->UpdateProgressReward;
    InsantiateSlots();
    View()->SetLvl(_room->Model()->Lvl);
    _gameView->CameraController->SetTarget(_room->View()->transform());
    _gameView->CameraController->ZoomIn(false);
    // A shutdown can show itself both by the view's quit event and by the destruction of the level
    // view; whichever arrives first books the reward, and the second finds _granted set.
    Subscriptions +=
        View()->ON_APP_QUIT().Connect(this, &RoomUpgradeHudMediator::AddRewardProgress);
    if (_levelView) {
        Subscriptions +=
            _levelView->ON_DESTROY().Connect(this, &RoomUpgradeHudMediator::OnLevelViewDestroyed);
    }
}

void RoomUpgradeHudMediator::Hide() {
    // Slot clicks were attached with Add, not through Subscriptions, so each is detached by hand
    // while its slot still exists; the list is then emptied so that no pointer to a destroyed slot
    // remains.
    for (RoomSlotView* slot : _slots) {
        slot->ON_SLOT_CLICK().Remove(this, &RoomUpgradeHudMediator::OnSlotClick);
        platform::GameObject::Destroy(slot->gameObject());
    }
    _slots.clear();
}

void RoomUpgradeHudMediator::InsantiateSlots() {
    RoomUpgradeHudView* view = View();
    const level::ConstructionInsideView* inside = _room->View()->InsideWalls();
    platform::GameObject* slotTemplate = view->SlotTemplate();
    if (!inside || !slotTemplate) {
        return;
    }
    const auto& icons = inside->Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        platform::GameObject* made = platform::Instantiate(*slotTemplate, view->Container(), false);
        made->SetName("Slot" + std::to_string(i));
        made->SetActive(true);
        auto* slot = made->GetComponent<RoomSlotView>();
        // A copy without the slot component is dropped, but the numbering doesn't close up: if
        // icon 1 of three fails, the remaining slots carry looks 0 and 2, so a position in _slots
        // may differ from the look's index.
        if (!slot) {
            platform::GameObject::Destroy(made);
            continue;
        }
        slot->Initialize(icons[i], static_cast<int32_t>(i));
        _slots.push_back(slot);
        slot->ON_SLOT_CLICK().Add(this, &RoomUpgradeHudMediator::OnSlotClick);
    }
}

void RoomUpgradeHudMediator::OnSlotClick(int32_t visualIndex) {
    _gameView->Joystick->gameObject()->SetActive(true);
    level::RoomModel* model = _room->Model();
    model->VisualIndex = visualIndex;
    game::GameModel::SavePlaceVisualIndex(model->ID, visualIndex);
    // Raised after the index is in the model and in the save, so whoever reacts to the change
    // reads the new look.
    model->SetChanged();
    OnCloseButtonClick();
}

void RoomUpgradeHudMediator::OnCloseButtonClick() {
    // From here on AddRewardProgress returns early, so a shutdown after the choice doesn't book
    // the same reward again.
    _granted = true;
    _gameManager->FireAddGameProgress(_room->View()->transform()->position(), _progressReward);
    _gameView->CameraController->SetTarget(_gameManager->Player->View()->transform());
    _gameView->CameraController->ZoomOut();
    // Taken off the manager's list as well: the screen opens anew for every
    // upgrade.
    _hudManager->HideAdditional<RoomUpgradeHudMediator>();
}

void RoomUpgradeHudMediator::AddRewardProgress() {
    if (_granted) {
        return;
    }
    _granted = true;
    game::GameModel* model = _gameManager->Model();
    // With 40 saved and a reward of 5, 45 is stored and the same 45 goes to the level check; Save
    // follows both.
    const int32_t progress = model->LoadProgress() + _progressReward;
    model->SaveProgress(progress);
    CheckIfReachNewLvl(progress);
    model->Save();
    model->SetChanged();
}

void RoomUpgradeHudMediator::CheckIfReachNewLvl(int32_t progress) {
    if (_levelView) {
        level::LevelProgression::BookLvl(*_gameManager->Model(), *_levelView, progress);
    }
}

void RoomUpgradeHudMediator::OnLevelViewDestroyed() {
    // The hotel goes while the screen is open: the game is closing. The
    // level table is still there for the booking, the room no longer is.
    _levelView->ON_DESTROY().Remove(this, &RoomUpgradeHudMediator::OnLevelViewDestroyed);
    // Booked before the pointer is cleared, because CheckIfReachNewLvl skips the level booking
    // once _levelView is null.
    AddRewardProgress();
    _levelView = nullptr;
}

}  // namespace bellhop::ui
