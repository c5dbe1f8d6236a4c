/*
 * Turns an inline sprite's name or asset, plus its index, into the path of its picture and
 * remembers the answer per key and slot. A file mapped by hand is tried first, then a path built
 * from the content root. Paths are only put together here; the disk is not consulted. Changing the
 * root or a mapping drops all remembered answers.
 */
#include "app/frontend/InlineSpriteResolver.h"

#include <algorithm>

namespace bellhop::app {

void InlineSpriteResolver::SetContentRoot(std::filesystem::path root) {
    _root = std::move(root);
    _entries.clear();
}

void InlineSpriteResolver::Map(std::string_view key, int index, std::filesystem::path file) {
    const auto slot = static_cast<size_t>(std::max(index, 0));
    auto it = _mapped.find(key);
    if (it == _mapped.end()) {
        it = _mapped.emplace(std::string(key), std::vector<std::filesystem::path>()).first;
    }
    // Index 2 on a new key makes three slots; 0 and 1 stay empty paths, which FileOf takes as
    // unmapped.
    if (it->second.size() <= slot) {
        it->second.resize(slot + 1);
    }
    it->second[slot] = std::move(file);
    _entries.clear();  // answers given before may have changed
}

std::filesystem::path InlineSpriteResolver::DefaultFile(const std::filesystem::path& contentRoot,
                                                        std::string_view key, int index) {
    if (key.empty()) {
        return {};
    }
    std::string name(key);
    if (index > 0) {
        name += '_';
        name += std::to_string(index);
    }
    return contentRoot / "sprites" / "icons" / (name + ".png");
}

// The returned reference holds only until the root or a mapping changes, or a higher index of the
// same key makes the list grow and move.
const std::filesystem::path& InlineSpriteResolver::FileOf(const platform::TextRun& run) {
    const std::string_view key = !run.spriteName.empty() ? std::string_view(run.spriteName)
                                                         : std::string_view(run.spriteAsset);
    const auto slot = static_cast<size_t>(std::max(run.spriteIndex, 0));
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        it = _entries.emplace(std::string(key), Entry{}).first;
    }
    Entry& entry = it->second;
    if (entry.files.size() <= slot) {
        entry.files.resize(slot + 1);
        entry.resolved.resize(slot + 1, false);
    }
    // A flag rather than a test for an empty path, because empty is a real answer for a sprite
    // without a name.
    if (!entry.resolved[slot]) {
        entry.resolved[slot] = true;
        const auto mapped = _mapped.find(key);
        if (mapped != _mapped.end() && slot < mapped->second.size() &&
            !mapped->second[slot].empty()) {
            entry.files[slot] = mapped->second[slot];
        } else {
            entry.files[slot] = DefaultFile(_root, key, static_cast<int>(slot));
        }
    }
    return entry.files[slot];
}

}  // namespace bellhop::app
