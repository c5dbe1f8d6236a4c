/*
 * Registers a character's authored fields and turns its attribute list into a map by type, which
 * GameConfig::Init triggers for each character.
 */
#include "records/config/PlayerConfig.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::game {

void PlayerConfig::Describe(platform::TypeBuilder<PlayerConfig>& t) {
    t.Field("Index", &PlayerConfig::Index);
    t.Field("Sex", &PlayerConfig::Sex);
    t.Field("LabelKey", &PlayerConfig::LabelKey);
    t.Field("Icon", &PlayerConfig::Icon);
    t.Field("Body", &PlayerConfig::Body);
    t.Field("Infos", &PlayerConfig::Infos);
    t.Field("UnlockConditionConfig", &PlayerConfig::UnlockConditionConfig);
}

void PlayerConfig::Init() {
    // InfoMap holds copies, so later changes to Infos show only after another Init.
    InfoMap = {};
    for (const AttributeInfo& info : Infos) {
        InfoMap.Set(info.Type, info);
    }
}

}  // namespace bellhop::game
