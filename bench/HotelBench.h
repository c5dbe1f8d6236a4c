#pragma once

// What the benchmark programs share: a game started on a data folder of its
// own at the headless fixed step, saved games with places bought, the game
// manager of the hotel being played, and a window for the drawing figures.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/frontend/FrontEnd.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/item/ItemController.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::bench {

// The game on folder, headless, its clock moved by each frame's step.
inline std::unique_ptr<app::GameRuntime> StartGame(const std::filesystem::path& folder, int seed) {
    app::GameRuntime::Options options;
    options.dataDir = folder;
    options.seed = seed;
    options.fixedClock = true;
    auto runtime = std::make_unique<app::GameRuntime>(options);
    runtime->Start();
    return runtime;
}

inline void PlayFrames(app::GameRuntime& runtime, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        runtime.Frame(app::HeadlessRunner::kStep);
    }
}

// The game manager of the hotel being played, or nullptr.
inline level::GameManager* Manager(const app::GameRuntime& runtime) {
    return runtime.GameContext() ? runtime.GameContext()->Find<level::GameManager>() : nullptr;
}

// A saved game in hotel scene `hotel` (2 is the first hotel) with `places`
// of it bought ("Room1", "WC1", ...) and `levels` of its places set.
inline void SaveHotel(const std::filesystem::path& folder, int hotel,
                      std::initializer_list<const char*> places,
                      std::initializer_list<std::pair<const char*, int>> levels = {}) {
    auto store = platform::StoredSettings::Open(folder);
    const std::string name = "Hotel" + std::to_string(hotel);
    store->SetString("model",
                     R"({"Player":0,"Cash":0,"Hotel":)" + std::to_string(hotel) +
                         R"(,"IsNoAds":false,"InventoryTypes":[],"JoystickVisibility":false})");
    for (const char* place : places) {
        store->SetInt("IsPurchased" + name + place, 1);
    }
    for (const auto& [place, lvl] : levels) {
        store->SetInt("Lvl" + name + place, lvl);
    }
    store->Save();
}

// A saved game with every place of hotel scene `hotel` bought but its
// elevator (which would end the visit): each area, room, toilet block,
// the utility room, the loaders and the cleaners, up to `upTo` of each.
inline void SaveHotelAllBought(const std::filesystem::path& folder, int hotel, int upTo = 12) {
    SaveHotel(folder, hotel, {}, {{"Reception0", 3}});
    auto store = platform::StoredSettings::Open(folder);
    const std::string name = "IsPurchasedHotel" + std::to_string(hotel);
    for (const char* kind : {"Area", "Room", "WC", "Utility", "Loader", "Cleaner"}) {
        for (int number = 0; number <= upTo; ++number) {
            store->SetInt(name + kind + std::to_string(number), 1);
        }
    }
    store->Save();
}

// What the player and the staff would do: every dirty spot cleaned, every
// empty cabin refilled.
inline void KeepBusy(level::GameManager& manager) {
    for (level::ItemType type : {level::ItemType::Clean, level::ItemType::DropInventory}) {
        while (level::ItemController* item = manager.FindUsedItem(-1, type)) {
            manager.RemoveItem(item);
            item->Model()->Duration = 0.0f;
            item->FireItemFinished();
        }
    }
}

// A window (1280x720 unless told) that draws as fast as it can (with the
// window's own multisampling unless told), or nullptr with the benchmark
// skipped and the reason given (no display).
inline std::unique_ptr<app::FrontEnd> OpenBenchWindow(benchmark::State& state,
                                                      int multisamples = -1, int width = 1280,
                                                      int height = 720) {
    app::FrontEndOptions options;
    options.Window.Width = width;
    options.Window.Height = height;
    options.Window.Resizable = false;
    if (multisamples >= 0) {
        options.Window.Multisamples = multisamples;
    }
    options.Window.TargetFrameRate = 0;
    options.GameControllers = false;
    std::string reason;
    std::unique_ptr<app::FrontEnd> frontEnd = app::FrontEnd::Open(options, reason);
    if (!frontEnd) {
        state.SkipWithError(("skipped, " + reason).c_str());
    }
    return frontEnd;
}

// The whole-frame figures of a BenchRender run.
inline void CountFrames(benchmark::State& state, const app::BenchReport& report) {
    state.counters["frames"] = report.Frame.Frames;
    state.counters["frame_median_ms"] = report.Frame.MedianMs;
    state.counters["frame_p95_ms"] = report.Frame.Percentile95Ms;
    state.counters["render_median_ms"] = report.Render.MedianMs;
    state.counters["render_p95_ms"] = report.Render.Percentile95Ms;
    state.counters["items"] = report.RenderItems;
    state.counters["culled"] = report.CulledItems;
    state.counters["cores_used"] = report.CoresUsed;
    state.counters["draws"] = report.DrawCalls;
}

}  // namespace bellhop::bench
