/*
 * Picks the string to show, keyed or authored, and turns it into runs on demand. The setters only
 * clear _parsed when something really changes; the next runs() call does the parsing and keeps the
 * result for later calls.
 */
#include "platform/ui/Text.h"

#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/RichText.h"

namespace bellhop::platform {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("wordWrap", &Text::wordWrap);
    // Through the setters, so that the runs are parsed again.
    t.Property("_text", &Text::authoredText, &Text::SetAuthoredText);
    t.Property("_key", &Text::key, &Text::SetKey);
    t.Property("_richText", &Text::richText, &Text::SetRichText);
}

const std::string& Text::text() const {
    return _key.empty() ? _text : Texts::Get(_key);
}

void Text::SetText(std::string_view text) {
    // Must clear _parsed itself: with a key set and "A" already in _text, SetText("A") returns
    // early from SetAuthoredText, and the keyed runs would stay.
    if (!_key.empty()) {
        _key.clear();
        _parsed = false;
    }
    SetAuthoredText(text);
}

void Text::SetAuthoredText(std::string_view text) {
    if (text == _text) {
        return;  // HUDs set the same text every second
    }
    _text = text;
    _parsed = false;
}

// Leaves _text alone, so setting an empty key shows the authored text again.
void Text::SetKey(std::string_view key) {
    if (key != _key) {
        _key = key;
        _parsed = false;
    }
}

void Text::SetRichText(bool richText) {
    if (richText != _richText) {
        _richText = richText;
        _parsed = false;
    }
}

const std::vector<TextRun>& Text::runs() const {
    // Only keyed text depends on the generation; authored runs survive a change of it.
    if (!_key.empty() && _textsGeneration != Texts::Generation()) {
        _parsed = false;
    }
    if (!_parsed) {
        _parsed = true;
        _textsGeneration = Texts::Generation();
        const std::string& shown = text();
        if (_richText) {
            RichText::Parse(shown, _runs);
        } else {
            _runs.clear();
            // Empty text gives no runs at all, not one empty run.
            if (!shown.empty()) {
                _runs.emplace_back().text = shown;
            }
        }
    }
    return _runs;
}

}  // namespace bellhop::platform
