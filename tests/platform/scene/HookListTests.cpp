// The world keeps per-hook lists of the components whose types override a
// hook, and rebuilds them when the scenes change. These tests hold it to the
// order and the snapshot rules of a frame that visited every component.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

// Overrides no hook, so its mask is 0 and it belongs in none of the per-hook lists.
class Quiet : public Component {};
class Ticking : public Component {
protected:
    void Update() override {}
};
// Adds nothing of its own: its update bit has to come from the inherited override.
class TickingChild : public Ticking {};
class PrivateLate : public Component {
    void LateUpdate() override {}
};
// Overrides one public and one protected hook, so the mask must combine bits whatever the access
// level.
class FocusAndFixed : public Component {
public:
    void OnApplicationFocus(bool) override {}

protected:
    void FixedUpdate() override {}
};
// Mixes two inherited overrides with one of its own; all three bits must appear.
class FocusThenUpdate : public FocusAndFixed {
public:
    void Update() override {}
};

// The masks are constant expressions, so a wrong one stops the build instead of failing a test
// run.
static_assert(Component::HooksOf<Quiet>() == 0);
static_assert(Component::HooksOf<Ticking>() == Component::kUpdate);
static_assert(Component::HooksOf<TickingChild>() == Component::kUpdate,
              "an override in a base class counts");
static_assert(Component::HooksOf<PrivateLate>() == Component::kLateUpdate,
              "a private override counts");
static_assert(Component::HooksOf<FocusAndFixed>() ==
              (Component::kApplicationFocus | Component::kFixedUpdate));
static_assert(Component::HooksOf<FocusThenUpdate>() ==
              (Component::kApplicationFocus | Component::kFixedUpdate | Component::kUpdate));

