/*
 * Drives SceneManager through load and unload requests and checks what happens in which frame. The
 * components in the content scenes and a sceneLoaded listener write to one log, so a single vector
 * comparison covers wake-up, notification, start and destruction in order. Requests are made
 * between frames, or in the middle of one through Hook; the test then runs world.Frame and reads
 * the log with Take, which also empties it. Tests that need other content write a temporary
 * folder, make it the root and bind the world again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "platform/LogSink.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform::contenttest {
namespace {

// Runs a callback from its Update: requests made in the middle of a frame.
class Hook : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            // Moved to a local before the call, so the callback may assign a new onUpdate without
            // destroying itself while it runs.
            auto once = std::move(onUpdate);
            once();
        }
    }
};

class Scenes : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The signal is static and outlives the fixture, while the listener captures this. The id
        // is kept so that TearDown can remove it.
        _loaded = SceneManager::sceneLoaded.Add([this](Scene* scene, LoadSceneMode mode) {
            log.push_back("loaded " + scene->name() +
                          (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        // The hook lives in the persistent scene because a single load closes the others and would
        // destroy it there.
        hook = world.persistentScene()->CreateGameObject("Hook")->AddComponent<Hook>();
    }
    void TearDown() override {
        SceneManager::sceneLoaded.Remove(_loaded);
        ContentTest::TearDown();
    }
    // Runs f during the next frame's Update, then ends that frame.
    void DuringFrame(std::function<void()> f) {
        // The callback runs before this method returns, so tests can pass lambdas that capture
        // their locals by reference.
        hook->onUpdate = std::move(f);
        world.Frame(0.016f);
    }
    // Hands over the log and leaves it empty, so each comparison sees only what happened since the
    // previous Take or Settle.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // One more frame, so that loaded scenes have started; forgets the log.
    void Settle() {
        world.Frame(0.016f);
        log.clear();
    }

    Hook* hook = nullptr;

private:
    Signal<Scene*, LoadSceneMode>::Id _loaded = 0;
};

TEST_F(Scenes, BuildListNamesScenesByIndex) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 4);
    EXPECT_EQ(SceneManager::buildScenes(),
              (std::vector<std::string>{"Launch", "Gameplay", "Hotel1", "Hotel2"}));
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Hotel1"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByName("Hotel9"), -1);
    EXPECT_THROW(SceneManager::LoadScene("Hotel9"), BellhopError);
    // The list has four entries, indices 0 to 3, so 4 and -1 are the nearest values outside it.
    EXPECT_THROW(SceneManager::LoadScene(4), BellhopError);
    EXPECT_THROW(SceneManager::LoadScene(-1), BellhopError);

    SceneManager::LoadScene(3, LoadSceneMode::Additive);
    SceneManager::LoadScene("Launch", LoadSceneMode::Additive);
    world.Frame(0.016f);
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    // Positions follow load order, not the build list: Hotel2 has build index 3 but was requested
    // first, so it sits at 0. The persistent scene is not counted.
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "Hotel2");
    EXPECT_EQ(SceneManager::GetSceneAt(0)->buildIndex(), 3);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0)->name(), "Launch");
    // Index 2 is Hotel1, which is in the build list but not loaded, so the result is null and not
    // an error.
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(SceneManager::GetSceneAt(2), nullptr);
}

TEST_F(Scenes, BrokenBuildListsAreReported) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"levels": []})",
                  "content/build.json: the build list is {\"scenes\": [\"Launch\", ...]}"},
             Case{R"({"scenes": ["Launch", 2]})",
                  "content/build.json: field scenes[1]: expected a scene name, got 2"},
             Case{R"({"scenes": ["Launch", "Launch"]})",
                  "content/build.json: field scenes[1]: scene Launch is listed twice"},
             Case{R"({"scenes": ["../Launch"]})",
                  "content/build.json: field scenes[0]: bad resource path \"../Launch\": '..' "
                  "would leave the content root"},
         }) {
        TempContent content;
        content.Write("build.json", c.text);
        Resources::SetRoot(content.root());
        SceneManager::Bind(&world);
        try {
            SceneManager::buildScenes();
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(Scenes, AdditiveLoadsJoinAndUnloadsFinishOnALaterFrame) {
    SceneManager::LoadScene("Hotel1", LoadSceneMode::Additive);
    SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
    world.Frame(0.016f);
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    Scene* hotel1 = SceneManager::GetSceneByName("Hotel1");
    EXPECT_EQ(SceneManager::GetActiveScene(), hotel1) << "additive loads keep the first active";
    // The persistent scene cannot be unloaded; the refusal comes back as an invalid operation, not
    // as an exception.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(world.persistentScene()).valid(), false);
    Settle();

    AsyncOperation unload;
    int completions = 0;
    // Requested during Update, the unload is still pending when this frame ends and finishes in
    // the next one. The checks between the two frames look at that halfway state.
    DuringFrame([&] {
        unload = SceneManager::UnloadSceneAsync(hotel1);
        unload.OnCompleted([&] { ++completions; });
    });
    ASSERT_TRUE(unload.valid());
    // No longer counted as loaded, but still there until the operation ends.
    EXPECT_FALSE(unload.isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(2), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hotel2");
    EXPECT_NE(hotel1->Find("Room1"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(hotel1).valid()) << "already on its way out";
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Take().empty());

    world.Frame(0.016f);
    EXPECT_TRUE(unload.isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Reception/Desk:OnDestroy", "Room1:OnDestroy",
                                                "Room2:OnDestroy"}));
    EXPECT_EQ(world.scenes().size(), 2u) << "the persistent scene and Hotel2";
    int late = 0;
    unload.OnCompleted([&] { ++late; });
    EXPECT_EQ(late, 1) << "a finished operation calls back at once";
}

TEST_F(Scenes, SingleLoadsCloseEveryOtherSceneButThePersistentOne) {
    SceneManager::LoadScene("Launch");
    world.Frame(0.016f);
    Scene* launch = SceneManager::GetActiveScene();
    ASSERT_NE(launch, nullptr);
    GameObject* launcher = launch->Find("Launcher");
    // Moves the launcher into the persistent scene, so closing Launch must not destroy it. The log
    // expected below therefore has no Launcher:OnDestroy, and the pointer stays usable.
    SceneManager::DontDestroyOnLoad(launcher);
    SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
    world.Frame(0.016f);
    Settle();

    SceneManager::LoadScene("Gameplay");
    world.Frame(0.016f);
    // Hotel2's objects are destroyed before Gameplay's wake, so old and new scene objects are
    // never awake together here.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Lobby:OnDestroy", "Lobby/Plant:OnDestroy",
                                                "Game:Awake config=none buySpot=none",
                                                "Game:OnEnable", "loaded Gameplay single"}));
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Gameplay");
    EXPECT_EQ(launcher->scene(), world.persistentScene());
    EXPECT_EQ(world.scenes().size(), 2u);
}

TEST_F(Scenes, LoadedNotificationsFollowWakeUpInRequestOrderAndPrecedeStart) {
    DuringFrame([] {
        SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
        SceneManager::LoadScene("Launch", LoadSceneMode::Additive);
    });
    // Both scenes load within the frame that asked for them, one completely before the other:
    // Hotel2 wakes and is announced before Launch wakes. Start waits for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "Lobby:Awake config=2 buySpot=none", "Lobby:OnEnable",
                          "Lobby/Plant:Awake config=none buySpot=none", "Lobby/Plant:OnEnable",
                          "loaded Hotel2 additive", "Launcher:Awake config=none buySpot=none",
                          "Launcher:OnEnable", "loaded Launch additive"}));
    world.Frame(0.016f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Lobby:Start", "Lobby/Plant:Start", "Launcher:Start"}));
}

TEST_F(Scenes, AHotelChangeUnloadsTheOldHotelBeforeTheNewOneLoads) {
    SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
    world.Frame(0.016f);
    Settle();
    DuringFrame([] {
        // Build index 3 is Hotel2, the scene loaded above.
        SceneManager::UnloadSceneAsync(3);
        SceneManager::LoadScene("Launch", LoadSceneMode::Additive);
    });
    EXPECT_TRUE(Take().empty()) << "the load waits behind the unload";
    world.Frame(0.016f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Lobby:OnDestroy", "Lobby/Plant:OnDestroy",
                                                "Launcher:Awake config=none buySpot=none",
                                                "Launcher:OnEnable", "loaded Launch additive"}));
}

// A built scene keeps no parsed file (a hotel's is megabytes); a scene checked
// ahead of its load (a journey's next hotel) is read once, kept for that
// load and let go after it.
TEST_F(Scenes, CheckSceneReadsAheadForTheLoadAndABuiltSceneKeepsNoParsedFile) {
    TempContent content;
    content.CopyFixtures();
    Resources::SetRoot(content.root());
    SceneManager::Bind(&world);
    SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
    world.Frame(0.016f);
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(Resources::IsLoaded("scenes/Hotel2"));
    SceneManager::UnloadSceneAsync(3);
    world.Frame(0.016f);
    ASSERT_EQ(SceneManager::sceneCount(), 0);

    SceneManager::CheckScene(3);
    EXPECT_TRUE(Resources::IsLoaded("scenes/Hotel2"));
    // With the file deleted, the load below can succeed only from the copy CheckScene kept.
    std::filesystem::remove(content.root() / "scenes" / "Hotel2.json");
    SceneManager::LoadScene("Hotel2", LoadSceneMode::Additive);
    world.Frame(0.016f);
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(SceneManager::GetSceneAt(0)->Find("Lobby/Plant"), nullptr);
    EXPECT_FALSE(Resources::IsLoaded("scenes/Hotel2"));

    // Its file gone, the scene is refused by name; so is an index the build
    // list does not have.
    try {
        SceneManager::CheckScene(3);
        ADD_FAILURE() << "a missing scene file passed the check";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Hotel2.json does not exist"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(SceneManager::CheckScene(99), ContentError);
}

TEST_F(Scenes, ABrokenSceneIsLoggedAndLeavesTheOpenScenesAlone) {
    TempContent content;
    content.CopyFixtures();
    // Valid JSON with an unregistered component type, so the failure comes while the scene is
    // being built and not while it is parsed.
    content.Write("scenes/Hotel2.json",
                  R"({"objects": [{"name": "A", "components": [{"type": "X"}]}]})");
    Resources::SetRoot(content.root());
    SceneManager::Bind(&world);
    SceneManager::LoadScene("Launch");
    world.Frame(0.016f);

    std::vector<std::string> lines;
    auto previous = LogSink::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            lines.emplace_back(line);
        }
    });
    // A single load would normally close Launch. Because building Hotel2 fails, Launch must stay
    // open and active.
    AsyncOperation load = SceneManager::LoadScene("Hotel2");
    world.Frame(0.016f);
    // Restored before the assertions, because the temporary sink refers to the local lines vector
    // and must not outlive it.
    LogSink::SetSink(previous);

    // A failed load still finishes its operation, so code waiting on it is not left hanging.
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "SceneManager: scene Hotel2 was not loaded: content/scenes/Hotel2.json: A: "
                  "unknown component type X"}));
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Launch");
}

}  // namespace
}  // namespace bellhop::platform::contenttest
