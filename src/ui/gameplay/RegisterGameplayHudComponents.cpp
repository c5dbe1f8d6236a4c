#include "ui/gameplay/RegisterGameplayHudComponents.h"

#include "platform/content/ContentRegistry.h"
#include "ui/gameplay/GamePlayHudView.h"
#include "ui/gameplay/LevelUpHudView.h"

namespace bellhop::ui {

void RegisterGameplayHudComponents(platform::ContentRegistry& registry) {
    registry.RegisterComponent<GamePlayHudView>("GamePlayHudView");
    registry.RegisterComponent<LevelUpHudView>("LevelUpHudView");
}

}  // namespace bellhop::ui
