/*
 * Builds the slots of the hotels screen from the config and carries a click through to a saved
 * change of hotel. A click first asks for the hotel's content: if it is downloading, a timer
 * listener polls until that ends and runs the click again; if it failed or does not validate, the
 * travel is refused with a notice. Content that passes leads to hiding the screen, writing the
 * hotel to the record and loading the level. Hide ends the waiting and destroys the slots, so a
 * later Show builds them afresh.
 */
#include "ui/hotels/HotelsHudMediator.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "level/GameManager.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPacks.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"
#include "ui/gameplay/NoticeBannerView.h"
#include "ui/hotels/HotelSlotView.h"
#include "ui/hud/GameFlow.h"

namespace bellhop::ui {

namespace {

// The notice a refused travel shows.
constexpr const char* kTravelRefused = "this hotel cannot be opened: its content is broken";
// The notices of a hotel whose files the browser fetches on the first visit.
constexpr const char* kTravelDownloading = "the hotel is on its way…";
constexpr const char* kTravelNotDownloaded =
    "this hotel cannot be downloaded: check the connection";

}  // namespace

void HotelsHudMediator::Show() {
    InsantiateSlots();
    // A hotel the browser has not fetched yet starts downloading while the
    // player chooses.
    for (const std::string& scene : platform::SceneManager::buildScenes()) {
        // The answer is dropped here; OnSlotClick asks again for the hotel picked.
        platform::ContentPacks::Prepare(scene);
    }
    if (platform::Button* close = View()->CloseButton()) {
        Subscriptions += close->onClick.Connect(this, &HotelsHudMediator::OnCloseButtonClick);
    }
}

void HotelsHudMediator::InsantiateSlots() {
    HotelsHudView* view = View();
    const int scenes = platform::SceneManager::sceneCountInBuildSettings();
    for (const auto& [index, hotel] : _config->HotelConfigMap) {
        // With 3 scenes in the build, indices 0 to 2 pass and 3 is logged and left out, so one bad
        // config entry does not cost the other slots.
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
        // Hotel in the record is a scene index, the same number OnSlotClick writes, so the slot
        // can compare it with the config's.
        slot->Initialize(*hotel, _gameManager->Model()->Hotel);
        _slots.push_back(slot);
        slot->ON_SLOT_CLICK().Add(this, &HotelsHudMediator::OnSlotClick);
    }
}

void HotelsHudMediator::Hide() {
    // Ended first, so a download that finishes after the screen is closed does not start a
    // journey.
    StopAwaiting();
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
    // The save commits to the next hotel only once its content is known to
    // load: a broken hotel saved as the one to play would fail every start.
    const std::string& scene =
        platform::SceneManager::buildScenes()[static_cast<size_t>(hotelSceneIndex)];
    switch (platform::ContentPacks::Prepare(scene)) {
        case platform::ContentPacks::State::Downloading:
            // Travel goes on once the files are in.
            _awaitedHotel = hotelSceneIndex;
            // Picking another hotel while waiting just replaces the awaited index: click 2, then
            // 3, and the one listener waits for 3.
            if (!_awaiting) {
                _awaiting = true;
                _timer->TICK().Add(this, &HotelsHudMediator::OnAwaitTick);
            }
            NoticeBannerView::Post(kTravelDownloading);
            return;
        case platform::ContentPacks::State::Failed:
            RefuseTravel("the hotel " + scene + " could not be downloaded", kTravelNotDownloaded);
            return;
        case platform::ContentPacks::State::Present:
            break;
    }
    std::vector<std::string> problems;
    platform::ContentLoader::ValidateScene(scene, problems);
    if (!problems.empty()) {
        RefuseTravel("the hotel " + scene + " cannot be played: " + problems.front(),
                     kTravelRefused);
        return;
    }
    InternalHide();
    game::GameModel* model = _gameManager->Model();
    // LoadLevel takes no hotel, so the choice has to be in the saved record before it runs.
    model->Hotel = hotelSceneIndex;
    model->Save();
    _gameFlow->LoadLevel();
}

void HotelsHudMediator::RefuseTravel(const std::string& reason, const char* notice) {
    ++_refusedTravels;
    _lastRefusal = reason;
    core::Log::Error("Travel refused, staying in this hotel: " + _lastRefusal);
    NoticeBannerView::Post(notice);
    // Leaves the way the close button does, player state switch included.
    OnCloseButtonClick();
}

void HotelsHudMediator::OnAwaitTick() {
    const std::string& scene =
        platform::SceneManager::buildScenes()[static_cast<size_t>(_awaitedHotel)];
    if (platform::ContentPacks::Prepare(scene) != platform::ContentPacks::State::Downloading) {
        // The flag and the listener are cleared before the click is replayed, since OnSlotClick
        // may find the content downloading again and must be able to sign up anew.
        StopAwaiting();
        OnSlotClick(_awaitedHotel);
    }
}

void HotelsHudMediator::StopAwaiting() {
    // The flag keeps Add and Remove paired, which lets Hide call this when nothing is awaited.
    if (_awaiting) {
        _awaiting = false;
        _timer->TICK().Remove(this, &HotelsHudMediator::OnAwaitTick);
    }
}

void HotelsHudMediator::OnCloseButtonClick() {
    if (level::PlayerController* player = _gameManager->Player) {
        player->SwitchToState(std::make_unique<level::PlayerPauseState>());
    }
    InternalHide();
}

}  // namespace bellhop::ui
