/*
 * Checks how a gain of progress turns into flying sprites, saved points, level-ups and a paid
 * reward. SetUp builds a small hotel of three areas, a joystick, a camera rig and a sprite pool,
 * then starts the sprites module and opens the play's screens. FireAddGameProgress launches
 * sprites one after another, and each one adds a single point to the model only when it lands,
 * which in turn raises the progress and level events the fixture records. Time moves only through
 * Pass, which runs world frames and tweens together. A sprite leaves every 0.1 s and flies 1.75 s,
 * and the waiting times in the tests follow from those two numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameStep.h"
#include "level/area/AreaController.h"
#include "level/camera/CameraController.h"
#include "level/entity/AreaView.h"
#include "level/item/ItemView.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLoader.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/GameplayHudFixture.h"
#include "ui/gameplay/LevelUpHudMediator.h"
#include "ui/gameplay/PlayScreens.h"
#include "ui/sprites/SpriteView.h"
#include "ui/sprites/UISpritesModule.h"
#include "uikit/ComponentPoolFactory.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui::testing {
namespace {

// The three areas of the fixture's hotel: target levels 1 to 3, each paying
// its reward when its level is completed.
constexpr const char* kAreas = R"({"objects": [
  {"name": "Area1", "components": [{"type": "AreaView", "_type": "Area", "_config": "records/Area1",
                                     "_itemBuyUpdateView": "Area1/BuySpot"}],
   "children": [{"name": "BuySpot", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]}]},
  {"name": "Area2", "components": [{"type": "AreaView", "_type": "Area", "_config": "records/Area2",
                                     "_itemBuyUpdateView": "Area2/BuySpot"}],
   "children": [{"name": "BuySpot", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]}]},
  {"name": "Area3", "components": [{"type": "AreaView", "_type": "Area", "_config": "records/Area3",
                                     "_itemBuyUpdateView": "Area3/BuySpot"}],
   "children": [{"name": "BuySpot", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]}]}]})";

// The progress sprites over the gameplay overlay of the fixture (targets 10,
// 30 and 45; the last level is 4): sprites fly from a point of the hotel to
// the overlay's level badge.
class UISpritesModuleTest : public GameplayHudFixture {
protected:
    void SetUp() override {
        GameplayHudFixture::SetUp();
        // The types named in the area scene and records must be known before BuildScene and Config
        // read them.
        registry.RegisterComponent<level::AreaView>("AreaView");
        registry.RegisterComponent<level::ItemView>("ItemView");
        registry.RegisterRecord<game::AreaConfig>("AreaConfig");
        std::filesystem::create_directories(ContentFolder() / "records");
        // Indexed by n - 1: area 1 has target level 1 and pays 60, area 2 pays 150, area 3 pays
        // 400.
        const int32_t rewards[] = {60, 150, 400};
        for (int32_t n = 1; n <= 3; ++n) {
            platform::testing::TempFolder::WriteFile(
                ContentFolder() / "records" / ("Area" + std::to_string(n) + ".json"),
                R"({"type": "AreaConfig", "Number": )" + std::to_string(n) + R"(, "TargetLvl": )" +
                    std::to_string(n) + R"(, "Reward": )" + std::to_string(rewards[n - 1]) + "}");
        }
        platform::testing::TempFolder::WriteFile(ContentFolder() / "scenes" / "Areas.json", kAreas);
        hotel = world.CreateScene("Hotel", 2);
        for (auto& root : platform::ContentLoader::BuildScene("Areas")) {
            // The scene takes ownership of each root, and goes live only after all of them are in.
            hotel->AddRoot(std::move(root));
        }
        hotel->MakeLive();
        // Comes before the area controllers, which are constructed with this context.
        context.Install(&config);
        for (const char* name : {"Area1", "Area2", "Area3"}) {
            auto* view = hotel->Find(name)->GetComponent<level::AreaView>();
            areas.push_back(std::make_unique<level::AreaController>(view, context));
            // The map holds plain pointers keyed by target level, while the areas vector owns the
            // controllers. Each sits behind its own unique_ptr, so growth of the vector does not
            // move it.
            gameManager->AreasMap.Set(view->Config()->TargetLvl, areas.back().get());
        }

        joystick = scene->CreateGameObject("Joystick")->AddComponent<Joystick>();
        gameView->Joystick = joystick;
        platform::GameObject* rigObject = scene->CreateGameObject("Rig");
        rig = rigObject->AddComponent<level::CameraController>();
        platform::GameObject* cameraObject = rigObject->CreateChild("Camera");
        cameraObject->transform()->SetPosition({0.0f, 20.0f, -10.0f});
        cameraObject->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
        rig->SetCamera(cameraObject->AddComponent<platform::Camera>());
        gameView->CameraController = rig;

        // The badge belongs to the overlay the base fixture built; the module flies its sprites to
        // this transform.
        badge = scene->Find("Canvas/GamePlayHud/Lvl")->transform();
        platform::GameObject* sprites = scene->Find("Canvas")->CreateChild("Sprites");
        sprites->AddComponent<platform::RectTransform>();
        pool = sprites->AddComponent<ComponentPoolFactory>();
        pool->SetContent(sprites->transform());
        // Sprites are built in code here, so no prefab file is needed. The new object is a child
        // of the given parent, and the pool receives only a pointer to it.
        pool->SetFactory([](platform::Transform* parent) {
            platform::GameObject* sprite = parent->gameObject()->CreateChild("Sprite");
            sprite->AddComponent<platform::RectTransform>();
            sprite->AddComponent<SpriteView>();
            return sprite;
        });
        view = scene->CreateGameObject("Game")->AddComponent<UISpritesModuleView>();
        view->SetPool(pool);
        view->SetProgressSprite(badge);
        module = std::make_unique<UISpritesModule>(view);
        // Dependencies have to be in place before Initialize runs.
        injector.Inject(module.get());
        module->Initialize();
        // The play's screens: the overlay, and the pop-up on request.
        screens = std::make_unique<PlayScreens>(hudManager, *gameManager);
        screens->Open();
        // Added after the screens have opened, so the recorded lists hold only what happens from
        // here on.
        gameManager->PROGRESS_CHANGED().Add(this, &UISpritesModuleTest::OnProgress);
        gameManager->LEVEL_CHANGED().Add(this, &UISpritesModuleTest::OnLevel);
    }

    // The module ends while the screens and the base fixture still exist; then the screens go,
    // then leftover tweens, which are static and would otherwise reach into the next test.
    void TearDown() override {
        if (module) {
            module->End();
        }
        screens.reset();
        platform::Tween::KillAll();
        GameplayHudFixture::TearDown();
    }

    void OnProgress(int32_t progress) { progressEvents.push_back(progress); }
    void OnLevel(int32_t lvl) { levelEvents.push_back(lvl); }

    // Frames of the game: the sprites' launches and their tweens.
    void Pass(float seconds) {
        // Runs whole frames until the time is used up. The world goes first, so sprites launched
        // in a frame are there when the tweens tick.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Frame(kFrame);
            platform::Tween::Tick(kFrame);
        }
    }

    const std::vector<std::unique_ptr<Mediator<>>>& Screens() const {
        return hudManager.AdditionalHuds();
    }
    // Searches the additional screens by type and then also asks the view. A mediator that is
    // listed while its view is inactive counts as not shown, so the result is null in that case
    // too.
    LevelUpHudMediator* LevelUpShown() const {
        LevelUpHudMediator* shown = nullptr;
        for (const auto& screen : Screens()) {
            if (auto* levelUp = dynamic_cast<LevelUpHudMediator*>(screen.get())) {
                shown = levelUp;
            }
        }
        return shown && levelUpView->IsActive() ? shown : nullptr;
    }
    bool JoystickShown() const { return joystick->gameObject()->activeSelf(); }

    platform::Scene* hotel = nullptr;
    std::vector<std::unique_ptr<level::AreaController>> areas;
    Joystick* joystick = nullptr;
    level::CameraController* rig = nullptr;
    platform::Transform* badge = nullptr;
    ComponentPoolFactory* pool = nullptr;
    UISpritesModuleView* view = nullptr;
    std::unique_ptr<UISpritesModule> module;
    std::unique_ptr<PlayScreens> screens;
    std::vector<int32_t> progressEvents;
    std::vector<int32_t> levelEvents;
};

TEST_F(UISpritesModuleTest, TheBarShowsProgressAndTargetFromTheStart) {
    EXPECT_EQ(ProgressText(), "0/10");
    EXPECT_EQ(LvlText(), "1");
}

TEST_F(UISpritesModuleTest, EachArrivingSpriteAddsOnePointAndTheStickReturnsAfterTheLast) {
    // The five sprites leave at 0, 0.1, 0.2, 0.3 and 0.4 s, and the stick is hidden from the
    // moment of the call.
    gameManager->FireAddGameProgress({2.0f, 0.0f, 3.0f}, 5);
    EXPECT_FALSE(JoystickShown());
    EXPECT_EQ(pool->CountInstances(), 1) << "the first sprite leaves at once";
    // By 0.35 s the launches at 0, 0.1, 0.2 and 0.3 s have happened, which makes four; the
    // earliest landing is at 1.75 s.
    Pass(0.35f);
    EXPECT_EQ(pool->CountInstances(), 4) << "one more every 0.1 s";
    EXPECT_TRUE(progressEvents.empty()) << "none has arrived yet";
    EXPECT_EQ(Model().LoadProgress(), 0);

    // Brings the total to 2.35 s. The last sprite lands at 0.4 + 1.75 = 2.15 s.
    Pass(2.0f);
    EXPECT_EQ(progressEvents, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Model().LoadProgress(), 5);
    EXPECT_EQ(ProgressText(), "5/10");
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_TRUE(levelEvents.empty());
    EXPECT_EQ(LevelUpShown(), nullptr);
}

TEST_F(UISpritesModuleTest, SpritesFlyFromThePlaceToTheBadge) {
    const glm::vec3 place{2.0f, 0.0f, 3.0f};
    gameManager->FireAddGameProgress(place, 1);
    // The first sprite is launched inside the call above, so it can be read without running a
    // frame.
    platform::Transform* sprite = pool->Content()->GetChild(0);
    const glm::vec3 screen = rig->Camera()->WorldToScreenPoint(place);
    EXPECT_NEAR(sprite->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(sprite->position().y, screen.y, 1e-3f);
    // Only the horizontal distance is checked later, and loosely, as the sprite is still flying at
    // 1.5 s.
    const glm::vec3 target = badge->position();
    Pass(1.5f);
    EXPECT_NEAR(sprite->position().x, target.x, 40.0f) << "most of the way";
    // At 2 s in total the flight of 1.75 s is over and the point has been added.
    Pass(0.5f);
    EXPECT_EQ(Model().LoadProgress(), 1);
}

TEST_F(UISpritesModuleTest, TheTargetRaisesTheLevelAndThePopUpPaysTheAreaRewardOnce) {
    // Starts two points below the first target of 10, so the level changes in the middle of the
    // burst, not at its end.
    Model().SaveProgress(8);
    gameManager->FireAddGameProgress({0.0f, 0.0f, 0.0f}, 4);
    Pass(3.0f);
    // The second point reached 10: level 2, announced, pop-up with area 1's
    // reward; the two after it count towards the next target.
    EXPECT_EQ(progressEvents, (std::vector<int32_t>{9, 10, 11, 12}));
    EXPECT_EQ(levelEvents, (std::vector<int32_t>{2}));
    EXPECT_EQ(Model().LoadLvl(), 2);
    // Progress is a running total that does not go back to zero at a level: 8 + 4 = 12, now shown
    // against the next target, 30.
    EXPECT_EQ(ProgressText(), "12/30");
    LevelUpHudMediator* levelUp = LevelUpShown();
    ASSERT_NE(levelUp, nullptr);
    // The reward comes from the area whose target level is the completed level 1, not the new
    // level 2.
    EXPECT_EQ(TextAt("Canvas/LevelUpHud/Reward")->text(), "<sprite=\"CashIcon\" index=0> 60");
    EXPECT_EQ(Model().Cash, 100) << "paid on closing, not before";

    platform::GameObject* close = levelUpView->CloseButton()->gameObject();
    events.ClickObject(close);
    EXPECT_EQ(Model().Cash, 160);
    // The payment is also counted in the ledger, and the model loaded afresh in the next check
    // shows that the cash was saved as well.
    EXPECT_EQ(gameManager->Ledger.LevelRewards, 60);
    EXPECT_EQ(game::GameModel::Load(config)->Cash, 160);
    // Runs the button's click handlers directly, without the event system, to show that a repeated
    // close does not pay again.
    levelUpView->CloseButton()->onClick.Invoke();
    EXPECT_EQ(Model().Cash, 160) << "once";
}

TEST_F(UISpritesModuleTest, OverlappingGainsCountEverySpriteAndTheStickWaitsForTheLast) {
    // Each sprite is 1.75 s in the air: the first burst lands by 1.95 s, the
    // second, started at 1 s, from 2.75 s on.
    gameManager->FireAddGameProgress({0.0f, 0.0f, 0.0f}, 3);
    Pass(1.0f);
    gameManager->FireAddGameProgress({4.0f, 0.0f, 0.0f}, 2);
    // At 2 s the first burst is complete with 3 points, while the second burst's sprites land at
    // 2.75 s and 2.85 s.
    Pass(1.0f);
    EXPECT_EQ(Model().LoadProgress(), 3);
    EXPECT_FALSE(JoystickShown()) << "the second burst is still in the air";
    // At 3 s both bursts have landed. The stick returned only when no sprite of either burst was
    // left.
    Pass(1.0f);
    EXPECT_EQ(progressEvents, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(JoystickShown());
}

TEST_F(UISpritesModuleTest, AtTheLastLevelProgressGrowsButTheLevelStays) {
    Model().SaveLvl(4);
    Model().SaveProgress(45);
    // The level was saved straight into the model, so the event is fired by hand to tell the
    // listeners. It accounts for the single entry in levelEvents.
    gameManager->FireLevelChanged(4);
    gameManager->FireAddGameProgress({0.0f, 0.0f, 0.0f}, 2);
    Pass(3.0f);
    // Points are still added beyond the last target of 45, although the bar shows a fixed word
    // instead of numbers.
    EXPECT_EQ(Model().LoadProgress(), 47);
    EXPECT_EQ(Model().LoadLvl(), 4);
    EXPECT_EQ(levelEvents, (std::vector<int32_t>{4})) << "only the test's own";
    EXPECT_EQ(LevelUpShown(), nullptr);
    EXPECT_EQ(ProgressText(), "MAX");
}

// A zero or negative gain must not hide the stick: with no sprite to land, nothing would bring it
// back.
TEST_F(UISpritesModuleTest, AGainOfNothingShowsNothing) {
    for (int32_t delta : {0, -3}) {
        gameManager->FireAddGameProgress({0.0f, 0.0f, 0.0f}, delta);
    }
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_TRUE(JoystickShown());
    // Longer than one flight, so a sprite launched by mistake would have landed and changed the
    // progress.
    Pass(2.0f);
    EXPECT_EQ(Model().LoadProgress(), 0);
}

TEST_F(UISpritesModuleTest, EndingPlayStopsTheSpritesAndAddsNothingMore) {
    gameManager->FireAddGameProgress({0.0f, 0.0f, 0.0f}, 4);
    // All four sprites have left by 0.3 s and none can land before 1.75 s, so End meets every one
    // of them in the air.
    Pass(0.5f);
    module->End();
    EXPECT_EQ(pool->CountInstances(), 0);
    // Long enough for all four flights to have finished, which shows that the stopped sprites no
    // longer add their points.
    Pass(3.0f);
    EXPECT_EQ(Model().LoadProgress(), 0);
    // With the pointer null, TearDown skips its own call to End.
    module.reset();
}

}  // namespace
}  // namespace bellhop::ui::testing
