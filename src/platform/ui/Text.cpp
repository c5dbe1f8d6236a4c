/*
 * Holds a text and turns it into runs on demand. The setters only store the new value and clear
 * _parsed; runs() rebuilds the list when next asked and returns the same vector until another
 * change.
 */
#include "platform/ui/Text.h"

#include "platform/content/TypeBuilder.h"
#include "platform/ui/RichText.h"

namespace bellhop::platform {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wordWrap", &Text::wordWrap);
    // Through the setters, so that the runs are parsed again.
    t.Property("_text", &Text::text, &Text::SetText);
    t.Property("_richText", &Text::richText, &Text::SetRichText);
}

void Text::SetText(std::string_view text) {
    if (text == _text) {
        return;  // HUDs set the same text every second
    }
    _text = text;
    _parsed = false;
}

void Text::SetRichText(bool richText) {
    if (richText != _richText) {
        _richText = richText;
        _parsed = false;
    }
}

// The next rebuild overwrites this vector in place, so do not keep pointers to its runs across a
// change.
const std::vector<TextRun>& Text::runs() const {
    if (!_parsed) {
        _parsed = true;
        if (_richText) {
            RichText::Parse(_text, _runs);
        } else {
            _runs.clear();
            // An empty plain text gives no runs.
            if (!_text.empty()) {
                _runs.emplace_back().text = _text;
            }
        }
    }
    return _runs;
}

}  // namespace bellhop::platform
