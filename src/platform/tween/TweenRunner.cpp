/*
 * Ticks the tweens through one elected runner, however many exist; disabling or destroying it
 * frees the role for the next runner that updates.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/Time.h"
#include "platform/tween/Tween.h"

namespace bellhop::platform {

TweenRunner::~TweenRunner() {
    if (_driver == this) {
        _driver = nullptr;
    }
}

void TweenRunner::Update() {
    if (!_driver) {
        _driver = this;
    }
    if (_driver == this) {
        Tween::Tick(Time::DeltaTime());
    }
}

void TweenRunner::OnDisable() {
    if (_driver == this) {
        _driver = nullptr;
    }
}

}  // namespace bellhop::platform
