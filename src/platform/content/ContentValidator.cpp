/*
 * Gathers content errors into one list by running separate passes over the files under the content
 * root. Scenes in the build list go first, then the remaining JSON files by folder, then
 * animations, texts and images. The passes share the errors vector, and content errors caught
 * along the way are added to it so that later files still get checked. The set of scenes already
 * checked keeps the second pass from repeating the first, and repeated messages are dropped at the
 * end.
 */
#include "platform/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/BellhopError.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/content/Texts.h"

namespace bellhop::platform {

namespace {

// Animation content is read by file name, not as resources.
const char* const kAnimations = "animations";

// Every "_key" a scene or prefab gives a text names a text of the table.
void FindTextKeys(const Json& value, const std::string& display,
                  const std::set<std::string, std::less<>>& known,
                  std::vector<std::string>& errors) {
    // Walks the whole JSON tree by recursion, so a key is found at any depth. Plain values end the
    // walk.
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (name == "_key" && member.is_string()) {
                const std::string key = member.get<std::string>();
                // An empty key passes without an error.
                if (!key.empty() && known.find(key) == known.end()) {
                    errors.push_back(display + ": the text key \"" + key +
                                     "\" is in no file of texts/");
                }
            } else {
                // A "_key" that is not a string also lands here and is searched like any other
                // member.
                FindTextKeys(member, display, known, errors);
            }
        }
    } else if (value.is_array()) {
        for (const auto& member : value) {
            FindTextKeys(member, display, known, errors);
        }
    }
}

// Texts::Validate has to run first: it adds its own errors and also fills the keys that the scenes
// and prefabs are then compared with.
void CheckTexts(std::vector<std::string>& errors) {
    const std::filesystem::path& contentRoot = Resources::Root();
    std::vector<std::string> keys;
    Texts::Validate(contentRoot, errors, &keys);
    const std::set<std::string, std::less<>> known(keys.begin(), keys.end());
    for (const char* folder : {"scenes", "prefabs"}) {
        const std::filesystem::path where = contentRoot / folder;
        // The iterator below would throw on a missing folder, so one that does not exist is
        // skipped without an error.
        if (!std::filesystem::is_directory(where)) {
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(where)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order; sorting keeps the messages in the same order
        // from run to run.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            // Drops the root and the extension: <root>/prefabs/a/Room.json becomes
            // "prefabs/a/Room".
            const std::string path =
                std::filesystem::relative(file, contentRoot).replace_extension().generic_string();
            const std::string display = Resources::DisplayName(path, ".json");
            try {
                FindTextKeys(Resources::ParseFile(file, display), display, known, errors);
            } catch (const ContentError&) {
                // The scene and prefab checks report a file that does not parse.
            }
        }
    }
}

// Files with the extension under the root as resource paths ("prefabs/Room"),
// sorted.
std::vector<std::string> FilesWith(const char* extension, std::vector<std::string>& errors) {
    std::vector<std::string> paths;
    const std::filesystem::path& root = Resources::Root();
    std::error_code error;
    // The error_code overloads end the loop instead of throwing. Paths found before a failure are
    // kept, and the failure is reported after the loop.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != extension) {
            continue;
        }
        std::filesystem::path relative = it->path().lexically_relative(root);
        // Compares the first path component only, so "animations/Walk.json" is left out while
        // "prefabs/animations/Walk.json" stays in. This holds for images too.
        if (relative.begin() != relative.end() && *relative.begin() == kAnimations) {
            continue;  // clips and controllers are read by file, see CheckAnimations
        }
        std::string path = relative.replace_extension().generic_string();
        // A path that CheckPath refuses is reported here and left out of the result, so callers
        // load only accepted paths.
        try {
            paths.push_back(Resources::CheckPath(path));
        } catch (const ContentError& bad) {
            errors.push_back(Resources::DisplayName(path, extension) + ": " + bad.what());
        }
    }
    if (error) {
        errors.push_back(root.string() + ": cannot be read: " + error.message());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Animator controllers (*.controller.json) with the clips they name, and
// every other clip file, through the animation readers.
void CheckAnimations(std::vector<std::string>& errors) {
    // Without an animations folder the list stays empty and no error is added.
    const std::filesystem::path folder = Resources::Root() / kAnimations;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        // The stem of "Guest.controller.json" is "Guest.controller", whose own extension is
        // ".controller"; "Walk.json" has the stem "Walk" and is read as a clip.
        const bool controller = file.stem().extension() == ".controller";
        try {
            if (controller) {
                AnimatorController::Load(file);
            } else {
                AnimationClip::Load(file);
            }
        } catch (const std::exception& bad) {
            // The readers name the file on disk; messages name it as content.
            std::string message = bad.what();
            // Appending "" ends the root with a slash, so "/data/content/" matches files inside it
            // but not "/data/content2/a.json".
            const std::string disk = (Resources::Root() / "").generic_string();
            if (message.rfind(disk, 0) == 0) {
                message = Resources::DisplayName("", "") + message.substr(disk.size());
            }
            errors.push_back(std::move(message));
        }
    }
}

// The added slash keeps "textsOld/a" from counting as under "texts".
bool Under(const std::string& path, const std::string& folder) {
    return path.rfind(folder + "/", 0) == 0;
}

}  // namespace

std::vector<std::string> ContentValidator::Validate() {
    std::vector<std::string> errors;
    std::vector<std::string> files = FilesWith(".json", errors);

    std::vector<std::string> scenes;
    try {
        // If the build list cannot be read, scenes stays empty and the scene files are still
        // checked in the loop over files.
        scenes = SceneManager::ReadBuildList();
    } catch (const ContentError& error) {
        errors.push_back(error.what());
    }
    std::set<std::string> checked;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string path = "scenes/" + scenes[i];
        // A missing scene is blamed on the build list, with its index there, since there is no
        // scene file to name.
        if (!std::filesystem::is_regular_file(Resources::FileOf(path, ".json"))) {
            errors.push_back(Resources::DisplayName("build", ".json") + ": field scenes[" +
                             std::to_string(i) + "]: no scene file " +
                             Resources::DisplayName(path, ".json"));
            continue;
        }
        checked.insert(path);
        ContentLoader::ValidateScene(scenes[i], errors);
    }
    for (const std::string& path : files) {
        if (path == "build" || checked.count(path)) {
            continue;
        }
        if (Under(path, "texts")) {
            continue;  // the texts' own check below
        }
        if (Under(path, "scenes")) {
            // Cuts the 7 characters of "scenes/": "scenes/Lobby" becomes "Lobby", the form the
            // build list uses.
            ContentLoader::ValidateScene(path.substr(7), errors);
        } else if (Under(path, "prefabs")) {
            ContentLoader::ValidatePrefab(path, errors);
        } else {
            ContentLoader::ValidateRecord(path, errors);
        }
    }

    CheckAnimations(errors);
    CheckTexts(errors);

    for (const std::string& path : FilesWith(".png", errors)) {
        try {
            Resources::LoadSpriteEntry(path, true);
        } catch (const ContentError& error) {
            errors.push_back(error.what());
        }
    }

    // A broken prefab reports once, not once per instance.
    std::vector<std::string> unique;
    // insert copies the message before it is moved, and the first occurrence keeps its place: A,
    // B, A becomes A, B.
    std::set<std::string> seen;
    for (std::string& error : errors) {
        if (seen.insert(error).second) {
            unique.push_back(std::move(error));
        }
    }
    return unique;
}

}  // namespace bellhop::platform
