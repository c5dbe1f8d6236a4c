#include "app/GameReport.h"

#include <nlohmann/json.hpp>

#include "ads/ADManager.h"
#include "ads/KestoSDK.h"
#include "app/GameRuntime.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/player/PlayerController.h"
#include "level/unit/PlayerView.h"
#include "records/GameModel.h"

namespace bellhop::app {

nlohmann::ordered_json GameReport::Build(const GameRuntime& runtime, double wallSeconds) {
    nlohmann::ordered_json report;
    const core::Context* context = runtime.GameContext();
    const level::GameManager* manager = context ? context->Find<level::GameManager>() : nullptr;
    if (manager && manager->Model()) {
        const game::GameModel& model = *manager->Model();
        report["hotel"] = model.Hotel;
        report["level"] = model.LoadLvl();
        report["progress"] = model.LoadProgress();
        report["cash"] = model.Cash;
    } else {
        // Not playing (still loading, or the hotel failed to open).
        report["hotel"] = nullptr;
        report["level"] = nullptr;
        report["progress"] = nullptr;
        report["cash"] = nullptr;
    }
    // Cash paid for watched rewarded videos, and how often each store
    // method was called across the bridge.
    report["ad_rewards"] = ads::ADManager::CashRewarded();
    nlohmann::ordered_json calls = nlohmann::ordered_json::object();
    for (const auto& [method, count] : ads::KestoSDK::CallCounts()) {
        calls[method] = count;
    }
    report["ads"] = calls;
    report["frames"] = runtime.frames();
    report["game_seconds"] = runtime.gameSeconds();
    report["wall_seconds"] = wallSeconds;
    if (manager && manager->Player && manager->Player->View()) {
        glm::vec3 p = manager->Player->View()->Position();
        report["position"] = {p.x, p.y, p.z};
    } else {
        report["position"] = nullptr;
    }
    return report;
}

}  // namespace bellhop::app
