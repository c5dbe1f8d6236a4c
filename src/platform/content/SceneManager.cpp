/*
 * Queues scene loads and unloads and carries them out at the end of a frame, in the order of the
 * requests. LoadScene and UnloadSceneAsync put an Operation on the queue and return a handle with
 * its id; a callback in the world's frame loop then runs Process, which works through the queue or
 * puts itself off to the next frame. An operation counts as done once it is off the queue, whether
 * it worked or not. Everything shares one state per process, and Bind must name a world before a
 * scene can be loaded.
 */
#include "platform/content/SceneManager.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/BellhopError.h"
#include "platform/JsonText.h"
#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentPacks.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {

namespace {

// One request waiting in the queue. Loads carry the name, build index and mode; unloads carry the
// scene itself.
struct Operation {
    enum class Kind { Load, Unload };
    uint64_t id = 0;
    Kind kind = Kind::Load;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    // Only unloads set this. It becomes null when a Single load closes the scene first.
    Scene* scene = nullptr;
    int64_t requestFrame = 0;
    std::vector<std::function<void()>> callbacks;
};

struct SceneManagerState {
    World* world = nullptr;
    // Bumped by Bind, so that work queued for an earlier world does nothing.
    uint64_t generation = 0;
    std::optional<std::vector<std::string>> build;
    std::filesystem::path buildRoot;  // the content root the list was read from
    std::deque<Operation> queue;
    // Not reset by Bind, so a handle from an earlier world cannot match a new operation. The first
    // id given out is 1.
    uint64_t lastId = 0;
    // May point to a scene that is already gone, so test it with Exists before following it.
    Scene* active = nullptr;
    // These two flags keep at most one callback of each sort waiting, however many operations are
    // queued.
    bool queuedNow = false;
    bool queuedNext = false;
};

SceneManagerState& managerState() {
    static SceneManagerState instance;
    return instance;
}

World& BoundWorld() {
    if (!managerState().world) {
        throw BellhopError("SceneManager: no world is bound (SceneManager::Bind)");
    }
    return *managerState().world;
}

// Compares addresses and does not look inside the scene, so a pointer to a destroyed scene may be
// passed.
bool Exists(const Scene* scene) {
    World* world = managerState().world;
    if (!world || !scene) {
        return false;
    }
    const auto& scenes = world->scenes();
    return std::any_of(scenes.begin(), scenes.end(),
                       [scene](const auto& owned) { return owned.get() == scene; });
}

// Leaves out the persistent scene and scenes whose unload has been asked for, in the world's own
// order.
std::vector<Scene*> LoadedScenes() {
    std::vector<Scene*> result;
    if (World* world = managerState().world) {
        for (const auto& scene : world->scenes()) {
            if (scene.get() != world->persistentScene() && scene->isLoaded()) {
                result.push_back(scene.get());
            }
        }
    }
    return result;
}

void Process();

void QueueProcess() {
    SceneManagerState& s = managerState();
    if (s.queuedNow) {
        return;
    }
    s.queuedNow = true;
    // Copied into the callback, which may run after another Bind. The number then differs and the
    // callback leaves the new world's flags and queue alone.
    uint64_t generation = s.generation;
    BoundWorld().QueueEndOfFrame([generation] {
        if (managerState().generation == generation) {
            // Cleared before Process, so that a request made while it runs can queue a callback
            // again.
            managerState().queuedNow = false;
            Process();
        }
    });
}

// Has a flag apart from the one for this frame, so both callbacks may be waiting. The one that
// finds the queue empty does nothing.
void QueueProcessNextFrame() {
    SceneManagerState& s = managerState();
    if (s.queuedNext) {
        return;
    }
    s.queuedNext = true;
    uint64_t generation = s.generation;
    BoundWorld().QueueEndOfNextFrame([generation] {
        if (managerState().generation == generation) {
            managerState().queuedNext = false;
            Process();
        }
    });
}

AsyncOperation Enqueue(Operation operation) {
    SceneManagerState& s = managerState();
    operation.id = ++s.lastId;
    // Kept so that an unload can tell whether a later frame has begun.
    operation.requestFrame = Time::FrameCount();
    AsyncOperation handle(operation.id);
    s.queue.push_back(std::move(operation));
    QueueProcess();
    return handle;
}

// Builds the scene detached, then (Single) closes the others, attaches the
// tree and makes it live. A broken scene file leaves the open scenes alone.
Scene* RunLoad(const Operation& operation) {
    SceneManagerState& s = managerState();
    std::vector<std::unique_ptr<GameObject>> roots;
    try {
        roots = ContentLoader::BuildScene(operation.name);
        // Built, the scene needs its parsed file no more: a hotel's tree is
        // megabytes, and a journey back reads the file again.
        Resources::Unload("scenes/" + operation.name);
    } catch (const BellhopError& error) {
        LogSink::Write(LogLevel::Error, "SceneManager: scene " + operation.name +
                                            " was not loaded: " + error.what());
        return nullptr;
    }
    World& world = BoundWorld();
    if (operation.mode == LoadSceneMode::Single) {
        // Collected first, so that no scene is destroyed while world.scenes() is being walked.
        std::vector<Scene*> others;
        for (const auto& scene : world.scenes()) {
            if (scene.get() != world.persistentScene()) {
                others.push_back(scene.get());
            }
        }
        for (Scene* scene : others) {
            // Unloads still queued for it have nothing left to do.
            for (Operation& queued : s.queue) {
                if (queued.scene == scene) {
                    // The new scene may be given the address of a destroyed one. A pointer left
                    // here would then pass Exists, and the old unload would close the new scene.
                    queued.scene = nullptr;
                }
            }
            world.DestroyScene(scene);
        }
        s.active = nullptr;
    }
    Scene* scene = world.CreateScene(operation.name, operation.buildIndex);
    for (auto& root : roots) {
        scene->AddRoot(std::move(root));
    }
    scene->SetLoaded(true);
    // An Additive load leaves the active scene as it is, unless there is none or it has been
    // destroyed.
    if (operation.mode == LoadSceneMode::Single || !Exists(s.active)) {
        s.active = scene;
    }
    // Comes last, so that whatever this runs finds the tree complete and the scene loaded and,
    // after a Single load, active.
    scene->MakeLive();
    return scene;
}

// Runs until the queue is empty, including operations that callbacks add on the way. The front one
// holds back all behind it, which keeps the order of the requests.
void RunOperations() {
    SceneManagerState& s = managerState();
    while (!s.queue.empty()) {
        // An unload waits for a later frame than the one it was asked in. Requested in frame 10,
        // it is put off at the end of 10, since 10 <= 10, and can run at the end of 11.
        if (s.queue.front().kind == Operation::Kind::Unload &&
            Time::FrameCount() <= s.queue.front().requestFrame) {
            QueueProcessNextFrame();
            return;
        }
        // A scene whose files are still downloading waits, and the queue
        // behind it; a failed download goes on to the load, which reports
        // the missing file.
        if (s.queue.front().kind == Operation::Kind::Load &&
            ContentPacks::Prepare(s.queue.front().name) == ContentPacks::State::Downloading) {
            QueueProcessNextFrame();
            return;
        }
        // Off the queue first: a hook that throws must not make it run twice.
        Operation operation = std::move(s.queue.front());
        // From here IsDone says true, so handlers and callbacks below see their own operation as
        // finished. They may also queue more work, as this copy no longer depends on the queue.
        s.queue.pop_front();
        Scene* loaded = nullptr;
        if (operation.kind == Operation::Kind::Unload) {
            // A Single load may have closed it already.
            if (operation.scene && Exists(operation.scene)) {
                if (s.active == operation.scene) {
                    s.active = nullptr;
                }
                BoundWorld().DestroyScene(operation.scene);
            }
        } else {
            loaded = RunLoad(operation);
        }
        // A failed load raises no event, but its callbacks still run, so nobody is left waiting
        // for it.
        if (loaded) {
            SceneManager::sceneLoaded.Raise(loaded, operation.mode);
        }
        for (auto& callback : operation.callbacks) {
            callback();
        }
    }
}

void Process() {
    try {
        RunOperations();
    } catch (...) {
        // The frame loop reports the error; the rest waits for the next frame.
        if (!managerState().queue.empty()) {
            // The callback that led here is used up, so without a new one the remaining operations
            // would wait until someone made another request.
            QueueProcessNextFrame();
        }
        throw;
    }
}

// The pointer is good only until the operation leaves the queue, so use it at once.
Operation* Pending(uint64_t id) {
    for (Operation& operation : managerState().queue) {
        if (operation.id == id) {
            return &operation;
        }
    }
    return nullptr;
}

}  // namespace

