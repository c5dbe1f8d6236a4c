#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "core/Inject.h"
#include "level/Module.h"
#include "ui/sprites/UISpritesModuleView.h"

namespace bellhop::level {
class GameManager;
class LevelView;
}  // namespace bellhop::level

namespace bellhop::ui {

class GameView;
class HudManager;

// Turns every progress gain into sprites that fly from where it was earned
// to the progress bar; each sprite that arrives adds one point of hotel
// progress, and the level-up rule runs after every point (opening the
// level-up pop-up with the completed area's reward). While sprites fly the
// joystick is hidden.
class UISpritesModule : public level::Module<UISpritesModuleView> {
public:
    explicit UISpritesModule(UISpritesModuleView* view);

    void Initialize() override;
    // Stops listening; sprites still in the air add nothing more.
    void Dispose() override;

    void AddGameProgress(glm::vec3 startPosition, int32_t progressDelta);
    void OnOneFinished();
    void OnAllFinished(int32_t count);
    void CheckIfReachNewLvl(int32_t progress);

private:
    void DetachBurst();

    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    level::LevelView* _levelView = nullptr;
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(UISpritesModule, level::Module<UISpritesModuleView>,
                   &UISpritesModule::_gameManager, &UISpritesModule::_gameView,
                   &UISpritesModule::_levelView, &UISpritesModule::_hudManager)
};

}  // namespace bellhop::ui
