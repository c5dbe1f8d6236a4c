#pragma once

#include <functional>
#include <utility>

#include "platform/Object.h"

namespace bellhop::ui {

// What screens may ask of the game flow above them: the start-up installs
// one whose actions switch the game state machine to a new load-level state
// (the hotels screen's travel) and restart the whole game (the developer
// screen).
class GameFlow : public platform::Object {
public:
    GameFlow(std::function<void()> loadLevel, std::function<void()> restart)
        : _loadLevel(std::move(loadLevel)), _restart(std::move(restart)) {}

    void LoadLevel() const {
        if (_loadLevel) {
            _loadLevel();
        }
    }
    void Restart() const {
        if (_restart) {
            _restart();
        }
    }

private:
    std::function<void()> _loadLevel;
    std::function<void()> _restart;
};

}  // namespace bellhop::ui
