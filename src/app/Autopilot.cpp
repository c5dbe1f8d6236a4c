#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/PathSteering.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "core/Context.h"
#include "game/GamePlayState.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/area/AreaController.h"
#include "level/camera/CameraController.h"
#include "level/elevator/ElevatorController.h"
#include "level/entity/EntityModel.h"
#include "level/entity/EntityModule.h"
#include "level/inventory/InventoryController.h"
#include "level/item/ItemController.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/item/ItemUtilityView.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerItemState.h"
#include "level/player/PlayerModel.h"
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/staff/CleanerController.h"
#include "level/staff/LoaderController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityController.h"
#include "level/utility/UtilityModule.h"
#include "platform/LogSink.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "records/GameModel.h"

namespace bellhop::app {

namespace {

using level::ItemType;

// How long a spot that gave nothing, or could not be reached, is left alone.
constexpr double kRestSeconds = 12.0;
// A walk that has not come 0.25 closer in this long is stuck.
constexpr double kStuckSeconds = 3.0;
// Choices are made again this often while walking (a more urgent spot may
// have come up).
constexpr double kRethinkSeconds = 1.0;
// Urgencies, in metres of walking a goal is worth going out of the way for:
// the lower, the sooner.
constexpr float kUrgencyElevator = 0.0f;
constexpr float kUrgencyBuy = 1.0f;
constexpr float kUrgencyDesk = 2.0f;
constexpr float kUrgencyClean = 4.0f;
constexpr float kUrgencySupply = 6.0f;
// A pile is worth more the more it holds, measured against what the next
// purchase still needs.
constexpr float kUrgencyPile = 12.0f;
constexpr float kUrgencyPileNeeded = 3.0f;
// A spot that took no cash when paid at (a purchase waiting for a level) is
// left alone for longer.
constexpr double kFruitlessRestSeconds = 60.0;
// A shelf that was just emptied into the hands waits this long.
constexpr double kShelfRestSeconds = 2.0;
// Between the small steps that take one more supply from a shelf.
constexpr double kNudgeSeconds = 0.6;
// Buttons are tapped no faster than a person would.
constexpr double kClickSeconds = 0.5;

std::string_view GoalName(int goal) {
    static constexpr std::string_view names[] = {"none", "desk", "clean",    "supply",
                                                 "buy",  "pile", "elevator", "shelf"};
    return names[goal];
}

// What a player reads off the screen about the places: each buy spot's
// place (its price label) and each pile's cash (its stack of notes).
struct Catalogue {
    std::unordered_map<const level::ItemController*, const level::EntityModel*> places;
    std::unordered_map<const level::ItemController*, const level::EntityModel*> piles;
    std::vector<level::InventoryType> fetchedByLoaders;

    Catalogue(const core::Context& context, const level::GameManager& manager) {
        if (const level::ReceptionController* reception = manager.Reception) {
            places[reception->ItemBuyUpdate()] = reception->Model();
            piles[reception->ItemCashPile()] = reception->Model();
        }
        for (const level::RoomController* room : manager.Rooms) {
            places[room->ItemBuyUpdate()] = room->Model();
            piles[room->ItemCashPile()] = room->Model();
        }
        for (const level::ToiletController* toilet : manager.Toilets) {
            places[toilet->ItemBuyUpdate()] = toilet->Model();
            piles[toilet->ItemCashPile()] = toilet->Model();
        }
        for (const auto& [lvl, area] : manager.AreasMap) {
            places[area->ItemBuyUpdate()] = area->Model();
        }
        if (const level::ElevatorController* elevator = manager.Elevator) {
            places[elevator->BuyUpdateItem()] = elevator->Model();
        }
        const game::GamePlayState* play = game::GamePlayState::Current(&context);
        if (const auto* entities = play ? play->FindModule<level::EntityModule>() : nullptr) {
            for (const auto& cleaner : entities->Cleaners()) {
                places[cleaner->ItemBuyUpdate()] = cleaner->Model();
            }
        }
        if (const auto* utility = play ? play->FindModule<level::UtilityModule>() : nullptr) {
            for (const auto& loader : utility->Staff()) {
                places[loader->ItemBuyUpdate()] = &loader->HiredModel();
                if (loader->HiredModel().IsPurchased) {
                    fetchedByLoaders.push_back(loader->TargetInventory());
                }
            }
        }
    }

