#pragma once

#include "level/entity/EntityWithHudView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace bellhop::platform

namespace bellhop::level {

class ItemView;

// A place with a buy-or-upgrade spot and furniture.
class PlaceView : public EntityWithHudView {
public:
    static void Describe(platform::TypeBuilder<PlaceView>& t);

    // The view of the buy-or-upgrade spot.
    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView; }
    // The object holding the place's meshes.
    platform::GameObject* MeshesHolder() const { return _meshesHolder; }

private:
    ItemView* _itemBuyUpdateView = nullptr;
    platform::GameObject* _meshesHolder = nullptr;
};

}  // namespace bellhop::level
