#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <typeinfo>

#include "level/unit/UnitStaffView.h"
#include "platform/content/Prefab.h"

namespace bellhop::platform {
class GameObject;
}

namespace bellhop::level {

// The player character in the scene. Its body (the character's figure, with
// the animator that moves it) is put under the body holder from the model's
// prefab, and replaced when another character is put on.
class PlayerView : public UnitStaffView {
public:
    static void Describe(platform::TypeBuilder<PlayerView>& t);

    // Where cash flies to when the player collects it.
    glm::vec3 AimPosition() const;
    void SetAimTransform(platform::Transform* aim) { _aimTransform = aim; }
    void SetBody(platform::Transform* body) { _body = body; }
    // The figure of the character being shown, or nullptr before the first.
    platform::GameObject* BodyObject() const { return _bodyObject; }

    // The short class name of the player's current state, for inspection;
    // nullptr clears it.
    void CurrentState(const std::type_info* type);
    const std::string& CurrentState() const { return _currentState; }

protected:
    void OnModelChanged(PlayerModel* model) override;

private:
    platform::Transform* _aimTransform = nullptr;
    platform::Transform* _body = nullptr;
    std::string _currentState;
    platform::Prefab _shownBody;
    platform::GameObject* _bodyObject = nullptr;
};

}  // namespace bellhop::level
