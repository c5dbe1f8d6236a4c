/*
 * Switches a place's two wall sets between hidden and a given level's look. Awake fills one list
 * per set from its holder object, and the public methods then apply one call to each piece of the
 * chosen list. Until Awake has run both lists are empty, so those methods do nothing.
 */
#include "level/entity/PlaceWithWallsView.h"

#include "level/entity/ConstructionItemView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

void PlaceWithWallsView::Describe(platform::TypeBuilder<PlaceWithWallsView>& t) {
    t.Base<PlaceView>();
    t.Field("_cameraAngleSign", &PlaceWithWallsView::_cameraAngleSign);
    t.Field("_outsideWalls", &PlaceWithWallsView::_outsideWalls);
    t.Field("_wallsHiddenStateHolder", &PlaceWithWallsView::_wallsHiddenStateHolder);
    t.Field("_wallsPurchasedStateHolder", &PlaceWithWallsView::_wallsPurchasedStateHolder);
}
namespace {

// Clearing first means a repeated call replaces the list instead of adding duplicates. A null
// holder leaves it empty, so that set simply has no walls to show or hide.
void Gather(const platform::GameObject* holder, std::vector<ConstructionItemView*>& out) {
    out.clear();
    if (holder) {
        holder->CollectInChildren(out, true);
    }
}

void HideAll(const std::vector<ConstructionItemView*>& walls) {
    for (ConstructionItemView* wall : walls) {
        wall->HideAllMeshes();
    }
}

void ShowLvl(const std::vector<ConstructionItemView*>& walls, int32_t lvl) {
    for (ConstructionItemView* wall : walls) {
        wall->MeshesVisibilityLvl(lvl);
    }
}

}  // namespace

void PlaceWithWallsView::Awake() {
    PlaceView::Awake();
    Gather(_wallsHiddenStateHolder, _wallsHiddenState);
    Gather(_wallsPurchasedStateHolder, _wallsPurchasedState);
}

void PlaceWithWallsView::HideWallsHiddenState() {
    HideAll(_wallsHiddenState);
}

void PlaceWithWallsView::UpdateWallsHiddenState(int32_t lvl) {
    ShowLvl(_wallsHiddenState, lvl);
}

void PlaceWithWallsView::HideWallsPurchasedState() {
    HideAll(_wallsPurchasedState);
}

// Touches only this set; the caller hides the other one separately.
void PlaceWithWallsView::UpdateWallsPurchasedState(int32_t lvl) {
    ShowLvl(_wallsPurchasedState, lvl);
}

}  // namespace bellhop::level
