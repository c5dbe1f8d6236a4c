#pragma once

#include <glm/vec3.hpp>

#include "core/BehaviourComponent.h"

namespace bellhop::level {

// The scene object of one supply (a pooled roll of toilet paper or soda
// can). It only shows where the supply is.
class InventoryView : public core::BehaviourComponent {
public:
    // World position of the object.
    glm::vec3 Position() const;
    void Position(const glm::vec3& position);
};

}  // namespace bellhop::level
