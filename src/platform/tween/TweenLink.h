#pragma once

#include "platform/scene/Component.h"

namespace bellhop::platform {

// Put on an object by the first tween that works on it: when the object is
// destroyed, its tweens end with it, before its memory goes. Game code never
// adds or removes it.
class TweenLink : public Component {
public:
    TweenLink() = default;
    ~TweenLink() override;

protected:
    void OnDestroy() override;
};

}  // namespace bellhop::platform
