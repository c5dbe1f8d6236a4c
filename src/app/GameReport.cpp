#include "app/GameReport.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "ads/ADManager.h"
#include "ads/KestoSDK.h"
#include "app/GameRuntime.h"
#include "core/Context.h"
#include "game/GamePlayState.h"
#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/cash/MoneyRunner.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/reception/ReceptionModule.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "platform/audio/Audio.h"
#include "platform/input/Haptics.h"
#include "records/GameModel.h"
#include "ui/sound/PlaySounds.h"

namespace bellhop::app {

namespace {

// The reception module of the hotel being played, or nullptr.
const level::ReceptionModule* FindReceptionModule(const core::Context* context) {
    const game::GamePlayState* play = game::GamePlayState::Current(context);
    return play ? play->FindModule<level::ReceptionModule>() : nullptr;
}

// The bought places of the hotel by entity identifier, in registry order:
// the reception, the areas, the rooms, the toilet blocks.
nlohmann::ordered_json BoughtPlaces(const level::GameManager& manager) {
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    auto add = [&bought](const level::EntityModel* model) {
        if (model && model->IsPurchased) {
            bought.push_back(model->ID);
        }
    };
    if (manager.Reception) {
        add(manager.Reception->Model());
    }
    for (const auto& [targetLvl, area] : manager.AreasMap) {
        add(area->Model());
    }
    for (const level::RoomController* room : manager.Rooms) {
        add(room->Model());
    }
    for (const level::ToiletController* toilet : manager.Toilets) {
        add(toilet->Model());
    }
    return bought;
}

}  // namespace

int64_t GameReport::CashInPiles(const level::GameManager& manager) {
    int64_t piles = manager.Reception ? manager.Reception->Model()->Cash : 0;
    for (const level::RoomController* room : manager.Rooms) {
        piles = level::money::Add(piles, room->Model()->Cash);
    }
    for (const level::ToiletController* toilet : manager.Toilets) {
        piles = level::money::Add(piles, toilet->Model()->Cash);
    }
    return piles;
}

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
    if (manager) {
        const level::GuestStats& stats = manager->Stats;
        report["guests_spawned"] = stats.GuestsSpawned;
        report["guests_served"] = stats.GuestsServed;
        report["fees"] = {{"entrance", stats.EntranceFees},
                          {"stay", stats.StayFees},
                          {"toilet", stats.ToiletFees}};
        report["bought"] = BoughtPlaces(*manager);
        // The money of the play: opening + fees + level_rewards = cash +
        // piles + in_flight + spent, to the unit, whenever the report is made.
        const level::CashLedger& ledger = manager->Ledger;
        report["opening"] = ledger.Opening;
        report["level_rewards"] = ledger.LevelRewards;
        report["collected"] = ledger.Collected;
        report["spent"] = ledger.Spent;
        report["piles"] = CashInPiles(*manager);
        // A pile moves into the balance the moment it is collected and a
        // payment leaves it the moment it is made; the packs in the air only
        // show it, so no money is ever between two places.
        report["in_flight"] = 0;
    } else {
        report["guests_spawned"] = nullptr;
        report["guests_served"] = nullptr;
        report["fees"] = nullptr;
        report["bought"] = nullptr;
        for (const char* field :
             {"opening", "level_rewards", "collected", "spent", "piles", "in_flight"}) {
            report[field] = nullptr;
        }
    }
    const level::ReceptionModule* reception = FindReceptionModule(context);
    report["stuck"] = reception ? nlohmann::ordered_json(reception->CountStuck(kStuckSeconds))
                                : nlohmann::ordered_json(nullptr);
    // Cash paid for watched rewarded videos, and how often each store
    // method was called across the bridge.
    report["ad_rewards"] = ads::ADManager::CashRewarded();
    nlohmann::ordered_json calls = nlohmann::ordered_json::object();
    for (const auto& [method, count] : ads::KestoSDK::CallCounts()) {
        calls[method] = count;
    }
    report["ads"] = calls;
    // How often each event's sound played (cues a cap or a switch dropped
    // are not counted), and the buzzes asked for.
    if (const platform::Audio* audio = platform::Audio::Current()) {
        nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
        for (std::string_view event : ui::PlaySounds::Events()) {
            sounds[std::string(event)] = audio->Played(event);
        }
        report["sounds"] = sounds;
    } else {
        report["sounds"] = nullptr;
    }
    report["buzzes"] = platform::Haptics::Pulses();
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
