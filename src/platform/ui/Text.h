#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextRun.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// A text in its rectangle. With rich text on (the default), colour and
// inline sprite tags are parsed into runs once per change of the text; the
// renderer draws the runs, laying them out with its font.
class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) {}
    static void Describe(TypeBuilder<Text>& t);

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Break lines at the rectangle's width; otherwise lines break only at
    // line breaks in the text.
    bool wordWrap = true;

    // What it shows: the text of its key in the current language when it
    // has one (content names texts by key), else the text it was given.
    const std::string& text() const;
    // A text made by code; drops the key.
    void SetText(std::string_view text);
    // Shows the text of key (Texts), following changes of language.
    const std::string& key() const { return _key; }
    void SetKey(std::string_view key);
    bool richText() const { return _richText; }
    void SetRichText(bool richText);

    // The text as runs: parsed on first use after a change. Without rich
    // text, one run holding the text as written.
    const std::vector<TextRun>& runs() const;

private:
    const std::string& authoredText() const { return _text; }
    void SetAuthoredText(std::string_view text);

    std::string _text;
    std::string _key;
    bool _richText = true;
    mutable std::vector<TextRun> _runs;
    mutable bool _parsed = false;
    // The texts' generation the runs were parsed in (a keyed text follows it).
    mutable uint64_t _textsGeneration = 0;
};

}  // namespace bellhop::platform
