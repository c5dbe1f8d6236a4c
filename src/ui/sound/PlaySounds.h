#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace bellhop::level {
class AreaController;
class EntityModel;
struct MoneyChange;
class GameManager;
class ItemToiletController;
}  // namespace bellhop::level

namespace bellhop::ui {

class BaseHud;

// What one play of a hotel sounds and feels like: listens to the game
// manager's events, the screens opening and closing and every button press,
// and cues the event's sound (content/sounds.json says which) and, for the
// big moments, a short buzz. Nothing in the level plays a sound itself.
//
// Open applies the player's stored sound, music and vibration switches and
// starts listening; Close stops listening (the music plays on into the next
// hotel). The play state builds one per play beside its screens.
class PlaySounds : public platform::Object {
public:
    // Every event the game cues: the rows content/sounds.json must have.
    static std::span<const std::string_view> Events();

    explicit PlaySounds(level::GameManager& gameManager);
    PlaySounds(const PlaySounds&) = delete;
    PlaySounds& operator=(const PlaySounds&) = delete;
    ~PlaySounds() override;

    void Open();
    // Safe to run twice, and without Open.
    void Close();

    // The stored switches, applied to the sound and the haptics at once.
    static void ApplySettings();

private:
    void OnLevelUp(int32_t reward);
    void OnAreaPurchased(level::AreaController* area);
    void OnMoneyChanged(const level::MoneyChange& change);
    void OnPayment(const level::MoneyChange& change);
    void OnNeedLevel(glm::vec3 position, int32_t lvl);
    void OnDoorOpened(glm::vec3 position);
    void OnCabineOutOfPaper(level::ItemToiletController* cabine);
    static void OnPress(bool accepted);
    static void OnScreenShown(const BaseHud& hud, bool shown);

    // A sound of the hotel at position: full near the player, fading with
    // distance, so that far doors are a murmur.
    void CueAt(std::string_view event, const glm::vec3& position) const;
    // The big moments are felt as well as heard.
    static void Buzz();
    // The place a payment goes to, among the hotel's places; nullptr for
    // one the manager does not list (the staff).
    const level::EntityModel* FindPlace(std::string_view id) const;

    level::GameManager* _gameManager;
    bool _open = false;
    // The whole price of each place being paid, as it stood at the first
    // step this play heard, until it is paid: the ticks rise towards it.
    std::map<std::string, int64_t, std::less<>> _prices;
    // Steps paid to places not listed, by place: their ticks rise by step.
    std::map<std::string, int32_t, std::less<>> _steps;
};

}  // namespace bellhop::ui
