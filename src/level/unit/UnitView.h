#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "core/BehaviourWithModel.h"
#include "level/player/PlayerModel.h"
#include "level/unit/AnimationType.h"
#include "records/config/UnitSexType.h"

namespace bellhop::platform {
class Animator;
class NavMeshAgent;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// A walking figure of the hotel (the player, customers, receptionists,
// loaders, cleaners): it plays named animations from a random start offset,
// so figures do not move in lockstep, switches the carry layer on while
// supplies are held, and offers its world position and rotation. It does
// nothing on its own each frame: controllers and states decide what it
// plays and where it walks. Only the player's view ever gets a model.
class UnitView : public core::BehaviourWithModel<PlayerModel> {
public:
    static void Describe(platform::TypeBuilder<UnitView>& t);

    // The animator layer that holds the carry pose.
    static constexpr int32_t kCarryLayer = 1;

    // Plays the state named after type on layer 0, timeValue seconds in,
    // and applies the pose at once.
    void PlayAnimation(AnimationType type, float timeValue);
    // Uniform in [0, 1], both ends possible.
    float GetRandomTime() const;
    // The carry layer is fully on from one supply upward.
    void SetLayerWeight(int32_t inventories);

    void Walk(int32_t inventories);
    void PlayWalkAnimation();
    void Idle(game::UnitSexType sex, int32_t inventories);
    void PlayIdleAnimation(game::UnitSexType sex);
    void Sleep();
    // A cleaning unit shows the idle animation.
    void Clean();
    void Throw();
    void Reception();
    void Service(AnimationType type);
    // Restarts the current animation from its offset with the carry layer
    // set for the new count.
    void UpdateCurrentAnimation(int32_t inventories);

    void Hide();
    void Unhide();

    // World position and Euler angles (degrees) of the figure.
    glm::vec3 Position() const;
    void Position(const glm::vec3& position);
    glm::vec3 Euler() const;
    void Euler(const glm::vec3& degrees);

    // The inner model of the figure, which customers move in rooms.
    platform::Transform* LocalTransform() const { return _localTransform; }
    platform::NavMeshAgent* NavAgent() const { return _navMeshAgent; }
    platform::Animator* UnitAnimator() const { return _animator; }
    game::UnitSexType Sex() const { return _sex; }

    // The number the customer controller gives its figure.
    int32_t Index = 0;

    AnimationType CurrentType() const { return _currentType; }
    float TimeValue() const { return _timeValue; }

    // Wiring for figures built in code; content sets the same fields.
    void SetParts(platform::Transform* localTransform, platform::Animator* animator,
                  platform::NavMeshAgent* navMeshAgent);
    void SetSex(game::UnitSexType sex) { _sex = sex; }

protected:
    // Hands the figure over to another animator (a new body): it goes on
    // with the animation, the point reached in it and the carry layer.
    void MoveAnimationTo(platform::Animator* animator);

    // Finds the agent on the figure and the animator below it when content
    // left them unset.
    void Awake() override;
    void OnModelChanged(PlayerModel* model) override;

private:
    platform::Transform* _localTransform = nullptr;
    platform::Animator* _animator = nullptr;
    platform::NavMeshAgent* _navMeshAgent = nullptr;
    game::UnitSexType _sex = game::UnitSexType::Male;
    AnimationType _currentType = AnimationType::Idle;
    float _timeValue = 0.0f;
};

}  // namespace bellhop::level
