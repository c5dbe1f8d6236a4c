#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/AsyncOperation.h"
#include "platform/content/LoadSceneMode.h"
#include "platform/content/Signal.h"

namespace bellhop::platform {

class GameObject;
class Scene;
class World;

// Scenes by name and build index, over the world it is bound to. The build
// list is content/build.json, {"scenes": ["Launch", "Gameplay", "Hotel1"]}:
// index 0 the launch scene, 1 "Gameplay", 2 and up the hotels; each name is a
// scene file under content/scenes/.
//
// Loads and unloads are queued and done at the end of a frame, in the order
// they were asked for. A load builds the scene's whole tree, sets every field,
// attaches it and makes it live (wake-up hooks in hierarchy order), then
// raises sceneLoaded; start hooks run on the next frame. An unload finishes
// at the end of a later frame than the one that asked for it. A scene file's
// parsed tree is let go once the scene is built (a hotel's is megabytes):
// loading a hotel again reads its file again.
class SceneManager {
public:
    // nullptr unbinds. Binding forgets the build list and queued operations.
    static void Bind(World* world);
    static World* world();

    // Reads content/build.json on first use (again after the content root
    // changes); a broken file is a ContentError.
    static const std::vector<std::string>& buildScenes();
    // Reads content/build.json now, without keeping it.
    static std::vector<std::string> ReadBuildList();
    static int sceneCountInBuildSettings();
    // -1 when the name is not in the build list.
    static int GetBuildIndexByName(std::string_view name);

    // Reads the file of the scene at this build index, so that a scene that
    // cannot be read is refused before the game commits to it (at start, the
    // hotel the saved game plays; on a journey, the hotel travelled to):
    // throws a ContentError naming the file and what is wrong, or the build
    // list when it has no such scene. The parsed file stays for the load
    // that follows.
    static void CheckScene(int buildIndex);
    // Lets the parsed file of the scene at this build index go (a hotel
    // left behind); the next load reads it again.
    static void ForgetScene(int buildIndex);

    // A scene that is not in the build list is a BellhopError. A scene whose
    // file is broken is logged when its load comes and not opened.
    static AsyncOperation LoadScene(std::string_view name,
                                    LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // The scene stops counting as loaded at once and is destroyed at the end
    // of a later frame. Invalid for a scene that is not loaded, and for the
    // persistent scene.
    static AsyncOperation UnloadSceneAsync(Scene* scene);
    static AsyncOperation UnloadSceneAsync(int buildIndex);

    // Loaded scenes, in the order they were loaded (not the persistent one).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static Scene* GetSceneByName(std::string_view name);
    // The scene new root objects go to: the last scene loaded as Single, or
    // set; otherwise the first loaded scene. nullptr when none is loaded.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static void DontDestroyOnLoad(GameObject* root);

    // Raised after a loaded scene is live, with the scene and the load mode.
    static inline Signal<Scene*, LoadSceneMode> sceneLoaded;

    // Operations (AsyncOperation).
    static bool IsDone(uint64_t operation);
    static void OnCompleted(uint64_t operation, std::function<void()> callback);
};

}  // namespace bellhop::platform
