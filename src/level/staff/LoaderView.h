#pragma once

#include "level/staff/HiredView.h"
#include "records/InventoryType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class LoaderConfig;
}

namespace bellhop::level {

class LoaderUnitView;

// A loader in the scene: the supply it fetches, its record, its figure and
// its buy-or-upgrade spot.
class LoaderView : public HiredView<game::LoaderConfig, LoaderUnitView> {
public:
    static void Describe(platform::TypeBuilder<LoaderView>& t);

    InventoryType TargetInventory() const { return _targetInventory; }

private:
    InventoryType _targetInventory = InventoryType::ToiletPaper;
};

}  // namespace bellhop::level
