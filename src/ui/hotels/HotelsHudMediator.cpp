#include "ui/hotels/HotelsHudMediator.h"

#include <memory>
#include <string>

#include "core/Log.h"
#include "level/GameManager.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"
#include "ui/hotels/HotelSlotView.h"
#include "ui/hud/GameFlow.h"

namespace bellhop::ui {

void HotelsHudMediator::Show() {
    InsantiateSlots();
    if (platform::Button* close = View()->CloseButton()) {
        Subscriptions += close->onClick.Connect(this, &HotelsHudMediator::OnCloseButtonClick);
    }
}

void HotelsHudMediator::InsantiateSlots() {
    HotelsHudView* view = View();
    const int scenes = platform::SceneManager::sceneCountInBuildSettings();
    for (const auto& [index, hotel] : _config->HotelConfigMap) {
        if (index >= scenes) {
            core::Log::Error("Error. Hotel Scene Index " + std::to_string(index) +
                             " not found in Build Settings");
            continue;
        }
        if (!view->SlotTemplate()) {
            continue;
        }
        platform::GameObject* copy =
            platform::Instantiate(*view->SlotTemplate(), view->Container());
        copy->SetName("Hotel" + std::to_string(index));
        copy->SetActive(true);
        auto* slot = copy->GetComponent<HotelSlotView>();
        if (!slot) {
            platform::GameObject::Destroy(copy);
            continue;
        }
        slot->Initialize(*hotel, _gameManager->Model()->Hotel);
        _slots.push_back(slot);
        slot->ON_SLOT_CLICK().Add(this, &HotelsHudMediator::OnSlotClick);
    }
}

void HotelsHudMediator::Hide() {
    for (HotelSlotView* slot : _slots) {
        slot->ON_SLOT_CLICK().Remove(this, &HotelsHudMediator::OnSlotClick);
        platform::GameObject::Destroy(slot->gameObject());
    }
    _slots.clear();
}

void HotelsHudMediator::OnSlotClick(int32_t hotelSceneIndex) {
    if (hotelSceneIndex >= platform::SceneManager::sceneCountInBuildSettings()) {
        core::Log::Error("OnSlotClick. Hotel Scene Index Not Exists: " +
                         std::to_string(hotelSceneIndex));
        return;
    }
    InternalHide();
    game::GameModel* model = _gameManager->Model();
    model->Hotel = hotelSceneIndex;
    model->Save();
    _gameFlow->LoadLevel();
}

void HotelsHudMediator::OnCloseButtonClick() {
    if (level::PlayerController* player = _gameManager->Player) {
        player->SwitchToState(std::make_unique<level::PlayerPauseState>());
    }
    InternalHide();
}

}  // namespace bellhop::ui
