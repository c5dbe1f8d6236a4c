/*
 * Collects the scene's loaders and utility room once on waking and keys each supply pool by its
 * inventory kind, so code holding the view can look a pool up by kind.
 */
#include "level/utility/UtilityModuleView.h"

#include "level/staff/LoaderView.h"
#include "level/utility/UtilityView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::level {

void UtilityModuleView::Describe(platform::TypeBuilder<UtilityModuleView>& t) {
    t.Field("ToiletPaperPool", &UtilityModuleView::_toiletPaperPool);
    t.Field("SadaCanPool", &UtilityModuleView::_sodaCanPool);
}

void UtilityModuleView::Awake() {
    _loaderViews = gameObject()->GetComponentsInChildren<LoaderView>(true);
    const std::vector<UtilityView*> rooms =
        gameObject()->GetComponentsInChildren<UtilityView>(true);
    // With no room below this object the pointer stays null; with several, the first found is
    // used.
    _utilityView = rooms.empty() ? nullptr : rooms.front();
    _inventoryMap.Clear();
    // The map is empty until waking.
    _inventoryMap.Set(InventoryType::ToiletPaper, _toiletPaperPool);
    _inventoryMap.Set(InventoryType::SodaCan, _sodaCanPool);
}

}  // namespace bellhop::level
