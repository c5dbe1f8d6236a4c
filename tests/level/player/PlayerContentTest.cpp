/*
 * Checks that prefab JSON ends up as components whose fields point at the right objects. The
 * fixture registers the component types by name, points the platform's shared Resources at a
 * temporary content folder and undoes that afterwards. Each test writes its prefab with Build,
 * which loads it back through Resources and ContentLoader, then compares what the component's
 * accessors return with what a lookup by path in the built tree finds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "level/camera/CameraController.h"
#include "level/inventory/InventoryView.h"
#include "level/player/RegisterPlayerComponents.h"
#include "level/unit/LoaderUnitView.h"
#include "level/unit/PlayerView.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level {
namespace {

// Figures, the camera rig and the stick as content builds them: every
// editor-set field comes from the prefab.
class PlayerContentTest : public ::testing::Test {
protected:
    PlayerContentTest() {
        // A prefab names a component by its "type" text, so each type used in the JSON below has
        // to be in the registry before the first Build.
        RegisterPlayerComponents(registry);
        // Platform pieces the prefabs name, without fields of their own here.
        registry.RegisterComponent<platform::Animator>("Animator");
        registry.RegisterComponent<platform::NavMeshAgent>("NavMeshAgent");
        registry.RegisterComponent<platform::ParticleBurst>("ParticleBurst");
        registry.RegisterComponent<platform::Camera>("Camera");
        registry.RegisterComponent<platform::RectTransform>("RectTransform");
        registry.RegisterComponent<platform::CanvasGroup>("CanvasGroup");
        // Resources keeps a pointer to this fixture's registry and not one of its own, which is
        // why the destructor has to clear it again.
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(Root());
    }
    ~PlayerContentTest() override {
        // Loaded prefabs are dropped while the test's root and registry are still set. After that
        // the earlier root comes back, so that a later test in the same process does not look in a
        // deleted folder.
        platform::Resources::UnloadAll();
        platform::Resources::SetRoot(_previousRoot);
        platform::Resources::SetRegistry(nullptr);
    }

    std::filesystem::path Root() const { return folder.Path() / "content"; }

    // Writes the text to prefabs/<name>.json and builds it through the same path that content
    // takes. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before LoadPrefab opens it. Use a different name for each prefab in a test, as the
    // rig and the stick do.
    std::unique_ptr<platform::GameObject> Build(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(Root() / "prefabs");
        std::ofstream(Root() / "prefabs" / (name + ".json"), std::ios::binary) << text;
        return platform::ContentLoader::BuildPrefab(
            platform::Resources::LoadPrefab("prefabs/" + name));
    }

    platform::testing::TempFolder folder;
    platform::ContentRegistry registry;

private:
    // This initializer runs before the constructor's body, so it reads the root as it was before
    // SetRoot replaces it.
    std::filesystem::path _previousRoot = platform::Resources::Root();
};

TEST_F(PlayerContentTest, APlayerPrefabWiresTheFigure) {
    // References are written as paths below the prefab's root object: "Model/Hands" is the child
    // Hands of the child Model. A field that wants a component, such as _animator, takes it from
    // the object the path leads to.
    auto player = Build("Player", R"({
        "name": "Player",
        "components": [
            {"type": "NavMeshAgent"},
            {"type": "PlayerView", "_localTransform": "Model", "_animator": "Model",
             "_navMeshAgent": "", "_sex": 1, "_inventoryHolder": "Model/Hands",
             "_aimTransform": "Aim"}
        ],
        "children": [
            {"name": "Model", "components": [{"type": "Animator"}],
             "children": [{"name": "Hands", "position": [0, 1.2, 0.3]}]},
            {"name": "Aim", "position": [0, 1, 0]}
        ]})");
    auto* view = player->GetComponent<PlayerView>();
    ASSERT_NE(view, nullptr);
    platform::GameObject* model = player->Find("Model");
    EXPECT_EQ(view->LocalTransform(), model->transform());
    EXPECT_EQ(view->UnitAnimator(), model->GetComponent<platform::Animator>());
    EXPECT_EQ(view->NavAgent(), player->GetComponent<platform::NavMeshAgent>());
    // The enum is stored as its number, so the 1 in the JSON has to read back as Female.
    EXPECT_EQ(view->Sex(), game::UnitSexType::Female);
    EXPECT_EQ(view->InventoryHolder(), player->Find("Model/Hands")->transform());
    // The prefab gives the player no position of its own, so Aim's local offset of one unit up is
    // also its position in the world.
    EXPECT_EQ(view->AimPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(PlayerContentTest, LoadersCarryTheirSparkle) {
    // Two fields of different kinds share one path here: _particles wants the burst on Sparkle,
    // while _inventoryHolder wants the transform of the same object.
    auto loader = Build("Loader", R"({
        "name": "Loader",
        "components": [{"type": "LoaderUnitView", "_particles": "Sparkle",
                        "_inventoryHolder": "Sparkle"}],
        "children": [{"name": "Sparkle", "components": [{"type": "ParticleBurst"}]}]})");
    auto* view = loader->GetComponent<LoaderUnitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->InventoryHolder(), loader->Find("Sparkle")->transform());
}

TEST_F(PlayerContentTest, TheRigAndTheStickFindTheirParts) {
    auto rig = Build("Rig", R"({
        "name": "CameraRig",
        "components": [{"type": "CameraController", "_camera": "Camera"}],
        "children": [{"name": "Camera", "position": [0, 12, -10],
                      "components": [{"type": "Camera"}]}]})");
    EXPECT_EQ(rig->GetComponent<CameraController>()->Camera(),
              rig->Find("Camera")->GetComponent<platform::Camera>());

    auto stick = Build("Stick", R"({
        "name": "Joystick",
        "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                       {"type": "Joystick", "_background": "Base", "_handle": "Base/Knob",
                        "_canvasGroup": ""}],
        "children": [{"name": "Base", "components": [{"type": "RectTransform"}],
                      "children": [{"name": "Knob", "components": [{"type": "RectTransform"}]}]}]
    })");
    auto* joystick = stick->GetComponent<ui::Joystick>();
    ASSERT_NE(joystick, nullptr);
    // The stick is moved through the Joystick and read back on the knob's own RectTransform. A
    // handle wired to Base instead of Base/Knob would leave the knob where it was.
    joystick->SetHandlePosition({12.0f, -6.0f});
    EXPECT_EQ(stick->Find("Base/Knob")->GetComponent<platform::RectTransform>()->anchoredPosition,
              glm::vec2(12.0f, -6.0f));
    joystick->SetCanvasAlpha(0.5f);
    // The canvas group sits on the stick's root object, next to the Joystick. An alpha of 0.5 is
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(stick->GetComponent<platform::CanvasGroup>()->alpha, 0.5f);
}

TEST_F(PlayerContentTest, ASupplyPrefabNeedsNoFields) {
    auto paper = Build("Paper", R"({"name": "Paper", "components": [{"type": "InventoryView"}]})");
    EXPECT_NE(paper->GetComponent<InventoryView>(), nullptr);
}

}  // namespace
}  // namespace bellhop::level
