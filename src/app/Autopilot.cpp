#include "app/Autopilot.h"

#include <cmath>
#include <exception>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string_view>

#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/camera/CameraController.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerItemState.h"
#include "level/unit/PlayerView.h"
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
// Cash from which paying towards a purchase beats cleaning.
constexpr int64_t kSpareCash = 50;
// Cash in piles from which collecting beats cleaning.
constexpr int64_t kPilesWorthCollecting = 150;
// A spot that took no cash when paid at (a purchase waiting for a level) is
// left alone for longer.
constexpr double kFruitlessRestSeconds = 60.0;
// Buttons are tapped no faster than a person would.
constexpr double kClickSeconds = 0.5;

std::string_view GoalName(int goal) {
    static constexpr std::string_view names[] = {"none", "desk", "clean",   "supply",
                                                 "buy",  "pile", "elevator"};
    return names[goal];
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
            // A dirty room's spot is withdrawn once it is clean.
            return stood < 1.0 || (StillOnOffer(manager) && stood < 6.0);
        case Goal::Desk:
            return stood < 1.0 || (working && stood < 20.0);
        case Goal::Buy:
            // Paying goes on while there is cash.
            return stood < 1.0 || (working && manager.Model()->Cash > 0 && stood < 15.0);
        case Goal::Pile:
        case Goal::Supply:
            return stood < 1.5;
        case Goal::Elevator:
            return stood < 3.0;
        case Goal::None:
            break;
    }
    return false;
}

void Autopilot::Choose(const level::GameManager& manager, glm::vec3 player, double now) {
    const int64_t cash = manager.Model()->Cash;
    const int64_t piles = GameReport::CashInPiles(manager);
    Target best;
    float bestScore = 1e9f;
    for (const level::ItemController* item : manager.Items()) {
        auto rest = _restUntil.find(item);
        if (rest != _restUntil.end() && rest->second > now) {
            continue;
        }
        Goal goal = Goal::None;
        float urgency = 0.0f;
        switch (item->Type()) {
            case ItemType::ReceptionDesk:
                goal = Goal::Desk;
                urgency = 0.0f;
                break;
            case ItemType::Clean:
                goal = Goal::Clean;
                urgency = 10.0f;
                break;
            case ItemType::GetInventory:
            case ItemType::DropInventory:
                goal = Goal::Supply;
                urgency = 20.0f;
                break;
            case ItemType::BuyUpdate:
                if (cash < level::ItemController::_amountDefault) {
                    continue;
                }
                goal = Goal::Buy;
                // With cash to spare the next purchase comes before chores:
                // it is what moves the hotel on.
                urgency = cash >= kSpareCash ? 5.0f : 30.0f;
                break;
            case ItemType::CashPile:
                goal = Goal::Pile;
                // Cash left lying earns nothing: a good deal of it comes
                // before chores.
                urgency = piles >= kPilesWorthCollecting ? 8.0f : 40.0f;
                break;
            case ItemType::ShowHud:
                goal = Goal::Elevator;
                urgency = 80.0f;
                break;
            case ItemType::None:
                continue;
        }
        const glm::vec3 at = item->Transform()->position();
        // Urgency first; among equals, the nearest.
        float score = urgency + FlatDistance(player, at) * 0.5f;
        if (item == _target.item) {
            // Keep to the spot chosen unless a clearly better one came up.
            score -= 5.0f;
        }
        if (score < bestScore) {
            bestScore = score;
            best.goal = goal;
            best.item = item;
            best.position = at;
            best.radius = item->Radius();
        }
    }
    if (best.item != _target.item || best.goal != _target.goal) {
        best.chosenAt = now;
        best.bestAt = now;
        _target = best;
        _nextPath = now;
        if (best.item) {
            char where[64];
            std::snprintf(where, sizeof where, " at (%.1f, %.1f)", best.position.x,
                          best.position.z);
            Decide(now, std::string("go to ") + std::string(GoalName(static_cast<int>(best.goal))) +
                            where + ", cash " + std::to_string(cash));
        }
    }
}

