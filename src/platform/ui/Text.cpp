#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

namespace bellhop::platform {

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

const std::vector<TextRun>& Text::runs() const {
    if (!_parsed) {
        _parsed = true;
        if (_richText) {
            RichText::Parse(_text, _runs);
        } else {
            _runs.clear();
            if (!_text.empty()) {
                _runs.emplace_back().text = _text;
            }
        }
    }
    return _runs;
}

}  // namespace bellhop::platform
