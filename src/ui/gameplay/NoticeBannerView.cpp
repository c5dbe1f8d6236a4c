/*
 * Works out every frame which text the banner should hold and touches the panel when that differs
 * from what it holds. Post leaves its text in a static slot, so callers need no banner instance;
 * the next Update takes the text over and starts its countdown.
 */
#include "ui/gameplay/NoticeBannerView.h"

#include <utility>

#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void NoticeBannerView::Describe(platform::TypeBuilder<NoticeBannerView>& t) {
    t.Field("_panel", &NoticeBannerView::_panel);
    t.Field("_text", &NoticeBannerView::_text);
}

void NoticeBannerView::Post(std::string text) {
    // One slot, no queue: a second post before the next Update replaces the first, and an empty
    // text counts as no post.
    _pending = std::move(text);
}

void NoticeBannerView::OnStart() {
    Show({});  // whatever the content left
}

void NoticeBannerView::Update() {
    if (!_pending.empty()) {
        _posted = std::move(_pending);
        _pending.clear();
        _postedLeft = kPostedSeconds;
    }
    if (_postedLeft > 0.0f) {
        // The countdown runs on under the disk-full notice: if that covers the first 3 of the 4
        // seconds, the posted text is seen for about 1.
        _postedLeft -= platform::Time::DeltaTime();
    }
    // A flag read and a comparison a frame; the panel changes only when what
    // it should say does.
    const bool diskFull =
        platform::StoredSettings::HasCurrent() && platform::StoredSettings::Current().SaveFailing();
    const std::string_view wanted =
        diskFull ? kDiskFullMessage
                 : (_postedLeft > 0.0f ? std::string_view(_posted) : std::string_view());
    if (wanted != _showing) {
        Show(wanted);
    }
}

void NoticeBannerView::Show(std::string_view text) {
    _showing.assign(text.begin(), text.end());
    _shown = !text.empty();
    if (_text && _shown) {
        _text->SetText(_showing);
    }
    if (_panel) {
        _panel->gameObject()->SetActive(_shown);
    }
}

}  // namespace bellhop::ui
