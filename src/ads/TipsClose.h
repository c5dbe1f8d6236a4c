#pragma once

#include "platform/scene/Component.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}

namespace bellhop::ads {

// Hides its object again 100 frames after it was shown (the "no video
// ready" tip).
class TipsClose : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<TipsClose>& t);

    float time = 0.0f;

protected:
    void Update() override;
};

}  // namespace bellhop::ads
