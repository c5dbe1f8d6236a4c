#pragma once

#include <vector>

#include "core/BehaviourComponent.h"
#include "records/InventoryType.h"
#include "utilities/OrderedMap.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {
class ComponentPoolFactory;
}

namespace bellhop::level {

class LoaderView;
class UtilityView;

// The utility module's view, on the hotel's level view object: the pools
// of the two supply objects, and, gathered when it wakes from its
// descendants (inactive ones too, in hierarchy order), the utility room and
// every loader.
class UtilityModuleView : public core::BehaviourComponent {
public:
    using Pools = utilities::OrderedMap<InventoryType, ui::ComponentPoolFactory*>;

    static void Describe(platform::TypeBuilder<UtilityModuleView>& t);

    UtilityView* Utility() const { return _utilityView; }
    const std::vector<LoaderView*>& LoaderViews() const { return _loaderViews; }
    // The pool of each supply kind.
    const Pools& InventoryMap() const { return _inventoryMap; }

protected:
    void Awake() override;

private:
    ui::ComponentPoolFactory* _toiletPaperPool = nullptr;
    ui::ComponentPoolFactory* _sodaCanPool = nullptr;
    UtilityView* _utilityView = nullptr;
    std::vector<LoaderView*> _loaderViews;
    Pools _inventoryMap;
};

}  // namespace bellhop::level
