/*
 * Turns game events, button presses and screens opening or closing into named sound cues, with a
 * vibration for a few of them. Open attaches the handlers and Close detaches them; a handler cues
 * its sound either plainly or through CueAt, which lowers the volume with distance from the
 * player. Payments alone keep state between events: OnPayment looks up the place and uses _prices
 * or _steps to choose the pitch. The game manager must outlive this object while it is open, as
 * the destructor's Close still calls it.
 */
#include "ui/sound/PlaySounds.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>

#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/cash/MoneyChange.h"
#include "level/elevator/ElevatorController.h"
#include "level/entity/EntityModel.h"
#include "level/entity/ReceptionModel.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityController.h"
#include "platform/audio/Audio.h"
#include "platform/input/Haptics.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Selectable.h"
#include "records/GameModel.h"
#include "ui/gameplay/GamePlayHudView.h"
#include "ui/splash/SplashScreenHudView.h"
#include "uikit/BaseHud.h"

namespace bellhop::ui {

namespace {

// The handlers repeat these names as literals, so a new cue needs its name here too. The size is
// written out: with fewer than 14 names the rest would be empty, and more would not compile.
constexpr std::array<std::string_view, 14> kEvents = {
    "ButtonPress", "RefusedPress",  "LevelTooLow", "PopupOpen",      "PopupClose",
    "LevelUp",     "AreaOpened",    "Purchase",    "GuestCheckedIn", "DoorOpen",
    "PaperOut",    "PileCollected", "Payment",     "AdReward"};

// Metres from the player within which a hotel sound is at full volume, and
// beyond which it is not heard.
constexpr float kNear = 6.0f;
// Must stay above kNear, since CueAt divides by their difference.
constexpr float kFar = 24.0f;

}  // namespace

std::span<const std::string_view> PlaySounds::Events() {
    return kEvents;
}

PlaySounds::PlaySounds(level::GameManager& gameManager) : _gameManager(&gameManager) {}

PlaySounds::~PlaySounds() {
    Close();
}

void PlaySounds::ApplySettings() {
    platform::Audio::SetSoundOn(game::GameModel::LoadSoundOn());
    platform::Audio::SetMusicOn(game::GameModel::LoadMusicOn());
    platform::Haptics::SetEnabled(game::GameModel::LoadVibrationOn());
}

void PlaySounds::Open() {
    // A second Open would add each listener again.
    if (_open) {
        return;
    }
    _open = true;
    // Done before any listener is added, so the first cue already obeys the stored switches.
    ApplySettings();
    level::GameManager& manager = *_gameManager;
    manager.LEVEL_UP_HUD_REQUESTED().Add(this, &PlaySounds::OnLevelUp);
    manager.AREA_PURCHASED().Add(this, &PlaySounds::OnAreaPurchased);
    manager.MONEY_CHANGED().Add(this, &PlaySounds::OnMoneyChanged);
    manager.ON_NOTIFICATION_NEED_LVL().Add(this, &PlaySounds::OnNeedLevel);
    manager.DOOR_OPENED().Add(this, &PlaySounds::OnDoorOpened);
    manager.CABINE_OUT_OF_PAPER().Add(this, &PlaySounds::OnCabineOutOfPaper);
    // These two hooks are static and name no owner, and Close clears them with nullptr whoever set
    // them, so one play must close before the next opens.
    platform::Selectable::SetPressObserver(&PlaySounds::OnPress);
    BaseHud::SetShownObserver(&PlaySounds::OnScreenShown);
}

void PlaySounds::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    level::GameManager& manager = *_gameManager;
    // Each Remove mirrors an Add in Open. An event added there needs its line here, or the manager
    // would be left with a listener that may be destroyed.
    manager.LEVEL_UP_HUD_REQUESTED().Remove(this, &PlaySounds::OnLevelUp);
    manager.AREA_PURCHASED().Remove(this, &PlaySounds::OnAreaPurchased);
    manager.MONEY_CHANGED().Remove(this, &PlaySounds::OnMoneyChanged);
    manager.ON_NOTIFICATION_NEED_LVL().Remove(this, &PlaySounds::OnNeedLevel);
    manager.DOOR_OPENED().Remove(this, &PlaySounds::OnDoorOpened);
    manager.CABINE_OUT_OF_PAPER().Remove(this, &PlaySounds::OnCabineOutOfPaper);
    platform::Selectable::SetPressObserver(nullptr);
    BaseHud::SetShownObserver(nullptr);
}

void PlaySounds::Buzz() {
    platform::Haptics::Pulse(0.6f, 60);
}

void PlaySounds::CueAt(std::string_view event, const glm::vec3& position) const {
    // Without a player there is no distance to measure, and the sound plays at full volume.
    float volume = 1.0f;
    if (const level::PlayerController* player = _gameManager->Player) {
        const float distance = glm::distance(player->View()->transform()->position(), position);
        // Falls in a straight line between the two distances: 1 at 6 or nearer, (24 - 15) / 18 =
        // 0.5 at 15, and 0 at 24 or farther, where no cue is sent at all.
        volume = std::clamp((kFar - distance) / (kFar - kNear), 0.0f, 1.0f);
    }
    if (volume > 0.0f) {
        platform::Audio::Cue(event, 1.0f, volume);
    }
}

