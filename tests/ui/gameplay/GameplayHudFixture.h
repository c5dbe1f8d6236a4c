#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelView.h"
#include "platform/camera/Screen.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "ui/gameplay/GamePlayHudView.h"
#include "ui/gameplay/LevelUpHudView.h"
#include "ui/gameplay/RegisterGameplayHudComponents.h"
#include "ui/hud/HudManager.h"

namespace bellhop::ui::testing {

// The Gameplay scene's HUD as content lays it out: one canvas with the
// gameplay overlay and, on top of it, the level-up pop-up. The rectangles are
// placed by Layout: a row of four buttons along the bottom of the overlay, the
// pop-up's close button in the middle of the screen.
inline constexpr const char* kHudScene = R"({
  "objects": [
    {"name": "Canvas",
     "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [
      {"name": "GamePlayHud", "active": false,
       "components": [
         {"type": "RectTransform"},
         {"type": "GamePlayHudView",
          "_cashText": "Canvas/GamePlayHud/Cash",
          "_lvlText": "Canvas/GamePlayHud/Lvl",
          "_progressText": "Canvas/GamePlayHud/Progress",
          "_progressFillImage": "Canvas/GamePlayHud/ProgressBar",
          "_hotelsButton": "Canvas/GamePlayHud/Hotels",
          "_playersButton": "Canvas/GamePlayHud/Players",
          "_settingsButton": "Canvas/GamePlayHud/Settings",
          "_shopButton": "Canvas/GamePlayHud/Shop"}],
       "children": [
        {"name": "Cash", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Lvl", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "ProgressBar", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Hotels", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Players", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Settings", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Shop", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
       ]},
      {"name": "LevelUpHud", "active": false,
       "components": [
         {"type": "RectTransform"},
         {"type": "LevelUpHudView",
          "_closeButton": "Canvas/LevelUpHud/Close",
          "_lvlText": "Canvas/LevelUpHud/Lvl",
          "_rewardText": "Canvas/LevelUpHud/Reward"}],
       "children": [
        {"name": "Lvl", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Close", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
       ]}
     ]}
  ]
})";

// Registers the widget types the HUD scene names.
inline void RegisterHudWidgets(platform::ContentRegistry& registry) {
    registry.RegisterComponent<platform::RectTransform>("RectTransform");
    registry.RegisterComponent<platform::Canvas>("Canvas");
    registry.RegisterComponent<platform::Text>("Text");
    registry.RegisterComponent<platform::Image>("Image");
    registry.RegisterComponent<platform::Button>("Button");
}

// Pins a rectangle by its bottom-left corner to its parent's bottom-left
// corner, in canvas pixels.
inline void Place(platform::GameObject* object, float x, float y, float width, float height) {
    auto* rect = object->GetComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(x, y);
    rect->sizeDelta = glm::vec2(width, height);
}

// A play of hotel 2 with the HUD scene live: stored settings of its own, a
// game manager over a fresh record with 100 cash, the level table of a hotel
// whose areas 1, 2 and 3 grant 10, 20 and 15 (targets 10, 30 and 45; the last
// level is 4), and the root context the HUD manager injects mediators from.
class GameplayHudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = platform::StoredSettings::Open(folder.Path());
        config.DefaultCash = 100;
        config.DefaultHotel = 2;

        platform::Screen::SetSize(1080, 1920);
        platform::RegisterPlatformContentComponents(registry);
        RegisterHudWidgets(registry);
        RegisterGameplayHudComponents(registry);
        std::filesystem::create_directories(ContentFolder() / "scenes");
        platform::testing::TempFolder::WriteFile(ContentFolder() / "scenes" / "Gameplay.json",
                                                 kHudScene);
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(ContentFolder());

        scene = world.CreateScene("Gameplay", 1);
        for (auto& root : platform::ContentLoader::BuildScene("Gameplay")) {
            scene->AddRoot(std::move(root));
        }
        gameView = scene->CreateGameObject("Game")->AddComponent<GameView>();
        Layout();
        scene->MakeLive();

        gamePlayView = scene->Find("Canvas/GamePlayHud")->GetComponent<GamePlayHudView>();
        levelUpView = scene->Find("Canvas/LevelUpHud")->GetComponent<LevelUpHudView>();
        ASSERT_NE(gamePlayView, nullptr);
        ASSERT_NE(levelUpView, nullptr);
        gameView->Huds = {gamePlayView, levelUpView};

        UseShares({10, 20, 15});
        StartPlay();
    }

    void TearDown() override {
        core::DeferredRelease::Collect();
        platform::Resources::UnloadAll();
        platform::Screen::SetSize(platform::Screen::kDefaultWidth,
                                  platform::Screen::kDefaultHeight);
    }

    void Layout() const {
        for (const char* screen : {"Canvas/GamePlayHud", "Canvas/LevelUpHud"}) {
            Place(scene->Find(screen), 0, 0, 1080, 1920);
        }
        float x = 0;
        for (const char* button : {"Hotels", "Players", "Settings", "Shop"}) {
            Place(scene->Find(std::string("Canvas/GamePlayHud/") + button), x, 0, 200, 200);
            x += 250;
        }
        Place(scene->Find("Canvas/LevelUpHud/Close"), 390, 900, 300, 120);
    }

    std::filesystem::path ContentFolder() const { return folder.Path() / "content"; }

    // A hotel scene's level view whose area n + 1 grants shares[n], installed
    // in place of the previous one.
    void UseShares(const std::vector<int32_t>& shares) {
        levelView = scene->CreateGameObject("Hotel")->AddComponent<level::LevelView>();
        for (size_t i = 0; i < shares.size(); ++i) {
            const auto lvl = static_cast<int32_t>(i + 1);
            levelView->AddLvl(lvl);
            levelView->AddReward(lvl, shares[i]);
        }
        context.Install(levelView);
    }

    // A new game manager with a freshly loaded record, installed in place of
    // the previous one, which is freed.
    void StartPlay() {
        gameManager = std::make_unique<level::GameManager>(config);
        context.Install({&injector, &hudManager, gameView, gameManager.get()});
        context.ApplyInstall();
    }

    game::GameModel& Model() const { return *gameManager->Model(); }

    platform::Text* TextAt(const std::string& path) const {
        return scene->Find(path)->GetComponent<platform::Text>();
    }
    platform::Button* ButtonAt(const std::string& path) const {
        return scene->Find(path)->GetComponent<platform::Button>();
    }
    std::string CashText() const { return TextAt("Canvas/GamePlayHud/Cash")->text(); }
    std::string LvlText() const { return TextAt("Canvas/GamePlayHud/Lvl")->text(); }
    std::string ProgressText() const { return TextAt("Canvas/GamePlayHud/Progress")->text(); }
    float Fill() const {
        return scene->Find("Canvas/GamePlayHud/ProgressBar")
            ->GetComponent<platform::Image>()
            ->fillAmount();
    }

    // The store outlives everything that saves into it, and the game manager
    // (with the record the views observe) outlives the world.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    game::GameConfig config;
    platform::ContentRegistry registry;
    std::unique_ptr<level::GameManager> gameManager;
    platform::World world;
    platform::Scene* scene = nullptr;
    platform::EventSystem events;
    GameView* gameView = nullptr;
    GamePlayHudView* gamePlayView = nullptr;
    LevelUpHudView* levelUpView = nullptr;
    level::LevelView* levelView = nullptr;
    core::Context context;
    core::Injector injector{context};
    HudManager hudManager;
};

}  // namespace bellhop::ui::testing
