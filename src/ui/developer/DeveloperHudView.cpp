/*
 * Shows progress and level as two sliders with text labels and keeps the chosen numbers as
 * integers. Moves by the user arrive through onValueChanged while the view is enabled. Values
 * loaded by code go through the same handlers by direct call, so number and label change together.
 * A small separate component passes the pointer's release on to the view.
 */
#include "ui/developer/DeveloperHudView.h"

#include <string>

#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {
namespace {

// Makes every label optional for the callers below: an unset text is skipped.
void SetText(platform::Text* text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void DeveloperHudView::Describe(platform::TypeBuilder<DeveloperHudView>& t) {
    t.Field("_closeButton", &DeveloperHudView::_closeButton);
    t.Field("_addCashButton", &DeveloperHudView::_addCashButton);
    t.Field("_loadGameplayButton", &DeveloperHudView::_loadGameplayButton);
    t.Field("_resetButton", &DeveloperHudView::_resetButton);
    t.Field("_rewAdsButton", &DeveloperHudView::_rewAdsButton);
    t.Field("_progressText", &DeveloperHudView::_progressText);
    t.Field("_progressMinText", &DeveloperHudView::_progressMinText);
    t.Field("_progressMaxText", &DeveloperHudView::_progressMaxText);
    t.Field("_progressSlider", &DeveloperHudView::_progressSlider);
    t.Field("_lvlText", &DeveloperHudView::_lvlText);
    t.Field("_lvlMinText", &DeveloperHudView::_lvlMinText);
    t.Field("_lvlMaxText", &DeveloperHudView::_lvlMaxText);
    t.Field("_lvlSlider", &DeveloperHudView::_lvlSlider);
}

// OnDisable removes exactly these listeners, so enabling the view again doesn't leave one
// registered twice.
void DeveloperHudView::OnEnable() {
    if (_progressSlider) {
        _progressSlider->onValueChanged.AddListener(this, &DeveloperHudView::OnProgressSlider);
    }
    if (_lvlSlider) {
        _lvlSlider->onValueChanged.AddListener(this, &DeveloperHudView::OnLvlSlider);
    }
}

void DeveloperHudView::OnDisable() {
    if (_progressSlider) {
        _progressSlider->onValueChanged.RemoveListener(this, &DeveloperHudView::OnProgressSlider);
    }
    if (_lvlSlider) {
        _lvlSlider->onValueChanged.RemoveListener(this, &DeveloperHudView::OnLvlSlider);
    }
}

// Sets the range and its two end labels only; the current value and its label come from
// LoadProgress.
void DeveloperHudView::SetProgressSliderLimits(int32_t min, int32_t max) {
    if (_progressSlider) {
        _progressSlider->minValue = static_cast<float>(min);
        _progressSlider->maxValue = static_cast<float>(max);
    }
    SetText(_progressMinText, std::to_string(min));
    SetText(_progressMaxText, std::to_string(max));
}

void DeveloperHudView::SetLvlSliderLimits(int32_t min, int32_t max) {
    if (_lvlSlider) {
        _lvlSlider->minValue = static_cast<float>(min);
        _lvlSlider->maxValue = static_cast<float>(max);
    }
    SetText(_lvlMinText, std::to_string(min));
    SetText(_lvlMaxText, std::to_string(max));
}

// Moves the slider without an event and then calls the handler directly, so the number and label
// are right even with no slider or before the view listens.
void DeveloperHudView::LoadProgress(int32_t value) {
    if (_progressSlider) {
        _progressSlider->SetValueWithoutNotify(static_cast<float>(value));
    }
    OnProgressSlider(static_cast<float>(value));
}

// Works like LoadProgress: a stored level 3 sets _lvl to 3 even without a slider.
void DeveloperHudView::LoadLvl(int32_t lvl) {
    if (_lvlSlider) {
        _lvlSlider->SetValueWithoutNotify(static_cast<float>(lvl));
    }
    OnLvlSlider(static_cast<float>(lvl));
}

void DeveloperHudView::OnProgressSlider(float value) {
    // The cast drops the fraction, so 7.9 counts as 7 and the number rises only when the slider
    // reaches the next whole value.
    _progress = static_cast<int32_t>(value);
    SetText(_progressText, platform::Texts::Get(_progressWord) + std::to_string(_progress));
}

void DeveloperHudView::OnLvlSlider(float value) {
    // Truncated as for progress: 2.6 is level 2.
    _lvl = static_cast<int32_t>(value);
    SetText(_lvlText, platform::Texts::Get(_lvlWord) + std::to_string(_lvl));
}

void DeveloperSliderRelease::Describe(platform::TypeBuilder<DeveloperSliderRelease>& t) {
    t.Field("_view", &DeveloperSliderRelease::_view);
}

// The event's data isn't used; only the fact of the release reaches the view, and without a view
// nothing happens.
void DeveloperSliderRelease::OnPointerUp(platform::PointerEventData&) {
    if (_view) {
        _view->OnPointerUp();
    }
}

}  // namespace bellhop::ui
