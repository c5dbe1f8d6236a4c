#pragma once

#include "level/entity/EntityWithHudView.h"
#include "records/InventoryType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class LoaderConfig;
}

namespace bellhop::level {

class ItemView;
class LoaderUnitView;

// A loader in the scene: the supply it fetches, its record, its figure and
// its buy-or-upgrade spot.
class LoaderView : public EntityWithHudView {
public:
    static void Describe(platform::TypeBuilder<LoaderView>& t);

    InventoryType TargetInventory() const { return _targetInventory; }
    const game::LoaderConfig* Config() const { return _config; }
    LoaderUnitView* UnitView() const { return _unitView; }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView; }

private:
    InventoryType _targetInventory = InventoryType::ToiletPaper;
    const game::LoaderConfig* _config = nullptr;
    LoaderUnitView* _unitView = nullptr;
    ItemView* _itemBuyUpdateView = nullptr;
};

}  // namespace bellhop::level
