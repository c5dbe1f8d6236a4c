#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameStep.h"
#include "ads/ADManager.h"
#include "ads/AdCallBackPanel.h"
#include "ads/AdsContent.h"
#include "ads/KestoSDK.h"
#include "ads/SimulatedStoreSdk.h"
#include "platform/PlatformComponents.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/Application.h"
#include "platform/storage/CapturedLog.h"

namespace bellhop::ads::testing {

// The game's own launch scene (content/scenes/Launch.json) live in a world of
// its own, with the simulated store plugged into the bridge and a settable
// local wall clock. The game scene is not loaded: tests start the SDK with
// StartStoreSdk, which is what the panel's confirm does before loading it.
class LaunchSceneFixture : public ::testing::Test {
protected:
    // 2026-01-01, well after the ads' activation moment.
    static constexpr int64_t kAfterActivation = 1767225600;

    void SetUp() override {
        platform::AndroidBridge::Reset();
        KestoSDK::ResetCallCounts();
        platform::Application::ClearQuitRequest();
        platform::Input::Reset();
        ADManager::SetWallClock([this] { return wallClock; });
        SimulatedStoreSdk::OverrideBehaviour(behaviour);
        platform::RegisterPlatformComponents(registry);
        RegisterAdTypes(registry);
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(std::filesystem::path(BELLHOP_BINARY_DIR) / "content");
        scene = world.CreateScene("Launch", 0);
        for (auto& root : platform::ContentLoader::BuildScene("Launch")) {
            scene->AddRoot(std::move(root));
        }
        scene->MakeLive();
        Frame();  // the manager starts: the panel is up
        manager = ADManager::Live();
        store = world.persistentScene()->Find("Ads")->GetComponent<SimulatedStoreSdk>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(store, nullptr);
        subscription = manager->ADMessenger().Subscribe<ADRewardMessage>(
            [this](const ADRewardMessage& message) { rewards.push_back(message.MessageType()); });
    }

    void TearDown() override {
        subscription.reset();
        SimulatedStoreSdk::OverrideBehaviour(std::nullopt);
        ADManager::SetWallClock(nullptr);
        platform::AndroidBridge::Reset();
        platform::Resources::UnloadAll();
        platform::Resources::SetRegistry(nullptr);
        platform::Application::ClearQuitRequest();
    }

    void Frame() {
        world.Frame(kFrame);
        platform::Input::EndFrame();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frame();
        }
    }

    // Starts the SDK and lets its answers (and the preloaded video) arrive.
    void StartSdk() {
        manager->StartStoreSdk();
        Seconds(1.0f);
    }

    static int64_t Count(const std::string& method) {
        auto found = KestoSDK::CallCounts().find(method);
        return found == KestoSDK::CallCounts().end() ? 0 : found->second;
    }

    platform::GameObject* Find(const std::string& path) const {
        return world.persistentScene()->Find(path);
    }

    SimulatedStoreSdk::Behaviour behaviour;
    int64_t wallClock = kAfterActivation;
    platform::testing::CapturedLog log;
    platform::ContentRegistry registry;
    platform::World world;
    platform::Scene* scene = nullptr;
    ADManager* manager = nullptr;
    SimulatedStoreSdk* store = nullptr;
    std::vector<ADRewardType> rewards;
    std::unique_ptr<core::ISubscription<ADRewardMessage>> subscription;
};

}  // namespace bellhop::ads::testing
