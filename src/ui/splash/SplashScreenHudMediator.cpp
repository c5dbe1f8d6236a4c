/*
 * Shows the loading screen for a set length of unscaled time and then hides it. Show writes the
 * version, picks the icon, takes the duration from the config and starts listening to ticks;
 * OnTICK then adds up the time and ends the screen.
 */
#include "ui/splash/SplashScreenHudMediator.h"

#include <memory>
#include <string>

#include "core/Timer.h"
#include "platform/storage/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"

namespace bellhop::ui {

void SplashScreenHudMediator::Show() {
    SplashScreenHudView* view = View();
    if (platform::Text* version = view->AppVersionText()) {
        std::string text("v");
        text.append(platform::Application::Version());
        version->SetText(text);
    }
    _duration = _config->SplashScreenDuration;
    SetIcon();
    UpdateBar();
    // Taken before the first tick, so that tick adds just the time since Show and not the timer's
    // whole run.
    _lastUnscaled = _timer->UnscaladeTime();
    Subscriptions += _timer->TICK().Connect(this, &SplashScreenHudMediator::OnTICK);
}

void SplashScreenHudMediator::Hide() {}

void SplashScreenHudMediator::SetIcon() {
    platform::Image* icon = View()->Icon();
    if (!icon) {
        return;
    }
    // Read afresh: the load-level state has just saved the hotel it loads.
    const std::unique_ptr<game::GameModel> saved = game::GameModel::Load(*_config);
    // If no hotel matches, the icon keeps the sprite it has.
    for (const auto& [index, hotel] : _config->HotelConfigMap) {
        if (hotel->SceneIndex == saved->Hotel) {
            icon->sprite = hotel->Icon;
            return;
        }
    }
}

void SplashScreenHudMediator::UpdateBar() {
    if (platform::Image* bar = View()->FillBarImage()) {
        // At 1.5 of 3 seconds the bar is at 0.5. A duration of 0 or less shows it full, which also
        // avoids dividing by zero.
        bar->SetFillAmount(_duration > 0.0f ? _elapsed / _duration : 1.0f);
    }
}

void SplashScreenHudMediator::OnTICK() {
    UpdateBar();
    const float now = _timer->UnscaladeTime();
    _elapsed += now - _lastUnscaled;
    _lastUnscaled = now;
    if (_elapsed >= _duration) {
        InternalHide();
    }
}

}  // namespace bellhop::ui
