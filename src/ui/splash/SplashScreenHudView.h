#pragma once

#include "uikit/BaseHud.h"

namespace bellhop::platform {
class AspectRatioFitter;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The screen that covers a hotel while it loads: the hotel's icon, a bar
// that fills, the version and the device identifier. Its picture keeps its
// aspect: fitted by width on landscape screens, by height otherwise.
class SplashScreenHudView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<SplashScreenHudView>& t);

    platform::Image* Icon() const { return _icon; }
    platform::Image* FillBarImage() const { return _fillBarImage; }
    platform::Text* AppVersionText() const { return _appVersionText; }
    platform::Text* DeviceIDText() const { return _deviceIDText; }
    platform::AspectRatioFitter* AspectRatio() const { return _aspectRatio; }

    void SetDeviceID();
    void SetAspectMode();
    void ResetTransform();

protected:
    void OnEnable() override;
    void OnDisable() override {}

private:
    platform::Image* _icon = nullptr;
    platform::Image* _fillBarImage = nullptr;
    platform::Text* _appVersionText = nullptr;
    platform::Text* _deviceIDText = nullptr;
    platform::RectTransform* _aspectRatioTransform = nullptr;
    platform::AspectRatioFitter* _aspectRatio = nullptr;
};

}  // namespace bellhop::ui
