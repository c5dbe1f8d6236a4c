/*
 * Builds small scenes and checks the life of objects and components: waking, starting, updating,
 * sleeping and being destroyed, along with hierarchy queries, reparenting and transforms. Recorder
 * components append each hook they receive to a shared log, and the tests compare that log with
 * the expected order. Nothing wakes until a scene is made live; starts, updates and deferred
 * destruction then happen inside World::Frame. The last tests swap the log sink and check that a
 * throwing component does not stop the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

// Records every hook it receives as "<tag>:<hook>".
class Recorder : public Component {
public:
    // Keeps a reference to the caller's log, so the log has to outlive the world that owns this
    // component.
    Recorder(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    // Runs at every update and is not cleared afterwards, so a callback that should act once needs
    // its own guard.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    // The entry is written before the callback runs, so a callback that destroys objects again
    // cannot hide or reorder this one.
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) {
            onDestroy(*this);
        }
    }

private:
    void Note(const char* hook) { _log.push_back(_tag + ":" + hook); }
    std::vector<std::string>& _log;
    std::string _tag;
};

class Marker : public Component {};
// Derives from Marker so that queries for the base type can be checked against a subclass.
class SpecialMarker : public Marker {};

class SceneGraph : public ::testing::Test {
protected:
    // The log outlives the world: tearing the world down runs destroy hooks.
    std::vector<std::string> log;
    World world;
};

// Compares component by component, so each axis may differ by up to eps; it is not a limit on the
// distance between the points.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST_F(SceneGraph, LoadingWakesInHierarchyOrderThenStartsBeforeFirstFrame) {
    Scene* scene = world.CreateScene("Hotel", 2);
    GameObject* a = scene->CreateGameObject("A");
    a->AddComponent<Recorder>(log, "A");
    GameObject* child = a->CreateChild("A1");
    child->AddComponent<Recorder>(log, "A1");
    GameObject* b = scene->CreateGameObject("B");
    b->AddComponent<Recorder>(log, "B");
    EXPECT_TRUE(log.empty()) << "nothing wakes before the scene goes live";

    scene->MakeLive();
    // Waking goes depth first, and each object is woken and enabled before its child or next
    // sibling is touched.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Awake", "A:OnEnable", "A1:Awake", "A1:OnEnable",
                                             "B:Awake", "B:OnEnable"}));
    log.clear();
    world.Frame(0.016f);
    // The frame runs in passes over the whole scene: all starts, then all updates, then all late
    // updates. A component can therefore rely on every other start having run before its first
    // update.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "A1:Start", "B:Start", "A:Update",
                                             "A1:Update", "B:Update", "A:LateUpdate",
                                             "A1:LateUpdate", "B:LateUpdate"}));
    log.clear();
    world.Frame(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:Start"), 0) << "start runs once";
}

TEST_F(SceneGraph, InactiveObjectsSleepUntilActivated) {
    Scene* scene = world.CreateScene("S");
    GameObject* parent = scene->CreateGameObject("P");
    GameObject* child = parent->CreateChild("C");
    child->AddComponent<Recorder>(log, "C");
    parent->SetActive(false);
    scene->MakeLive();
    world.Frame(0.016f);
    EXPECT_TRUE(log.empty());
    // The child's own flag stays on; it is inactive only because its parent is. That is why
    // activating the parent is enough to wake it.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "C:OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(log.back(), "C:OnEnable");
    // Waking happens once in a component's life, while enable and disable repeat with each switch
    // of the parent.
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:Awake"), 1);
}

// Waking depends on the object being active, but enable and start also depend on the component
// being enabled. The start is kept back, not lost: it runs in the first frame after
// SetEnabled(true).
TEST_F(SceneGraph, DisabledComponentWakesButNeitherEnablesNorUpdates) {
    Scene* scene = world.CreateScene("S");
    GameObject* object = scene->CreateGameObject("O");
    auto* recorder = object->AddComponent<Recorder>(log, "R");
    recorder->SetEnabled(false);
    scene->MakeLive();
    world.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"R:Awake"}));
    recorder->SetEnabled(true);
    world.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"R:Awake", "R:OnEnable", "R:Start", "R:Update",
                                             "R:LateUpdate"}));
}

TEST_F(SceneGraph, DestroyIsDeferredToTheEndOfTheFrame) {
    Scene* scene = world.CreateScene("S");
    GameObject* doomed = scene->CreateGameObject("Doomed");
    doomed->CreateChild("Kid")->AddComponent<Recorder>(log, "Kid");
    auto* self = doomed->AddComponent<Recorder>(log, "D");
    scene->MakeLive();
    bool stillThere = false;
    // The object destroys itself from its own update, the case that would crash if Destroy freed
    // it at once. Reading its name afterwards shows that it is still alive.
    self->onUpdate = [&](Recorder& r) {
        GameObject::Destroy(r.gameObject());
        // The object and its own code stay valid until the frame ends.
        stillThere = r.gameObject()->name() == "Doomed";
    };
    world.Frame(0.016f);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(scene->rootCount(), 0);
    EXPECT_NE(std::find(log.begin(), log.end(), "D:OnDestroy"), log.end());
    // Only the parent was destroyed, so the child's hook shows that destruction reaches the whole
    // subtree.
    EXPECT_NE(std::find(log.begin(), log.end(), "Kid:OnDestroy"), log.end());
    auto disable = std::find(log.begin(), log.end(), "D:OnDisable");
    // Also fails if the disable entry is missing, since find then returns end(), which is not
    // before any entry.
    EXPECT_LT(disable, std::find(log.begin(), log.end(), "D:OnDestroy"));
}

TEST_F(SceneGraph, DestroyingParentAndChildInOneFrameFreesOnce) {
    Scene* scene = world.CreateScene("S");
    GameObject* parent = scene->CreateGameObject("P");
    GameObject* child = parent->CreateChild("C");
    auto* recorder = child->AddComponent<Recorder>(log, "C");
    // A destroy hook that destroys its own parent again must be harmless.
    recorder->onDestroy = [parent](Recorder&) { GameObject::Destroy(parent); };
    scene->MakeLive();
    GameObject::Destroy(child);
    GameObject::Destroy(parent);
    world.Frame(0.016f);
    EXPECT_EQ(scene->rootCount(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:OnDestroy"), 1);
}

TEST_F(SceneGraph, ObjectsAddedToALiveSceneWakeAtOnceAndStartNextFrame) {
    Scene* scene = world.CreateScene("S");
    scene->MakeLive();
    GameObject* spawner = scene->CreateGameObject("Spawner");
    auto* recorder = spawner->AddComponent<Recorder>(log, "Spawner");
    recorder->onUpdate = [&](Recorder& r) {
        // Without this guard every update would add another child.
        if (r.gameObject()->childCount() == 0) {
            auto fresh = std::make_unique<GameObject>("Fresh");
            // The component is added while the object is still outside any scene, so it has no
            // reason to wake until AddChild puts it into the live one.
            fresh->AddComponent<Recorder>(log, "Fresh");
            r.gameObject()->AddChild(std::move(fresh));
        }
    };
    world.Frame(0.016f);
    EXPECT_NE(std::find(log.begin(), log.end(), "Fresh:Awake"), log.end());
    // The frame that creates the object gives it no update, even though its parent is being
    // updated at that moment.
    EXPECT_EQ(std::find(log.begin(), log.end(), "Fresh:Update"), log.end());
    log.clear();
    world.Frame(0.016f);
    // Starts come before any update of the frame.
    ASSERT_GE(log.size(), 2u);
    // The new child starts ahead of its parent's update, because the start pass comes first.
    EXPECT_EQ(log[0], "Fresh:Start");
    EXPECT_EQ(log[1], "Spawner:Update");
}

TEST_F(SceneGraph, ComponentQueriesFollowHierarchyOrder) {
    Scene* scene = world.CreateScene("S");
    GameObject* holder = scene->CreateGameObject("Holder");
    auto* own = holder->AddComponent<Marker>();
    GameObject* a = holder->CreateChild("A");
    auto* inA = a->AddComponent<SpecialMarker>();
    GameObject* hidden = holder->CreateChild("Hidden");
    auto* inHidden = hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    GameObject* deep = a->CreateChild("Deep");
    auto* inDeep = deep->AddComponent<Marker>();

    EXPECT_EQ(holder->GetComponent<Marker>(), own);
    EXPECT_EQ(a->GetComponent<Marker>(), inA) << "a derived component answers for its base";
    EXPECT_EQ(holder->GetComponentInChildren<SpecialMarker>(), inA);
    // Hidden was created before Deep but comes after it in the results: the search goes down
    // through A before moving to the next sibling. Inactive objects are left out unless the
    // argument is true.
    EXPECT_EQ(holder->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{own, inA, inDeep}));
    EXPECT_EQ(holder->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{own, inA, inDeep, inHidden}));
    // Deep has only a plain Marker, so the search has to climb to A to find the derived one.
    EXPECT_EQ(inDeep->gameObject()->GetComponentInParent<SpecialMarker>(), inA);
    EXPECT_EQ(scene->Find("Holder/A/Deep"), deep);
    EXPECT_EQ(deep->Path(), "Holder/A/Deep");
    EXPECT_EQ(scene->Find("Holder/Nope"), nullptr);
}

TEST_F(SceneGraph, SiblingOrderAndReparenting) {
    Scene* scene = world.CreateScene("S");
    GameObject* root = scene->CreateGameObject("Root");
    GameObject* a = root->CreateChild("A");
    GameObject* b = root->CreateChild("B");
    GameObject* c = root->CreateChild("C");
    // The order goes from A, B, C to C, A, B here, and then to C, B, A when A is made last.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    GameObject* other = scene->CreateGameObject("Other");
    b->SetParent(other);
    EXPECT_EQ(b->parent(), other);
    EXPECT_EQ(root->childCount(), 2);
    // A null parent makes the object a root again, placed last: the roots are then Root, Other and
    // B, which gives index 2.
    b->SetParent(nullptr);
    EXPECT_EQ(scene->rootCount(), 3);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    // Root cannot be moved under its own child, as that would close a loop in the tree.
    EXPECT_THROW(root->SetParent(root->GetChild(0)), BellhopError);
}

TEST_F(SceneGraph, WorldAndLocalTransforms) {
    Scene* scene = world.CreateScene("S");
    GameObject* parent = scene->CreateGameObject("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = parent->CreateChild("C");
    child->transform()->SetLocalPosition({0, 0, 1});

    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    EXPECT_TRUE(Near(child->transform()->position(), {12, 0, 0}));
    EXPECT_TRUE(Near(parent->transform()->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->transform()->eulerAngles(), {0, 90, 0}, 1e-3f));

    // Undoing yaw 90 turns -z into +x; undoing scale 2 halves it.
    child->transform()->SetPosition({10, 0, -4});
    // The world offset from the parent is (0, 0, -4), which turns back to (4, 0, 0) and halves to
    // (2, 0, 0).
    EXPECT_TRUE(Near(child->transform()->localPosition(), {2, 0, 0}));

    // Reparent keeping the world pose, then without.
    child->SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->transform()->position(), {10, 0, -4}));
    // As a root the child has no parent scale to inherit, so its own scale must grow from 1 to 2
    // to keep its world size.
    EXPECT_TRUE(Near(child->transform()->localScale(), {2, 2, 2}));
    child->SetParent(parent, false);
    // Without keeping the pose the local values are carried over as they are, and a root's local
    // position was its world position.
    EXPECT_TRUE(Near(child->transform()->localPosition(), {10, 0, -4}));
}

// Different angle triples can describe the same turn, so the angles themselves are not compared.
// Instead both rotations are applied to (1, 2, 3), whose unequal components show up swapped or
// flipped axes.
TEST(TransformEuler, RoundTripsInDegrees) {
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},   {0, 45, 0}, {0, 0, 60},
                               {10, 20, 30}, {50, 200, 0}, {0, 359, 0}};
    for (const glm::vec3& euler : cases) {
        glm::quat q = Transform::FromEuler(euler);
        EXPECT_TRUE(Near(glm::vec3(glm::mat4_cast(Transform::FromEuler(Transform::ToEuler(q))) *
                                   glm::vec4(1, 2, 3, 0)),
                         glm::vec3(glm::mat4_cast(q) * glm::vec4(1, 2, 3, 0)), 1e-3f))
            << euler.x << "," << euler.y << "," << euler.z;
    }
    // Order: z first, then x, then y.
    glm::quat q = Transform::FromEuler({90, 90, 0});
    // Turning about x first takes +z to -y, which the turn about y leaves alone. In the opposite
    // order +z would go to +x and stay there, so the result tells the two orders apart.
    EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), {0, -1, 0}, 1e-4f));
}

TEST_F(SceneGraph, LookAtPointsForwardAtTarget) {
    Scene* scene = world.CreateScene("S");
    GameObject* object = scene->CreateGameObject("O");
    object->transform()->SetPosition({1, 0, 1});
    object->transform()->LookAt({1, 0, -5});
    // The target lies 6 units along -z, so the direction is (0, 0, -6) scaled to unit length.
    // Forward is the local +z axis, which makes this a half turn about y.
    EXPECT_TRUE(Near(object->transform()->forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(object->transform()->up(), {0, 1, 0}));
}

TEST_F(SceneGraph, PersistentObjectsSurviveTheirSceneAndDestroyHooksRunOnSceneDestroy) {
    Scene* scene = world.CreateScene("Gameplay", 1);
    GameObject* keeper = scene->CreateGameObject("Keeper");
    keeper->AddComponent<Recorder>(log, "Keeper");
    scene->CreateGameObject("Temp")->AddComponent<Recorder>(log, "Temp");
    scene->MakeLive();
    // Moves the object to the persistent scene before its old one is destroyed; being moved must
    // not disable it or run its destroy hook.
    world.DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), world.persistentScene());
    world.DestroyScene(scene);
    // No frame has run: destroying a scene calls the destroy hooks at once, unlike destroying a
    // single object.
    EXPECT_NE(std::find(log.begin(), log.end(), "Temp:OnDestroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "Keeper:OnDestroy"), log.end());
    EXPECT_TRUE(keeper->GetComponent<Recorder>()->isActiveAndEnabled());
}

TEST_F(SceneGraph, DestroyedComponentIsRemovedAtEndOfFrame) {
    Scene* scene = world.CreateScene("S");
    GameObject* object = scene->CreateGameObject("O");
    auto* recorder = object->AddComponent<Recorder>(log, "R");
    scene->MakeLive();
    GameObject::Destroy(recorder);
    // The component is hidden from queries as soon as it is marked, but it stays allocated and its
    // destroy hook waits for the end of the frame.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "gone for queries at once";
    world.Frame(0.016f);
    EXPECT_TRUE(object->components().empty());
    EXPECT_EQ(log.back(), "R:OnDestroy");
}

TEST_F(SceneGraph, EndOfFrameActionsRunAfterLateHooks) {
    Scene* scene = world.CreateScene("S");
    scene->CreateGameObject("O")->AddComponent<Recorder>(log, "R");
    scene->MakeLive();
    world.QueueEndOfFrame([&] { log.push_back("end"); });
    world.Frame(0.016f);
    // Without the queued action the last entry would be the late update, so this fixes its place
    // after the hooks.
    EXPECT_EQ(log.back(), "end");
}

}  // namespace
}  // namespace bellhop::platform

namespace bellhop::platform {
namespace {

// Fails at every update, which shows whether one component's exception stops the rest of the pass
// or a later frame.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("broken desk"); }
};

class Counter : public Component {
public:
    int updates = 0;
    // Keeps every focus value in the order received, so missing and repeated calls both show.
    std::vector<bool> focus;

protected:
    void Update() override { ++updates; }
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
};

class FocusThrower : public Component {
protected:
    void OnApplicationFocus(bool) override { throw std::runtime_error("no shop"); }
};

// One component is eligible and three are not: one on an inactive object, one disabled, and one in
// a scene that was not made live. The sink is replaced by one that discards everything, as the
// broken component is expected to cause log output.
TEST(WorldFrame, FocusChangesReachActiveEnabledComponentsOfLiveScenes) {
    auto previous = LogSink::SetSink([](LogLevel, std::string_view) {});
    {
        // The inner scope destroys the world while the temporary sink is still in place, so
        // anything logged during teardown goes there too.
        World world;
        Scene* scene = world.CreateScene("S");
        // Created first, so its exception comes before the shop's turn; the shop must still
        // receive both changes.
        scene->CreateGameObject("Broken")->AddComponent<FocusThrower>();
        auto* shop = scene->CreateGameObject("Shop")->AddComponent<Counter>();
        GameObject* hidden = scene->CreateGameObject("Hidden");
        auto* asleep = hidden->AddComponent<Counter>();
        hidden->SetActive(false);
        auto* disabled = scene->CreateGameObject("Off")->AddComponent<Counter>();
        disabled->SetEnabled(false);
        auto* notLive =
            world.CreateScene("Loading")->CreateGameObject("Shop")->AddComponent<Counter>();
        scene->MakeLive();

        world.ApplicationFocus(false);
        world.ApplicationFocus(true);
        EXPECT_EQ(shop->focus, (std::vector<bool>{false, true}));
        EXPECT_TRUE(asleep->focus.empty());
        EXPECT_TRUE(disabled->focus.empty());
        EXPECT_TRUE(notLive->focus.empty());
        world.Frame(0.016f);
        EXPECT_EQ(shop->updates, 1) << "the frame after a focus change runs as usual";
    }
    LogSink::SetSink(std::move(previous));
}

TEST(WorldFrame, AFailingComponentIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> lines;
    auto previous = LogSink::SetSink([&](LogLevel level, std::string_view text) {
        // Other levels are dropped, so unrelated log lines cannot upset the count below.
        if (level == LogLevel::Exception) {
            lines.emplace_back(text);
        }
    });
    {
        World world;
        Scene* scene = world.CreateScene("S");
        scene->CreateGameObject("Desk")->AddComponent<Thrower>();
        auto* counter = scene->CreateGameObject("Clock")->AddComponent<Counter>();
        scene->MakeLive();
        world.Frame(0.016f);
        world.Frame(0.016f);
        // The desk comes before the clock and throws in both frames, yet the clock gets both
        // updates.
        EXPECT_EQ(counter->updates, 2);
    }
    LogSink::SetSink(std::move(previous));
    // One line per failing update, so a component that throws is not switched off. Each line gives
    // the object's name, the component's type and the exception's message.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Desk: Thrower: broken desk");
}

}  // namespace
}  // namespace bellhop::platform
