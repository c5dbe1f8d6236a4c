#pragma once

#include "uikit/ComponentPoolFactory.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The cash module's scene view: the pool of cash packs, on the game view's
// object. Its template is the pack prefab (with a CashView).
class CashModuleView : public ui::ComponentPoolFactory {
public:
    static void Describe(platform::TypeBuilder<CashModuleView>& t);
};

}  // namespace bellhop::level
