#pragma once

#include "level/entity/EntityWithHudView.h"

namespace bellhop::level {

class ItemView;

// What the scene view of a loader and of a cleaner both carry: its record,
// its figure and its buy-or-upgrade spot.
template <typename TConfig, typename TUnitView>
class HiredView : public EntityWithHudView {
public:
    const TConfig* Config() const { return _config; }
    TUnitView* UnitView() const { return _unitView; }
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView; }

protected:
    // The shared fields, for the kind's own Describe (a TypeBuilder of the
    // kind, after its base and its own fields).
    template <typename TBuilder>
    static void DescribeHired(TBuilder& t) {
        t.Field("_config", &HiredView::_config);
        t.Field("_unitView", &HiredView::_unitView);
        t.Field("_itemBuyUpdateView", &HiredView::_itemBuyUpdateView);
    }

private:
    const TConfig* _config = nullptr;
    TUnitView* _unitView = nullptr;
    ItemView* _itemBuyUpdateView = nullptr;
};

}  // namespace bellhop::level
