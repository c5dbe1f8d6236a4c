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
//    their own;
//  - BM_SecondHotelFullFrame, BM_ThirdHotelFullFrame: the same full load of
//    the later hotels: every area, room, toilet block, the utility room, the
//    loaders and cleaners bought (all but the elevator), three
//    receptionists, played a minute in, with dirty rooms cleaned and empty
//    cabins refilled between timed frames as for the busy frame, so that
//    guests fill the rooms while the staff work beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "HotelBench.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "level/GameManager.h"
#include "level/room/RoomController.h"
#include "level/room/RoomStates.h"
#include "level/toilet/ToiletController.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"

namespace {

using bellhop::app::GameRuntime;
using bellhop::app::HeadlessRunner;
using bellhop::bench::BenchFolder;
using bellhop::bench::KeepBusy;
using bellhop::bench::Manager;
using bellhop::level::GameManager;
using bellhop::level::RoomOccupiedState;

void SaveAreaOneBought(const std::filesystem::path& folder) {
    bellhop::bench::SaveHotel(folder, 2, {"Room1", "WC1"}, {{"Reception0", 3}});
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

enum class Hotel { Empty, Busy, Staffed, SecondFull, ThirdFull };

void RunFrames(benchmark::State& state, Hotel hotel) {
    BenchFolder folder("hotel" + std::to_string(static_cast<int>(hotel)));
    if (hotel == Hotel::Busy) {
        SaveAreaOneBought(folder.Path());
    } else if (hotel == Hotel::Staffed) {
        SaveWholeHotelStaffed(folder.Path());
    } else if (hotel == Hotel::SecondFull || hotel == Hotel::ThirdFull) {
        bellhop::bench::SaveHotelAllBought(folder.Path(), hotel == Hotel::SecondFull ? 3 : 4);
    }
    const bool busy =
        hotel == Hotel::Busy || hotel == Hotel::SecondFull || hotel == Hotel::ThirdFull;
    const bool full = hotel == Hotel::SecondFull || hotel == Hotel::ThirdFull;
    std::unique_ptr<GameRuntime> game = bellhop::bench::StartGame(folder.Path(), 5);
    GameRuntime& runtime = *game;
    // Half a minute in (a minute for the larger hotels): guests have
    // queued, checked in and filled the rooms.
    for (int frame = 0; frame < (full ? 60 : 30) * 60; ++frame) {
        runtime.Frame(HeadlessRunner::kStep);
        if (busy && Manager(runtime)) {
            KeepBusy(*Manager(runtime));
        }
    }
    GameManager* manager = Manager(runtime);
    if (!manager) {
        state.SkipWithError("the hotel is not being played");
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
    state.counters["hotel"] = static_cast<double>(manager->Model()->Hotel);
    int64_t bought = 0;
    for (const auto* room : manager->Rooms) {
        bought += room->Model()->IsPurchased ? 1 : 0;
    }
    state.counters["rooms_bought"] = static_cast<double>(bought);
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

void BM_SecondHotelFullFrame(benchmark::State& state) {
    RunFrames(state, Hotel::SecondFull);
}
BENCHMARK(BM_SecondHotelFullFrame)->Unit(benchmark::kMicrosecond);

void BM_ThirdHotelFullFrame(benchmark::State& state) {
    RunFrames(state, Hotel::ThirdFull);
}
BENCHMARK(BM_ThirdHotelFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
