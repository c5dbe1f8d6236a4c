#pragma once

#include <nlohmann/json_fwd.hpp>

namespace bellhop::app {

class GameRuntime;

// The summary of a run, as JSON: where the game stands (hotel, level,
// progress, cash, the player's position) and how the run went (frames, game
// and wall seconds).
class GameReport {
public:
    static nlohmann::ordered_json Build(const GameRuntime& runtime, double wallSeconds);
};

}  // namespace bellhop::app
