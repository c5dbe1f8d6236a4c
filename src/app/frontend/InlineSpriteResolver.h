#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/TextRun.h"

namespace bellhop::app {

// Which PNG file an inline sprite of a rich text shows. By name, under the
// content folder's icons: <sprite="CashIcon" index=0> and
// <sprite name="CashIcon"> are sprites/icons/CashIcon.png, index 2 of an
// asset is sprites/icons/CashIcon_2.png. Entries mapped by hand win, and are
// the only way to give <sprite=N> (no name) a picture. Answers are cached,
// so a steady frame allocates nothing.
class InlineSpriteResolver {
public:
    explicit InlineSpriteResolver(std::filesystem::path contentRoot = {})
        : _root(std::move(contentRoot)) {}

    void SetContentRoot(std::filesystem::path root);
    // `key` is the asset or sprite name ("" for unnamed sprites).
    void Map(std::string_view key, int index, std::filesystem::path file);

    // The file of a sprite run; empty when it names nothing.
    const std::filesystem::path& FileOf(const platform::TextRun& run);

    static std::filesystem::path DefaultFile(const std::filesystem::path& contentRoot,
                                             std::string_view key, int index);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Entry {
        std::vector<std::filesystem::path> files;  // by index
        std::vector<bool> resolved;
    };

    std::filesystem::path _root;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _entries;
    std::unordered_map<std::string, std::vector<std::filesystem::path>, Hash, std::equal_to<>>
        _mapped;
};

}  // namespace bellhop::app
