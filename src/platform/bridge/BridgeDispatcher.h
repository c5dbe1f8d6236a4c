#pragma once

#include "platform/scene/Component.h"

namespace bellhop::platform {

// Delivers the Android side's callbacks once per frame. One lives on a
// persistent object, put there by the start-up of the launch scene.
class BridgeDispatcher : public Component {
protected:
    void Update() override;
};

}  // namespace bellhop::platform
