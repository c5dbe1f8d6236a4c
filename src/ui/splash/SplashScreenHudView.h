#pragma once

#include "uikit/BaseHud.h"

namespace bellhop::ui {

// The screen that covers a hotel while it loads.
class SplashScreenHudView : public BaseHud {
protected:
    void OnEnable() override {}
    void OnDisable() override {}
};

}  // namespace bellhop::ui
