#pragma once

#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
class GameObject;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The hotels screen: a list of hotel slots made from the template, and a
// close button.
class HotelsHudView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<HotelsHudView>& t);

    platform::Button* CloseButton() const { return _closeButton; }
    platform::Transform* Container() const { return _container; }
    platform::GameObject* SlotTemplate() const { return _slotTemplate; }

protected:
    void OnEnable() override {}
    void OnDisable() override {}

private:
    platform::Button* _closeButton = nullptr;
    platform::Transform* _container = nullptr;
    platform::GameObject* _slotTemplate = nullptr;
};

}  // namespace bellhop::ui
