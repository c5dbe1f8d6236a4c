#include "ui/splash/SplashScreenHudMediator.h"

namespace bellhop::ui {

void SplashScreenHudMediator::Show() {
    _duration = _config->SplashScreenDuration;
    _timer->TICK().Add(this, &SplashScreenHudMediator::OnTICK);
}

void SplashScreenHudMediator::Hide() {
    _timer->TICK().Remove(this, &SplashScreenHudMediator::OnTICK);
}

void SplashScreenHudMediator::OnTICK() {
    _elapsed += _timer->DeltaTime();
    if (_elapsed >= _duration) {
        InternalHide();
    }
}

}  // namespace bellhop::ui
