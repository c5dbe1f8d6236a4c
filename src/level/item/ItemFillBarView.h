#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "level/item/ItemView.h"

namespace bellhop::ui {
class FillBarView;
}

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// A spot with a work-progress bar: the bar shows while work is left and
// turns towards the camera every frame.
class ItemFillBarView : public ItemView {
public:
    static void Describe(platform::TypeBuilder<ItemFillBarView>& t);

    ui::FillBarView* FillBar() const { return _fillBar; }

    // The bar's next world rotation: from its current one towards the
    // rotation that faces the camera (upright, turned half round), at a rate
    // of ten times the frame time.
    static glm::quat FacingRotation(const glm::quat& current, const glm::vec3& barPosition,
                                    const glm::vec3& cameraPosition, float deltaTime);
    // Turns the bar one frame towards a camera at that position.
    void FaceCamera(const glm::vec3& cameraPosition, float deltaTime);

protected:
    // Views deriving from this one call it from their own Update.
    void Update() override;
    void OnModelChanged(ItemModel* model) override;

private:
    ui::FillBarView* _fillBar = nullptr;
};

}  // namespace bellhop::level