// Logs "<tag>:<hook>" for the per-frame hooks, and may act in its update.
class Ticker : public Component {
public:
    // The log is held by reference and must outlive the component. Tests therefore declare it
    // before the world, which is then torn down first.
    Ticker(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Start() override { _log.push_back(_tag + ":Start"); }
    void FixedUpdate() override { _log.push_back(_tag + ":Fixed"); }
    void Update() override {
        _log.push_back(_tag + ":Update");
        if (onUpdate) {
            // The action is moved to a local and the member cleared before the call, so it runs
            // once. Clearing is needed because a moved-from std::function is left in an
            // unspecified state. The local also keeps the callable alive if the action destroys
            // this component, and no member is touched after the call.
            std::function<void()> once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
    void LateUpdate() override { _log.push_back(_tag + ":Late"); }

private:
    std::vector<std::string>& _log;
    std::string _tag;
};

// Passing the component as a std::unique_ptr<Component> hides its real type from AddComponent, so
// it keeps the full mask it was built with. The typed AddComponent<Quiet> knows the type and can
// narrow the mask to 0.
TEST(HookLists, ComponentsMadeWithoutTheirTypeKnownTakePartInEveryHook) {
    std::vector<std::string> log;
    World world;
    Scene* scene = world.CreateScene("Hotel");
    GameObject* object = scene->CreateGameObject("Desk");
    std::unique_ptr<Component> made = std::make_unique<Ticker>(log, "T");
    EXPECT_EQ(made->hooks(), Component::kAllHooks);
    object->AddComponent(std::move(made));
    EXPECT_EQ(object->AddComponent<Quiet>()->hooks(), 0);
    scene->MakeLive();
    // With the fixed step equal to the frame time, one frame runs exactly one fixed update, which
    // puts a single "T:Fixed" between start and update.
    world.SetFixedDeltaTime(0.01f);
    world.Frame(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"T:Start", "T:Fixed", "T:Update", "T:Late"}));
}

// Three roots A, B, C with a child A1 under A; each logs its hooks. A
// change made between two frames shows in the second frame's updates.
struct BetweenFrames {
    const char* name;
    // Receives the log as well as the scene, so that a change can add further tickers writing to
    // the same log.
    std::function<void(Scene&, std::vector<std::string>& log)> change;
    // The tags expected to update in the second frame, in order.
    std::vector<std::string> updates;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BetweenFrames& c, std::ostream* os) {
    *os << c.name;
}

class HookListsFollowTheScene : public ::testing::TestWithParam<BetweenFrames> {};

// The first frame runs with the original scene, so lists already exist when the change comes. The
// log is cleared after the change, and only what the second frame records is compared.
TEST_P(HookListsFollowTheScene, InTheNextFrame) {
    std::vector<std::string> log;
    World world;
    Scene* scene = world.CreateScene("Hotel");
    for (const char* name : {"A", "B", "C"}) {
        scene->CreateGameObject(name)->AddComponent<Ticker>(log, name);
    }
    // A1 is created after B and C but is expected right after A: the order follows the hierarchy,
    // not the time of creation.
    scene->Find("A")->CreateChild("A1")->AddComponent<Ticker>(log, "A1");
    scene->MakeLive();
    world.Frame(0.001f);
    GetParam().change(*scene, log);
    log.clear();
    world.Frame(0.001f);
    std::vector<std::string> updates;
    for (const std::string& entry : log) {
        // Only update entries count, cut down to their tag: "B2:Update" gives "B2". The start of a
        // newly added ticker is dropped here.
        if (entry.ends_with(":Update")) {
            updates.push_back(entry.substr(0, entry.find(':')));
        }
    }
    EXPECT_EQ(updates, GetParam().updates);
}

// Each case changes order, membership or both. The last argument turns the case's name into part
// of the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, HookListsFollowTheScene,
    ::testing::Values(BetweenFrames{"Nothing", [](Scene&, auto&) {}, {"A", "A1", "B", "C"}},
                      BetweenFrames{"RootMovedFirst",
                                    [](Scene& s, auto&) { s.Find("C")->SetSiblingIndex(0); },
                                    {"C", "A", "A1", "B"}},
                      BetweenFrames{"ChildMovedUnderAnotherRoot",
                                    [](Scene& s, auto&) { s.Find("A/A1")->SetParent(s.Find("C")); },
                                    {"A", "B", "C", "A1"}},
                      BetweenFrames{"ParentDeactivated",
                                    [](Scene& s, auto&) { s.Find("A")->SetActive(false); },
                                    {"B", "C"}},
                      BetweenFrames{
                          "ComponentDisabled",
                          [](Scene& s, auto&) { s.Find("B")->components()[0]->SetEnabled(false); },
                          {"A", "A1", "C"}},
                      BetweenFrames{"ObjectDestroyed",
                                    [](Scene& s, auto&) {
                                        GameObject::Destroy(s.Find("A"));
                                        // Destroy only marks the object, so the end of frame is
                                        // run by hand to remove it before the second frame begins.
                                        s.world().EndOfFrame();
                                    },
                                    {"B", "C"}},
                      BetweenFrames{"SecondComponentAdded",
                                    [](Scene& s, std::vector<std::string>& log) {
                                        // The added Quiet must leave the update order alone, while
                                        // the second ticker runs right after the first one on B,
                                        // before C.
                                        s.Find("B")->AddComponent<Quiet>();
                                        s.Find("B")->AddComponent<Ticker>(log, "B2");
                                    },
                                    {"A", "A1", "B", "B2", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HookLists, ChangesDuringAFrameWaitForTheNextOne) {
    std::vector<std::string> log;
    World world;
    Scene* scene = world.CreateScene("Hotel");
    auto* a = scene->CreateGameObject("A")->AddComponent<Ticker>(log, "A");
    GameObject* b = scene->CreateGameObject("B");
    b->AddComponent<Ticker>(log, "B");
    GameObject* c = scene->CreateGameObject("C");
    // C is asleep during the first frame, so its start is still due when A wakes it later.
    c->SetActive(false);
    c->AddComponent<Ticker>(log, "C");
    scene->MakeLive();
    world.Frame(0.001f);
    log.clear();

    // A moves B after itself, wakes C and adds D: this frame keeps its
    // order and its members; the next one sees all three changes.
    a->onUpdate = [&] {
        // Index 0 puts B ahead of A. The current frame still updates A then B, and the next one B
        // then A.
        b->SetSiblingIndex(0);
        c->SetActive(true);
        scene->CreateGameObject("D")->AddComponent<Ticker>(log, "D");
    };
    world.Frame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Update", "B:Update", "A:Late", "B:Late"}));
    log.clear();
    world.Frame(0.001f);
    // Both pending starts come before any update, although B and A stand earlier in the hierarchy
    // than C and D.
    EXPECT_EQ(log,
              (std::vector<std::string>{"C:Start", "D:Start", "B:Update", "A:Update", "C:Update",
                                        "D:Update", "B:Late", "A:Late", "C:Late", "D:Late"}));
}

TEST(HookLists, AComponentEnabledLaterStartsInTheFrameAfter) {
    std::vector<std::string> log;
    World world;
    Scene* scene = world.CreateScene("Hotel");
    auto* late = scene->CreateGameObject("Late")->AddComponent<Ticker>(log, "L");
    // Disabled before the scene goes live, so three frames pass without a start. Enabling it makes
    // start, update and late update all happen in the next frame.
    late->SetEnabled(false);
    scene->MakeLive();
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.001f);
    }
    EXPECT_TRUE(log.empty());
    late->SetEnabled(true);
    world.Frame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"L:Start", "L:Update", "L:Late"}));
}

// The remaining hooks of the frame are dropped for every scene, not just the destroyed one: B gets
// no update and N, in a live scene, gets neither update nor late update. N carries on in the next
// frame.
TEST(HookLists, DestroyingASceneMidFrameEndsTheFramesHooks) {
    std::vector<std::string> log;
    World world;
    Scene* doomed = world.CreateScene("Old");
    auto* first = doomed->CreateGameObject("A")->AddComponent<Ticker>(log, "A");
    doomed->CreateGameObject("B")->AddComponent<Ticker>(log, "B");
    Scene* next = world.CreateScene("New");
    next->CreateGameObject("N")->AddComponent<Ticker>(log, "N");
    doomed->MakeLive();
    next->MakeLive();
    world.Frame(0.001f);
    log.clear();
    // The action destroys the scene that holds the component it is called from, which is why the
    // ticker runs it from a local copy.
    first->onUpdate = [&] { world.DestroyScene(doomed); };
    world.Frame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Update"}));
    log.clear();
    world.Frame(0.001f);
    EXPECT_EQ(log, (std::vector<std::string>{"N:Update", "N:Late"}));
}

}  // namespace
}  // namespace bellhop::platform
