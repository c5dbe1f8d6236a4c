/*
 * Copies model data into the widgets of the players screen's list and reports presses on a
 * character. Describe ties names to the widget pointers, which start as null, so the methods here
 * test each one before using it. Setting or changing a model leads to OnModelChanged, while a
 * press goes the other way, from the button through OnButtonClick to the ON_CLICK listener.
 */
#include "ui/players/PlayerSlotViews.h"

#include "platform/camera/Camera.h"
#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "uikit/widgets/ScrollView.h"
#include "utilities/ColorUtil.h"
#include "utilities/MathUtil.h"

namespace bellhop::ui {

void PlayerSlotView::Describe(platform::TypeBuilder<PlayerSlotView>& t) {
    t.Field("_labelText", &PlayerSlotView::_labelText);
    t.Field("_selectedText", &PlayerSlotView::_selectedText);
    t.Field("_icon", &PlayerSlotView::_icon);
    t.Field("_button", &PlayerSlotView::_button);
    t.Field("_attributesScroll", &PlayerSlotView::_attributesScroll);
}

// Paired with OnDisable, so that a slot switched off and on again still has one listener on its
// button.
void PlayerSlotView::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &PlayerSlotView::OnButtonClick);
    }
}

void PlayerSlotView::OnDisable() {
    if (_button) {
        _button->onClick.RemoveListener(this, &PlayerSlotView::OnButtonClick);
    }
}

// A press on a slot without a model is dropped, so listeners can use the pointer they get without
// a null check.
void PlayerSlotView::OnButtonClick() {
    if (Model()) {
        _onClick.Invoke(Model());
    }
}

// A null model leaves the widgets as they were; the players screen passes null when it closes,
// just to detach the slot.
void PlayerSlotView::OnModelChanged(level::PlayerModel* model) {
    if (!model) {
        return;
    }
    if (_labelText) {
        _labelText->SetText(platform::Texts::Get(model->Label));
    }
    if (_icon) {
        _icon->sprite = model->Icon;
    }
    if (_selectedText) {
        _selectedText->gameObject()->SetActive(model->IsSelected);
    }
}

void AttributeSlotView::Describe(platform::TypeBuilder<AttributeSlotView>& t) {
    t.Field("_icon", &AttributeSlotView::_icon);
    t.Field("_labelText", &AttributeSlotView::_labelText);
    t.Field("_valueText", &AttributeSlotView::_valueText);
}

// A value of 5 with a bonus of 1 gives "5 (+1)", where the colour covers "+1" but not the
// brackets. A bonus of zero or less gives plain "5".
std::string AttributeSlotView::ValueText(float value, float addValue) {
    std::string text = utilities::MathUtil::FloatToString(value);
    if (addValue > 0.0f) {
        std::string bonus("+");
        bonus.append(utilities::MathUtil::FloatToString(addValue));
        text.append(" (")
            .append(utilities::ColorUtil::ColorString(bonus, platform::Color::Green()))
            .append(")");
    }
    return text;
}

void AttributeSlotView::OnModelChanged(level::AttributeModel* model) {
    if (!model) {
        return;
    }
    if (_icon) {
        _icon->sprite = model->Icon;
    }
    if (_labelText) {
        _labelText->SetText(platform::Texts::Get(model->Label));
    }
    if (_valueText) {
        _valueText->SetText(ValueText(model->Value, model->AddValue));
    }
}

void RawCameraView::Describe(platform::TypeBuilder<RawCameraView>& t) {
    t.Field("_spawnPlace", &RawCameraView::_spawnPlace);
    t.Field("_camera", &RawCameraView::_camera);
}

}  // namespace bellhop::ui
