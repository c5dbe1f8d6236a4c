#pragma once

#include "core/Inject.h"
#include "core/Timer.h"
#include "records/config/GameConfig.h"
#include "ui/splash/SplashScreenHudView.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

// Covers the screen while a hotel loads, for the configured splash duration
// of unscaled time, filling its bar, then hides itself.
class SplashScreenHudMediator : public Mediator<SplashScreenHudView> {
public:
    void Show() override;
    void Hide() override;

    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }

    void OnTICK();
    void UpdateBar();
    void SetIcon();

private:
    game::GameConfig* _config = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(SplashScreenHudMediator, Mediator<SplashScreenHudView>,
                   &SplashScreenHudMediator::_config, &SplashScreenHudMediator::_timer)

    float _duration = 0.0f;
    float _elapsed = 0.0f;
    // The timer's unscaled clock at the previous tick: the splash runs on
    // while the game's time scale is 0.
    float _lastUnscaled = 0.0f;
};

}  // namespace bellhop::ui
