#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// The hotel scene's own view, on one of its root objects: where customers
// appear and leave, and the hotel's level table. The table holds, for every
// hotel level (one per area, keyed by the area's number), the progress that
// the places of that level can grant; it starts empty when the scene wakes
// and is rebuilt by the level modules at the start of every play.
class LevelView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<LevelView>& t);

    using ProgressTable = std::vector<std::pair<int32_t, int32_t>>;

    platform::Transform* UnitSpawnPoint() const { return _unitSpawnPoint; }
    platform::Transform* UnitRemovePoint() const { return _unitRemovePoint; }

    // Adds a level with no progress yet. A level already in the table keeps
    // its value (a warning names it: area numbers must differ).
    void AddLvl(int32_t lvl);
    // Adds progress to a level of the table. A level that is not in the
    // table gets nothing (a warning names it: every place must lie in an area
    // of its hotel).
    void AddReward(int32_t lvl, int32_t reward);
    // The progress target of a level: the sum of the values of every level
    // up to and including it.
    int32_t MaxProgress(int32_t currentLvl) const;
    // The last level: one past the number of levels in the table.
    int32_t MaxLevels() const;
    // One information line per level, in table order.
    void DedugLvlProgreses() const;

    // Raised when the hotel scene is destroyed, while every view in it still
    // exists: whoever holds places over its views lets go of them now.
    core::Event<core::OneListener<>> ON_DESTROY() {
        return core::Event<core::OneListener<>>(_onDestroy);
    }

    // The table, levels in the order they were added.
    const ProgressTable& ProgressMaxMap() const { return _progressMaxMap; }

protected:
    void Awake() override;
    void OnReleaseResources() override;

private:
    ProgressTable::iterator FindLvl(int32_t lvl);

    platform::Transform* _unitSpawnPoint = nullptr;
    platform::Transform* _unitRemovePoint = nullptr;
    ProgressTable _progressMaxMap;
    core::OneListener<> _onDestroy;
};

}  // namespace bellhop::level
