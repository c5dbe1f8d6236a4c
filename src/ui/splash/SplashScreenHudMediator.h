#pragma once

#include "core/Inject.h"
#include "core/Timer.h"
#include "records/config/GameConfig.h"
#include "ui/splash/SplashScreenHudView.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

// Covers the screen while a hotel loads, for the configured splash duration,
// then hides itself.
class SplashScreenHudMediator : public Mediator<SplashScreenHudView> {
public:
    void Show() override;
    void Hide() override;

    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }

private:
    void OnTICK();

    game::GameConfig* _config = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(SplashScreenHudMediator, Mediator<SplashScreenHudView>,
                   &SplashScreenHudMediator::_config, &SplashScreenHudMediator::_timer)

    float _duration = 0.0f;
    float _elapsed = 0.0f;
};

}  // namespace bellhop::ui
