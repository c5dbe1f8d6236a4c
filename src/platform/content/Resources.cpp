/*
 * Turns resource paths into cached entries and decides when each is freed. A load checks the path,
 * looks in the cache under kind and path, finds the file, reads what its kind needs and then
 * inserts the entry; a record goes in before its fields are read. All of it works on one store per
 * process, with no locking. An entry leaves the cache through Drop or UnloadUnused, and one that
 * still has uses waits in the retired list until Release counts it down to zero. Loading a record
 * needs a registry, set through SetRegistry first.
 */
#include "platform/content/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/JsonText.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/ContentRoot.h"
#include "platform/content/ResourceEntry.h"
#include "platform/content/TypeInfo.h"

namespace bellhop::platform {

namespace {

using Kind = ResourceEntry::Kind;

// Owns every entry, either in the cache or in the retired list. Drop moves an entry from the first
// to the second; code elsewhere holds raw pointers, which stay good across that move because only
// the owning pointer moves.
struct ResourceStore {
    std::filesystem::path root = Resources::DefaultRoot();
    // Not owned. Null until SetRegistry, and Registry() throws while it is.
    const ContentRegistry* registry = nullptr;
    // Keyed by kind and path: a sprite and a record may share a path.
    std::unordered_map<std::string, std::unique_ptr<ResourceEntry>> cache;
    // Unloaded, but still used by handles.
    std::vector<std::unique_ptr<ResourceEntry>> retired;
    // Records created while a record load is under way, so that a failed
    // load also drops the records that may point at the failed one.
    std::vector<std::string> loadingRecords;

