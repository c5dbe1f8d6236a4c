#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/content/Font.h"
#include "platform/content/Prefab.h"
#include "platform/content/RecordRef.h"
#include "platform/content/Sprite.h"

namespace bellhop::platform {

class ContentRegistry;
class ResourceEntry;

// Content by resource path, relative to the content root and without an
// extension: "GameConfig", "records/hotel1/Room1" (.json), "prefabs/Room"
// (.json), "sprites/cash" (.png), "fonts/Main" (.ttf/.otf/.ttc). Paths that
// would leave the content root ("..", absolute paths) are rejected.
//
// Each resource is loaded once and cached by path, so two views that name the
// same record share one object. Resources owns what it loads; handles count
// their uses. A static service: one content root per process.
class Resources {
public:
    // The content folder; it starts as DefaultRoot(). Changing it unloads
    // everything.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The content this process finds for itself (ContentRoot::Find without a
    // command line), looked for once; empty when there is none.
    static const std::filesystem::path& DefaultRoot();
    // The registry that names record and component types (not owned).
    static void SetRegistry(const ContentRegistry* registry);
    static const ContentRegistry& Registry();

    // A record of type T (or of a registered type declaring T as its base);
    // nullptr when there is no such file. A broken file throws ContentError.
    // The record stays loaded until Unload of its path.
    template <typename T>
    static const T* Load(std::string_view path) {
        return static_cast<const T*>(LoadRecord(path, typeid(T), false, true).pointer);
    }
    // The same, as a counted handle (empty when there is no such file).
    template <typename T>
    static RecordRef<T> LoadRef(std::string_view path) {
        LoadedRecord loaded = LoadRecord(path, typeid(T), false, false);
        return loaded.pointer ? RecordRef<T>(loaded.entry, static_cast<const T*>(loaded.pointer))
                              : RecordRef<T>();
    }
    // Empty handles when there is no such file.
    static Prefab LoadPrefab(std::string_view path);
    static Sprite LoadSprite(std::string_view path);
    static Font LoadFont(std::string_view path);

    // Forgets the resources at the path: the next load reads the file again.
    // What no handle uses is freed now (the caller vouches that no raw
    // pointer to an unloaded record is still used), the rest when its last
    // handle goes.
    static void Unload(std::string_view path);
    // Frees every resource that no handle uses and no raw pointer pins.
    // Returns how many were freed.
    static int UnloadUnused();
    // Unloads everything.
    static void UnloadAll();
    // Loaded resources (tests and tools).
    static int loadedCount();
    // Whether a resource of any kind at the path is loaded (tests and tools).
    static bool IsLoaded(std::string_view path);

    // The checked form of a resource path; throws ContentError naming the
    // problem when it is not a valid path inside the content root.
    static std::string CheckPath(std::string_view path);
    // The file of a resource path with an extension ("scenes/Hotel1", ".json").
    static std::filesystem::path FileOf(std::string_view path, std::string_view extension);
    // A file under the content root named with its extension
    // ("animations/Unit.controller.json"); throws ContentError when the path
    // is absolute, climbs out with "..", or a link leads out of the root.
    static std::filesystem::path ContentFile(std::string_view path);
    // The file as messages name it: the content folder's name, then the path
    // ("content/scenes/Hotel1.json").
    static std::string DisplayName(std::string_view path, std::string_view extension);
    // The resource path of a loaded record seen as type, or "".
    static std::string PathOf(const void* record, std::type_index type);

    // Loader internals.
    struct LoadedRecord {
        const void* pointer = nullptr;
        ResourceEntry* entry = nullptr;
    };
    // required: a missing file is a ContentError instead of a null result;
    // pin: the caller keeps a raw pointer.
    static LoadedRecord LoadRecord(std::string_view path, std::type_index type, bool required,
                                   bool pin);
    // A parsed JSON file that is not a record (a prefab or a scene), cached.
    static ResourceEntry* LoadDocument(std::string_view path, bool required);
    static ResourceEntry* LoadSpriteEntry(std::string_view path, bool required);
    static ResourceEntry* LoadFontEntry(std::string_view path, bool required);
    // Reads and parses a JSON file; bad JSON is a ContentError naming the
    // line and column.
    static Json ParseFile(const std::filesystem::path& file, const std::string& display);
    static void Retain(ResourceEntry* entry);
    static void Release(ResourceEntry* entry);
};

}  // namespace bellhop::platform
