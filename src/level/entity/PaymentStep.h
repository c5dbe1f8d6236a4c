#pragma once

#include <glm/vec3.hpp>

namespace bellhop::game {
class GameModel;
}

namespace bellhop::level {

class EntityModel;
class GameManager;

// One frame's payment towards a purchase: at most 10 from the balance, never
// more than the balance or than what is left of the price. The balance is saved at once, the
// remaining price lowered and shown, and cash flies from the player to `cashTarget`. Returns true
// when this step paid the last of the price; a balance below 1 pays nothing.
bool PayPurchaseStep(GameManager& gameManager, EntityModel& entity, const glm::vec3& cashTarget);

}  // namespace bellhop::level
