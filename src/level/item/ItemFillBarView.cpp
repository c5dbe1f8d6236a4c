/*
 * Shows the work left on a spot as a bar and keeps that bar turned towards the camera. Model
 * changes set its visibility and fill through OnModelChanged, while Update handles only the
 * rotation. The two paths share nothing but the bar, and both do nothing when it is unset.
 */
#include "level/item/ItemFillBarView.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/Presentation.h"
#include "platform/Time.h"
#include "platform/camera/Camera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "uikit/FillBarView.h"

namespace bellhop::level {

void ItemFillBarView::Describe(platform::TypeBuilder<ItemFillBarView>& t) {
    t.Base<ItemView>();
    t.Field("_fillBar", &ItemFillBarView::_fillBar);
}

glm::quat ItemFillBarView::FacingRotation(const glm::quat& current, const glm::vec3& barPosition,
                                          const glm::vec3& cameraPosition, float deltaTime) {
    const glm::vec3 d = cameraPosition - barPosition;
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    // A camera right at the bar gives no direction to normalise, so the identity rotation stays
    // and only the half turn below applies.
    if (glm::dot(d, d) > 1e-12f) {
        // Forward is +z: the left-handed look rotation.
        q = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Drop the pitch part as it stands, without renormalising.
    q.x = 0.0f;
    const glm::quat target = q * platform::Transform::FromEuler(glm::vec3(0.0f, 180.0f, 0.0f));
    // A 0.02 s frame covers 0.2 of the remaining turn; from 0.1 s upwards the clamp gives 1 and
    // the bar lands on its target instead of overshooting.
    const float t = std::clamp(deltaTime * 10.0f, 0.0f, 1.0f);
    return glm::slerp(current, target, t);
}

void ItemFillBarView::FaceCamera(const glm::vec3& cameraPosition, float deltaTime) {
    if (!_fillBar) {
        return;
    }
    platform::Transform* bar = _fillBar->transform();
    bar->SetRotation(FacingRotation(bar->rotation(), bar->position(), cameraPosition, deltaTime));
}

void ItemFillBarView::Update() {
    if (!platform::Presentation::Drawn()) {
        return;  // only the eye reads which way the bar faces
    }
    // Without a main camera the bar keeps its last rotation.
    if (const platform::Camera* camera = platform::Camera::main()) {
        FaceCamera(camera->transform()->position(), platform::Time::DeltaTime());
    }
}

void ItemFillBarView::OnModelChanged(ItemModel* model) {
    if (!_fillBar || !model) {
        return;
    }
    // Work left, not the full time, decides visibility, so the bar disappears once Duration
    // reaches zero.
    const bool working = model->Duration > 0.0f;
    if (platform::GameObject* holder = _fillBar->Holder()) {
        holder->SetActive(working);
    }
    if (platform::GameObject* marker = _fillBar->Marker()) {
        marker->SetActive(working);
    }
    // An unset full time shows an empty bar rather than dividing by zero.
    if (platform::Image* image = _fillBar->FillImage()) {
        // Duration counts down, so the bar empties as work goes on: 3 of 12 seconds left gives
        // 0.25.
        image->SetFillAmount(
            model->DurationNominal > 0.0f ? model->Duration / model->DurationNominal : 0.0f);
    }
}

}  // namespace bellhop::level