    const level::EntityModel* Place(const level::ItemController* item) const {
        auto it = places.find(item);
        return it == places.end() ? nullptr : it->second;
    }
    const level::EntityModel* PileOwner(const level::ItemController* item) const {
        auto it = piles.find(item);
        return it == piles.end() ? nullptr : it->second;
    }
    bool LoaderFetches(level::InventoryType type) const {
        return std::find(fetchedByLoaders.begin(), fetchedByLoaders.end(), type) !=
               fetchedByLoaders.end();
    }
};

// What is left to pay for the place's next step.
int64_t RemainingPrice(const level::EntityModel& place) {
    return place.IsPurchased ? place.PriceUpdate : place.PricePurchase;
}

// How a player weighs a price: rooms, toilet blocks, areas and the elevator
// move the hotel on; the desk's receptionists and the cleaners take chores
// off the player's hands, which is worth a little less; loaders least, since
// the player can carry supplies.
int64_t WeighedPrice(const level::EntityModel& place) {
    const int64_t price = RemainingPrice(place);
    switch (place.Type) {
        case level::EntityType::Cleaner:
            return price * 3 / 2;
        case level::EntityType::Loader:
            return price * 3;
        default:
            return price;
    }
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

Autopilot::Autopilot(VirtualStick& stick) : _stick(stick) {}

void Autopilot::Decide(double now, const std::string& what) {
    ++_decisions;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", now);
    platform::LogSink::Write(platform::LogLevel::Debug,
                             std::string("autopilot ") + stamp + " s: " + what);
}

void Autopilot::LogProgress(const level::GameManager& manager, double now) {
    const auto minute = static_cast<int64_t>(now / 60.0);
    if (minute <= _minutesLogged) {
        return;
    }
    _minutesLogged = minute;
    const game::GameModel& model = *manager.Model();
    platform::LogSink::Write(
        platform::LogLevel::Info,
        "autopilot minute " + std::to_string(minute) + ": hotel " + std::to_string(model.Hotel) +
            ", level " + std::to_string(model.LoadLvl()) + ", cash " + std::to_string(model.Cash));
}

bool Autopilot::ClosePopUps(GameRuntime& runtime, int32_t hotel, double now) {
    if (now < _nextClick) {
        return false;
    }
    // What a player sees on screen: a pop-up's button is there to tap once
    // it is shown. Picking the first look (free) closes the room upgrade
    // screen; the hotels screen (from the bought elevator) travels on to the
    // next hotel, or is closed when that one cannot be travelled to.
    const std::string buttons[] = {
        "Game/Canvas/LevelUpHud/Panel/Close", "Game/Canvas/RoomUpgradeHud/Slots/Slot0",
        "Game/Canvas/HotelsHud/Panel/List/Hotel" + std::to_string(hotel + 1) + "/Travel",
        "Game/Canvas/HotelsHud/Panel/Close"};
    const platform::Scene* scene = runtime.world().persistentScene();
    const std::string* button = nullptr;
    for (const std::string& path : buttons) {
        const platform::GameObject* object = scene ? scene->Find(path) : nullptr;
        if (object && object->activeInHierarchy()) {
            button = &path;
            break;
        }
    }
    if (!button) {
        return false;
    }
    _stick.SetStick(glm::vec2(0.0f));
    _nextClick = now + kClickSeconds;
    Decide(now, "tap " + *button);
    try {
        runtime.events().ClickPath(runtime.world(), *button, ScriptedInput::kScriptPointer);
    } catch (const std::exception& error) {
        platform::LogSink::Write(platform::LogLevel::Warning,
                                 std::string("autopilot tap: ") + error.what());
    }
    return true;
}

bool Autopilot::StillOnOffer(const level::GameManager& manager) const {
    for (const level::ItemController* item : manager.Items()) {
        if (item == _target.item) {
            return true;
        }
    }
    return false;
}

bool Autopilot::KeepWorking(const level::GameManager& manager, double now) const {
    const double stood = now - _target.arrivedAt;
    // The player works a spot in a state of its own (at the desk, cleaning,
    // paying); a spot is often withdrawn while it is worked.
    const bool working =
        dynamic_cast<const level::PlayerItemState*>(manager.Player->CurrentState()) != nullptr;
    switch (_target.goal) {
        case Goal::Clean:
            // The spot is off the list while it is worked, and back on it
            // if the player stepped off too early.
            return stood < 0.5 || (working && stood < 6.0);
        case Goal::Desk:
            return stood < 1.0 || (working && stood < 20.0);
        case Goal::Buy: {
            // Paying goes on, 10 a frame, until the step is bought or the
            // cash is gone.
            const bool bought = !_target.place || _target.place->Lvl != _target.placeLvl ||
                                _target.place->IsPurchased != _target.placePurchased;
            return stood < 0.5 || (!bought && working && manager.Model()->Cash > 0 && stood < 90.0);
        }
        case Goal::Pile:
            // The pile moves into the balance as soon as the player is near.
            return _target.place && _target.place->Cash > 0 && stood < 1.0;
        case Goal::Supply:
            return stood < 1.0 || (StillOnOffer(manager) && stood < 2.0);
        case Goal::Shelf: {
            const auto carried = static_cast<int32_t>(manager.Player->Model()->Inventories.size());
            return stood < 0.6 ||
                   (carried < _target.carriedOnArrival + _target.wanted && stood < 4.0);
        }
        case Goal::Elevator:
            return stood < 3.0;
        case Goal::None:
            break;
    }
    return false;
}

void Autopilot::Choose(const core::Context& context, const level::GameManager& manager,
                       glm::vec3 player, double now) {
    const int64_t cash = manager.Model()->Cash;
    const Catalogue catalogue(context, manager);
    auto resting = [&](const void* spot) {
        auto rest = _restUntil.find(spot);
        return rest != _restUntil.end() && rest->second > now;
    };

    // The purchase saved for: the cheapest step on offer by its weighed
    // price, counting what is already paid towards it.
    const level::ItemController* saving = nullptr;
    int64_t savingPrice = 0;
    int64_t savingWeighed = 0;
    for (const level::ItemController* item : manager.Items()) {
        if (item->Type() != ItemType::BuyUpdate || resting(item)) {
            continue;
        }
        const level::EntityModel* place = catalogue.Place(item);
        if (!place || place->IsLocked) {
            continue;
        }
        const int64_t weighed = WeighedPrice(*place);
        if (!saving || weighed < savingWeighed) {
            saving = item;
            savingPrice = RemainingPrice(*place);
            savingWeighed = weighed;
        }
    }
    const int64_t stillNeeded = saving ? std::max<int64_t>(0, savingPrice - cash) : 0;

    // Supplies in hands, and the kinds the cabins that ran out need.
    const level::PlayerModel& hands = *manager.Player->Model();
    std::vector<level::InventoryType> carried;
    for (const level::InventoryController* supply : hands.Inventories) {
        carried.push_back(supply->Type());
    }
    auto carries = [&](level::InventoryType type) {
        return std::find(carried.begin(), carried.end(), type) != carried.end();
    };
    std::unordered_map<level::InventoryType, int32_t> cabinsOut;

    Target best;
    float bestScore = 1e9f;
    auto consider = [&](Goal goal, const level::ItemController* item,
                        const level::ItemUtilityView* shelf, glm::vec3 at, float radius,
                        float urgency) {
        // Urgency first; among equals, the nearest.
        float score = urgency + FlatDistance(player, at) * 0.5f;
        if (item == _target.item && shelf == _target.shelf) {
            // Keep to the spot chosen unless a clearly better one came up.
            score -= 3.0f;
        }
        if (score < bestScore) {
            bestScore = score;
            best = Target{};
            best.goal = goal;
            best.item = item;
            best.shelf = shelf;
            best.position = at;
            best.radius = radius;
        }
    };
    for (const level::ItemController* item : manager.Items()) {
        if (resting(item)) {
            continue;
        }
        const glm::vec3 at = item->Transform()->position();
        switch (item->Type()) {
            case ItemType::ReceptionDesk:
                consider(Goal::Desk, item, nullptr, at, item->Radius(), kUrgencyDesk);
                break;
            case ItemType::Clean:
                consider(Goal::Clean, item, nullptr, at, item->Radius(), kUrgencyClean);
                break;
            case ItemType::DropInventory: {
                const auto* cabin = dynamic_cast<const level::ItemToiletController*>(item);
                if (!cabin || !cabin->View) {
                    break;
                }
                const level::InventoryType needed = cabin->View->TargetInventory();
                if (carries(needed)) {
                    consider(Goal::Supply, item, nullptr, at, item->Radius(), kUrgencySupply);
                } else if (!catalogue.LoaderFetches(needed)) {
                    ++cabinsOut[needed];
                }
                break;
            }
            case ItemType::BuyUpdate:
                // Only the purchase saved for, once the balance covers it.
                if (item == saving && cash >= savingPrice) {
                    consider(Goal::Buy, item, nullptr, at, item->Radius(), kUrgencyBuy);
                    if (best.item == item) {
                        best.place = catalogue.Place(item);
                        best.placeLvl = best.place->Lvl;
                        best.placePurchased = best.place->IsPurchased;
                    }
                }
                break;
            case ItemType::CashPile: {
                const level::EntityModel* owner = catalogue.PileOwner(item);
                const int64_t pile = owner ? owner->Cash : 0;
                if (pile <= 0) {
                    break;
                }
                // A pile that brings the purchase within reach is worth a
                // walk; small change waits until there is nothing else.
                const float share =
                    stillNeeded > 0
                        ? std::min(1.0f, static_cast<float>(pile) / static_cast<float>(stillNeeded))
                        : 0.0f;
                const float urgency =
                    kUrgencyPileNeeded + (kUrgencyPile - kUrgencyPileNeeded) * (1.0f - share);
                consider(Goal::Pile, item, nullptr, at, item->Radius(), urgency);
                if (best.item == item) {
                    best.place = owner;
                }
                break;
            }
            case ItemType::ShowHud:
                consider(Goal::Elevator, item, nullptr, at, item->Radius(), kUrgencyElevator);
                break;
            case ItemType::GetInventory:
            case ItemType::None:
                break;
        }
    }
    // A cabin out of a supply nobody fetches: to the utility room's shelf
    // of that kind, for as many as the cabins need and the hands hold.
    const level::UtilityController* utility = manager.Utility;
    // The shelves show once the utility room is open.
    const bool shelvesOpen = utility && dynamic_cast<const level::UtilityPurchasedState*>(
                                            utility->CurrentState()) != nullptr;
    if (shelvesOpen && hands.HasInventorySpace()) {
        for (const auto& [type, shelf] : utility->ItemsMap()) {
            auto out = cabinsOut.find(type);
            if (out == cabinsOut.end() || shelf->Type() != ItemType::GetInventory ||
                resting(shelf)) {
                continue;
            }
            consider(Goal::Shelf, nullptr, shelf, shelf->Position(), 0.5f, kUrgencySupply);
            if (best.shelf == shelf) {
                best.wanted = std::min<int32_t>(
                    out->second, hands.Capacity() - static_cast<int32_t>(carried.size()));
            }
        }
    }
    if (best.item != _target.item || best.shelf != _target.shelf || best.goal != _target.goal) {
        best.chosenAt = now;
        best.bestAt = now;
        _target = best;
        _steering.Replan(now);
        if (best.goal != Goal::None) {
            char where[64];
            std::snprintf(where, sizeof where, " at (%.1f, %.1f)", best.position.x,
                          best.position.z);
            Decide(now, std::string("go to ") + std::string(GoalName(static_cast<int>(best.goal))) +
                            where + ", cash " + std::to_string(cash) +
                            (saving ? ", saving for " + std::to_string(savingPrice) : ""));
        }
    }
}

void Autopilot::PlayFrame(GameRuntime& runtime, float step) {
    BeforeFrame(runtime);
    _stick.Update(runtime.events());
    runtime.Frame(step);
}

void Autopilot::BeforeFrame(GameRuntime& runtime) {
    const double now = runtime.gameSeconds();
    core::Context* context = runtime.GameContext();
    const level::GameManager* manager = context ? context->Find<level::GameManager>() : nullptr;
    if (!manager || !manager->Model() || !manager->Player || !manager->Player->View()) {
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }
    if (manager->PlayNumber() != _play) {
        _play = manager->PlayNumber();
        _target = Target{};
        _restUntil.clear();
    }
    LogProgress(*manager, now);
    if (ClosePopUps(runtime, manager->Model()->Hotel, now)) {
        return;
    }
    const glm::vec3 player = manager->Player->View()->transform()->position();
    const std::string goalName(GoalName(static_cast<int>(_target.goal)));

    if (_target.goal == Goal::Pile && _target.arrivedAt < 0.0 && _target.place &&
        _target.place->Cash <= 0) {
        // Collected on the way past.
        Decide(now, "pile collected");
        _target = Target{};
    }
    if (_target.item && _target.arrivedAt < 0.0 && !StillOnOffer(*manager)) {
        Decide(now, goalName + " done");
        _target = Target{};
    }
    if (_target.arrivedAt >= 0.0) {
        if (KeepWorking(*manager, now)) {
            glm::vec2 stick(0.0f);
            if (_target.goal == Goal::Shelf && now >= _nextNudge) {
                // One supply is taken each time the player comes to a stop
                // at the shelf: a small step on the spot takes the next.
                _nextNudge = now + kNudgeSeconds;
                const glm::vec2 toward(_target.position.x - player.x,
                                       _target.position.z - player.z);
                stick = glm::length(toward) > 1e-3f ? glm::normalize(toward) * 0.3f
                                                    : glm::vec2(0.0f, 0.3f);
            }
            _stick.SetStick(stick);
            return;
        }
        const int64_t cashNow = manager->Model()->Cash;
        const bool fruitless =
            (_target.goal == Goal::Buy && cashNow >= _target.cashOnArrival) ||
            (_target.goal == Goal::Pile && _target.place && _target.place->Cash > 0);
        Decide(now, "leave " + goalName + (fruitless ? " (it took nothing)" : ""));
        const void* spot = _target.item ? static_cast<const void*>(_target.item)
                                        : static_cast<const void*>(_target.shelf);
        if (fruitless || _target.goal == Goal::Shelf) {
            _restUntil[spot] = now + (fruitless ? kFruitlessRestSeconds : kShelfRestSeconds);
        }
        _target = Target{};
    }
    if (_target.goal == Goal::None || now >= _nextChoice) {
        _nextChoice = now + kRethinkSeconds;
        Choose(*context, *manager, player, now);
    }
    if (_target.goal == Goal::None) {
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }

    const float distance = FlatDistance(player, _target.position);
    if (distance < std::max(0.2f, _target.radius * 0.5f)) {
        _target.arrivedAt = now;
        _target.cashOnArrival = manager->Model()->Cash;
        _target.carriedOnArrival =
            static_cast<int32_t>(manager->Player->Model()->Inventories.size());
        _nextNudge = now + kNudgeSeconds;
        _stick.SetStick(glm::vec2(0.0f));
        Decide(now, "on " + std::string(GoalName(static_cast<int>(_target.goal))));
        return;
    }
    if (distance < _target.bestDistance - 0.25f) {
        _target.bestDistance = distance;
        _target.bestAt = now;
    } else if (now - _target.bestAt > kStuckSeconds) {
        Decide(now, "give up on " + std::string(GoalName(static_cast<int>(_target.goal))) +
                        ": no way there");
        _restUntil[_target.item ? static_cast<const void*>(_target.item)
                                : static_cast<const void*>(_target.shelf)] = now + kRestSeconds;
        _target = Target{};
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }
    _stick.SetStick(_steering.Toward(*context, player, _target.position, now));
}

}  // namespace bellhop::app
