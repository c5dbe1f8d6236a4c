#pragma once

#include "uikit/BaseHud.h"

namespace bellhop::platform {
class Button;
class Toggle;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The settings screen: close, the joystick's visibility, the guide to the
// next action on or off, the sound, music and vibration switches, and
// (development builds) the way to the developer screen.
class SettingsHudView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<SettingsHudView>& t);

    platform::Button* CloseButton() const { return _closeButton; }
    platform::Button* DeveloperButton() const { return _developerButton; }
    platform::Toggle* JoystickVisibilityToggle() const { return _joystickVisibilityToggle; }
    platform::Toggle* GuideToggle() const { return _guideToggle; }
    platform::Toggle* SoundToggle() const { return _soundToggle; }
    platform::Toggle* MusicToggle() const { return _musicToggle; }
    platform::Toggle* VibrationToggle() const { return _vibrationToggle; }

protected:
    void OnEnable() override {}
    void OnDisable() override {}

private:
    platform::Button* _closeButton = nullptr;
    platform::Button* _developerButton = nullptr;
    platform::Toggle* _joystickVisibilityToggle = nullptr;
    platform::Toggle* _guideToggle = nullptr;
    platform::Toggle* _soundToggle = nullptr;
    platform::Toggle* _musicToggle = nullptr;
    platform::Toggle* _vibrationToggle = nullptr;
};

}  // namespace bellhop::ui
