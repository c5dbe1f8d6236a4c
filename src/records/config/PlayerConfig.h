#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/content/Prefab.h"
#include "platform/content/Sprite.h"
#include "records/config/AttributeInfo.h"
#include "records/config/AttributeType.h"
#include "records/config/PlayerIndex.h"
#include "records/config/UnitSexType.h"
#include "records/config/UnlockConditionConfig.h"
#include "utilities/OrderedMap.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {

// One playable character: its look, its attribute additions and how it is
// unlocked.
class PlayerConfig : public platform::Object {
public:
    // The fields content files set.
    static void Describe(platform::TypeBuilder<PlayerConfig>& t);

    PlayerConfig() = default;
    PlayerConfig(const PlayerConfig&) = delete;
    PlayerConfig& operator=(const PlayerConfig&) = delete;
    PlayerConfig(PlayerConfig&&) = default;
    PlayerConfig& operator=(PlayerConfig&&) = default;
    ~PlayerConfig() override = default;

    PlayerIndex Index = PlayerIndex::Player0;
    UnitSexType Sex = UnitSexType::Male;
    std::string LabelKey;
    platform::Sprite Icon;
    // The character's figure.
    platform::Prefab Body;
    std::vector<AttributeInfo> Infos;
    // One of the condition variants; none reads as a character without a
    // condition.
    std::unique_ptr<game::UnlockConditionConfig> UnlockConditionConfig;

    // Built by Init from Infos (the later entry of a type wins). An
    // attribute without an entry adds nothing to its nominal value.
    utilities::OrderedMap<AttributeType, AttributeInfo> InfoMap;

    void Init();
};

}  // namespace bellhop::game
