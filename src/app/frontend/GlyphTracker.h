#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bellhop::platform {
class GameObject;
class Text;
class World;
}  // namespace bellhop::platform

namespace bellhop::app {

class FontAtlas;

// Keeps the font atlas holding every character the UI shows. The atlas
// starts from the game's captions and the texts of the loaded UI; after
// that, a text is looked at only when it differs from what it said when it
// was last looked at, and a character the atlas lacks makes one rebuild
// before the next UI frame (with everything asked for so far). Characters
// the font itself lacks are asked for once, not on every frame.
class GlyphTracker {
public:
    explicit GlyphTracker(FontAtlas& atlas) : _atlas(&atlas) {}

    // Texts the atlas always holds (the game's captions).
    void AddBaseTexts(std::span<const std::string> texts);
    // Every Text in the world's scenes, inactive ones too (a scene was loaded).
    void AddWorldTexts(const platform::World& world);
    // A text about to be drawn.
    void Check(const platform::Text& text);
    void CheckString(std::string_view text);
    // Rebuilds the atlas if something it lacks was asked for (not during a
    // UI frame). Returns whether it rebuilt.
    bool RebuildIfNeeded();
    // Drops what it remembers of texts not checked since the last call, so
    // destroyed texts do not pile up. Once per frame.
    void EndFrame();

    int Rebuilds() const { return _rebuilds; }
    bool NeedsRebuild() const { return _dirty; }

private:
    void AddObjectTexts(const platform::GameObject& object);

    FontAtlas* _atlas;
    std::vector<std::string> _texts;
    // Characters asked for beyond the base texts, as one UTF-8 text.
    std::string _extra;
    std::unordered_set<char32_t> _requested;
    // What each text said when last checked.
    std::unordered_map<const platform::Text*, std::string> _seen;
    size_t _checkedThisFrame = 0;
    bool _dirty = false;
    int _rebuilds = 0;
};

}  // namespace bellhop::app
