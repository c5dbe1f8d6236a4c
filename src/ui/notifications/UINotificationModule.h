#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "core/Inject.h"
#include "level/Module.h"
#include "ui/notifications/UINotificationModuleView.h"

namespace bellhop::level {
class GameManager;
}

namespace bellhop::ui {

class GameView;
class UINotificationView;

// Floating notices over the game: when the player stands on the buy spot of
// an area or the elevator before the hotel has reached its level, a notice
// naming the level needed rises above the spot.
class UINotificationModule : public level::Module<UINotificationModuleView> {
public:
    // Keys of the two halves around the level ("达到等级 ", " 去解锁" in Chinese).
    static constexpr const char* _areaUnlockMessage01 = "notices.reachLevel";
    static constexpr const char* _areaUnlockMessage02 = "notices.toUnlock";
    // World units above the spot.
    static constexpr float _areaLockedOffset = 1.5f;

    explicit UINotificationModule(UINotificationModuleView* view);

    void Initialize() override;
    // Stops listening and sends every notice still shown back to the pool.
    void Dispose() override;

    void OnAreaLockedNotification(glm::vec3 itemPosition, int32_t lvl);
    void RemoveNotificationPopup(UINotificationView* view);

    static std::string AreaLockedMessage(int32_t lvl);

private:
    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    BELLHOP_INJECT(UINotificationModule, level::Module<UINotificationModuleView>,
                   &UINotificationModule::_gameManager, &UINotificationModule::_gameView)
};

}  // namespace bellhop::ui
