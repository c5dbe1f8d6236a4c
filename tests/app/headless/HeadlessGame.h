#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "ads/SimulatedStoreSdk.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "level/GameManager.h"
#include "level/item/ItemController.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/LoginManager.h"

namespace bellhop::app::testing {

using platform::StoredSettings;
using Hours = std::chrono::hours;

// The real game on the real content, without a window, in a data folder of
// its own. Keys are checked through the store's own API.
class HeadlessGame : public ::testing::Test {
protected:
    platform::testing::TempFolder folder;

    // Writes keys into the data folder's store before the game starts.
    template <typename Fn>
    void Prepare(Fn&& write) {
        auto store = StoredSettings::Open(folder.Path());
        write(*store);
        store->Save();
    }

    // A saved game with this much cash in the first hotel, everything else
    // fresh.
    static void SaveCash(StoredSettings& store, int cash) {
        store.SetString("model", R"({"Player":0,"Cash":)" + std::to_string(cash) +
                                     R"(,"Hotel":2,"IsNoAds":false,"InventoryTypes":[],)"
                                     R"("JoystickVisibility":false})");
    }

    // What a supply run would do for a cabin out of paper: the first one
    // asking for paper gets it.
    static void RestockCabin(level::GameManager& manager) {
        if (level::ItemController* cabin =
                manager.FindUsedItem(-1, level::ItemType::DropInventory)) {
            manager.RemoveItem(cabin);
            cabin->FireItemFinished();
        }
    }

    // A script of the real first hotel, kept under tests/fixtures/scripts/.
    static InputScript Script(const std::string& name) {
        return InputScript::Load(std::filesystem::path(BELLHOP_FIXTURES_DIR) / "scripts" / name);
    }

    // The game on this test's data folder at the headless fixed step.
    GameRuntime::Options RunOptions(int32_t seed = 7) const {
        GameRuntime::Options options;
        options.dataDir = folder.Path();
        options.seed = seed;
        options.fixedClock = true;
        // The texts these tests compare are the Chinese ones.
        options.language = platform::Language::Chinese;
        // The store loads no videos in these runs: a video's overlay would
        // take the presses a script makes after pressing a rewarded button
        // (the screens' own tests play videos on purpose).
        ads::SimulatedStoreSdk::Behaviour store;
        store.videoReady = false;
        options.store = store;
        return options;
    }

    nlohmann::json Run(float seconds, std::optional<InputScript> script = std::nullopt) {
        const GameRuntime::Options options = RunOptions();
        std::ostringstream out;
        HeadlessRunner::Options run;
        run.seconds = seconds;
        run.script = std::move(script);
        run.printReport = true;
        {
            GameRuntime runtime(options);
            EXPECT_EQ(HeadlessRunner::Run(runtime, std::move(run), out), 0);
        }
        return nlohmann::json::parse(out.str());
    }

    // The saved record after the run.
    nlohmann::json Model() {
        auto store = StoredSettings::Open(folder.Path());
        return nlohmann::json::parse(store->GetString("model", "{}"));
    }
    int32_t Int(const std::string& key, int32_t fallback = -1) {
        auto store = StoredSettings::Open(folder.Path());
        return store->GetInt(key, fallback);
    }
    std::string Text(const std::string& key) {
        auto store = StoredSettings::Open(folder.Path());
        return store->GetString(key, "<absent>");
    }

    static std::string HoursAgo(int hours) {
        auto then = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) -
                    Hours(hours);
        return game::LoginManager::FormatDate(then);
    }
};

}  // namespace bellhop::app::testing
