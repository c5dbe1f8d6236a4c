/*
 * Supplies two helpers for level tests: a fixture with its own settings store and starting config,
 * and an entity that is just a position with no scene around it.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "level/GameManager.h"
#include "level/entity/EntityController.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/config/GameConfig.h"

namespace bellhop::level::testing {

// A stored-settings store of its own and a fresh game in hotel 2.
class SavedGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        store = platform::StoredSettings::Open(folder.Path());
        config.DefaultCash = 100;
        config.DefaultHotel = 2;
    }
    void TearDown() override { store.reset(); }

    // Declared before the store, the folder is destroyed after it, so the store closes while its
    // files still exist.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    game::GameConfig config;
};

// A place standing at a position (a detached scene object).
class PlaceAt : public EntityController {
public:
    explicit PlaceAt(const glm::vec3& position, std::string name = "Place")
        : _object(std::move(name)) {
        _object.transform()->SetPosition(position);
    }
    void Dispose() override {}
    platform::Transform* Transform() const override {
        // Transform() is const but hands out a mutable pointer, hence the cast. The pointer leads
        // into _object and is valid as long as this place lives.
        return const_cast<platform::GameObject&>(_object).transform();
    }

private:
    platform::GameObject _object;
};

}  // namespace bellhop::level::testing
