#pragma once

#include <cstdint>

#include "level/item/ItemFillBarView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ConstructionItemView;

// A spot with two looks, usable and used, each with one mesh per visual
// variant: a room's cleaning spot (clean or dirty), a toilet cabin (with or
// without paper).
class ItemReusableView : public ItemFillBarView {
public:
    static void Describe(platform::TypeBuilder<ItemReusableView>& t);

    ConstructionItemView* Available() const { return _available; }
    ConstructionItemView* Used() const { return _used; }

    // Shows the usable or the used look in the variant of visualIndex and
    // hides the other look completely.
    void SetVisual(bool isAvailable, int32_t visualIndex);

private:
    ConstructionItemView* _available = nullptr;
    ConstructionItemView* _used = nullptr;
};

}  // namespace bellhop::level