glm::vec2 Autopilot::SteerTowards(core::Context& context, glm::vec3 player, glm::vec3 goal,
                                  double now) {
    // The way is looked up again ten times a second, and at once when the
    // corner it leads to is reached.
    if (now >= _nextPath || FlatDistance(player, _waypoint) <= 0.2f) {
        _nextPath = now + 0.1;
        _waypoint = goal;
        const platform::NavMesh* mesh = platform::NavMesh::Active();
        if (mesh && mesh->FindPath(player, goal, _corners) != platform::NavMesh::PathStatus::None) {
            for (const glm::vec3& corner : _corners) {
                if (FlatDistance(player, corner) > 0.2f) {
                    _waypoint = corner;
                    break;
                }
            }
        }
    }
    const glm::vec3 next = _waypoint;
    const float dx = next.x - player.x;
    const float dz = next.z - player.z;
    if (dx * dx + dz * dz < 1e-6f) {
        return glm::vec2(0.0f);
    }
    float cameraYaw = 0.0f;
    if (const ui::GameView* view = context.Find<ui::GameView>()) {
        if (view->CameraController) {
            cameraYaw = view->CameraController->transform()->localEulerAngles().y;
        }
    }
    // The stick's heading is relative to the camera rig's yaw: up is the
    // rig's forward, right is 90 degrees clockwise of it.
    const float relative = glm::radians(glm::degrees(std::atan2(dx, dz)) - cameraYaw);
    return glm::vec2(std::sin(relative), std::cos(relative));
}

void Autopilot::BeforeFrame(GameRuntime& runtime) {
    const double now = runtime.gameSeconds();
    core::Context* context = runtime.GameContext();
    const level::GameManager* manager = context ? context->Find<level::GameManager>() : nullptr;
    if (!manager || !manager->Model() || !manager->Player || !manager->Player->View()) {
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }
    LogProgress(*manager, now);
    if (ClosePopUps(runtime, manager->Model()->Hotel, now)) {
        return;
    }
    const glm::vec3 player = manager->Player->View()->transform()->position();

    if (_target.item && _target.arrivedAt < 0.0 && !StillOnOffer(*manager)) {
        Decide(now, std::string(GoalName(static_cast<int>(_target.goal))) + " done");
        _target = Target{};
    }
    if (_target.arrivedAt >= 0.0) {
        if (KeepWorking(*manager, now)) {
            _stick.SetStick(glm::vec2(0.0f));
            return;
        }
        const int64_t cashNow = manager->Model()->Cash;
        const bool fruitless = (_target.goal == Goal::Buy && cashNow >= _target.cashOnArrival) ||
                               (_target.goal == Goal::Pile && cashNow <= _target.cashOnArrival);
        Decide(now, std::string("leave ") + std::string(GoalName(static_cast<int>(_target.goal))) +
                        (fruitless ? " (it took nothing)" : ""));
        _restUntil[_target.item] = now + (fruitless ? kFruitlessRestSeconds : kRestSeconds);
        _target = Target{};
    }
    if (!_target.item || now >= _nextChoice) {
        _nextChoice = now + kRethinkSeconds;
        Choose(*manager, player, now);
    }
    if (!_target.item) {
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }

    const float distance = FlatDistance(player, _target.position);
    if (distance < std::max(0.2f, _target.radius * 0.5f)) {
        _target.arrivedAt = now;
        _target.cashOnArrival = manager->Model()->Cash;
        _stick.SetStick(glm::vec2(0.0f));
        Decide(now, std::string("on ") + std::string(GoalName(static_cast<int>(_target.goal))));
        return;
    }
    if (distance < _target.bestDistance - 0.25f) {
        _target.bestDistance = distance;
        _target.bestAt = now;
    } else if (now - _target.bestAt > kStuckSeconds) {
        Decide(now, std::string("give up on ") +
                        std::string(GoalName(static_cast<int>(_target.goal))) + ": no way there");
        _restUntil[_target.item] = now + kRestSeconds;
        _target = Target{};
        _stick.SetStick(glm::vec2(0.0f));
        return;
    }
    _stick.SetStick(SteerTowards(*context, player, _target.position, now));
}

}  // namespace bellhop::app
