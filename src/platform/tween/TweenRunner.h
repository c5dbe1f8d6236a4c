#pragma once

#include "platform/scene/Component.h"

namespace bellhop::platform {

// Drives the tweens from the frame clock: Tween::Tick with the frame's delta
// in its per-frame hook. One lives on a persistent object, put there at
// start-up; should a second one exist, only the first drives.
class TweenRunner : public Component {
public:
    ~TweenRunner() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    static inline TweenRunner* _driver = nullptr;
};

}  // namespace bellhop::platform
