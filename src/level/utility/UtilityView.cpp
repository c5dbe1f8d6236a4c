/*
 * Holds the utility room's scene references and passes shell changes on to its wall pieces. The
 * pieces are gathered once on waking, and both shell methods walk that stored list, so they have
 * no effect before then.
 */
#include "level/utility/UtilityView.h"

#include "level/entity/ConstructionItemView.h"
#include "level/item/ItemUtilityView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "records/config/UtilityConfig.h"

namespace bellhop::level {

void UtilityView::Describe(platform::TypeBuilder<UtilityView>& t) {
    t.Base<EntityView>();
    t.Field("_sign", &UtilityView::_sign);
    t.Field("_items", &UtilityView::_items);
    t.Field("_config", &UtilityView::_config);
    t.Field("_meshesHolder", &UtilityView::_meshesHolder);
    t.Field("_outsideWalls", &UtilityView::_outsideWalls);
    t.Field("_wallsHiddenStateHolder", &UtilityView::_wallsHiddenStateHolder);
}

void UtilityView::Awake() {
    _wallsHiddenState.clear();
    // The holder is optional: without one the list stays empty and hiding or updating the shell
    // does nothing.
    if (_wallsHiddenStateHolder) {
        _wallsHiddenState =
            _wallsHiddenStateHolder->GetComponentsInChildren<ConstructionItemView>(true);
    }
}

void UtilityView::HideWallsHiddenState() {
    for (ConstructionItemView* piece : _wallsHiddenState) {
        piece->HideAllMeshes();
    }
}

// The same level goes to each piece, which sets its own meshes.
void UtilityView::UpdateWallsHiddenState(int32_t lvl) {
    for (ConstructionItemView* piece : _wallsHiddenState) {
        piece->MeshesVisibilityLvl(lvl);
    }
}

}  // namespace bellhop::level
