#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bellhop::app::testing {

// A throw-away copy of a content folder, named "content" inside a fresh
// temporary folder so that messages read as they do for the game's own
// content, with edits to make it broken in one particular way.
class ContentCopy {
public:
    using Json = nlohmann::ordered_json;

    // One change to a JSON file: the value at a JSON pointer replaced (or
    // appended at "/-"), or removed when there is no value.
    struct Patch {
        std::string file;
        std::string pointer;
        std::optional<Json> value;
    };

    explicit ContentCopy(const std::filesystem::path& source);
    ~ContentCopy();
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::filesystem::path Root() const { return _folder / "content"; }
    // The temporary folder the copy lives in (room for a data folder).
    const std::filesystem::path& Folder() const { return _folder; }

    void Apply(const Patch& patch) const;
    // Sets field of the occurrence-th component of type (in document order,
    // prefab instances' own components included) of a scene or prefab file.
    void SetComponentField(const std::string& file, const std::string& type,
                           const std::string& field, const Json& value, int occurrence = 0) const;
    void Write(const std::string& file, const std::string& text) const;
    std::string Read(const std::string& file) const;
    void Remove(const std::string& file) const;

private:
    std::filesystem::path _folder;
};

// The game's own content folder.
std::filesystem::path GameContent();

}  // namespace bellhop::app::testing