    ResourceStore() = default;
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;
    // At exit: records hold handles to other entries, so free the records
    // while every entry is still there.
    ~ResourceStore() {
        // The pointer is set to null before DestroyObject runs, so an entry met again during the
        // freeing no longer shows a record that is going away.
        auto freeRecord = [](ResourceEntry& entry) {
            if (entry.record) {
                entry.recordType->DestroyObject(std::exchange(entry.record, nullptr));
            }
        };
        // Releases from here on only count down: nothing is freed one by one.
        for (auto& entry : retired) {
            // With the flag off, Release returns after its countdown. Left on, the last release
            // would erase from this same list while the loops below walk it.
            entry->retired = false;
        }
        for (auto& [key, entry] : cache) {
            freeRecord(*entry);
        }
        for (auto& entry : retired) {
            freeRecord(*entry);
        }
    }
};

// Built on first use, so code that runs during static initialization can call it too.
ResourceStore& store() {
    static ResourceStore instance;
    return instance;
}

// The cache's key: the kind and the path (a name of its own, apart from input's Key,
// as the unity build compiles the two in one batch).
std::string CacheKey(Kind kind, const std::string& path) {
    // Indexed by the number of the kind, so the order here must follow the order of the Kind
    // enumerators, and a new kind needs a prefix of its own. A record at "records/hotel1/Room1"
    // gets the key "record:records/hotel1/Room1".
    static constexpr std::array<const char*, 4> prefixes = {
        "record:", "document:", "sprite:", "font:"};
    return prefixes[static_cast<size_t>(kind)] + path;
}

// Null when the kind has nothing cached at the path. Retired entries are not looked at, so a load
// after Unload makes a fresh entry while old handles keep the old one.
ResourceEntry* Cached(Kind kind, const std::string& path) {
    auto& cache = store().cache;
    auto it = cache.find(CacheKey(kind, path));
    return it == cache.end() ? nullptr : it->second.get();
}

ResourceEntry* Insert(std::unique_ptr<ResourceEntry> entry) {
    ResourceEntry* raw = entry.get();
    // The key is built from the entry before the assignment empties the pointer. An entry already
    // under the same key would be destroyed here whatever its uses, so callers ask Cached first.
    store().cache[CacheKey(entry->kind(), entry->path())] = std::move(entry);
    return raw;
}

// Frees the entry now, or retires it until its last handle goes.
void Drop(std::unordered_map<std::string, std::unique_ptr<ResourceEntry>>::iterator it) {
    ResourceStore& s = store();
    // Ownership is taken out before the erase, so the map is already in order when the entry dies
    // at the end of this function. That matters for a record, whose handles call back into
    // Release. Only uses are asked about: a pinned record without handles is freed here.
    std::unique_ptr<ResourceEntry> entry = std::move(it->second);
    s.cache.erase(it);
    if (entry->uses > 0) {
        entry->retired = true;
        s.retired.push_back(std::move(entry));
    }
}

std::string ReadText(const std::filesystem::path& file, const std::string& display) {
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(display + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts the first byte highest: 00 00 01 40 gives 0x140, or 320. Each byte is widened to uint32_t
// before its shift, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t BigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// Width and height from the PNG header; the pixels are the renderer's.
void ReadPngSize(ResourceEntry& entry) {
    std::ifstream in(entry.file(), std::ios::binary);
    // The first 24 bytes of a PNG suffice: 8 of signature, 4 of chunk length, the chunk name IHDR
    // at 12, the width at 16 and the height at 20.
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    static constexpr std::array<unsigned char, 8> signature = {0x89, 'P',  'N',  'G',
                                                               '\r', '\n', 0x1a, '\n'};
    // The count comes first: a file shorter than 24 bytes leaves zeros at the end of the array,
    // which must not be taken for a size.
    bool png = in.gcount() == static_cast<std::streamsize>(header.size()) &&
               std::equal(signature.begin(), signature.end(), header.begin()) &&
               std::equal(header.begin() + 12, header.begin() + 16, "IHDR");
    if (!png) {
        throw ContentError(entry.display() + ": not a PNG image");
    }
    entry.width = static_cast<int>(BigEndian(&header[16]));
    entry.height = static_cast<int>(BigEndian(&header[20]));
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    // Unloading comes before the change, or the cache would go on answering with content from the
    // old root. Entries that handles still use live on as retired ones.
    UnloadAll();
    store().root = root.lexically_normal();
}

const std::filesystem::path& Resources::Root() {
    return store().root;
}

const std::filesystem::path& Resources::DefaultRoot() {
    // SetRoot changes the store's own copy and leaves this one as it is.
    static const std::filesystem::path root = ContentRoot::Find(std::nullopt).root;
    return root;
}

void Resources::SetRegistry(const ContentRegistry* registry) {
    // Entries already cached are kept, and each record keeps the type info it was created with.
    store().registry = registry;
}

const ContentRegistry& Resources::Registry() {
    if (!store().registry) {
        throw BellhopError("Resources: no content registry is set (Resources::SetRegistry)");
    }
    return *store().registry;
}

namespace {

// The rules of a path inside the content root: relative, '/' between folders,
// no "..", "." or empty names, no control characters; with withExtension
// false, no extension either.
void CheckContentPath(std::string_view path, bool withExtension, const char* kind) {
    auto bad = [path, kind](std::string_view why) {
        return ContentError(std::string("bad ") + kind + " \"" + std::string(path) +
                            "\": " + std::string(why));
    };
    if (path.empty()) {
        throw bad("the path is empty");
    }
    // The second test catches drive letters, as in "C:/content", which do not begin with a slash.
    if (path.front() == '/' || (path.size() > 1 && path[1] == ':')) {
        throw bad("absolute paths are not resource paths");
    }
    for (char c : path) {
        if (c == '\\') {
            throw bad("use / between folders");
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters, so names in UTF-8 would be refused.
        if (static_cast<unsigned char>(c) < 0x20) {
            throw bad("control characters are not allowed");
        }
    }
    // Takes the path apart at each slash. "a//b" gives "a" and then an empty part, and "a/" ends
    // with an empty part too, so doubled and trailing slashes are both refused.
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty()) {
            throw bad("empty folder name");
        }
        if (part == "..") {
            throw bad("'..' would leave the content root");
        }
        if (part == ".") {
            throw bad("'.' is not allowed");
        }
        if (slash == std::string_view::npos) {
            // Only the last name is tested for a dot: "v1.2/cash" passes, "sprites/cash.png" does
            // not.
            if (!withExtension && part.find('.') != std::string_view::npos) {
                throw bad("resource paths have no extension");
            }
            break;
        }
        start = slash + 1;
    }
}

// Links inside the content folder must not lead out of it either.
void CheckInsideRoot(const std::filesystem::path& file, const std::filesystem::path& root,
                     std::string_view path, const char* kind) {
    std::error_code error;
    // Resolves links in the part of the path that exists, so a file that is missing can be checked
    // as well.
    std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
    std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, error);
    if (!error) {
        // Compares whole path components, not characters. With the root /data/content, a file in
        // /data/content2 differs at the third component, although its text begins with the root's.
        // The file is inside only when the root's components are used up first.
        auto [rootEnd, fileIt] =
            std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
        if (rootEnd != realRoot.end()) {
            throw ContentError(std::string("bad ") + kind + " \"" + std::string(path) +
                               "\": it leads out of the content root");
        }
    }
}

}  // namespace

std::string Resources::CheckPath(std::string_view path) {
    CheckContentPath(path, false, "resource path");
    return std::string(path);
}

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) {
    std::string checked = CheckPath(path);
    // With an empty root the joined path would be taken relative to the working directory, so this
    // stops first and gives the reason ContentRoot found.
    if (Root().empty()) {
        throw ContentError("cannot load " + checked + ": " + ContentRoot::Find(std::nullopt).error);
    }
    // The extension is added as text, so nothing in the checked path is replaced by it.
    std::filesystem::path file = Root() / (checked + std::string(extension));
    CheckInsideRoot(file, Root(), checked, "resource path");
    return file;
}

std::filesystem::path Resources::ContentFile(std::string_view path) {
    CheckContentPath(path, true, "content file path");
    std::filesystem::path file = Root() / std::string(path);
    CheckInsideRoot(file, Root(), path, "content file path");
    return file;
}

std::string Resources::DisplayName(std::string_view path, std::string_view extension) {
    std::filesystem::path root = Root();
    std::string folder = root.filename().string();
    // A root that ends in a slash has an empty filename: for "content/" the parent path is
    // "content", and its last name is the one wanted.
    if (folder.empty()) {
        folder = root.parent_path().filename().string();
    }
    return folder + "/" + std::string(path) + std::string(extension);
}

Json Resources::ParseFile(const std::filesystem::path& file, const std::string& display) {
    std::string text = ReadText(file, display);
    try {
        return ParseJsonText<Json>(text);
    } catch (const JsonTextError& error) {
        // Parse errors leave as ContentError with the display name in front, so callers handle one
        // type of error for a missing, unreadable or malformed file.
        throw ContentError(display + ": bad JSON: " + error.what());
    }
}

Resources::LoadedRecord Resources::LoadRecord(std::string_view path, std::type_index type,
                                              bool required, bool pin) {
    // Gives the record as the wanted type, from the cache or from its file. The registry is asked
    // for before the cache is, so this throws without one even when the record is loaded.
    std::string checked = CheckPath(path);
    const ContentRegistry& registry = Registry();
    auto typeName = [&registry](std::type_index t) {
        const std::string* name = registry.NameOf(t);
        return name ? *name : TypeInfo::Demangle(t);
    };
    auto cast = [&](ResourceEntry* entry) {
        // The pointer may have to move to reach a base class, so callers must use this result and
        // not entry->record. Null means that the record's type does not derive from the wanted
        // one.
        const void* pointer = entry->recordType->UpcastTo(entry->record, type);
        if (!pointer) {
            throw ContentError(entry->display() + ": the record is a " +
                               typeName(entry->recordType->type()) + ", not a " + typeName(type));
        }
        // A pin stays once set: a later load through a handle does not take it away, and
        // UnloadUnused passes the entry by. It is set only after the type has matched.
        entry->pinned = entry->pinned || pin;
        return LoadedRecord{pointer, entry};
    };
    // This may be a record whose load is still under way further up the call stack. The caller
    // then gets a valid address whose fields are not all filled in yet.
    if (ResourceEntry* cached = Cached(Kind::Record, checked)) {
        return cast(cached);
    }

    std::string display = DisplayName(checked, ".json");
    std::filesystem::path file = FileOf(checked, ".json");
    if (!std::filesystem::is_regular_file(file)) {
        if (required) {
            throw ContentError("no record " + checked + " (" + display + " does not exist)");
        }
        // A missing file is not remembered, so one that appears later is found by the next load.
        return {};
    }
    Json document = ParseFile(file, display);
    const TypeInfo& info = ContentLoader::RecordType(document, display, registry);
    // Tested before the object is made, so a request for the wrong type leaves nothing in the
    // cache.
    if (!info.DerivesFrom(type)) {
        throw ContentError(display + ": the record is a " + typeName(info.type()) + ", not a " +
                           typeName(type));
    }

    // Cached before its fields are read, so that records may name each other.
    auto owned = std::make_unique<ResourceEntry>(Kind::Record, checked, file, display);
    owned->record = info.CreateObject();
    // The entry keeps only this address and uses it again to destroy the record, so the type info
    // must outlive the entry.
    owned->recordType = &info;
    // Keeps UnloadUnused from freeing the record while ReadRecord still writes to it, when nothing
    // may count as a use yet.
    owned->loading = true;
    ResourceEntry* entry = Insert(std::move(owned));
    ResourceStore& s = store();
    // The mark is where this load's names begin. If A loads B, A has mark 0, B has mark 1 and the
    // list is A, B. A failure in B drops B alone and passes the error on to A's load; a failure in
    // A after B has finished drops both.
    size_t mark = s.loadingRecords.size();
    s.loadingRecords.push_back(CacheKey(Kind::Record, checked));
    try {
        ContentLoader::ReadRecord(document, entry->record, info, display, registry);
    } catch (...) {
        // Drop this record and every record loaded on its behalf: they may
        // point at it.
        for (size_t i = mark; i < s.loadingRecords.size(); ++i) {
            if (auto it = s.cache.find(s.loadingRecords[i]); it != s.cache.end()) {
                Drop(it);
            }
        }
        s.loadingRecords.resize(mark);
        throw;
    }
    entry->loading = false;
    // Only the outermost load clears the list. A nested one leaves its names, because the load
    // around it may still fail and must then drop them.
    if (mark == 0) {
        s.loadingRecords.clear();
    }
    return cast(entry);
}

ResourceEntry* Resources::LoadDocument(std::string_view path, bool required) {
    std::string checked = CheckPath(path);
    if (ResourceEntry* cached = Cached(Kind::Document, checked)) {
        return cached;
    }
    std::string display = DisplayName(checked, ".json");
    std::filesystem::path file = FileOf(checked, ".json");
    if (!std::filesystem::is_regular_file(file)) {
        if (required) {
            throw ContentError("no file " + checked + " (" + display + " does not exist)");
        }
        return nullptr;
    }
    auto entry = std::make_unique<ResourceEntry>(Kind::Document, checked, file, display);
    // Parsing comes before Insert, so a broken file throws with nothing cached and the next load
    // tries again.
    entry->document = std::make_unique<Json>(ParseFile(file, display));
    if (entry->document->is_object()) {
        // Only a top-level "name" that is a string is taken; otherwise the entry's name stays as
        // it was constructed.
        if (auto name = entry->document->find("name");
            name != entry->document->end() && name->is_string()) {
            entry->name = name->get<std::string>();
        }
    }
    return Insert(std::move(entry));
}

ResourceEntry* Resources::LoadSpriteEntry(std::string_view path, bool required) {
    std::string checked = CheckPath(path);
    if (ResourceEntry* cached = Cached(Kind::Sprite, checked)) {
        return cached;
    }
    std::string display = DisplayName(checked, ".png");
    std::filesystem::path file = FileOf(checked, ".png");
    if (!std::filesystem::is_regular_file(file)) {
        if (required) {
            throw ContentError("no sprite " + checked + " (" + display + " does not exist)");
        }
        return nullptr;
    }
    auto entry = std::make_unique<ResourceEntry>(Kind::Sprite, checked, file, display);
    // Throws for a file that is no PNG, before the entry reaches the cache.
    ReadPngSize(*entry);
    size_t slash = checked.rfind('/');
    // The last part of the path: "sprites/cash" gives "cash", and a path without a slash is its
    // own name.
    entry->name = slash == std::string::npos ? checked : checked.substr(slash + 1);
    return Insert(std::move(entry));
}

ResourceEntry* Resources::LoadFontEntry(std::string_view path, bool required) {
    std::string checked = CheckPath(path);
    if (ResourceEntry* cached = Cached(Kind::Font, checked)) {
        return cached;
    }
    // The order decides when several files share the name: .ttf wins over .otf, and .otf over
    // .ttc. The font is not opened here, only found.
    for (const char* extension : {".ttf", ".otf", ".ttc"}) {
        std::filesystem::path file = FileOf(checked, extension);
        if (std::filesystem::is_regular_file(file)) {
            return Insert(std::make_unique<ResourceEntry>(Kind::Font, checked, file,
                                                          DisplayName(checked, extension)));
        }
    }
    if (required) {
        throw ContentError("no font " + checked + " (" + DisplayName(checked, ".ttf") +
                           " does not exist)");
    }
    return nullptr;
}

Prefab Resources::LoadPrefab(std::string_view path) {
    return Prefab(LoadDocument(path, false));
}

Sprite Resources::LoadSprite(std::string_view path) {
    return Sprite(LoadSpriteEntry(path, false));
}

Font Resources::LoadFont(std::string_view path) {
    return Font(LoadFontEntry(path, false));
}

void Resources::Unload(std::string_view path) {
    std::string checked = CheckPath(path);
    auto& cache = store().cache;
    // One path can stand for an entry of each kind, and all of them go. A path with nothing loaded
    // is no error.
    for (Kind kind : {Kind::Record, Kind::Document, Kind::Sprite, Kind::Font}) {
        if (auto it = cache.find(CacheKey(kind, checked)); it != cache.end()) {
            Drop(it);
        }
    }
}

bool Resources::IsLoaded(std::string_view path) {
    const std::string checked = CheckPath(path);
    const auto& cache = store().cache;
    for (Kind kind : {Kind::Record, Kind::Document, Kind::Sprite, Kind::Font}) {
        if (cache.find(CacheKey(kind, checked)) != cache.end()) {
            return true;
        }
    }
    return false;
}

int Resources::UnloadUnused() {
    auto& cache = store().cache;
    int freed = 0;
    // Freeing a record releases what it refers to: repeat until nothing goes.
    for (bool again = true; again;) {
        again = false;
        for (auto it = cache.begin(); it != cache.end();) {
            const ResourceEntry& entry = *it->second;
            if (entry.uses == 0 && !entry.pinned && !entry.loading) {
                // Taken out and erased before it is freed, because freeing a record runs Release
                // on other entries. Release does not touch the cache, so the iterator stays good.
                std::unique_ptr<ResourceEntry> unused = std::move(it->second);
                it = cache.erase(it);
                unused.reset();
                ++freed;
                // A sprite visited before the record that uses it still has one use and is kept;
                // the record then goes, and the next pass frees the sprite.
                again = true;
            } else {
                ++it;
            }
        }
    }
    return freed;
}

void Resources::UnloadAll() {
    auto& cache = store().cache;
    while (!cache.empty()) {
        // Each Drop erases an element, so the beginning is asked for anew every time.
        Drop(cache.begin());
    }
}

int Resources::loadedCount() {
    // Retired entries are not counted, although handles still keep them in memory.
    return static_cast<int>(store().cache.size());
}

std::string Resources::PathOf(const void* record, std::type_index type) {
    if (!record) {
        return {};
    }
    for (const auto& [key, entry] : store().cache) {
        if (entry->kind() == Kind::Record &&
            entry->recordType->UpcastTo(entry->record, type) == record) {
            return entry->path();
        }
    }
    return {};
}

void Resources::Retain(ResourceEntry* entry) {
    ++entry->uses;
}

void Resources::Release(ResourceEntry* entry) {
    // The last release of an entry that is still cached frees nothing: it stays for the next load
    // until UnloadUnused or Unload takes it.
    if (--entry->uses > 0 || !entry->retired) {
        return;
    }
    auto& retired = store().retired;
    auto it = std::find_if(retired.begin(), retired.end(),
                           [entry](const auto& owned) { return owned.get() == entry; });
    if (it == retired.end()) {
        return;
    }
    // Freeing a record releases the handles it holds: take it out first.
    std::unique_ptr<ResourceEntry> last = std::move(*it);
    retired.erase(it);
}

}  // namespace bellhop::platform
