#pragma once

#include "platform/scene/Component.h"

namespace bellhop::core {

// The base of the game's scene components (views). Enabling and disabling
// reach the platform's OnEnable / OnDisable hooks; starting reaches OnStart,
// and destruction reaches OnReleaseResources, once.
class BehaviourComponent : public platform::Component {
protected:
    // Once, before the component's first frame.
    virtual void OnStart() {}
    // Once, when the component is destroyed.
    virtual void OnReleaseResources() {}

    void Start() final { OnStart(); }
    void OnDestroy() override;

private:
    bool _released = false;
};

}  // namespace bellhop::core
