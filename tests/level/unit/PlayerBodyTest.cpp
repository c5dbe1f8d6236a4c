/*
 * Checks that PlayerView swaps its figure when it is given another character's model, without
 * disturbing the animation in progress. The fixture writes two body prefabs to a temporary content
 * folder, loads them into the configuration of two characters and makes a PlayerModel for each. A
 * live scene holds the view and a holder object under which the figures appear. The content root
 * and registry are shared by the whole process, so the destructor puts the root back and clears
 * the registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "level/player/PlayerModel.h"
#include "level/player/PlayerTestConfig.h"
#include "level/unit/PlayerView.h"
#include "platform/PlatformComponents.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/GameModel.h"

namespace bellhop::level {
namespace {

// The figures' animator with the shipped unit controller.
std::string Body(const std::string& name) {
    // The animator sits on the prefab's root object, which is why the test can fetch it straight
    // from BodyObject. The controller path is relative to the content root.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Animator",
        "_controllerPath": "animations/Unit.controller.json"}],
        "children": [{"name": "Figure", "children": [
            {"name": "Body", "children": [{"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}]},
            {"name": "LegL"}, {"name": "LegR"}]}]})";
}

// Characters put on by the players screen: each brings its own figure.
class PlayerBodyTest : public ::testing::Test {
protected:
    PlayerBodyTest() : store(platform::StoredSettings::Open(folder.Path())) {
        platform::RegisterPlatformComponents(registry);
        // Registry and root are set before the LoadPrefab calls below, which depend on both.
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(folder.Path() / "content");
        std::filesystem::create_directories(folder.Path() / "content" / "prefabs");
        // The bodies' animator reads the game's controller from this root.
        std::filesystem::copy(platform::Resources::DefaultRoot() / "animations",
                              folder.Path() / "content" / "animations",
                              std::filesystem::copy_options::recursive);
        for (const char* name : {"BodyA", "BodyB"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the prefab is loaded.
            std::ofstream(folder.Path() / "content" / "prefabs" / (std::string(name) + ".json"))
                << Body(name);
        }
        const size_t a = setup.AddPlayer(game::PlayerIndex::Player0, game::UnitSexType::Male);
        const size_t b = setup.AddPlayer(game::PlayerIndex::Player1, game::UnitSexType::Female);
        // Bodies are assigned before Init and before the models are made from these entries.
        setup.config._playerConfigs[a].Body = platform::Resources::LoadPrefab("prefabs/BodyA");
        setup.config._playerConfigs[b].Body = platform::Resources::LoadPrefab("prefabs/BodyB");
        setup.Init();
        first = std::make_unique<PlayerModel>(setup.Player(a), setup.config, gameModel);
        second = std::make_unique<PlayerModel>(setup.Player(b), setup.config, gameModel);

        scene = world.CreateScene("Gameplay", 1);
        platform::GameObject* unit = scene->CreateGameObject("Player");
        holder = unit->CreateChild("Body")->transform();
        // A figure already in the holder, so the test can see that putting on a character removes
        // it.
        holder->gameObject()->CreateChild("SceneFigure");
        view = unit->AddComponent<PlayerView>();
        view->SetBody(holder);
        scene->MakeLive();
        world.Frame(0.0f);  // the view starts
    }
    ~PlayerBodyTest() override {
        // Teardown runs from user to used: the view lets go of its model while that model still
        // exists, the scene goes next, then the models, then the configuration with its loaded
        // bodies, and only then is the content unloaded.
        view->Model(nullptr);
        world.DestroyScene(scene);
        first.reset();
        second.reset();
        setup.config._playerConfigs.clear();
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot(_previousRoot);
        platform::Resources::SetRegistry(nullptr);
    }

    // Declared before store, which is opened in this folder: the folder is created first and
    // destroyed last.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    platform::ContentRegistry registry;
    testing::PlayerTestConfig setup;
    game::GameModel gameModel;
    std::unique_ptr<PlayerModel> first;
    std::unique_ptr<PlayerModel> second;
    platform::World world;
    platform::Scene* scene = nullptr;
    platform::Transform* holder = nullptr;
    PlayerView* view = nullptr;

private:
    // Member initializers run before the constructor's body, so this captures the root before
    // SetRoot replaces it.
    std::filesystem::path _previousRoot = platform::Resources::Root();
};

TEST_F(PlayerBodyTest, PuttingACharacterOnReplacesTheFigureAndKeepsTheAnimationGoing) {
    view->Model(first.get());
    ASSERT_NE(view->BodyObject(), nullptr);
    EXPECT_EQ(view->BodyObject()->name(), "BodyA");
    // The figure can still be found here because removal waits for the end of the frame; until
    // then it is only switched off.
    EXPECT_FALSE(holder->Find("SceneFigure")->gameObject()->activeSelf())
        << "the scene's stand-in goes";
    platform::Animator* firstAnimator = view->UnitAnimator();
    ASSERT_EQ(firstAnimator, view->BodyObject()->GetComponent<platform::Animator>());

    view->Walk(1);
    const float offset = view->TimeValue();
    for (int i = 0; i < 20; ++i) {
        world.Frame(1.0f / 60.0f);
    }
    // Twenty frames of 1/60 s have moved the state on from its start offset. The new animator must
    // continue from this time; starting again at the offset would make the figure jump.
    const float reached = firstAnimator->GetStateTime(0);

    view->Model(second.get());
    EXPECT_EQ(view->BodyObject()->name(), "BodyB");
    platform::Animator* secondAnimator = view->UnitAnimator();
    EXPECT_NE(secondAnimator, firstAnimator);
    EXPECT_EQ(secondAnimator->GetCurrentStateName(0), "Walk");
    EXPECT_NEAR(secondAnimator->GetStateTime(0), reached, 1e-5f);
    // The weight comes from Walk(1) above. A fresh animator has to be given it along with the
    // state and its time.
    EXPECT_EQ(secondAnimator->GetLayerWeight(UnitView::kCarryLayer), 1.0f);
    EXPECT_EQ(view->TimeValue(), offset);
    EXPECT_EQ(view->CurrentType(), AnimationType::Walk);

    world.Frame(1.0f / 60.0f);
    ASSERT_EQ(holder->childCount(), 1) << "the old figures are gone by the end of the frame";

    // Telling the view about the same character again keeps its figure.
    platform::GameObject* shown = view->BodyObject();
    second->SetChanged();
    EXPECT_EQ(view->BodyObject(), shown);
}

}  // namespace
}  // namespace bellhop::level
