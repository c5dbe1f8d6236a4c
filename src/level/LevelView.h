#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/BehaviourComponent.h"
#include "core/Event.h"
#include "core/OneListener.h"
#include "level/LevelTable.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::level {

// The hotel scene's own view, on one of its root objects: where customers
// appear and leave, and the hotel's level table (a LevelTable: for every
// hotel level, one per area keyed by the area's number, the progress that
// the places of that level can grant). The table starts empty when the
// scene wakes and is rebuilt by the level modules at the start of every
// play.
class LevelView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<LevelView>& t);

    using ProgressTable = LevelTable::Entries;

    platform::Transform* UnitSpawnPoint() const { return _unitSpawnPoint; }
    platform::Transform* UnitRemovePoint() const { return _unitRemovePoint; }
    // Where the player appears when play starts: a clear spot of the lobby,
    // away from the guests' queue; none means the world's origin.
    platform::Transform* PlayerStartPoint() const { return _playerStartPoint; }

    // See LevelTable.
    void AddLvl(int32_t lvl) { _table.AddLvl(lvl); }
    void AddReward(int32_t lvl, int64_t reward) { _table.AddReward(lvl, reward); }
    // The progress target of a level, as the saved progress counts it (a
    // target beyond the 32-bit range is never reached).
    int32_t MaxProgress(int32_t currentLvl) const;
    int32_t MaxLevels() const { return _table.MaxLevels(); }
    // One information line per level, in table order.
    void DedugLvlProgreses() const;

    // Raised when the hotel scene is destroyed, while every view in it still
    // exists: whoever holds places over its views lets go of them now.
    core::Event<core::OneListener<>> ON_DESTROY() {
        return core::Event<core::OneListener<>>(_onDestroy);
    }

    // The table, levels in the order they were added.
    const ProgressTable& ProgressMaxMap() const { return _table.entries(); }
    const LevelTable& Table() const { return _table; }

protected:
    void Awake() override;
    void OnReleaseResources() override;

private:
    platform::Transform* _unitSpawnPoint = nullptr;
    platform::Transform* _unitRemovePoint = nullptr;
    platform::Transform* _playerStartPoint = nullptr;
    LevelTable _table;
    core::OneListener<> _onDestroy;
};

}  // namespace bellhop::level
