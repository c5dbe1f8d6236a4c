#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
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

    // A script of the real first hotel, kept under tests/fixtures/scripts/.
    static InputScript Script(const std::string& name) {
        return InputScript::Load(std::filesystem::path(BELLHOP_FIXTURES_DIR) / "scripts" / name);
    }

    nlohmann::json Run(float seconds, std::optional<InputScript> script = std::nullopt) {
        GameRuntime::Options options;
        options.dataDir = folder.Path();
        options.seed = 7;
        options.fixedClock = true;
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
