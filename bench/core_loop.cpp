// The logic cost of one headless frame of the first hotel (the whole world
// frame without drawing: guests and their agents and animators, the
// reception, rooms, toilet blocks), busy and empty:
//  - BM_FirstHotelBusyFrame: every room and toilet block of the lobby's area
//    bought (the further areas' rooms are walled off until an area purchase
//    opens the floor to them), three receptionists, the queue full, rooms and
//    cabins kept busy (dirty rooms are cleaned and empty cabins refilled
//    between timed frames, as the player and the staff would);
//  - BM_FirstHotelEmptyFrame: a fresh game: room 0, the desk and its queue;
//  - BM_FirstHotelStaffedFrame: the whole hotel bought (three areas, every
//    room and toilet block, the utility room open), both loaders and the
//    three cleaners hired and left to keep the rooms and cabins going on
//    their own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "BenchFolder.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/item/ItemController.h"
#include "level/room/RoomController.h"
#include "level/room/RoomStates.h"
#include "level/toilet/ToiletController.h"
#include "platform/storage/StoredSettings.h"

namespace {

using bellhop::app::GameRuntime;
using bellhop::app::HeadlessRunner;
using bellhop::bench::BenchFolder;
using bellhop::level::GameManager;
using bellhop::level::ItemController;
using bellhop::level::ItemType;
using bellhop::level::RoomOccupiedState;

void SaveAreaOneBought(const std::filesystem::path& folder) {
    auto store = bellhop::platform::StoredSettings::Open(folder);
    store->SetString("model", R"({"Player":0,"Cash":0,"Hotel":2,"IsNoAds":false,)"
                              R"("InventoryTypes":[],"JoystickVisibility":false})");
    for (const char* place : {"Room1", "WC1"}) {
        store->SetInt(std::string("IsPurchasedHotel2") + place, 1);
    }
    store->SetInt("LvlHotel2Reception0", 3);
    store->Save();
}

void SaveWholeHotelStaffed(const std::filesystem::path& folder) {
    SaveAreaOneBought(folder);
    auto store = bellhop::platform::StoredSettings::Open(folder);
    store->SetInt("HotelLvl2", 3);
    store->SetInt("HotelProgress2", 9);
    for (const char* place : {"Area2", "Area3", "Room2", "Room3", "WC2", "Loader1", "Loader2",
                              "Cleaner1", "Cleaner2", "Cleaner3"}) {
        store->SetInt(std::string("IsPurchasedHotel2") + place, 1);
    }
    store->Save();
}

enum class Hotel { Empty, Busy, Staffed };

GameManager* Manager(const GameRuntime& runtime) {
    return runtime.GameContext() ? runtime.GameContext()->Find<GameManager>() : nullptr;
}

// What the player and the staff would do: every dirty spot cleaned, every
// empty cabin refilled.
void KeepBusy(GameManager& manager) {
    for (ItemType type : {ItemType::Clean, ItemType::DropInventory}) {
        while (ItemController* item = manager.FindUsedItem(-1, type)) {
            manager.RemoveItem(item);
            item->Model()->Duration = 0.0f;
            item->FireItemFinished();
        }
    }
}

void RunFrames(benchmark::State& state, Hotel hotel) {
    BenchFolder folder(hotel == Hotel::Busy      ? "busy"
                       : hotel == Hotel::Staffed ? "staffed"
                                                 : "empty");
    if (hotel == Hotel::Busy) {
        SaveAreaOneBought(folder.Path());
    } else if (hotel == Hotel::Staffed) {
        SaveWholeHotelStaffed(folder.Path());
    }
    const bool busy = hotel == Hotel::Busy;
    GameRuntime::Options options;
    options.dataDir = folder.Path();
    options.seed = 5;
    options.fixedClock = true;
    GameRuntime runtime(options);
    runtime.Start();
    // Half a minute in: guests have queued, checked in and filled the rooms.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
        if (busy && Manager(runtime)) {
            KeepBusy(*Manager(runtime));
        }
    }
    GameManager* manager = Manager(runtime);
    if (!manager) {
        state.SkipWithError("the first hotel is not being played");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Frame(HeadlessRunner::kStep);
        if (busy && ++frames % 30 == 0) {
            state.PauseTiming();
            KeepBusy(*manager);
            state.ResumeTiming();
        }
    }
    // What the last timed frame left busy.
    int64_t occupied = 0;
    for (const auto* room : manager->Rooms) {
        occupied += dynamic_cast<const RoomOccupiedState*>(room->CurrentState()) ? 1 : 0;
    }
    int64_t cabinsTaken = 0;
    for (const auto* toilet : manager->Toilets) {
        for (const auto& [cabin, free] : toilet->CabinesMap()) {
            cabinsTaken += !free && cabin->IsAvailable() ? 1 : 0;
        }
    }
    state.counters["rooms_occupied"] = static_cast<double>(occupied);
    state.counters["cabins_taken"] = static_cast<double>(cabinsTaken);
    state.counters["guests"] =
        static_cast<double>(manager->Stats.GuestsSpawned - manager->Stats.GuestsServed);
    state.counters["served"] = static_cast<double>(manager->Stats.GuestsServed);
}

void BM_FirstHotelBusyFrame(benchmark::State& state) {
    RunFrames(state, Hotel::Busy);
}
BENCHMARK(BM_FirstHotelBusyFrame)->Unit(benchmark::kMicrosecond);

void BM_FirstHotelEmptyFrame(benchmark::State& state) {
    RunFrames(state, Hotel::Empty);
}
BENCHMARK(BM_FirstHotelEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_FirstHotelStaffedFrame(benchmark::State& state) {
    RunFrames(state, Hotel::Staffed);
}
BENCHMARK(BM_FirstHotelStaffedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
