#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/ContentJson.h"

namespace bellhop::platform {

class TypeInfo;

// One loaded resource, owned by Resources. Handles (Prefab, Sprite, Font,
// RecordRef) count their uses here without owning the entry, so that
// UnloadUnused knows what is still needed and an unloaded entry that is still
// in use lives on until its last handle goes.
class ResourceEntry {
public:
    enum class Kind { Record, Document, Sprite, Font };

    ResourceEntry(Kind kind, std::string path, std::filesystem::path file, std::string display);
    ResourceEntry(const ResourceEntry&) = delete;
    ResourceEntry& operator=(const ResourceEntry&) = delete;
    ~ResourceEntry();

    Kind kind() const { return _kind; }
    // The resource path ("records/hotel1/Room1"), the file on disk and the
    // file as messages name it ("content/records/hotel1/Room1.json").
    const std::string& path() const { return _path; }
    const std::filesystem::path& file() const { return _file; }
    const std::string& display() const { return _display; }

    // Records: the object (of type recordType) and whether its fields are
    // read yet (a record is cached before its fields, so that records may
    // refer to each other).
    void* record = nullptr;
    const TypeInfo* recordType = nullptr;
    bool loading = false;
    // Prefabs and scenes: the parsed file.
    std::unique_ptr<Json> document;
    // Prefabs: the root object's name. Sprites: the last part of the path.
    std::string name;
    // Sprites: size in pixels.
    int width = 0;
    int height = 0;

    // Handles using the entry; raw pointers handed out pin it instead.
    int uses = 0;
    bool pinned = false;
    // Unloaded while still in use: no longer found by path.
    bool retired = false;

private:
    Kind _kind;
    std::string _path;
    std::filesystem::path _file;
    std::string _display;
};

}  // namespace bellhop::platform
