#include "level/LevelView.h"

#include <algorithm>
#include <string>

#include "core/ActionExtentions.h"
#include "core/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void LevelView::Describe(platform::TypeBuilder<LevelView>& t) {
    t.Field("_unitSpawnPoint", &LevelView::_unitSpawnPoint);
    t.Field("_unitRemovePoint", &LevelView::_unitRemovePoint);
}

void LevelView::OnReleaseResources() {
    core::ActionExtentions::SafeInvoke(_onDestroy);
}

void LevelView::Awake() {
    _progressMaxMap.clear();
}

LevelView::ProgressTable::iterator LevelView::FindLvl(int32_t lvl) {
    return std::find_if(_progressMaxMap.begin(), _progressMaxMap.end(),
                        [lvl](const auto& entry) { return entry.first == lvl; });
}

void LevelView::AddLvl(int32_t lvl) {
    if (FindLvl(lvl) != _progressMaxMap.end()) {
        core::Log::Warning("Level table: level " + std::to_string(lvl) +
                           " is added twice (two areas share the number); the first one is kept");
        return;
    }
    _progressMaxMap.emplace_back(lvl, 0);
}

void LevelView::AddReward(int32_t lvl, int32_t reward) {
    auto entry = FindLvl(lvl);
    if (entry == _progressMaxMap.end()) {
        core::Log::Warning("Level table: no area numbered " + std::to_string(lvl) +
                           "; its progress reward " + std::to_string(reward) + " is not counted");
        return;
    }
    entry->second += reward;
}

int32_t LevelView::MaxProgress(int32_t currentLvl) const {
    int32_t sum = 0;
    for (const auto& [lvl, progress] : _progressMaxMap) {
        if (lvl <= currentLvl) {
            sum += progress;
        }
    }
    return sum;
}

int32_t LevelView::MaxLevels() const {
    return static_cast<int32_t>(_progressMaxMap.size()) + 1;
}

void LevelView::DedugLvlProgreses() const {
    for (const auto& [lvl, progress] : _progressMaxMap) {
        core::Log::Info("Lvl: " + std::to_string(lvl) + " Progress: " + std::to_string(progress));
    }
}

}  // namespace bellhop::level
