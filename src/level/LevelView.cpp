/*
 * Binds the hotel view's scene points to their fields and gives out progress targets from its
 * level table, which starts empty at Awake and so must be filled after it.
 */
#include "level/LevelView.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/ActionExtentions.h"
#include "core/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void LevelView::Describe(platform::TypeBuilder<LevelView>& t) {
    t.Field("_unitSpawnPoint", &LevelView::_unitSpawnPoint);
    t.Field("_unitRemovePoint", &LevelView::_unitRemovePoint);
    t.Field("_playerStartPoint", &LevelView::_playerStartPoint);
}

void LevelView::OnReleaseResources() {
    core::ActionExtentions::SafeInvoke(_onDestroy);
}

void LevelView::Awake() {
    _table.Clear();
}

int32_t LevelView::MaxProgress(int32_t currentLvl) const {
    // Clamped before narrowing to 32 bits: a sum of 3,000,000,000 comes back as 2,147,483,647
    // instead of turning negative.
    return static_cast<int32_t>(
        std::min<int64_t>(_table.MaxProgress(currentLvl), std::numeric_limits<int32_t>::max()));
}

void LevelView::DedugLvlProgreses() const {
    for (const auto& [lvl, progress] : _table.entries()) {
        core::Log::Info("Lvl: " + std::to_string(lvl) + " Progress: " + std::to_string(progress));
    }
}

}  // namespace bellhop::level
