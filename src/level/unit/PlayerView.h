#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <typeinfo>

#include "level/unit/UnitStaffView.h"

namespace bellhop::level {

// The player character in the scene.
class PlayerView : public UnitStaffView {
public:
    static void Describe(platform::TypeBuilder<PlayerView>& t);

    // Where cash flies to when the player collects it.
    glm::vec3 AimPosition() const;
    void SetAimTransform(platform::Transform* aim) { _aimTransform = aim; }

    // The short class name of the player's current state, for inspection;
    // nullptr clears it.
    void CurrentState(const std::type_info* type);
    const std::string& CurrentState() const { return _currentState; }

protected:
    void OnModelChanged(PlayerModel* model) override;

private:
    platform::Transform* _aimTransform = nullptr;
    std::string _currentState;
};

}  // namespace bellhop::level
