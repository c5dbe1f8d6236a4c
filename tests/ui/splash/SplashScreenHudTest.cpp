/*
 * Checks that the splash screen covers the game for the configured duration and then hides itself.
 * A manual clock drives the timer, whose ticks add to the mediator's elapsed time, so a second of
 * splash passes without waiting. The clock must be in place before the timer is built and be
 * removed before the fixture goes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "core/Timer.h"
#include "level/GameView.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "records/config/GameConfig.h"
#include "ui/hud/HudManager.h"
#include "ui/splash/SplashScreenHudMediator.h"
#include "ui/splash/SplashScreenHudView.h"

namespace bellhop::ui {
namespace {

class SplashScreenHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::SetClock(&clock);
        timer = std::make_unique<core::Timer>();
        platform::Scene* scene = world.CreateScene("Gameplay", 1);
        platform::GameObject* game = scene->CreateGameObject("Game");
        auto* gameView = game->AddComponent<GameView>();
        platform::GameObject* splash = game->CreateChild("Splash");
        splash->SetActive(false);
        view = splash->AddComponent<SplashScreenHudView>();
        gameView->Huds = {view};
        scene->MakeLive();
        context.Install({&injector, &manager, gameView, &config, timer.get()});
        context.ApplyInstall();
    }
    void TearDown() override {
        core::DeferredRelease::Collect();
        // The clock is a member of this fixture, so Time must let go of it before it is destroyed.
        platform::Time::SetClock(nullptr);
    }

    // Frames at 60 per second until the splash hides; the number of frames.
    int FramesUntilHidden(int limit) {
        static constexpr int kSteps[] = {17, 17, 16};
        for (int frame = 1; frame <= limit; ++frame) {
            // Three steps add up to 50 ms, so 60 frames make exactly 1000 ms although a frame is
            // not a whole number of milliseconds.
            clock.Advance(kSteps[frame % 3]);
            timer->Tick();
            if (!view->IsActive()) {
                return frame;
            }
        }
        // Tells a splash that outlasts the limit from one hidden in a given frame, since frames
        // count from 1.
        return -1;
    }

    platform::ManualClock clock{0};
    std::unique_ptr<core::Timer> timer;
    platform::World world;
    SplashScreenHudView* view = nullptr;
    game::GameConfig config;
    core::Context context;
    core::Injector injector{context};
    HudManager manager;
};

TEST_F(SplashScreenHudTest, CoversTheScreenForItsDurationThenHidesItself) {
    config.SplashScreenDuration = 1.0f;
    auto* splash = manager.ShowAdditional<SplashScreenHudMediator>();
    EXPECT_TRUE(view->IsActive());
    const int frames = FramesUntilHidden(200);
    // The exact count is 60; one frame either way allows for rounding in the summed float time.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 61);
    // Hidden by itself: no longer ticking, still listed until released.
    const float elapsed = splash->Elapsed();
    // The view is already off, so this runs a single frame and returns, enough to show whether
    // Elapsed still grows.
    FramesUntilHidden(5);
    EXPECT_FLOAT_EQ(splash->Elapsed(), elapsed);
    EXPECT_EQ(manager.AdditionalHuds().size(), 1u);
}

TEST_F(SplashScreenHudTest, NoDurationHidesOnTheFirstFrame) {
    // The second round shows a new mediator on the same view, so it also covers showing the splash
    // again after it hid itself.
    for (float duration : {0.0f, -1.0f}) {
        config.SplashScreenDuration = duration;
        manager.ShowAdditional<SplashScreenHudMediator>();
        EXPECT_EQ(FramesUntilHidden(10), 1);
    }
}

}  // namespace
}  // namespace bellhop::ui