// The handle holds just an id, so it can outlive the operation and even the world.
bool AsyncOperation::isDone() const {
    return SceneManager::IsDone(_id);
}

void AsyncOperation::OnCompleted(std::function<void()> callback) const {
    SceneManager::OnCompleted(_id, std::move(callback));
}

// Waiting operations are thrown away without their callbacks, and their handles then report done.
// The flags are cleared because callbacks queued earlier now do nothing and would not clear them.
// A null world unbinds.
void SceneManager::Bind(World* world) {
    SceneManagerState& s = managerState();
    ++s.generation;
    s.world = world;
    s.build.reset();
    s.queue.clear();
    s.active = nullptr;
    s.queuedNow = false;
    s.queuedNext = false;
}

World* SceneManager::world() {
    return managerState().world;
}

const std::vector<std::string>& SceneManager::buildScenes() {
    SceneManagerState& s = managerState();
    // The list is read on first use and again after Bind or a change of root. If reading throws,
    // buildRoot is not updated and the next call tries again. The returned reference is good only
    // until such a new read.
    if (!s.build || s.buildRoot != Resources::Root()) {
        s.build = ReadBuildList();
        s.buildRoot = Resources::Root();
    }
    return *s.build;
}

// A name's place in the array becomes its build index, so reordering the file renumbers the
// scenes. This goes through ParseFile, which leaves nothing in the resource cache.
std::vector<std::string> SceneManager::ReadBuildList() {
    std::string display = Resources::DisplayName("build", ".json");
    Json json = Resources::ParseFile(Resources::FileOf("build", ".json"), display);
    if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
        throw ContentError(display + ": the build list is {\"scenes\": [\"Launch\", ...]}");
    }
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (size_t i = 0; i < json["scenes"].size(); ++i) {
        const Json& entry = json["scenes"][i];
        // The start of each message, such as "content/build.json: field scenes[2]: ".
        std::string where = display + ": field scenes[" + std::to_string(i) + "]: ";
        if (!entry.is_string()) {
            throw ContentError(where + "expected a scene name, got " + BriefJson(entry));
        }
        std::string name = entry.get<std::string>();
        try {
            Resources::CheckPath(name);
        } catch (const ContentError& error) {
            throw ContentError(where + error.what());
        }
        // A name must lead to a single index, or GetBuildIndexByName could find only the first.
        if (!seen.insert(name).second) {
            throw ContentError(where + "scene " + name + " is listed twice");
        }
        names.push_back(std::move(name));
    }
    return names;
}

