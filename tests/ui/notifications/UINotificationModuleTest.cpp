/*
 * Drives the notification module through the game manager's need-level event and checks what shows
 * up on the HUD canvas, where, and for how long. SetUp writes a notice prefab, builds a camera rig
 * and a pool that makes notices from the prefab, then injects and initializes the module over
 * them. Firing the event takes a notice from the pool, places it at a screen point computed from a
 * world spot and starts its tweens. Those tweens advance only when Pass ticks them, so each test
 * decides how much time has gone by.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>

#include "level/camera/CameraController.h"
#include "platform/GlmExpectations.h"
#include "platform/camera/Camera.h"
#include "platform/content/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/gameplay/GameplayHudFixture.h"
#include "uikit/ComponentPoolFactory.h"
#include "uikit/joystick/Joystick.h"
#include "ui/notifications/UINotificationModule.h"
#include "ui/notifications/UINotificationView.h"

namespace bellhop::ui::testing {
namespace {

// The values of _text and _lvlText are the names of the two children, so renaming a child means
// changing the matching field too.
constexpr const char* kNotice = R"({"name": "Notice",
  "components": [{"type": "RectTransform"},
                 {"type": "UINotificationView", "_text": "Text", "_lvlText": "Lvl",
                  "_rectTransform": ""}],
  "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
               {"name": "Lvl", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";

// The notification module over a pool of notices on the HUD's canvas, with
// a camera looking down at the hotel from above.
class UINotificationModuleTest : public GameplayHudFixture {
protected:
    void SetUp() override {
        GameplayHudFixture::SetUp();
        // Registered under the same type names the JSON uses, and before LoadPrefab reads the
        // prefab below.
        registry.RegisterComponent<UINotificationView>("UINotificationView");
        registry.RegisterComponent<ComponentPoolFactory>("ComponentPoolFactory");
        registry.RegisterComponent<level::CameraController>("CameraController");
        registry.RegisterComponent<platform::Camera>("Camera");
        std::filesystem::create_directories(ContentFolder() / "prefabs");
        platform::testing::TempFolder::WriteFile(ContentFolder() / "prefabs" / "Notice.json",
                                                 kNotice);

        platform::GameObject* rigObject = scene->CreateGameObject("Rig");
        rig = rigObject->AddComponent<level::CameraController>();
        platform::GameObject* cameraObject = rigObject->CreateChild("Camera");
        cameraObject->transform()->SetPosition({0.0f, 20.0f, -10.0f});
        cameraObject->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        rig->SetCamera(camera);
        gameView->CameraController = rig;

        platform::GameObject* notices = scene->Find("Canvas")->CreateChild("Notices");
        notices->AddComponent<platform::RectTransform>();
        pool = notices->AddComponent<ComponentPoolFactory>();
        // Loads the file written above, named by its path inside the content folder without the
        // extension. The write therefore has to come first.
        pool->SetTemplate(platform::Resources::LoadPrefab("prefabs/Notice"));
        // Pooled notices become children of this transform, which is where Shown looks for them.
        pool->SetContent(notices->transform());

        view = scene->CreateGameObject("Notifications")->AddComponent<UINotificationModuleView>();
        view->UINotification = pool;
        module = std::make_unique<UINotificationModule>(view);
        // Injection comes before Initialize, so the module already has its dependencies when it
        // starts.
        injector.Inject(module.get());
        module->Initialize();
    }

    // A test that ends the module itself also resets the pointer, which skips the second End here.
    // Tween state is static and outlives a single test, so what is left is killed before the base
    // fixture is torn down.
    void TearDown() override {
        if (module) {
            module->End();
        }
        platform::Tween::KillAll();
        GameplayHudFixture::TearDown();
    }

    // Tween time passes (the game's runner does this every frame).
    static void Pass(float seconds) {
        // Ticks in steps of 1/60 s and rounds up to a whole step, so slightly more than the
        // requested time may pass. Checks should keep clear of exact end times.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            platform::Tween::Tick(1.0f / 60.0f);
        }
    }

    UINotificationView* Shown(int index = 0) const {
        return pool->Content()->GetChild(index)->gameObject()->GetComponent<UINotificationView>();
    }

    level::CameraController* rig = nullptr;
    platform::Camera* camera = nullptr;
    ComponentPoolFactory* pool = nullptr;
    UINotificationModuleView* view = nullptr;
    std::unique_ptr<UINotificationModule> module;
};

TEST_F(UINotificationModuleTest, ANeedLevelEventShowsTheLevelAboveTheSpotAndRisesAway) {
    const glm::vec3 spot{3.0f, 0.0f, 5.0f};
    gameManager->FireNotificationNeedLvl(spot, 5);
    ASSERT_EQ(pool->CountInstances(), 1);
    UINotificationView* notice = Shown();
    EXPECT_EQ(notice->MessageText()->text(), "达到等级 5 去解锁");
    EXPECT_EQ(notice->LvlText()->text(), "5");
    // The notice belongs 1.5 units above the spot in the world, so the offset is added before
    // projecting; adding pixels afterwards would give another point.
    const glm::vec3 above = camera->WorldToScreenPoint(spot + glm::vec3(0.0f, 1.5f, 0.0f));
    const glm::vec3 start = notice->transform()->position();
    EXPECT_NEAR(start.x, above.x, 1e-3f);
    EXPECT_NEAR(start.y, above.y, 1e-3f);
    // A notice starts at half size and reaches full size within the first 0.3 s.
    platform::ExpectNear(notice->transform()->localScale(), glm::vec3(0.5f));

    Pass(0.3f);
    platform::ExpectNear(notice->transform()->localScale(), glm::vec3(1.0f), 1e-3f);
    // 2.3 s have passed in total, just short of the 2.5 s a notice lives.
    Pass(2.0f);
    EXPECT_EQ(pool->CountInstances(), 1) << "still rising";
    const float risen = notice->transform()->position().y - start.y;
    // A range, not an exact height, because the notice is measured while it is still moving.
    EXPECT_GE(risen, 95.0f);
    EXPECT_LE(risen, 150.0f);
    // The total is now 2.6 s, past the end of the notice's life.
    Pass(0.3f);
    EXPECT_EQ(pool->CountInstances(), 0) << "back in the pool after 2.5 s";
}

TEST_F(UINotificationModuleTest, NoticesStackUpAndDisposeTakesThemAll) {
    for (int lvl : {2, 3, 4}) {
        gameManager->FireNotificationNeedLvl({0.0f, 0.0f, 0.0f}, lvl);
    }
    EXPECT_EQ(pool->CountInstances(), 3);
    // All three notices are still in flight here, so End has to hand them back itself and stop
    // their tweens; no time passes that could finish them.
    module->End();
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(platform::Tween::ActiveCount(), 0);
    gameManager->FireNotificationNeedLvl({0.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(pool->CountInstances(), 0) << "no longer listening";
    // Leaves the pointer null so that TearDown does not call End again.
    module.reset();
}

}  // namespace
}  // namespace bellhop::ui::testing
