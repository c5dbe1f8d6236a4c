/*
 * Holds the levels as pairs in the order they were added and searches them linearly. A level must
 * be added before its rewards, because a reward for an unknown number is dropped with a warning.
 * Targets are summed on each request, so they grow with every reward added later.
 */
#include "level/LevelTable.h"

#include <algorithm>
#include <string>

#include "core/Log.h"

namespace bellhop::level {

LevelTable::Entries::iterator LevelTable::FindLvl(int32_t lvl) {
    return std::find_if(_entries.begin(), _entries.end(),
                        [lvl](const auto& entry) { return entry.first == lvl; });
}

void LevelTable::AddLvl(int32_t lvl) {
    if (FindLvl(lvl) != _entries.end()) {
        core::Log::Warning("Level table: level " + std::to_string(lvl) +
                           " is added twice (two areas share the number); the first one is kept");
        return;
    }
    _entries.emplace_back(lvl, 0);
}

void LevelTable::AddReward(int32_t lvl, int64_t reward) {
    auto entry = FindLvl(lvl);
    if (entry == _entries.end()) {
        core::Log::Warning("Level table: no area numbered " + std::to_string(lvl) +
                           "; its progress reward " + std::to_string(reward) + " is not counted");
        return;
    }
    entry->second += reward;
}

int64_t LevelTable::MaxProgress(int32_t currentLvl) const {
    int64_t sum = 0;
    // The entries need not be sorted by number, so every one is compared. With 1:10, 2:15 and
    // 3:20, level 2 has target 25.
    for (const auto& [lvl, progress] : _entries) {
        if (lvl <= currentLvl) {
            sum += progress;
        }
    }
    return sum;
}

int32_t LevelTable::MaxLevels() const {
    // Three levels give 4: level 3 can still be completed, level 4 cannot.
    return static_cast<int32_t>(_entries.size()) + 1;
}

}  // namespace bellhop::level
