/*
 * Registers the settings screen's buttons and toggles with the type builder by name; a pointer
 * that nothing fills stays null, which is why the mediator tests each control before using it.
 */
#include "ui/settings/SettingsHudView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace bellhop::ui {

void SettingsHudView::Describe(platform::TypeBuilder<SettingsHudView>& t) {
    t.Field("_closeButton", &SettingsHudView::_closeButton);
    t.Field("_developerButton", &SettingsHudView::_developerButton);
    t.Field("_joystickVisibilityToggle", &SettingsHudView::_joystickVisibilityToggle);
    t.Field("_guideToggle", &SettingsHudView::_guideToggle);
    t.Field("_soundToggle", &SettingsHudView::_soundToggle);
    t.Field("_musicToggle", &SettingsHudView::_musicToggle);
    t.Field("_vibrationToggle", &SettingsHudView::_vibrationToggle);
}

}  // namespace bellhop::ui
