#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace bellhop::level {

// A hotel's level table, free of any scene: for every hotel level (one per
// area, keyed by the area's number) the progress the places of that level
// grant. Play builds it in the hotel's level view as the modules start the
// places; the content check builds it from the records alone. Both read the
// targets and the level-up rule from here.
class LevelTable {
public:
    // Levels in the order they were added, with their progress.
    using Entries = std::vector<std::pair<int32_t, int64_t>>;

    // Adds a level with no progress yet. A level already in the table keeps
    // its value (a warning names it: area numbers must differ).
    void AddLvl(int32_t lvl);
    // Adds progress to a level of the table. A level that is not in the
    // table gets nothing (a warning names it: every place must lie in an
    // area of its hotel).
    void AddReward(int32_t lvl, int64_t reward);
    void Clear() { _entries.clear(); }

    // The progress target of a level: the sum of the progress of every
    // level up to and including it.
    int64_t MaxProgress(int32_t currentLvl) const;
    // The last level: one past the number of levels in the table.
    int32_t MaxLevels() const;
    // The last level is never left.
    bool IsLastLvl(int32_t lvl) const { return lvl + 1 > MaxLevels(); }

    // The level-up rule, applied after every single progress point: level
    // `lvl` is completed (the hotel moves on to the next level) when the
    // hotel's progress has reached its target and it is not the last level.
    // One point completes one level at most.
    bool Completes(int32_t lvl, int64_t progress) const {
        return progress >= MaxProgress(lvl) && !IsLastLvl(lvl);
    }

    const Entries& entries() const { return _entries; }

private:
    Entries::iterator FindLvl(int32_t lvl);

    Entries _entries;
};

}  // namespace bellhop::level
