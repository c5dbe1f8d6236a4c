#pragma once

#include "platform/content/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace bellhop::app {

// The launch scene's only job for now: open the "Gameplay" scene at once.
class LaunchSceneLoader : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<LaunchSceneLoader>& type);

protected:
    void Start() override;
};

}  // namespace bellhop::app
