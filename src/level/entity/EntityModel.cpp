/*
 * Holds the level rule shared by the places. UpdateModel settles Lvl and LvlNext before it calls
 * GetUpdatedValues, because the derived kinds index their tables with both.
 */
#include "level/entity/EntityModel.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"

namespace bellhop::level {

EntityModel::EntityModel(std::string id, int32_t lvl, EntityType type)
    : Type(type), ID(std::move(id)), Lvl(lvl) {}

void EntityModel::UpdateModel() {
    const int32_t length = GetLvlLength();
    // An empty table is left out because std::clamp needs an upper bound no lower than 0, and
    // length - 1 would be -1.
    if (length > 0 && (Lvl < 0 || Lvl >= length)) {
        const int32_t clamped = std::clamp(Lvl, 0, length - 1);
        core::Log::Warning(ID + ": saved level " + std::to_string(Lvl) +
                           " is outside its level table of " + std::to_string(length) +
                           " entries; playing it at level " + std::to_string(clamped));
        Lvl = clamped;
    }
    LvlNext = Lvl + 1;
    // With three entries, Lvl 1 gives LvlNext 2; Lvl 2 gives 3, so the place is maxed and LvlNext
    // returns to 2.
    if (LvlNext >= length) {
        IsMaxed = true;
        LvlNext = Lvl;
    }
    GetUpdatedValues();
}

}  // namespace bellhop::level

namespace bellhop::level {

bool EntityModel::HasLevelTable(size_t length) const {
    if (length == 0) {
        core::Log::Warning(ID + ": the level table is empty; the place keeps its starting values");
        return false;
    }
    return true;
}

}  // namespace bellhop::level
