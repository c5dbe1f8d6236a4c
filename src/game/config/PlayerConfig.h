#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/AttributeInfo.h"
#include "game/config/AttributeType.h"
#include "game/config/ConfigMap.h"
#include "game/config/PlayerIndex.h"
#include "game/config/UnitSexType.h"
#include "game/config/UnlockConditionConfig.h"
#include "platform/Object.h"

namespace bellhop::game {

// One playable character: its look, its attribute additions and how it is
// unlocked.
class PlayerConfig : public platform::Object {
public:
    PlayerConfig() = default;
    PlayerConfig(const PlayerConfig&) = delete;
    PlayerConfig& operator=(const PlayerConfig&) = delete;
    PlayerConfig(PlayerConfig&&) = default;
    PlayerConfig& operator=(PlayerConfig&&) = default;
    ~PlayerConfig() override = default;

    PlayerIndex Index = PlayerIndex::Player0;
    UnitSexType Sex = UnitSexType::Male;
    std::string LabelKey;
    std::vector<AttributeInfo> Infos;
    // One of the condition variants; none reads as a character without a
    // condition.
    std::unique_ptr<game::UnlockConditionConfig> UnlockConditionConfig;

    // Built by Init from Infos (the later entry of a type wins). An
    // attribute without an entry adds nothing to its nominal value.
    ConfigMap<AttributeType, AttributeInfo> InfoMap;

    void Init();
};

}  // namespace bellhop::game
