/*
 * Collects an area's construction pieces once on waking and then hides them or sets their look by
 * hotel level, one kind at a time. The lists are filled in Awake, so hide and update calls made
 * earlier find nothing to change. The meshes themselves are switched by ConstructionItemView;
 * hiding walls reach theirs through a HotelWallView.
 */
#include "level/entity/AreaView.h"

#include "level/entity/ConstructionItemView.h"
#include "level/entity/HotelWallView.h"
#include "level/item/ItemView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "records/config/AreaConfig.h"

namespace bellhop::level {

namespace {

// Clearing first keeps a repeated call from listing pieces twice. A missing holder leaves the list
// empty, and the loops over it then do nothing.
template <typename T>
void Gather(const platform::GameObject* holder, std::vector<T*>& out) {
    out.clear();
    if (holder) {
        holder->CollectInChildren(out, true);
    }
}

}  // namespace

void AreaView::Describe(platform::TypeBuilder<AreaView>& t) {
    t.Base<EntityWithHudView>();
    t.Field("_itemBuyUpdateView", &AreaView::_itemBuyUpdateView);
    t.Field("_config", &AreaView::_config);
    t.Field("_floorsHolder", &AreaView::_floorsHolder);
    t.Field("_hidingWallsHolder", &AreaView::_hidingWallsHolder);
    t.Field("_permanentWallsHolder", &AreaView::_permanentWallsHolder);
}

void AreaView::Awake() {
    EntityWithHudView::Awake();
    Gather(_floorsHolder, _floorViews);
    Gather(_hidingWallsHolder, _hidingWallsViews);
    Gather(_permanentWallsHolder, _permanentWallsViews);
}

void AreaView::HideFloors() {
    for (ConstructionItemView* floor : _floorViews) {
        floor->HideAllMeshes();
    }
}

void AreaView::UpdateFloors(int32_t lvl) {
    for (ConstructionItemView* floor : _floorViews) {
        floor->MeshesVisibilityLvl(lvl);
    }
}

void AreaView::HideHidingWalls() {
    for (HotelWallView* wall : _hidingWallsViews) {
        // A hiding wall may have no meshes of its own; it is passed over here and in
        // UpdateHidingWalls.
        if (wall->Walls()) {
            wall->Walls()->HideAllMeshes();
        }
    }
}

void AreaView::UpdateHidingWalls(int32_t lvl) {
    for (HotelWallView* wall : _hidingWallsViews) {
        if (wall->Walls()) {
            wall->Walls()->MeshesVisibilityLvl(lvl);
        }
    }
}

void AreaView::HidePermanentWalls() {
    for (ConstructionItemView* wall : _permanentWallsViews) {
        wall->HideAllMeshes();
    }
}

void AreaView::UpdatePermanentWalls(int32_t lvl) {
    for (ConstructionItemView* wall : _permanentWallsViews) {
        wall->MeshesVisibilityLvl(lvl);
    }
}

}  // namespace bellhop::level
