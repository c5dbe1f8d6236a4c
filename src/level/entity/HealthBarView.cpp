#include "level/entity/HealthBarView.h"

#include <string>

#include "platform/scene/GameObject.h"

namespace bellhop::level {

void HealthBarView::OnApplyModel(HealthBarModel* model) {
    (void)model;
}

void HealthBarView::OnModelChanged(HealthBarModel* model) {
    if (!model) {
        return;
    }
    if (_holder) {
        _holder->SetActive(0 < model->Health && model->Health < model->HealthNominal);
    }
    const float fill = model->HealthNominal != 0 ? static_cast<float>(model->Health) /
                                                       static_cast<float>(model->HealthNominal)
                                                 : 0.0f;
    const std::string text = std::to_string(model->Health);
    (void)fill;
    (void)text;
}

}  // namespace bellhop::level