void PlaySounds::OnLevelUp(int32_t) {
    platform::Audio::Cue("LevelUp");
    Buzz();
}

void PlaySounds::OnAreaPurchased(level::AreaController*) {
    platform::Audio::Cue("AreaOpened");
    Buzz();
}

// Of the kinds cued here only the entrance fee is heard from its position; the others are equally
// loud wherever the player stands.
void PlaySounds::OnMoneyChanged(const level::MoneyChange& change) {
    switch (change.Kind) {
        case level::MoneyChangeKind::PileCollected:
            platform::Audio::Cue("PileCollected");
            break;
        case level::MoneyChangeKind::Payment:
            OnPayment(change);
            break;
        case level::MoneyChangeKind::EntranceFee:  // the guest is checked in
            CueAt("GuestCheckedIn", change.Position);
            break;
        case level::MoneyChangeKind::AdReward:
            platform::Audio::Cue("AdReward");
            break;
        default:  // fees into piles, the level's reward (its fanfare), the grant
            break;
    }
}

// Searches the lists in turn and returns the first match, so an ID must be unique across all kinds
// of place. The model is borrowed from the manager's controllers, to be used at once and not kept.
const level::EntityModel* PlaySounds::FindPlace(std::string_view id) const {
    const level::GameManager& manager = *_gameManager;
    for (const level::RoomController* room : manager.Rooms) {
        if (room->Model()->ID == id) {
            return room->Model();
        }
    }
    for (const level::ToiletController* toilet : manager.Toilets) {
        if (toilet->Model()->ID == id) {
            return toilet->Model();
        }
    }
    for (const auto& [level, area] : manager.AreasMap) {
        if (area->Model()->ID == id) {
            return area->Model();
        }
    }
    // A hotel may lack any of these three, hence the null entries and the check in the loop.
    const level::EntityModel* others[] = {manager.Reception ? manager.Reception->Model() : nullptr,
                                          manager.Elevator ? manager.Elevator->Model() : nullptr,
                                          manager.Utility ? manager.Utility->Model() : nullptr};
    for (const level::EntityModel* model : others) {
        if (model && model->ID == id) {
            return model;
        }
    }
    return nullptr;
}

// A soft tick for each step, rising in pitch as the price nears paid, and
// the purchase's chime when the last step pays it.
void PlaySounds::OnPayment(const level::MoneyChange& change) {
    // The step is raised before the place lowers what it still asks.
    const level::EntityModel* place = FindPlace(change.PlaceID);
    if (!place) {
        // With no price to measure against, the steps themselves are counted: the first ticks at
        // 0.82, the tenth at 1.0, and from the fortieth on the pitch stays at 1.6.
        const int32_t step = ++_steps[change.PlaceID];
        platform::Audio::Cue("Payment", std::min(1.6f, 0.8f + 0.02f * static_cast<float>(step)));
        return;
    }
    // A place already purchased is being paid for its upgrade, any other for its purchase. An
    // amount above what is owed counts as paid in full, as left stops at 0.
    const int64_t owed = place->IsPurchased ? place->PriceUpdate : place->PricePurchase;
    const int64_t left = std::max<int64_t>(0, owed - change.Amount);
    // Stores the price at the first step and leaves it as it is on later ones: owed shrinks with
    // each step, but the share paid needs a fixed total.
    auto [price, first] = _prices.try_emplace(change.PlaceID, owed);
    if (!first && owed > price->second) {
        price->second = owed;  // a new price (the next upgrade)
    }
    // With a price of 100 and steps of 25, the first leaves 75, so paid is 0.25 and the pitch 1.0;
    // the last leaves 0 and ticks at 1.6. The max avoids dividing by zero when the price is 0.
    const float paid =
        1.0f - static_cast<float>(left) / static_cast<float>(std::max<int64_t>(1, price->second));
    platform::Audio::Cue("Payment", 0.8f + 0.8f * paid);
    if (left == 0) {
        // Forgotten once paid, so the next payment here starts from its own price, even a lower
        // one, which the check above would not pick up. The iterator is invalid from here on.
        _prices.erase(price);
        // An area's opening has its own sound.
        if (place->Type != level::EntityType::Area) {
            platform::Audio::Cue("Purchase");
            Buzz();
        }
    }
}

// The position is not used, so this cue does not fade with distance.
void PlaySounds::OnNeedLevel(glm::vec3, int32_t) {
    platform::Audio::Cue("LevelTooLow");
}

void PlaySounds::OnDoorOpened(glm::vec3 position) {
    CueAt("DoorOpen", position);
}

void PlaySounds::OnCabineOutOfPaper(level::ItemToiletController* cabine) {
    CueAt("PaperOut", cabine->View->Position());
}

// Static because the press hook is given a plain function, with no instance to call it on.
void PlaySounds::OnPress(bool accepted) {
    platform::Audio::Cue(accepted ? "ButtonPress" : "RefusedPress");
}

void PlaySounds::OnScreenShown(const BaseHud& hud, bool shown) {
    // The overlay of play and the loading screen are not pop-ups.
    if (dynamic_cast<const GamePlayHudView*>(&hud) ||
        dynamic_cast<const SplashScreenHudView*>(&hud)) {
        return;
    }
    platform::Audio::Cue(shown ? "PopupOpen" : "PopupClose");
}

}  // namespace bellhop::ui
