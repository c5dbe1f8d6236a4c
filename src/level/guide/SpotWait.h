#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace bellhop::level {

// Why a buy-or-upgrade spot does not take the player's cash right now.
enum class WaitReason : int32_t {
    // Nothing stops it: the player can pay there.
    None = 0,
    // The hotel must reach a level first (areas, the elevator, and the
    // places of an area that waits for its level).
    Level = 1,
    // The hotel's progress must reach a target first (a place's purchase or
    // its next upgrade).
    Progress = 2,
    // The price is more than the balance.
    Cash = 3,
    // The place's area has to be bought first.
    Area = 4,
    // The place is at its last level.
    Maxed = 5,
};

// A spot's reason with its figures: the level or progress it needs and what
// the hotel has, or the price left and the balance.
struct SpotWait {
    WaitReason Reason = WaitReason::None;
    int64_t Needed = 0;
    int64_t Have = 0;

    // Cash still missing (for Cash), otherwise 0.
    int64_t Missing() const { return Reason == WaitReason::Cash ? Needed - Have : 0; }
    bool operator==(const SpotWait&) const = default;
};

// The player stepped on a spot that takes nothing from them now: the reply
// the game shows (the spot's reason tag) and plays.
struct StepRefused {
    SpotWait Wait;
    // The spot's world position.
    glm::vec3 Position{0.0f};
    // The place's entity identifier (Hotel2Room1).
    std::string PlaceID;
};

}  // namespace bellhop::level