// Parses the scene's file without building it, so a missing or malformed file throws here and no
// open scene is touched. The parsed document stays cached until ForgetScene or a successful load
// drops it.
void SceneManager::CheckScene(int buildIndex) {
    const std::vector<std::string>& scenes = buildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        throw ContentError(Resources::DisplayName("build", ".json") + ": the build list names " +
                           std::to_string(scenes.size()) + " scenes, none at index " +
                           std::to_string(buildIndex));
    }
    Resources::LoadDocument("scenes/" + scenes[static_cast<size_t>(buildIndex)], true);
}

void SceneManager::ForgetScene(int buildIndex) {
    const std::vector<std::string>& scenes = buildScenes();
    // An index outside the list is ignored here, while CheckScene throws for it.
    if (buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size())) {
        Resources::Unload("scenes/" + scenes[static_cast<size_t>(buildIndex)]);
    }
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(buildScenes().size());
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& scenes = buildScenes();
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

AsyncOperation SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = GetBuildIndexByName(name);
    if (index < 0) {
        throw BellhopError("SceneManager: scene " + std::string(name) +
                           " is not in the build list (" +
                           Resources::DisplayName("build", ".json") + ")");
    }
    return LoadScene(index, mode);
}

AsyncOperation SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Called only for its exception, so that a missing world is reported before the build list is
    // read.
    BoundWorld();
    const auto& scenes = buildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        throw BellhopError("SceneManager: no scene with build index " + std::to_string(buildIndex) +
                           " (the build list has " + std::to_string(scenes.size()) + ")");
    }
    Operation operation;
    operation.kind = Operation::Kind::Load;
    // A copy, since the list may be read anew before the operation runs.
    operation.name = scenes[static_cast<size_t>(buildIndex)];
    operation.buildIndex = buildIndex;
    operation.mode = mode;
    return Enqueue(std::move(operation));
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene* scene) {
    World* world = managerState().world;
    // Exists comes before the calls on the scene, so null and destroyed scenes end here too.
    // Nothing is queued for them, nor for the persistent scene or one already being unloaded.
    if (!world || !Exists(scene) || scene == world->persistentScene() || !scene->isLoaded()) {
        return {};
    }
    // Takes effect at once: the scene drops out of the lookups and the count, and a second request
    // returns an empty handle. Its objects live on until the queued operation runs.
    scene->SetLoaded(false);
    Operation operation;
    operation.kind = Operation::Kind::Unload;
    operation.name = scene->name();
    operation.buildIndex = scene->buildIndex();
    operation.scene = scene;
    return Enqueue(std::move(operation));
}

AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    // With no such scene loaded this passes null, which gives an empty handle.
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

int SceneManager::sceneCount() {
    return static_cast<int>(LoadedScenes().size());
}

// The index counts loaded scenes only, so it shifts when one goes: after the scene at 0 is
// unloaded, the one at 1 is found at 0.
Scene* SceneManager::GetSceneAt(int index) {
    std::vector<Scene*> scenes = LoadedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        return nullptr;
    }
    return scenes[static_cast<size_t>(index)];
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* scene : LoadedScenes()) {
        // The same scene may be loaded more than once with Additive; the first one found is
        // returned.
        if (scene->buildIndex() == buildIndex) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : LoadedScenes()) {
        if (scene->name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene* SceneManager::GetActiveScene() {
    SceneManagerState& s = managerState();
    // When the active scene is gone or being unloaded, the first loaded scene stands in for it.
    // That choice is not stored, so it can change from call to call.
    if (Exists(s.active) && s.active->isLoaded()) {
        return s.active;
    }
    std::vector<Scene*> scenes = LoadedScenes();
    return scenes.empty() ? nullptr : scenes.front();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // Exists is true only with a world bound, so the world can be followed in the last test.
    if (!Exists(scene) || !scene->isLoaded() || scene == managerState().world->persistentScene()) {
        return false;
    }
    managerState().active = scene;
    return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    BoundWorld().DontDestroyOnLoad(root);
}

bool SceneManager::IsDone(uint64_t operation) {
    // Finished, failed and discarded operations all count as done, and so does an id that was not
    // given out.
    return Pending(operation) == nullptr;
}

void SceneManager::OnCompleted(uint64_t operation, std::function<void()> callback) {
    if (Operation* pending = Pending(operation)) {
        pending->callbacks.push_back(std::move(callback));
    } else {
        // The operation is already over, so the callback runs inside this call, before the caller
        // goes on. Otherwise callbacks run in the order they were added.
        callback();
    }
}

}  // namespace bellhop::platform
