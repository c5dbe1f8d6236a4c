#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Observable.h"
#include "level/player/AttributeModel.h"
#include "level/player/UnlockConditionModel.h"
#include "platform/content/Prefab.h"
#include "platform/content/Sprite.h"
#include "records/config/AttributeType.h"
#include "records/config/UnitSexType.h"

namespace bellhop::game {
class GameConfig;
class GameModel;
class PlayerConfig;
}  // namespace bellhop::game

namespace bellhop::level {

class GameManager;
class InventoryController;

// One playable character as configured: its look, name, three attributes
// (carry capacity, walk speed, turn speed), unlock condition and the
// supplies it carries right now.
class PlayerModel : public core::Observable {
public:
    // Reads the unlock condition's counters from the game manager's saved
    // game.
    PlayerModel(const game::PlayerConfig& config, const game::GameConfig& gameConfig,
                const GameManager& gameManager);
    PlayerModel(const game::PlayerConfig& config, const game::GameConfig& gameConfig,
                const game::GameModel& gameModel);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;
    ~PlayerModel() override;

    // The character's figure, which the player's view puts on.
    platform::Prefab BodyMesh;
    // Chooses the idle animation.
    game::UnitSexType Sex;
    // The character's caption.
    std::string Label;
    // The character's key in the configuration and in the saved game.
    int32_t Index;
    platform::Sprite Icon;
    // The walk speed at construction.
    float NominalSpeed = 0.0f;
    // Kept by the players HUD.
    bool IsSelected = false;
    UnlockConditionModel UnlockModel;
    // The supplies in the character's hands, in stacking order (element 0
    // lowest). Not owned: the utility module owns every supply.
    std::vector<InventoryController*> Inventories;

    // One per attribute of the configuration, in its order.
    const std::vector<std::unique_ptr<AttributeModel>>& Attributes() const { return _attributes; }
    // The attribute of a type; throws BellhopError naming the character and
    // the type when the configuration defines no such attribute.
    AttributeModel& Attribute(game::AttributeType type) const;
    AttributeModel* FindAttribute(game::AttributeType type) const;

    // The capacity attribute truncated toward zero (2.9 carries 2).
    int32_t Capacity() const;
    float WalkSpeed() const;
    void WalkSpeed(float value);
    float RotateSpeed() const;
    bool HasInventorySpace() const;
    bool HasInventory() const;

private:
    std::vector<std::unique_ptr<AttributeModel>> _attributes;
};

}  // namespace bellhop::level
