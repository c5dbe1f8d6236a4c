#pragma once

#include <cstdint>

#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The pop-up shown when the hotel reaches a new level: the new level, the
// cash reward, and the button that pays it out and closes the pop-up.
class LevelUpHudView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<LevelUpHudView>& t);

    platform::Button* CloseButton() const { return _closeButton; }

    // The level as a decimal number.
    void SetLvl(int32_t lvl);
    // The cash icon, a blank and the reward in plain digits: rewards are
    // shown in full, never abbreviated.
    void SetReward(int32_t reward);

protected:
    void OnEnable() override {}
    void OnDisable() override {}

private:
    platform::Button* _closeButton = nullptr;
    platform::Text* _lvlText = nullptr;
    platform::Text* _rewardText = nullptr;
};

}  // namespace bellhop::ui
