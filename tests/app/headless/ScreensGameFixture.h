/*
 * Gives screen tests a running game they can step, click and inspect. Start builds the runtime on
 * a temporary folder and plays past the splash; after that Click, Frame and Seconds move the game
 * on, and Shown, TextAt and Model read its state. The other helpers go through the runtime, so
 * Start must come first. A test may reset the runtime and call Start again to play on from the
 * same saved folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "ads/SimulatedStoreSdk.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "ui/hud/HudManager.h"
#include "ui/shop/ShopProductView.h"

namespace bellhop::app::testing {

// The real game on the real content, headless, stepped frame by frame at
// 60 fps, with the simulated store behind the bridge. The screens are
// driven by clicking their widgets by object path.
class ScreensGame : public ::testing::Test {
protected:
    void Start(std::optional<ads::SimulatedStoreSdk::Behaviour> store = std::nullopt) {
        GameRuntime::Options options;
        options.dataDir = folder.Path();
        options.seed = 7;
        options.fixedClock = true;
        options.store = store;
        runtime = std::make_unique<GameRuntime>(options);
        runtime->Start();
        // Past the loading cover and the splash screen.
        Seconds(3.0f);
        // A fatal assertion returns from Start only, so the test body still goes on after it.
        ASSERT_NE(Manager(), nullptr) << "the game did not reach play";
    }

    void TearDown() override {
        // The switch is static and would otherwise carry over into the next test.
        platform::StoredSettings::SimulateFullDisk(false);
        runtime.reset();
    }

    void Frame() { runtime->Frame(HeadlessRunner::kStep); }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under 180 still gives 180
        // and not 179.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }
    // Clicks the widget and lets a frame pass.
    void Click(const std::string& path) {
        runtime->events().ClickPath(runtime->world(), path);
        Frame();
    }

    platform::GameObject* Find(const std::string& path) const {
        for (const auto& scene : runtime->world().scenes()) {
            if (platform::GameObject* found = scene->Find(path)) {
                return found;
            }
        }
        // Tried last, so an object in a live scene wins over one at the same path here; null when
        // neither has it.
        return runtime->world().persistentScene()->Find(path);
    }
    bool Shown(const std::string& path) const {
        platform::GameObject* object = Find(path);
        // A missing object counts as not shown, so a false result does not tell hidden from
        // absent.
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        platform::GameObject* object = Find(path);
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }

    // What the shop card at the path pays now: its minutes of the current
    // hotel's income at the level reached.
    int64_t CardPays(const std::string& path) const {
        // The path must lead to a card with a scenario product; for another kind the cast gives
        // null.
        const auto* product = dynamic_cast<const game::ShopProductWithScenarioConfig*>(
            Find(path)->GetComponent<ui::ShopProductView>()->Config());
        const game::HotelConfig* hotel =
            runtime->GameContext()->Get<game::GameConfig>()->HotelConfigMap.Get(Model().Hotel);
        const std::vector<int32_t>& income = hotel->IncomePerMinute;
        const size_t level = static_cast<size_t>(Model().LoadLvl());
        // Levels count from 1 and the last entry serves all higher ones: with three entries, level
        // 1 reads index 0 and level 5 reads index 2. Level 0 would wrap around and make at()
        // throw.
        return int64_t{product->IncomeMinutes} * income.at(std::min(level, income.size()) - 1);
    }

    level::GameManager* Manager() const {
        core::Context* context = runtime->GameContext();
        return context ? context->Find<level::GameManager>() : nullptr;
    }
    game::GameModel& Model() const { return *Manager()->Model(); }
    ui::HudManager& Huds() const { return *runtime->GameContext()->Get<ui::HudManager>(); }
    platform::StoredSettings& Store() const { return platform::StoredSettings::Current(); }

    // Declared before the runtime so that it is destroyed after it.
    platform::testing::TempFolder folder;
    std::unique_ptr<GameRuntime> runtime;
};

}  // namespace bellhop::app::testing
