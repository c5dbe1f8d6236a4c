/*
 * Turns requests from controllers and states into animator calls, and remembers the last animation
 * and its start offset so both can be replayed. The named actions, such as walking or sleeping,
 * end in PlayAnimation, which stores this pair. UpdateCurrentAnimation and MoveAnimationTo read it
 * back, the first when the number of carried supplies changes, the second when another animator
 * takes over. The carry layer is set separately, so playing a new animation alone leaves it as it
 * was.
 */
#include "level/unit/UnitView.h"

#include <string_view>

#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/content/TypeBuilder.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "utilities/EnumUtils.h"

namespace bellhop::level {

void UnitView::Describe(platform::TypeBuilder<UnitView>& t) {
    t.Field("_localTransform", &UnitView::_localTransform);
    t.Field("_animator", &UnitView::_animator);
    t.Field("_navMeshAgent", &UnitView::_navMeshAgent);
    t.Field("_sex", &UnitView::_sex);
}

void UnitView::Awake() {
    if (!_navMeshAgent) {
        _navMeshAgent = gameObject()->GetComponent<platform::NavMeshAgent>();
    }
    if (!_animator) {
        _animator = gameObject()->GetComponentInChildren<platform::Animator>(true);
    }
}

void UnitView::SetParts(platform::Transform* localTransform, platform::Animator* animator,
                        platform::NavMeshAgent* navMeshAgent) {
    _localTransform = localTransform;
    _animator = animator;
    _navMeshAgent = navMeshAgent;
}

// Type and offset are stored even without an animator, so one attached later through
// MoveAnimationTo starts with the animation last asked for.
void UnitView::PlayAnimation(AnimationType type, float timeValue) {
    _currentType = type;
    _timeValue = timeValue;
    if (!_animator) {
        return;
    }
    const std::string_view name = utilities::EnumUtils::GetName(type);
    if (!name.empty()) {
        _animator->PlayInFixedTime(name, 0, timeValue);
    } else {
        // A value outside the list plays the state named by its digits.
        _animator->PlayInFixedTime(utilities::EnumUtils::ToString(type), 0, timeValue);
    }
    // A zero-length update evaluates the new state now instead of leaving the old pose up until
    // the next animator update.
    _animator->Update(0.0f);
}

void UnitView::MoveAnimationTo(platform::Animator* animator) {
    platform::Animator* previous = _animator;
    _animator = animator;
    if (!_animator) {
        return;
    }
    // Without an old animator the carry layer starts at 0 and the stored offset serves as the
    // time.
    const float carry = previous ? previous->GetLayerWeight(kCarryLayer) : 0.0f;
    const float time = previous ? previous->GetStateTime(0) : _timeValue;
    // PlayAnimation overwrites _timeValue, so the start offset is kept aside. For an animation
    // started at 0.4 and now 3.1 seconds in, the new body resumes at 3.1 while _timeValue returns
    // to 0.4.
    const float offset = _timeValue;
    _animator->SetLayerWeight(kCarryLayer, carry);
    PlayAnimation(_currentType, time);
    // The offset the animation was started with stays what it was.
    _timeValue = offset;
}

// PlayAnimation takes the value as seconds, so 0.37 starts a clip 0.37 seconds in, whatever its
// length.
float UnitView::GetRandomTime() const {
    return platform::Random::Global().Value();
}

void UnitView::SetLayerWeight(int32_t inventories) {
    if (_animator) {
        _animator->SetLayerWeight(kCarryLayer, inventories >= 1 ? 1.0f : 0.0f);
    }
}

void UnitView::Walk(int32_t inventories) {
    SetLayerWeight(inventories);
    PlayAnimation(AnimationType::Walk, GetRandomTime());
}

void UnitView::PlayWalkAnimation() {
    PlayAnimation(AnimationType::Walk, GetRandomTime());
}

void UnitView::Idle(game::UnitSexType sex, int32_t inventories) {
    SetLayerWeight(inventories);
    PlayIdleAnimation(sex);
}

void UnitView::PlayIdleAnimation(game::UnitSexType sex) {
    PlayAnimation(
        sex == game::UnitSexType::Female ? AnimationType::IdleFemale : AnimationType::Idle,
        GetRandomTime());
}

void UnitView::Sleep() {
    PlayAnimation(AnimationType::Sleep, GetRandomTime());
}

void UnitView::Clean() {
    PlayAnimation(AnimationType::Idle, GetRandomTime());
}

void UnitView::Throw() {
    PlayAnimation(AnimationType::Idle, GetRandomTime());
}

void UnitView::Reception() {
    PlayAnimation(AnimationType::Reception, GetRandomTime());
}

void UnitView::Service(AnimationType type) {
    PlayAnimation(type, GetRandomTime());
}

// No new random offset is drawn here, so repeated calls restart the animation at the same point.
void UnitView::UpdateCurrentAnimation(int32_t inventories) {
    SetLayerWeight(inventories);
    PlayAnimation(_currentType, _timeValue);
}

void UnitView::Hide() {
    gameObject()->SetActive(false);
}

void UnitView::Unhide() {
    gameObject()->SetActive(true);
}

glm::vec3 UnitView::Position() const {
    return transform()->position();
}

void UnitView::Position(const glm::vec3& position) {
    transform()->SetPosition(position);
}

glm::vec3 UnitView::Euler() const {
    return transform()->eulerAngles();
}

void UnitView::Euler(const glm::vec3& degrees) {
    transform()->SetEulerAngles(degrees);
}

void UnitView::OnModelChanged(PlayerModel* model) {
    (void)model;
}

}  // namespace bellhop::level
