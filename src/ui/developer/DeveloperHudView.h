#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/OneListener.h"
#include "platform/ui/IPointerUpHandler.h"
#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
class Slider;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The testers' screen of development builds: two sliders for the hotel's
// progress and level, and buttons for cash, a restart and a wipe.
class DeveloperHudView : public BaseHud {
public:
    // Keys of the words before the values ("进度 ", "等级 " in Chinese).
    static constexpr const char* _progressWord = "words.progress";
    static constexpr const char* _lvlWord = "words.level";

    static void Describe(platform::TypeBuilder<DeveloperHudView>& t);

    // Raised when a slider is let go.
    core::Event<core::OneListener<>> SAVE() { return core::Event<core::OneListener<>>(_save); }

    platform::Button* CloseButton() const { return _closeButton; }
    platform::Button* AddCashButton() const { return _addCashButton; }
    platform::Button* LoadGameplayButton() const { return _loadGameplayButton; }
    platform::Button* ResetButton() const { return _resetButton; }
    platform::Button* RewAdsButton() const { return _rewAdsButton; }
    platform::Slider* ProgressSlider() const { return _progressSlider; }
    platform::Slider* LvlSlider() const { return _lvlSlider; }
    int32_t Progress() const { return _progress; }
    int32_t Lvl() const { return _lvl; }

    void SetProgressSliderLimits(int32_t min, int32_t max);
    void SetLvlSliderLimits(int32_t min, int32_t max);
    void LoadProgress(int32_t value);
    void LoadLvl(int32_t lvl);
    // Bound by the layout to a slider's release.
    void OnPointerUp() { _save.Invoke(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressSlider(float value);
    void OnLvlSlider(float value);

    core::OneListener<> _save;
    platform::Button* _closeButton = nullptr;
    platform::Button* _addCashButton = nullptr;
    platform::Button* _loadGameplayButton = nullptr;
    platform::Button* _resetButton = nullptr;
    platform::Button* _rewAdsButton = nullptr;
    platform::Text* _progressText = nullptr;
    platform::Text* _progressMinText = nullptr;
    platform::Text* _progressMaxText = nullptr;
    platform::Slider* _progressSlider = nullptr;
    platform::Text* _lvlText = nullptr;
    platform::Text* _lvlMinText = nullptr;
    platform::Text* _lvlMaxText = nullptr;
    platform::Slider* _lvlSlider = nullptr;
    int32_t _progress = 0;
    int32_t _lvl = 0;
};

// Raises the developer screen's SAVE when a pointer lets go of its object
// (put on the sliders).
class DeveloperSliderRelease : public platform::Component, public platform::IPointerUpHandler {
public:
    static void Describe(platform::TypeBuilder<DeveloperSliderRelease>& t);
    void OnPointerUp(platform::PointerEventData& eventData) override;

private:
    DeveloperHudView* _view = nullptr;
};

}  // namespace bellhop::ui
