#pragma once

#include "level/entity/HealthBarModel.h"
#include "uikit/BaseHudWithModel.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
class Image;
class Text;
}  // namespace bellhop::platform

namespace bellhop::level {

// A health bar: shown only while the health is above zero and below full.
class HealthBarView : public ui::BaseHudWithModel<HealthBarModel> {
public:
    static void Describe(platform::TypeBuilder<HealthBarView>& t);

protected:
    // Colours the bar in the model's colour.
    void OnApplyModel(HealthBarModel* model) override;
    // Shows the bar while 0 < Health < HealthNominal, fills it to the
    // health's share and writes the health.
    void OnModelChanged(HealthBarModel* model) override;
    void OnEnable() override {}
    void OnDisable() override {}

private:
    platform::Image* _fillImage = nullptr;
    platform::Text* _healthText = nullptr;
    platform::GameObject* _holder = nullptr;
};

}  // namespace bellhop::level
