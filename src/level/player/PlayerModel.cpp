/*
 * A character is built from its own configuration, the game's attribute table and the saved game.
 * Each attribute combines the shared definition with the character's bonus, and the capacity and
 * speed accessors look their values up in that list on every call. A change to an attribute
 * therefore shows at once, while the nominal speed keeps its first value.
 */
#include "level/player/PlayerModel.h"

#include "level/GameManager.h"
#include "platform/BellhopError.h"
#include "records/config/AttributeConfig.h"
#include "records/config/AttributeInfo.h"
#include "records/config/GameConfig.h"
#include "records/config/PlayerConfig.h"
#include "utilities/EnumUtils.h"

namespace bellhop::level {

// The manager's game model is dereferenced here, so it must exist before a character is built.
PlayerModel::PlayerModel(const game::PlayerConfig& config, const game::GameConfig& gameConfig,
                         const GameManager& gameManager)
    : PlayerModel(config, gameConfig, *gameManager.Model()) {}

PlayerModel::PlayerModel(const game::PlayerConfig& config, const game::GameConfig& gameConfig,
                         const game::GameModel& gameModel)
    : BodyMesh(config.Body),
      Sex(config.Sex),
      Label(config.LabelKey),
      Index(static_cast<int32_t>(config.Index)),
      Icon(config.Icon),
      UnlockModel(static_cast<int32_t>(config.Index), config.UnlockConditionConfig.get(),
                  gameConfig, gameModel) {
    _attributes.reserve(gameConfig.AttributesMap.Size());
    for (const auto& [type, attribute] : gameConfig.AttributesMap) {
        // A character without an entry for this attribute gets a bonus of 0.
        const game::AttributeInfo* info = config.InfoMap.Find(type);
        _attributes.push_back(
            std::make_unique<AttributeModel>(*attribute, info ? info->AddValue : 0.0f));
    }
    // This has to follow the loop, since the lookup throws while the list holds no walk speed.
    NominalSpeed = WalkSpeed();
}

PlayerModel::~PlayerModel() = default;

// Returns null for a type that is not in the list, where Attribute throws.
AttributeModel* PlayerModel::FindAttribute(game::AttributeType type) const {
    for (const auto& attribute : _attributes) {
        if (attribute->Type == type) {
            return attribute.get();
        }
    }
    return nullptr;
}

AttributeModel& PlayerModel::Attribute(game::AttributeType type) const {
    if (AttributeModel* attribute = FindAttribute(type)) {
        return *attribute;
    }
    throw platform::BellhopError("Character " + std::to_string(Index) + " (\"" + Label +
                                 "\") has no attribute " + utilities::EnumUtils::ToString(type) +
                                 ": the configuration's attributes must define it");
}

int32_t PlayerModel::Capacity() const {
    return static_cast<int32_t>(Attribute(game::AttributeType::Capacity).Value);
}

float PlayerModel::WalkSpeed() const {
    return Attribute(game::AttributeType::WalkSpeed).Value;
}

void PlayerModel::WalkSpeed(float value) {
    Attribute(game::AttributeType::WalkSpeed).Value = value;
}

float PlayerModel::RotateSpeed() const {
    return Attribute(game::AttributeType::RotateSpeed).Value;
}

bool PlayerModel::HasInventorySpace() const {
    // With a capacity of 2.9 and two supplies, 2 < 2 is false and the hands are full. The signed
    // cast keeps a negative capacity from passing as a huge one.
    return static_cast<int32_t>(Inventories.size()) < Capacity();
}

bool PlayerModel::HasInventory() const {
    return !Inventories.empty();
}

}  // namespace bellhop::level
