/*
 * Builds a game configuration in memory, so that player tests need no authored content. The
 * constructor fills in the attributes and hotels, a test adds its characters and may edit the
 * public config directly, and Init then finishes it. References handed out by Init and Player
 * point into this object, so it must outlive their users.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "records/config/AttributeConfig.h"
#include "records/config/AttributeInfo.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/PlayerConfig.h"
#include "records/config/UnlockConditionConfig.h"

namespace bellhop::level::testing {

// A root configuration for player tests: three attributes (capacity 2.9,
// walk speed 4, turn speed 10), hotels 2 and 3, and characters added by the
// test.
class PlayerTestConfig {
public:
    PlayerTestConfig() {
        AddAttribute(game::AttributeType::Capacity, "CAPACITY", 2.9f);
        AddAttribute(game::AttributeType::WalkSpeed, "SPEED", 4.0f);
        AddAttribute(game::AttributeType::RotateSpeed, "TURN", 10.0f);
        AddHotel(2, "Seaside");
        AddHotel(3, "Harbour");
    }

    // Appends without looking for an existing entry, so adding a type the constructor already
    // added leaves two entries in the list.
    void AddAttribute(game::AttributeType type, std::string label, float nominal) {
        game::AttributeConfig attribute;
        attribute.Type = type;
        attribute.LabelKey = std::move(label);
        attribute.NominalValue = nominal;
        config._attributeConfigs.push_back(std::move(attribute));
    }

    void AddHotel(int32_t sceneIndex, std::string label) {
        game::HotelConfig hotel;
        hotel.SceneIndex = sceneIndex;
        hotel.Label = std::move(label);
        config._hotels.push_back(std::move(hotel));
    }

    // Adds a character; returns its index in the authored list.
    size_t AddPlayer(game::PlayerIndex index, game::UnitSexType sex,
                     std::vector<std::pair<game::AttributeType, float>> additions = {},
                     std::unique_ptr<game::UnlockConditionConfig> condition = nullptr) {
        game::PlayerConfig player;
        player.Index = index;
        player.Sex = sex;
        // The key ends in the enum's numeric value: an index of value 3 gives "Player3".
        player.LabelKey = "Player" + std::to_string(static_cast<int32_t>(index));
        for (const auto& [type, add] : additions) {
            game::AttributeInfo info;
            info.Type = type;
            info.AddValue = add;
            player.Infos.push_back(info);
        }
        player.UnlockConditionConfig = std::move(condition);
        config._playerConfigs.push_back(std::move(player));
        return config._playerConfigs.size() - 1;
    }

    // Builds the lookup maps; call after the last addition.
    game::GameConfig& Init() {
        config.Init();
        return config;
    }

    // The index is not checked; pass one that AddPlayer returned.
    const game::PlayerConfig& Player(size_t listed) const { return config._playerConfigs[listed]; }

    game::GameConfig config;
};

}  // namespace bellhop::level::testing
