#pragma once

#include "level/entity/EntityWithHudView.h"
#include "level/item/ItemType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class CleanerConfig;
}

namespace bellhop::level {

class CleanerUnitView;
class ItemView;

// A cleaner in the scene: the kind of spot it works on, its record, its
// figure and its buy-or-upgrade spot.
class CleanerView : public EntityWithHudView {
public:
    static void Describe(platform::TypeBuilder<CleanerView>& t);

    ItemType TargetItem() const { return _targetItem; }
    const game::CleanerConfig* Config() const { return _config; }
    CleanerUnitView* UnitView() const { return _unitView; }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView; }

private:
    ItemType _targetItem = ItemType::Clean;
    const game::CleanerConfig* _config = nullptr;
    CleanerUnitView* _unitView = nullptr;
    ItemView* _itemBuyUpdateView = nullptr;
};

}  // namespace bellhop::level
