#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/PathSteering.h"

namespace bellhop::level {
class EntityModel;
class GameManager;
class ItemController;
class ItemUtilityView;
enum class InventoryType : int32_t;
}  // namespace bellhop::level

namespace bellhop::core {
class Context;
}

namespace bellhop::app {

class GameRuntime;
class VirtualStick;

// A bot that plays the game the way a person does: it holds the on-screen
// joystick towards the spot it has chosen and taps screen buttons, through
// the same path as a scripted run (the virtual stick and the event system).
// It never calls into the game; it only reads the game manager's state to
// choose what to do next.
//
// What it does, most urgent first: closes a level-up pop-up, picks a look on
// the room upgrade screen, takes the bought elevator, pays for the purchase
// it saves for once the balance covers it, works the desk while a guest
// waits there, cleans a dirty room, carries supplies to a cabin that ran out
// (while no loader does), and collects the piles that hold cash, the nearest
// and fullest first. It saves for one purchase at a time, the cheapest on
// offer, and walks to it only when it can pay all of it, as a person who
// reads the price labels does. Each spot is reached along the floor's
// walkable surface; a spot it cannot reach or that gives nothing is left
// alone for a while.
class Autopilot {
public:
    // The stick must outlive this.
    explicit Autopilot(VirtualStick& stick);

    // Chooses this frame's input. Call where a script's steps would run:
    // before the stick's Update and the world's frame.
    void BeforeFrame(GameRuntime& runtime);
    // One whole frame played by the autopilot alone: its input, the stick,
    // the world's step.
    void PlayFrame(GameRuntime& runtime, float step);

    int64_t Decisions() const { return _decisions; }

private:
    enum class Goal { None, Desk, Clean, Supply, Buy, Pile, Elevator, Shelf };
    struct Target {
        Goal goal = Goal::None;
        const level::ItemController* item = nullptr;
        // A utility room shelf (not a spot on offer: the player takes from
        // it by stopping there).
        const level::ItemUtilityView* shelf = nullptr;
        // Supplies in hands when the shelf was reached, and how many to take.
        int32_t carriedOnArrival = 0;
        int32_t wanted = 0;
        // The place whose pile a pile spot collects, or whose price a buy
        // spot takes, with its level and purchase when it was chosen.
        const level::EntityModel* place = nullptr;
        int32_t placeLvl = 0;
        bool placePurchased = false;
        glm::vec3 position{0.0f};
        float radius = 0.0f;
        double chosenAt = 0.0;
        // While standing on it: since when.
        double arrivedAt = -1.0;
        int64_t cashOnArrival = 0;
        // Progress towards it, for noticing that the walk is stuck.
        float bestDistance = 1e9f;
        double bestAt = 0.0;
    };

    bool ClosePopUps(GameRuntime& runtime, int32_t hotel, double now);
    void Choose(const core::Context& context, const level::GameManager& manager, glm::vec3 player,
                double now);
    bool StillOnOffer(const level::GameManager& manager) const;
    // True while the player should keep standing on the reached spot.
    bool KeepWorking(const level::GameManager& manager, double now) const;
    void Decide(double now, const std::string& what);
    void LogProgress(const level::GameManager& manager, double now);

    VirtualStick& _stick;
    // The play the target and the rests belong to: a new play (another
    // hotel) starts both afresh. Told by its number, as the next hotel's
    // manager may live at the address of the last.
    uint64_t _play = 0;
    Target _target;
    // Spots left alone until the time given (unreachable, or nothing to do).
    std::unordered_map<const void*, double> _restUntil;
    PathSteering _steering;
    double _nextClick = 0.0;
    double _nextChoice = 0.0;
    double _nextNudge = 0.0;
    int64_t _decisions = 0;
    int64_t _minutesLogged = 0;
};

}  // namespace bellhop::app
