#pragma once

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
class GameObject;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The scene object of one cash pack (pooled by the cash module): a pack in
// a pile, or flying between a pile, the player and a buy spot.
class CashView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<CashView>& t);

    // The node the pack's meshes turn on.
    platform::Transform* RotationNode() const { return _rotationNode; }

    // Switch the pack's trail on and off.
    void ShowTrail();
    void HideTrail();

private:
    platform::GameObject* _goTrail = nullptr;
    platform::Transform* _rotationNode = nullptr;
};

}  // namespace bellhop::level
