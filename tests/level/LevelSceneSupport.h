/*
 * Gives scene tests a live hotel built from a JSON fragment. SetUp registers the component types
 * and points Resources at a temporary folder; Load writes the scene file there, builds it, makes
 * it live and runs a frame. Object and Get then look things up by path, and Frame moves time on.
 * The scene pointer is null until Load has run, so lookups must come after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "level/RegisterLevelComponents.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop::level::testing {

// Builds a hotel scene from JSON text through the content loader, with the
// level's components registered, and makes it live and started.
class LevelSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterLevelComponents(registry);
        registry.RegisterComponent<platform::Image>("Image");
        registry.RegisterComponent<platform::Text>("Text");
        // Root and registry are set through static calls and would carry over into later tests, so
        // the old root is kept for TearDown to restore.
        _previousRoot = platform::Resources::Root();
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(folder.Path());
    }
    void TearDown() override {
        // The world goes first, while the registry and root its scene was built with are still
        // set.
        world.reset();
        platform::Resources::SetRoot(_previousRoot);
        // The registry is a member of this fixture; clearing the pointer keeps Resources from
        // holding it after the fixture is gone.
        platform::Resources::SetRegistry(nullptr);
    }

    // The scene's objects are the "objects" array of a scene file.
    platform::Scene* Load(const std::string& objects) {
        std::filesystem::create_directories(folder.Path() / "scenes");
        platform::testing::TempFolder::WriteFile(folder.Path() / "scenes" / "Hotel.json",
                                                 "{\"objects\": " + objects + "}");
        auto roots = platform::ContentLoader::BuildScene("Hotel");
        scene = world->CreateScene("Hotel", 2);
        for (auto& root : roots) {
            scene->AddRoot(std::move(root));
        }
        scene->MakeLive();
        // This first frame lets components start, so tests get started views back from Load.
        Frame();
        return scene;
    }

    void Frame(float deltaTime = 1.0f / 60.0f) { world->Frame(deltaTime); }

    // EXPECT does not stop the test, so a wrong path reports a failure and still returns null.
    platform::GameObject* Object(const std::string& path) const {
        platform::GameObject* object = scene->Find(path);
        EXPECT_NE(object, nullptr) << "no object " << path;
        return object;
    }
    template <typename T>
    T* Get(const std::string& path) const {
        // A missing object skips GetComponent, so a wrong path is reported twice here instead of
        // dereferencing null.
        platform::GameObject* object = Object(path);
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << "no component at " << path;
        return component;
    }

    platform::testing::TempFolder folder;
    platform::ContentRegistry registry;
    std::unique_ptr<platform::World> world = std::make_unique<platform::World>();
    platform::Scene* scene = nullptr;

private:
    std::filesystem::path _previousRoot;
};

}  // namespace bellhop::level::testing
