/*
 * Mirrors the store's save-failing flag on a panel: Update polls the flag, and Show records the
 * new state and switches the panel.
 */
#include "ui/gameplay/SaveNoticeView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void SaveNoticeView::Describe(platform::TypeBuilder<SaveNoticeView>& t) {
    t.Field("_panel", &SaveNoticeView::_panel);
    t.Field("_text", &SaveNoticeView::_text);
}

void SaveNoticeView::OnStart() {
    if (_text) {
        _text->SetText(kDiskFullMessage);
    }
    // Called outright, since _shown already starts false and Update would see no change, leaving a
    // panel that the content had active on screen.
    Show(false);
}

void SaveNoticeView::Update() {
    // One flag read a frame; the panel changes only when the store's state does.
    const bool failing =
        platform::StoredSettings::HasCurrent() && platform::StoredSettings::Current().SaveFailing();
    if (failing != _shown) {
        Show(failing);
    }
}

void SaveNoticeView::Show(bool shown) {
    _shown = shown;
    if (_panel) {
        _panel->gameObject()->SetActive(shown);
    }
}

}  // namespace bellhop::ui
