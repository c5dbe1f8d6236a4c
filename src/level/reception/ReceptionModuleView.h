#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {
class ComponentPoolFactory;
}

namespace bellhop::level {

class ReceptionView;

// The reception module's view: the desk, one pool of figures per guest
// look and the pool of receptionists.
class ReceptionModuleView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<ReceptionModuleView>& t);

    level::ReceptionView* ReceptionView = nullptr;
    std::vector<ui::ComponentPoolFactory*> Customers;
    ui::ComponentPoolFactory* Receptionist = nullptr;
};

}  // namespace bellhop::level
