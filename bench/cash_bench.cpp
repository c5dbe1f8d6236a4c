// What money on the move costs a frame of the first hotel (the whole
// headless world frame, guests included), side by side:
//  - BM_CashFrame/0: the piles empty, the player away from them, nothing
//    paid: the cash module only checks the player's distance every 0.1 s;
//  - BM_CashFrame/1: every pile of the lobby's area refilled with 40 twice a
//    second (its packs flying in), the player moved onto the next pile at the
//    same pace (the whole pile collected, its packs flying to the player), and
//    a payment step every frame (a pack to the buy spot every 0.1 s).
// The refills and moves happen between timed frames; the flights, the
// collection and the payments inside them.

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "HotelBench.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "level/GameManager.h"
#include "level/cash/CashModuleView.h"
#include "level/entity/EntityModel.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "uikit/ComponentPoolFactory.h"

namespace {

using bellhop::app::GameRuntime;
using bellhop::app::HeadlessRunner;
using bellhop::bench::BenchFolder;
using bellhop::bench::Manager;
using bellhop::level::EntityModel;
using bellhop::level::GameManager;

// The paying places of the lobby's area, reception first.
std::vector<EntityModel*> Piles(const GameManager& manager) {
    std::vector<EntityModel*> piles{manager.Reception->Model()};
    for (const auto* room : manager.Rooms) {
        if (room->Model()->Area == 1) {
            piles.push_back(room->Model());
        }
    }
    for (const auto* toilet : manager.Toilets) {
        if (toilet->Model()->Area == 1) {
            piles.push_back(toilet->Model());
        }
    }
    return piles;
}

// The cash spots of those places, in the same order.
std::vector<glm::vec3> PileSpots() {
    return {{-2.2f, 0.0f, 1.6f}, {-5.4f, 0.0f, 7.6f}, {-5.4f, 0.0f, 17.2f}, {10.0f, 0.0f, 0.6f}};
}

void BM_CashFrame(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    BenchFolder folder(moving ? "cash" : "quiet");
    bellhop::bench::SaveHotel(folder.Path(), 2, {"Room1", "WC1"});
    std::unique_ptr<GameRuntime> game = bellhop::bench::StartGame(folder.Path(), 5);
    GameRuntime& runtime = *game;
    bellhop::bench::PlayFrames(runtime, 10 * 60);
    GameManager* manager = Manager(runtime);
    if (!manager || !manager->Reception) {
        state.SkipWithError("the first hotel is not being played");
        return;
    }
    const std::vector<EntityModel*> piles = Piles(*manager);
    const std::vector<glm::vec3> spots = PileSpots();
    bellhop::platform::NavMeshAgent* agent = manager->Player->View()->NavAgent();
    agent->Warp({0.0f, 0.0f, -3.0f});
    const glm::vec3 price{7.0f, 1.5f, 0.6f};
    size_t next = 0;
    int64_t frames = 0;
    int64_t collected = manager->Ledger.Collected;
    for (auto _ : state) {
        if (moving && frames % 30 == 0) {
            state.PauseTiming();
            for (EntityModel* pile : piles) {
                pile->Cash += 40;
                pile->SetChanged();
            }
            agent->Warp(spots[next++ % spots.size()]);
            state.ResumeTiming();
        }
        if (moving) {
            manager->FireFlyToRemoveCash(price);
        }
        runtime.Frame(HeadlessRunner::kStep);
        ++frames;
    }
    state.counters["collected_per_s"] = static_cast<double>(manager->Ledger.Collected - collected) *
                                        60.0 / static_cast<double>(frames);
    const auto* packs = runtime.world()
                            .persistentScene()
                            ->Find("Game")
                            ->GetComponent<bellhop::level::CashModuleView>();
    state.counters["packs_out"] = packs ? static_cast<double>(packs->CountInstances()) : 0.0;
}
BENCHMARK(BM_CashFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
