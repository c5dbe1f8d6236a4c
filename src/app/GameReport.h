#pragma once

#include <nlohmann/json_fwd.hpp>

namespace bellhop::app {

class GameRuntime;

// The summary of a run, as JSON: where the game stands (hotel, level,
// progress, cash, the player's position) and how the run went (frames, game
// and wall seconds), what the guests did (created, served, fees by kind),
// the bought places and the units stuck on their way.
class GameReport {
public:
    // Game seconds without progress after which a walking unit counts as
    // stuck.
    static constexpr float kStuckSeconds = 60.0f;

    static nlohmann::ordered_json Build(const GameRuntime& runtime, double wallSeconds);
};

}  // namespace bellhop::app
