/*
 * Prepares the splash screen each time it is enabled: it writes the device identifier, chooses how
 * the picture is fitted and clears the offsets of its rectangle. Each step is skipped when its
 * part is not assigned. The icon, bar and version text are only exposed here, for the mediator to
 * fill.
 */
#include "ui/splash/SplashScreenHudView.h"

#include <exception>
#include <glm/vec2.hpp>

#include "core/Log.h"
#include "platform/camera/Screen.h"
#include "platform/content/TypeBuilder.h"
#include "platform/storage/Application.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void SplashScreenHudView::Describe(platform::TypeBuilder<SplashScreenHudView>& t) {
    t.Field("_icon", &SplashScreenHudView::_icon);
    t.Field("_fillBarImage", &SplashScreenHudView::_fillBarImage);
    t.Field("_appVersionText", &SplashScreenHudView::_appVersionText);
    t.Field("_deviceIDText", &SplashScreenHudView::_deviceIDText);
    t.Field("_aspectRatioTransform", &SplashScreenHudView::_aspectRatioTransform);
    t.Field("_aspectRatio", &SplashScreenHudView::_aspectRatio);
}

void SplashScreenHudView::OnEnable() {
    SetDeviceID();
    SetAspectMode();
    ResetTransform();
}

void SplashScreenHudView::SetDeviceID() {
    if (!_deviceIDText) {
        return;
    }
    // An exception let through here would leave OnEnable before the aspect mode and the offsets
    // are set.
    try {
        _deviceIDText->SetText(platform::Application::DeviceUniqueIdentifier());
    } catch (const std::exception& error) {
        // No stored settings to keep an identifier in: the splash shows none.
        core::Log::Warning(std::string("splash: no device identifier: ") + error.what());
        _deviceIDText->SetText("");
    }
}

void SplashScreenHudView::SetAspectMode() {
    if (!_aspectRatio) {
        return;
    }
    using Mode = platform::AspectRatioFitter::AspectMode;
    // The comparison is strict, so a square screen is fitted by height: 1920x1080 gives
    // WidthControlsHeight, 1080x1080 gives HeightControlsWidth. The size is read once per call, so
    // a later change of orientation needs another call.
    _aspectRatio->aspectMode = platform::Screen::width() > platform::Screen::height()
                                   ? Mode::WidthControlsHeight
                                   : Mode::HeightControlsWidth;
}

void SplashScreenHudView::ResetTransform() {
    if (_aspectRatioTransform) {
        // Both corners are cleared, so no offset from the authored layout remains.
        _aspectRatioTransform->SetOffsetMin(glm::vec2(0.0f));
        _aspectRatioTransform->SetOffsetMax(glm::vec2(0.0f));
    }
}

}  // namespace bellhop::ui
