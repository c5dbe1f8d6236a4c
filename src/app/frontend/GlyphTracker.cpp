/*
 * Gathers the non-ASCII characters the UI's texts use and rebuilds the font atlas when it lacks
 * some. Texts come in through the base list, a walk over the world's scenes, or a check before
 * drawing; all three end in CheckString, which collects missing characters and marks the atlas
 * dirty. RebuildIfNeeded then makes one build for everything collected.
 */
#include "app/frontend/GlyphTracker.h"

#include "app/frontend/Utf8.h"
#include "app/render/FontAtlas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bellhop::app {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

}  // namespace

void GlyphTracker::AddBaseTexts(std::span<const std::string> texts) {
    for (const std::string& text : texts) {
        _texts.push_back(text);
        CheckString(text);
    }
}

void GlyphTracker::AddWorldTexts(const platform::World& world) {
    for (const auto& scene : world.scenes()) {
        for (const auto& root : scene->roots()) {
            AddObjectTexts(*root);
        }
    }
}

void GlyphTracker::AddObjectTexts(const platform::GameObject& object) {
    for (const auto& component : object.components()) {
        if (const auto* text = dynamic_cast<const platform::Text*>(component.get())) {
            CheckString(text->text());
        }
    }
    for (const auto& child : object.children()) {
        AddObjectTexts(*child);
    }
}

void GlyphTracker::Check(const platform::Text& text) {
    ++_checkedThisFrame;
    // Keyed by address, so an unchanged text costs one lookup and one comparison. A new text at a
    // reused address is skipped only if it says the same, and then its characters were already
    // looked at.
    auto [it, added] = _seen.try_emplace(&text);
    if (!added && it->second == text.text()) {
        return;
    }
    it->second = text.text();
    CheckString(text.text());
}

void GlyphTracker::CheckString(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t c = Utf8::Next(text, i);
        if (c < 0x80 || IsControl(c) || _atlas->HasGlyph(c) || _requested.contains(c)) {
            continue;
        }
        _requested.insert(c);
        // The atlas holds 16-bit characters only; wider ones are never asked for again.
        if (c <= 0xFFFF && c != Utf8::kReplacement) {
            Utf8::Append(_extra, c);
            _dirty = true;
        }
    }
}

bool GlyphTracker::RebuildIfNeeded() {
    if (!_dirty && _atlas->IsBuilt()) {
        return false;
    }
    _dirty = false;
    // The extra characters join the list only for the build and come off again even when it
    // throws. _extra itself is never emptied, so later builds keep the earlier finds.
    _texts.push_back(_extra);
    try {
        _atlas->Build(_texts);
    } catch (...) {
        _texts.pop_back();
        throw;
    }
    _texts.pop_back();
    ++_rebuilds;
    return true;
}

void GlyphTracker::EndFrame() {
    // More remembered texts than are drawn means some are gone; forgetting
    // them all costs one comparison each on the next frame.
    if (_seen.size() > 2 * _checkedThisFrame + 64) {
        _seen.clear();
    }
    _checkedThisFrame = 0;
}

}  // namespace bellhop::app
