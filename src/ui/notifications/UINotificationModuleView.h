#pragma once

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

class ComponentPoolFactory;

// The notification module's view, on the game view's object: the pool of
// floating notices on the screen's canvas.
class UINotificationModuleView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<UINotificationModuleView>& t);

    ComponentPoolFactory* UINotification = nullptr;
};

}  // namespace bellhop::ui
