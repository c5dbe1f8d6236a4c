/*
 * Tells whether the files listed for a scene are on disk and, under Emscripten, fetches them when
 * some are missing. Both queries go through CurrentPacks, which parses packs.json into one
 * process-wide table keyed by scene, and then look at the disk afresh. Prepare only starts a
 * download and returns at once; the page's JavaScript writes the files and calls
 * bellhop_pack_downloaded, which updates the flags kept in the table. A caller learns the outcome
 * by calling Prepare again.
 */
#include "platform/content/ContentPacks.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/content/Resources.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bellhop::platform {

namespace {

struct Pack {
    std::vector<std::string> files;  // relative to the content folder
    bool downloading = false;
    bool failed = false;  // the last download failed, and no caller was told yet
};

struct Packs {
    std::filesystem::path root;
    bool read = false;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Pack, std::less<>> byScene;
};

Packs& ThePacks() {
    static Packs packs;
    return packs;
}

// packs.json of the current content folder, read once per folder.
Packs& CurrentPacks() {
    Packs& packs = ThePacks();
    // The table belongs to one root, so a changed content folder discards it together with its
    // download flags.
    if (packs.read && packs.root == Resources::Root()) {
        return packs;
    }
    // A list that fails to read is read again (and fails again) next time.
    packs = Packs{};
    const std::filesystem::path file = Resources::FileOf("packs", ".json");
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // A missing list is remembered as an empty table: every scene then counts as present, and
        // the file is not looked for again until the root changes.
        packs.root = Resources::Root();
        packs.read = true;
        return packs;
    }
    const std::string display = Resources::DisplayName("packs", ".json");
    const Json json = Resources::ParseFile(file, display);
    const Json* list = json.is_object() && json.contains("packs") ? &json["packs"] : nullptr;
    if (!list || !list->is_object()) {
        throw ContentError(display + ": no \"packs\" object of scene names");
    }
    for (const auto& [scene, files] : list->items()) {
        Pack& pack = packs.byScene[scene];
        for (const auto& path : files) {
            if (!path.is_string()) {
                throw ContentError(display + ": pack " + scene +
                                   " lists a file that is not a text");
            }
            try {
                // Called only for its exception: a path it refuses is reported here with the
                // pack's name, before anything is fetched or tested.
                Resources::ContentFile(path.get<std::string>());
            } catch (const ContentError& error) {
                throw ContentError(display + ": pack " + scene + ": " + error.what());
            }
            // Kept relative because the download needs the path twice, once in the URL and once
            // below the content root.
            pack.files.push_back(path.get<std::string>());
        }
    }
    packs.root = Resources::Root();
    packs.read = true;
    return packs;
}

bool AllPresent(const Pack& pack) {
    // With an error code, exists does not throw; a file that cannot be examined counts as missing.
    // A pack with no files is present.
    std::error_code error;
    for (const std::string& file : pack.files) {
        if (!std::filesystem::exists(Resources::ContentFile(file), error)) {
            return false;
        }
    }
    return true;
}

#if defined(__EMSCRIPTEN__)
// The page fetches each file beside the page, with the build's stamp, and
// writes it into the content folder; then it reports the pack done.
void StartDownload(const std::string& scene, const Pack& pack) {
    // The names cross to JavaScript as one string: two files give "a\nb\n", which splits into
    // three pieces, and the filter drops the empty last one. The script copies its strings before
    // its first fetch, so the C++ buffers need not outlive the call.
    std::string list;
    for (const std::string& file : pack.files) {
        list += file + "\n";
    }
    // clang-format off
    EM_ASM({
        const scene = UTF8ToString($0);
        const root = UTF8ToString($1);
        const files = UTF8ToString($2).split("\n").filter((f) => f.length > 0);
        const done = (error) => Module.ccall("bellhop_pack_downloaded", null, ["string", "string"],
                                             [scene, error]);
        Promise.all(files.map((file) =>
            fetch(Module.locateFile ? Module.locateFile("content/" + file) : "content/" + file)
                .then((response) => {
                    if (!response.ok) throw new Error(file + ": " + response.status);
                    return response.arrayBuffer();
                })
                .then((data) => {
                    const path = root + "/" + file;
                    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
                    FS.writeFile(path, new Uint8Array(data));
                })))
            .then(() => done(""), (error) => done(String(error && error.message || error)));
    }, scene.c_str(), Resources::Root().string().c_str(), list.c_str());
    // clang-format on
}
#endif

}  // namespace

ContentPacks::State ContentPacks::Prepare(std::string_view scene) {
    Packs& packs = CurrentPacks();
    const auto found = packs.byScene.find(scene);
    if (found == packs.byScene.end()) {
        return State::Present;
    }
    Pack& pack = found->second;
    // Tested before the disk, since files arrive one at a time and the pack is finished only when
    // the page reports back.
    if (pack.downloading) {
        return State::Downloading;
    }
    if (AllPresent(pack)) {
        return State::Present;
    }
    // A failure is returned once: if a download fails, successive calls give Downloading, Failed,
    // then Downloading again.
    if (pack.failed) {
        pack.failed = false;  // the next call tries again
        return State::Failed;
    }
#if defined(__EMSCRIPTEN__)
    pack.downloading = true;
    StartDownload(found->first, pack);
    return State::Downloading;
#else
    // Nothing downloads here: the files are missing, and loading says which.
    return State::Failed;
#endif
}

bool ContentPacks::IsAwaited(std::string_view scene) {
    Packs& packs = CurrentPacks();
    const auto found = packs.byScene.find(scene);
    // Starts nothing and ignores the flags, so a pack still downloading is awaited until its last
    // file exists.
    return found != packs.byScene.end() && !AllPresent(found->second);
}

#if defined(__EMSCRIPTEN__)
extern "C" {

EMSCRIPTEN_KEEPALIVE void bellhop_pack_downloaded(const char* scene, const char* error) {
    // Uses the table as it stands; CurrentPacks could reread packs.json and throw into the
    // JavaScript caller.
    Packs& packs = ThePacks();
    const auto found = packs.byScene.find(std::string_view(scene));
    if (found == packs.byScene.end()) {
        return;  // the content folder changed meanwhile
    }
    found->second.downloading = false;
    if (error != nullptr && *error != '\0') {
        found->second.failed = true;
        LogSink::Write(LogLevel::Error, std::string("content: the files of ") + scene +
                                            " could not be downloaded: " + error);
    }
}

}  // extern "C"
#endif

}  // namespace bellhop::platform
