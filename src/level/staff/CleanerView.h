#pragma once

#include "level/item/ItemType.h"
#include "level/staff/HiredView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class CleanerConfig;
}

namespace bellhop::level {

class CleanerUnitView;

// A cleaner in the scene: the kind of spot it works on, its record, its
// figure and its buy-or-upgrade spot.
class CleanerView : public HiredView<game::CleanerConfig, CleanerUnitView> {
public:
    static void Describe(platform::TypeBuilder<CleanerView>& t);

    ItemType TargetItem() const { return _targetItem; }

private:
    ItemType _targetItem = ItemType::Clean;
};

}  // namespace bellhop::level
