/*
 * Plays the game's start-up, hotel changes and reloads from end to end against small scenes and
 * records written to a temporary folder. The fixture registers the content types, points Resources
 * at that folder and binds a world; a test then loads the Gameplay scene and steps frames until
 * the state manager's current state is GamePlayState. From there the tests look at the root
 * context, the loaded scenes, the screens and the saved record. The clock, the resource settings,
 * the bound world and the module log are shared by the whole process, so they are set up before
 * and put back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/MissingEntryError.h"
#include "core/Timer.h"
#include "game/GameContent.h"
#include "game/GameInitializeState.h"
#include "game/GameLoadLevelState.h"
#include "game/GamePlayState.h"
#include "game/GameStartBehaviour.h"
#include "game/GameStateManager.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "level/RegisterLevelComponents.h"
#include "level/camera/CameraController.h"
#include "level/cash/CashModule.h"
#include "level/cash/CashModuleView.h"
#include "level/entity/EntityModule.h"
#include "level/entity/EntityModuleView.h"
#include "level/guide/GuideModule.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerModel.h"
#include "level/reception/ReceptionModule.h"
#include "level/toilet/ToiletModule.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityModule.h"
#include "level/utility/UtilityModuleView.h"
#include "level/utility/UtilityView.h"
#include "platform/BellhopError.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"
#include "platform/storage/CapturedLog.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Button.h"
#include "records/GameModel.h"
#include "records/LoginManager.h"
#include "ui/gameplay/GamePlayHudMediator.h"
#include "ui/gameplay/LevelUpHudMediator.h"
#include "ui/gameplay/RegisterGameplayHudComponents.h"
#include "ui/hud/HudContent.h"
#include "ui/hud/HudManager.h"
#include "ui/notifications/UINotificationModule.h"
#include "ui/splash/SplashScreenHudMediator.h"
#include "ui/sprites/UISpritesModule.h"
#include "uikit/ResourcesManager.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::game {
namespace {

using platform::SceneManager;
using platform::testing::CapturedLog;
using platform::testing::TempFolder;

// A module of the test's own, to watch the play state's module list.
class ProbeModuleView : public platform::Component {};
// Global because the play state builds the probe module itself and the test cannot hand it a log.
// SetUp points it at the fixture's list, and it must be set whenever a probe module is initialised
// or disposed.
std::vector<std::string>* gModuleLog = nullptr;
class ProbeModule : public level::Module<ProbeModuleView> {
public:
    explicit ProbeModule(ProbeModuleView* view) : Module(view) {}
    // Tells whether the injected fields were filled by the time Initialize runs: a null _config
    // logs "not injected".
    void Initialize() override { gModuleLog->push_back(_config ? "initialised" : "not injected"); }
    void Dispose() override {
        // The number of screens at this moment shows whether play is taken down before or after
        // the screens change.
        gModuleLog->push_back("disposed, " + std::to_string(_hudManager->AdditionalHuds().size()) +
                              " screens");
    }

private:
    // Both stay null until injection fills them, after the constructor and before Initialize.
    GameConfig* _config = nullptr;
    ui::HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(ProbeModule, level::Module<ProbeModuleView>, &ProbeModule::_config,
                   &ProbeModule::_hudManager)
};

// The start-up scene. Components refer to other objects by their path from the root, such as
// Game/LevelUp/Close, so renaming an object means changing those paths too. The joystick and the
// three screens start inactive, so a test that finds one active knows that the game turned it on.
const char* kGameplayScene = R"({"objects": [{"name": "Game", "components": [
    {"type": "GameStartBehaviour"},
    {"type": "GameView", "PlayerView": "Game/Player",
     "Huds": ["Game/Splash", "Game/GamePlay", "Game/LevelUp"],
     "Joystick": "Game/Joystick", "CameraController": "Game/CameraRig"},
    {"type": "CashModuleView"},
    {"type": "UISpritesModuleView"}, {"type": "UINotificationModuleView"},
    {"type": "GuideView"}],
  "children": [
    {"name": "Player", "components": [{"type": "NavMeshAgent"}, {"type": "PlayerView"}]},
    {"name": "CameraRig", "components": [{"type": "CameraController"}]},
    {"name": "Joystick", "active": false, "components": [{"type": "Joystick"}]},
    {"name": "Splash", "active": false, "components": [{"type": "SplashScreenHudView"}]},
    {"name": "GamePlay", "active": false, "components": [{"type": "GamePlayHudView"}]},
    {"name": "LevelUp", "active": false,
     "components": [{"type": "LevelUpHudView", "_closeButton": "Game/LevelUp/Close"}],
     "children": [{"name": "Close", "components": [{"type": "Button"}]}]}]}]})";

// A hotel with a bare reception (one upgrade spot, a queue of one place, no
// guest looks) and no other places.
const char* kHotelScene = R"({"objects": [{"name": "Floor"},
    {"name": "Level", "components": [{"type": "LevelView"},
        {"type": "ReceptionModuleView", "ReceptionView": "Level/Reception"},
        {"type": "EntityModuleView"}, {"type": "ToiletModuleView"}, {"type": "UtilityModuleView"}],
     "children": [{"name": "Reception",
        "components": [{"type": "ReceptionView", "_type": "Reception",
                        "_config": "records/Reception", "_itemBuyUpdateView": "Level/Reception/Upgrade",
                        "_line": "Level/Reception/Line"}],
        "children": [{"name": "Upgrade", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]},
                     {"name": "Line", "components": [{"type": "RouteView"}],
                      "children": [{"name": "P0"}]}]},
       {"name": "Utility", "components": [{"type": "UtilityView", "_type": "Utility",
                                          "_config": "records/Utility"}]}]}]})";

// The SceneIndex values are positions in the build list that SetUp writes: Launch is 0, Gameplay
// 1, Hotel1 2, Hotel2 3 and Hotel3 4. A fresh game therefore starts in Hotel1 with 30 cash, and a
// saved hotel of 3 means Hotel2.
const char* kConfig = R"({"type": "GameConfig", "DefaultCash": 30, "DefaultHotel": 2,
  "_attributeConfigs": [{"Type": "Capacity", "NominalValue": 3},
                        {"Type": "WalkSpeed", "NominalValue": 4.5},
                        {"Type": "RotateSpeed", "NominalValue": 10}],
  "_playerConfigs": [{"Index": "Player0", "Sex": "Male"}, {"Index": "Player1", "Sex": "Female"}],
  "_hotels": [{"SceneIndex": 2}, {"SceneIndex": 3}, {"SceneIndex": 4}]})";

// Gives each test its own content folder, saved game, clock, registry and world, so that nothing
// carries over from one test to the next.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gModuleLog = &moduleLog;
        platform::Time::SetClock(&clock);
        std::filesystem::create_directories(folder.Path() / "data");
        // GameModel's Load and Save are not handed a store, yet what the game saves is read back
        // through this one, so it has to be open before a model is loaded.
        store = platform::StoredSettings::Open(folder.Path() / "data");
        Write("build.json", R"({"scenes": ["Launch", "Gameplay", "Hotel1", "Hotel2", "Hotel3"]})");
        Write("scenes/Launch.json", R"({"objects": []})");
        Write("scenes/Gameplay.json", kGameplayScene);
        // The three hotels have the same content; the tests tell them apart by build index alone.
        for (const char* hotel : {"Hotel1", "Hotel2", "Hotel3"}) {
            Write(std::string("scenes/") + hotel + ".json", kHotelScene);
        }
        Write("GameConfig.json", kConfig);
        Write("records/Utility.json", R"({"type": "UtilityConfig", "Area": 1})");
        Write("records/Reception.json",
              R"({"type": "ReceptionConfig", "Lvls": [{"ReceptionistCount": 0, "Price": 0}]})");

        platform::RegisterPlatformContentComponents(registry);
        RegisterGameRecords(registry);
        RegisterGameComponents(registry);
        ui::RegisterHudComponents(registry);
        ui::RegisterGameplayHudComponents(registry);
        level::RegisterLevelComponents(registry);
        // The names must match the "type" texts in the scenes above. These five are registered one
        // by one, beside the groups registered before them.
        registry.RegisterComponent<level::PlayerView>("PlayerView");
        registry.RegisterComponent<level::CameraController>("CameraController");
        registry.RegisterComponent<ui::Joystick>("Joystick");
        registry.RegisterComponent<platform::NavMeshAgent>("NavMeshAgent");
        registry.RegisterComponent<platform::Button>("Button");
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(folder.Path() / "content");
        // Comes last, when the files, the registry and the root are all in place for the scene
        // manager to use.
        SceneManager::Bind(world.get());
    }

    void TearDown() override {
        // The scene manager lets go of the world before the world is destroyed, so it never holds
        // a dead pointer.
        SceneManager::Bind(nullptr);
        world.reset();
        // Objects whose release was put off while the world went are freed here, still inside the
        // test that made them.
        core::DeferredRelease::Collect();
        platform::Resources::SetRoot(platform::Resources::DefaultRoot());
        // The registry and the clock are members of this fixture, so the process-wide pointers to
        // them must be cleared before it is destroyed.
        platform::Resources::SetRegistry(nullptr);
        platform::Time::SetClock(nullptr);
        // Cleared at the very end, since a module disposed along with the world may still write to
        // the log.
        gModuleLog = nullptr;
    }

    // A new world over a fresh saved game.
    void Restart() {
        SceneManager::Bind(nullptr);
        // The new world is built before the old one is destroyed by the assignment, so for a
        // moment both exist.
        world = std::make_unique<platform::World>();
        core::DeferredRelease::Collect();
        // The store is closed before its folder is deleted and then opened again on an empty one.
        // The content folder stays, so files a test has written are still there.
        store.reset();
        std::filesystem::remove_all(folder.Path() / "data");
        std::filesystem::create_directories(folder.Path() / "data");
        store = platform::StoredSettings::Open(folder.Path() / "data");
        SceneManager::Bind(world.get());
    }

    // The path is relative to the content folder. An existing file is replaced, which is how a
    // test puts its own version in place of one from SetUp.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = folder.Path() / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        TempFolder::WriteFile(file, text);
    }

    // Writes the saved game that the next Launch will find, so it is called before launching. The
    // record is loaded with a default GameConfig and not with kConfig; hotel and player are the
    // values set on purpose.
    void SaveHotel(int32_t hotel, int32_t player = 0) {
        GameConfig config;
        auto model = GameModel::Load(config);
        model->Hotel = hotel;
        model->Player = player;
        model->Save();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock and the frame's own time step move by the same 16 ms, so code that reads
            // either one sees the same time pass: ten frames are 160 ms.
            clock.Advance(16);
            world->Frame(0.016f);
        }
    }

    // Launches the Gameplay scene and runs frames until the game plays.
    void Launch() {
        SceneManager::LoadScene("Gameplay");
        // The states follow one another over several frames. The limit of ten makes a start-up
        // that is stuck fail the test instead of looping for ever.
        for (int i = 0; i < 10 && !Playing(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Playing());
    }

    // Looks the object up anew each time, in the persistent scene, where it survives the unloading
    // of Gameplay. Null before it has arrived there.
    GameStartBehaviour* Start() const {
        platform::GameObject* game = world->persistentScene()->Find("Game");
        return game ? game->GetComponent<GameStartBehaviour>() : nullptr;
    }
    // Valid only once the start-up object exists, as nothing here checks for null.
    core::Context& Root() const { return *Start()->Context(); }
    // Null while there is no start-up object or state manager yet, or while another state is
    // current, so it serves as the test for whether the game is playing.
    GamePlayState* Playing() const {
        GameStartBehaviour* start = Start();
        return start && start->StateManager()
                   ? dynamic_cast<GamePlayState*>(start->StateManager()->Current())
                   : nullptr;
    }
    // Treats a scene that is known but not loaded like one that is missing, so a null result means
    // that it is not loaded.
    platform::Scene* Loaded(int buildIndex) const {
        platform::Scene* scene = SceneManager::GetSceneByBuildIndex(buildIndex);
        return scene && scene->isLoaded() ? scene : nullptr;
    }
    // Keeps just the state changes, in order, so that other log lines do not disturb the
    // comparison.
    std::vector<std::string> StateLines(const CapturedLog& log) const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            if (line.text.starts_with("Change state ")) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    // The level modules a play adds, in the order added.
    static void ExpectPlayModules(const GamePlayState& play) {
        const auto& modules = play.LevelModules();
        // An assertion, because the lines below index up to 7. A module added to play needs this
        // count and the list changed together.
        ASSERT_EQ(modules.size(), 8u);
        EXPECT_NE(dynamic_cast<level::ReceptionModule*>(modules[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<level::EntityModule*>(modules[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<level::ToiletModule*>(modules[2].get()), nullptr);
        EXPECT_NE(dynamic_cast<level::UtilityModule*>(modules[3].get()), nullptr);
        EXPECT_NE(dynamic_cast<level::CashModule*>(modules[4].get()), nullptr);
        EXPECT_NE(dynamic_cast<ui::UISpritesModule*>(modules[5].get()), nullptr);
        EXPECT_NE(dynamic_cast<ui::UINotificationModule*>(modules[6].get()), nullptr);
        EXPECT_NE(dynamic_cast<level::GuideModule*>(modules[7].get()), nullptr);
    }

    std::vector<std::string> moduleLog;
    // Members are destroyed from the last to the first, so the store goes before the folder that
    // its files are in.
    TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    platform::ManualClock clock{0};
    platform::ContentRegistry registry;
    std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
};

TEST_F(GameFlowTest, StartUpRunsInitialiseLoadLevelAndPlayOnce) {
    // Starts before the launch, or the first state change would be missed.
    CapturedLog log;
    Launch();

    // Comparing the whole list also proves that no state was entered twice.
    EXPECT_EQ(StateLines(log),
              (std::vector<std::string>{"Change state bellhop::game::GameInitializeState",
                                        "Change state bellhop::game::GameLoadLevelState",
                                        "Change state bellhop::game::GamePlayState"}));
    EXPECT_EQ(platform::Application::TargetFrameRate(), 60);
    EXPECT_EQ(platform::Application::VSyncCount(), 0);
    EXPECT_TRUE(platform::Application::RunInBackground());

    // The long-lived services and the start-up object's components are in
    // the root context.
    core::Context& root = Root();
    // Get throws when an entry is missing, so not throwing is the check.
    EXPECT_NO_THROW(root.Get<core::Injector>());
    EXPECT_EQ(root.Get<GameStateManager>(), Start()->StateManager());
    EXPECT_NO_THROW(root.Get<ui::HudManager>());
    EXPECT_NO_THROW(root.Get<ResourcesManager>());
    EXPECT_NO_THROW(root.Get<LoginManager>());
    EXPECT_EQ(root.Get<GameStartBehaviour>(), Start());
    EXPECT_EQ(root.Get<core::Timer>(), Start()->Timer());
    EXPECT_EQ(root.Get<GameConfig>()->DefaultCash, 30);
    ui::GameView* gameView = root.Get<ui::GameView>();

    // Gameplay went, the start-up object stayed, the first hotel came.
    EXPECT_EQ(Loaded(1), nullptr);
    ASSERT_NE(Loaded(2), nullptr);
    EXPECT_EQ(root.Get<level::LevelView>()->gameObject()->scene(), Loaded(2));
    // The splash screen, then the gameplay screen.
    const auto& screens = root.Get<ui::HudManager>()->AdditionalHuds();
    // The splash screen has hidden itself by now but stays in the list, so there are two.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_NE(dynamic_cast<ui::SplashScreenHudMediator*>(screens[0].get()), nullptr);
    auto* gameplay = dynamic_cast<ui::GamePlayHudMediator*>(screens[1].get());
    ASSERT_NE(gameplay, nullptr);
    EXPECT_TRUE(gameplay->View()->IsActive());
    // The exact text of a new saved game: cash 30 and hotel 2 come from kConfig. Adding, renaming
    // or reordering a field of the record changes this text.
    EXPECT_EQ(store->GetString("model"),
              R"({"Player":0,"Cash":30,"Hotel":2,"IsNoAds":false,"InventoryTypes":[],)"
              R"("JoystickVisibility":false})");
    EXPECT_TRUE(store->HasKey("login_date"));

    // Play.
    GamePlayState* play = Playing();
    EXPECT_EQ(root.Get<level::GameManager>(), play->GameManager());
    EXPECT_EQ(play->GameManager()->Player, play->PlayerController());
    platform::Transform* player = gameView->PlayerView->transform();
    EXPECT_NEAR(player->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(player->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(player->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(gameView->CameraController->Target(), player);
    EXPECT_TRUE(gameView->CameraController->enabled());
    EXPECT_TRUE(gameView->Joystick->gameObject()->activeSelf());
    // The joystick's object is active while the stick itself is not shown; the two are separate,
    // and the saved JoystickVisibility is false here.
    EXPECT_FALSE(gameView->Joystick->IsVisible());
    EXPECT_NE(dynamic_cast<level::PlayerIdleState*>(play->PlayerController()->CurrentState()),
              nullptr);
}

TEST(GameLoadLevelStateTest, SavedHotelBecomesALoadableHotelScene) {
    struct Case {
        int32_t hotel;
        int32_t sceneCount;
        int32_t loads;
    };
    // With five scenes the hotels are 2 to 4, because 0 and 1 are Launch and Gameplay: a saved 1
    // becomes 2 and a saved 7 becomes 4. With three scenes 2 is the only hotel, so 7 and 1 both
    // become 2.
    const Case cases[] = {{0, 5, 2}, {1, 5, 2}, {-4, 5, 2}, {2, 5, 2}, {3, 5, 3},
                          {4, 5, 4}, {5, 5, 4}, {7, 5, 4},  {7, 3, 2}, {1, 3, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameLoadLevelState::ClampHotel(c.hotel, c.sceneCount), c.loads)
            << c.hotel << " of " << c.sceneCount;
    }
}

TEST_F(GameFlowTest, CorrectedHotelIsLoadedAndSaved) {
    struct Case {
        int32_t saved;
        int32_t loads;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{7, 4}, Case{3, 3}}) {
        SCOPED_TRACE(c.saved);
        // Each case needs an empty saved game and a new world, or the hotel corrected in the case
        // before would still be there.
        Restart();
        SaveHotel(c.saved);
        Launch();
        EXPECT_NE(Loaded(c.loads), nullptr);
        EXPECT_EQ(Root().Get<level::LevelView>()->gameObject()->scene(), Loaded(c.loads));
        // Loads the record again from the store, which shows that the corrected number was saved;
        // the next line looks at the copy in memory.
        EXPECT_EQ(GameModel::Load(*Root().Get<GameConfig>())->Hotel, c.loads);
        EXPECT_EQ(Playing()->GameManager()->Model()->Hotel, c.loads);
    }
}

TEST_F(GameFlowTest, UnknownSavedCharacterFallsBackToTheFirst) {
    struct Case {
        int32_t saved;
        int32_t plays;
        UnitSexType sex;
    };
    // kConfig has two characters, so 0 and 1 are kept, while 4 and -1 are both out of range and
    // become 0, the male one.
    for (const Case& c : {Case{1, 1, UnitSexType::Female}, Case{4, 0, UnitSexType::Male},
                          Case{-1, 0, UnitSexType::Male}}) {
        SCOPED_TRACE(c.saved);
        Restart();
        SaveHotel(2, c.saved);
        Launch();
        const level::PlayerModel* model = Playing()->PlayerController()->Model();
        EXPECT_EQ(model->Index, c.plays);
        EXPECT_EQ(model->Sex, c.sex);
    }
}

TEST_F(GameFlowTest, HotelChangeTakesPlayDownFirstAndReusesThePlayState) {
    Launch();
    GamePlayState* play = Playing();
    level::LevelView* firstLevel = Root().Get<level::LevelView>();
    // AddModule is given the level and the type of the view, so the level's object needs the view
    // before the call.
    firstLevel->gameObject()->AddComponent<ProbeModuleView>();
    // The play's own modules in their order, then one of the test's own.
    ExpectPlayModules(*play);
    play->AddModule<ProbeModule, ProbeModuleView>(firstLevel);
    ASSERT_EQ(play->LevelModules().size(), 9u);
    ui::GameView* gameView = Root().Get<ui::GameView>();
    // Taken before the change, to compare with what the probe counts when it is disposed.
    const size_t screens = Root().Get<ui::HudManager>()->AdditionalHuds().size();

    // Created after the launch, so that only the state changes of the hotel change are in it.
    CapturedLog log;
    GameModel* model = play->GameManager()->Model();
    model->Hotel = 3;
    model->Save();
    // The checks that follow run without a frame in between: play must be taken down within this
    // call.
    Start()->StateManager()->SwitchToState(std::make_unique<GameLoadLevelState>());

    // Play ended before the splash came up.
    EXPECT_EQ(moduleLog, (std::vector<std::string>{
                             "initialised", "disposed, " + std::to_string(screens) + " screens"}));
    EXPECT_TRUE(play->LevelModules().empty());
    // The root context outlives play, so the game manager's entry has to be removed from it;
    // otherwise later code could fetch the manager of a play that has ended.
    EXPECT_THROW(Root().Get<level::GameManager>(), core::MissingEntryError);
    EXPECT_FALSE(gameView->Joystick->gameObject()->activeSelf());
    EXPECT_FALSE(gameView->CameraController->enabled());
    // Every screen of the play went (the gameplay screen, the splash that
    // had hidden itself), a new splash screen came.
    const auto& shown = Root().Get<ui::HudManager>()->AdditionalHuds();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_NE(dynamic_cast<ui::SplashScreenHudMediator*>(shown.back().get()), nullptr);
    for (const auto& screen : shown) {
        EXPECT_EQ(dynamic_cast<ui::GamePlayHudMediator*>(screen.get()), nullptr);
    }

    for (int i = 0; i < 10 && !Playing(); ++i) {
        Frames(1);
    }
    // The same state object is entered a second time, so whatever it set up for the first play
    // must have been cleared when that play ended.
    EXPECT_EQ(Playing(), play);
    // Built afresh: the game's own modules only.
    ExpectPlayModules(*play);
    EXPECT_NE(dynamic_cast<ui::GamePlayHudMediator*>(shown.back().get()), nullptr);
    EXPECT_EQ(Loaded(2), nullptr);
    ASSERT_NE(Loaded(3), nullptr);
    EXPECT_EQ(Root().Get<level::LevelView>()->gameObject()->scene(), Loaded(3));
    EXPECT_EQ(Root().Get<level::GameManager>(), play->GameManager());
    EXPECT_EQ(play->GameManager()->Model()->Hotel, 3);
    EXPECT_EQ(StateLines(log),
              (std::vector<std::string>{"Change state bellhop::game::GameLoadLevelState",
                                        "Change state bellhop::game::GamePlayState"}));
}

// A level-up pop-up left open across a hotel change: the pop-up reads the
// game manager of the play it was opened in, which is freed at the end of
// the frame after play ends. Closing it afterwards must not reach that
// manager (the sanitizer build reports any read of it).
TEST_F(GameFlowTest, LevelUpPopUpLeftOpenAcrossAHotelChangeClosesSafely) {
    Launch();
    auto* hudManager = Root().Get<ui::HudManager>();
    hudManager->ShowAdditional<ui::LevelUpHudMediator>(500);
    // Found while the first play runs. It belongs to the persistent scene, so the pointer is still
    // good after the hotel has changed.
    auto* popUp = world->persistentScene()->Find("Game/LevelUp");
    ASSERT_TRUE(popUp->activeSelf());

    GameModel* model = Playing()->GameManager()->Model();
    model->Hotel = 3;
    model->Save();
    // Play ends here with the pop-up still open, which is the situation under test.
    Start()->StateManager()->SwitchToState(std::make_unique<GameLoadLevelState>());
    for (int i = 0; i < 10 && !Playing(); ++i) {
        Frames(1);
    }
    ASSERT_NE(Playing(), nullptr);
    // Makes sure the old game manager is really freed before the button is pressed, so that a read
    // of it cannot go unnoticed.
    core::DeferredRelease::Collect();

    // Play took the pop-up down with it: nothing is left listening on its
    // button, and a press pays nothing into the new play's record.
    EXPECT_FALSE(popUp->activeSelf());
    auto* close = world->persistentScene()->Find("Game/LevelUp/Close");
    // Calls the button's listeners directly, as a press would. A listener left over from the first
    // play would run here.
    close->GetComponent<platform::Button>()->onClick.Invoke();
    // Still the starting cash, first in the running play and then in the record read back from the
    // store.
    EXPECT_EQ(Playing()->GameManager()->Model()->Cash, 30);
    EXPECT_EQ(GameModel::Load(*Root().Get<GameConfig>())->Cash, 30);
}

TEST_F(GameFlowTest, ReloadStartsOverWithNewServices) {
    Launch();
    core::Context* oldRoot = Start()->Context();
    core::Timer* oldTimer = Start()->Timer();
    // From inside a tick of the timer that is being replaced.
    struct Reloader {
        GameStartBehaviour* start;
        core::Timer* timer;
        void OnTick() {
            // Removed before the reload, so it runs once and is not left on a timer that is about
            // to be replaced.
            timer->TICK().Remove(this, &Reloader::OnTick);
            start->Reload();
        }
    } reloader{Start(), oldTimer};
    oldTimer->TICK().Add(&reloader, &Reloader::OnTick);

    // Opened after the first launch, so the three state changes expected below all come from the
    // reload.
    CapturedLog log;
    // This frame ticks the old timer, which calls Reload from inside the tick. The frames after it
    // bring the new start-up through to play.
    Frames(1);
    for (int i = 0; i < 10 && !Playing(); ++i) {
        Frames(1);
    }
    ASSERT_NE(Playing(), nullptr);
    EXPECT_NE(Start()->Timer(), oldTimer);
    EXPECT_NE(Root().Get<GameStateManager>(), nullptr);
    EXPECT_NE(Start()->Context(), nullptr);
    (void)oldRoot;
    EXPECT_EQ(StateLines(log),
              (std::vector<std::string>{"Change state bellhop::game::GameInitializeState",
                                        "Change state bellhop::game::GameLoadLevelState",
                                        "Change state bellhop::game::GamePlayState"}));
    EXPECT_NE(Loaded(2), nullptr);
}

TEST_F(GameFlowTest, HotelWithoutALevelViewIsNotPlayed) {
    // Replaces Hotel2, at build index 3, with a scene that loads but has no level in it; the saved
    // hotel of 3 leads the game there.
    Write("scenes/Hotel2.json", R"({"objects": [{"name": "Floor"}]})");
    SaveHotel(3);
    SceneManager::LoadScene("Gameplay");
    try {
        // Here the error comes out of the frame itself as an exception, so the line after it is
        // reached only when nothing was thrown.
        Frames(5);
        FAIL() << "no error";
    } catch (const platform::BellhopError& error) {
        const std::string message = error.what();
        // The message has to name both the scene and the missing component, so that whoever edits
        // the content can find the fault.
        EXPECT_NE(message.find("Hotel2"), std::string::npos) << message;
        EXPECT_NE(message.find("LevelView"), std::string::npos) << message;
    }
    // The game stays in the loading state and does not go on to play.
    EXPECT_NE(dynamic_cast<GameLoadLevelState*>(Start()->StateManager()->Current()), nullptr);
}

TEST_F(GameFlowTest, BuildListWithoutHotelsIsAnError) {
    Write("build.json", R"({"scenes": ["Launch", "Gameplay"]})");
    // Bound again because SetUp had bound the world while the build list still had five scenes.
    SceneManager::Bind(world.get());
    SceneManager::LoadScene("Gameplay");
    CapturedLog log;
    Frames(3);
    bool reported = false;
    for (const auto& line : log.Lines()) {
        // Unlike a hotel without a level, this error does not leave Frames: it is looked for in
        // the log, as a line of level Exception.
        reported = reported || (line.level == platform::LogLevel::Exception &&
                                line.text.find("no hotel scene") != std::string::npos);
    }
    EXPECT_TRUE(reported);
    EXPECT_NE(dynamic_cast<GameLoadLevelState*>(Start()->StateManager()->Current()), nullptr);
    EXPECT_NE(Loaded(1), nullptr);  // nothing was unloaded
}

TEST_F(GameFlowTest, TemplatesOfThePlayersScreenLoadFromTheTemplatesFolder) {
    Write("prefabs/templates/PlayerSlot.json", R"({"name": "PlayerSlot"})");
    ResourcesManager resources;
    platform::Prefab slot = resources.LoadPlayerSlot();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot.name(), "PlayerSlot");
    // No files were written for these two, and a template that is missing gives an empty prefab
    // rather than an error.
    EXPECT_FALSE(resources.LoadAttributeSlot());
    EXPECT_FALSE(resources.LoadRawCameraTemplate());
    // Releasing also empties the handle passed in, so it cannot be used by mistake afterwards.
    resources.ReleaseAsset(slot);
    EXPECT_FALSE(slot);
}

}  // namespace
}  // namespace bellhop::game
