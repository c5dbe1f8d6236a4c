/*
 * Draws a health model in two parts: the colour is set when a model is applied, while visibility,
 * fill and number are redone when it changes. A colour altered later is therefore not picked up by
 * OnModelChanged.
 */
#include "level/entity/HealthBarView.h"

#include <string>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop::level {

void HealthBarView::Describe(platform::TypeBuilder<HealthBarView>& t) {
    t.Field("_fillImage", &HealthBarView::_fillImage);
    t.Field("_healthText", &HealthBarView::_healthText);
    t.Field("_holder", &HealthBarView::_holder);
}

void HealthBarView::OnApplyModel(HealthBarModel* model) {
    if (model && _fillImage) {
        _fillImage->color = model->HealthBarColor;
    }
}

void HealthBarView::OnModelChanged(HealthBarModel* model) {
    if (!model) {
        return;
    }
    if (_holder) {
        // With a nominal value of 100, a health of 40 shows the bar, while 0 and 100 hide it.
        _holder->SetActive(0 < model->Health && model->Health < model->HealthNominal);
    }
    if (_fillImage) {
        // A bar without a full value shows empty rather than dividing by 0.
        const float nominal = static_cast<float>(model->HealthNominal);
        // The division is done in float, so 40 of 100 fills 0.4 where integers would give 0.
        _fillImage->SetFillAmount(
            model->HealthNominal != 0 ? static_cast<float>(model->Health) / nominal : 0.0f);
    }
    if (_healthText) {
        _healthText->SetText(std::to_string(model->Health));
    }
}

}  // namespace bellhop::level
