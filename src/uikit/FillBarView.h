#pragma once

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
class Image;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The small work-progress bar that floats above an interaction spot: a holder
// object, a marker and a filled image.
class FillBarView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<FillBarView>& t);

    platform::GameObject* Holder() const { return _holder; }
    platform::GameObject* Marker() const { return _marker; }
    platform::Image* FillImage() const { return _fillImage; }

private:
    platform::GameObject* _holder = nullptr;
    platform::GameObject* _marker = nullptr;
    platform::Image* _fillImage = nullptr;
};

}  // namespace bellhop::ui
