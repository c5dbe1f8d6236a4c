/*
 * Turns scene and prefab files into live object trees and checks what comes out: overrides,
 * references between objects, shared records, wake-up order, clones, and a save followed by a
 * load. Most tests begin with a loaded Hotel1 scene, look objects up by slash-separated path and
 * compare component fields with the objects those paths lead to. The wake-up test starts from the
 * plain content fixture instead, because it has to watch the load happen. Several tests read a
 * shared log that components write to as they wake, and clear it before the step they want to
 * observe.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Instantiate.h"
#include "platform/content/MeshRenderer.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform::contenttest {
namespace {

// Each component must differ by less than 1e-4, so 89.99995 matches 90 and 89.999 does not. Angles
// are not wrapped: -270 would not match 90.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Hotel1 loaded and live in the world.
class Hotel1 : public ContentTest {
protected:
    // LoadScene only queues the request, so a frame has to run before the scene can be looked up
    // by name. The assertion is fatal, and a fatal failure in SetUp keeps the test body from
    // running with a null scene.
    void SetUp() override {
        ContentTest::SetUp();
        SceneManager::LoadScene("Hotel1");
        world.Frame(0.016f);
        scene = SceneManager::GetSceneByName("Hotel1");
        ASSERT_NE(scene, nullptr);
    }
    // A wrong path records a failure that names it, but the test goes on with null. Callers that
    // dereference the result directly therefore depend on the path being in the fixture scene.
    GameObject* Object(const std::string& path) const {
        GameObject* found = scene->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    template <typename T>
    T* Get(const std::string& path) const {
        // Object() has already reported a missing path, so null is simply passed on here.
        GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    Scene* scene = nullptr;
};

TEST_F(Hotel1, BuildsPrefabInstancesWithTheirOverridesAndExtraChildren) {
    // The roots are Reception, Room1 and Room2, in that order. The wake-up and save tests count on
    // the same order.
    ASSERT_EQ(scene->rootCount(), 3);
    GameObject* room1 = Object("Room1");
    EXPECT_TRUE(Near(room1->transform()->localPosition(), {4, 0, 0}));
    EXPECT_TRUE(Near(room1->transform()->localEulerAngles(), {0, 90, 0}));
    // The instance's override deactivates its own door only.
    EXPECT_FALSE(Object("Room1/Door")->activeSelf());
    EXPECT_TRUE(Object("Room2/Door")->activeSelf());
    // Children of the prefab, then the instance's extra child.
    ASSERT_EQ(room1->childCount(), 4);
    // Room2, which adds nothing, shows the prefab's own three children at indexes 0 to 2, so the
    // added one lands at index 3.
    EXPECT_EQ(room1->GetChild(3)->name(), "Extra");
    EXPECT_EQ(Object("Room2")->childCount(), 3);

    // Nested prefab instances with their own overrides.
    EXPECT_FLOAT_EQ(Get<FillBar>("Room1/Spots/Spot0")->_fill, 1.0f);
    EXPECT_FLOAT_EQ(Get<FillBar>("Room1/Spots/Spot1")->_fill, 0.25f);
    // The same spot is enabled in one room and disabled in the other: an override on a nested
    // instance must not leak into its twin in another instance of the room.
    EXPECT_TRUE(Get<FillBar>("Room1/Spots/Spot0")->enabled());
    EXPECT_FALSE(Get<FillBar>("Room2/Spots/Spot0")->enabled());
    EXPECT_TRUE(
        Near(Object("Room1/Spots/Spot0/Marker")->transform()->localScale(), glm::vec3(0.5f)));

    auto* door = Get<MeshRenderer>("Room1/Door");
    EXPECT_EQ(door->shape(), MeshShape::Box);
    EXPECT_TRUE(Near(door->size(), {1, 2, 0.1f}));
    EXPECT_EQ(door->color(), Color::White()) << "meshes are white unless coloured";
    auto* extra = Get<MeshRenderer>("Room1/Extra");
    EXPECT_EQ(extra->shape(), MeshShape::Sphere);
    EXPECT_EQ(extra->color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(extra->castsShadow());
}

TEST_F(Hotel1, ResolvesReferencesWithinEachInstanceAndAcrossTheScene) {
    // Both rooms have the same inner paths, so a reference resolved against the wrong instance
    // would still find an object of the right name. Comparing pointers for each room in turn tells
    // them apart.
    for (const std::string room : {"Room1", "Room2"}) {
        SCOPED_TRACE(room);
        auto* view = Get<RoomView>(room);
        ASSERT_NE(view, nullptr);
        // Inherited fields (declared by the base's Describe).
        EXPECT_EQ(view->_buySpot, Object(room + "/BuySpot")->transform());
        EXPECT_EQ(view->_door, Object(room + "/Door"));
        // Fatal, because the next two lines index the vector.
        ASSERT_EQ(view->_spots.size(), 2u);
        EXPECT_EQ(view->_spots[0], Object(room + "/Spots/Spot0")->transform());
        EXPECT_EQ(view->_spots[1], Object(room + "/Spots/Spot1")->transform());
        // A component reference into a nested instance.
        EXPECT_EQ(view->_bar, Get<FillBar>(room + "/Spots/Spot1"));
        // "" in the nested prefab is that instance's own root.
        EXPECT_EQ(Get<FillBar>(room + "/Spots/Spot0")->_anchor,
                  Object(room + "/Spots/Spot0")->transform());
        EXPECT_EQ(Get<FillBar>(room + "/Spots/Spot1")->_anchor,
                  Object(room + "/Spots/Spot1")->transform());
    }
    // An override written in the scene names scene objects.
    EXPECT_EQ(Get<RoomView>("Room1")->_desk, Object("Reception/Desk"));
    // Room2 has no desk of its own to name, so the field stays null. A value here would mean that
    // Room1's override had been written into the shared prefab.
    EXPECT_EQ(Get<RoomView>("Room2")->_desk, nullptr);
    // A scene object names an object inside a prefab instance.
    EXPECT_EQ(Get<FillBar>("Reception/Desk")->_target,
              Object("Room1/Spots/Spot0/Marker")->transform());
    EXPECT_EQ(Get<Probe>("Reception/Desk")->_buySpot, Object("Reception/Desk/Bar")->transform());
}

TEST_F(Hotel1, ViewsNamingTheSameRecordShareOneInstance) {
    const RoomConfig* room1 = Resources::Load<RoomConfig>("records/hotel1/Room1");
    ASSERT_NE(room1, nullptr);
    EXPECT_EQ(room1->Number, 1);
    // Pointers are compared, not contents. Both rooms name the record records/hotel1/Room1, which
    // is why the wake-up log shows config=1 for Room2 as well.
    EXPECT_EQ(Get<RoomView>("Room1")->_config, room1);
    EXPECT_EQ(Get<RoomView>("Room2")->_config, room1);
    // The prefab's own value, where no override replaces it.
    EXPECT_EQ(Get<RoomView>("Room1")->_shared.get(),
              Resources::Load<RoomConfig>("records/hotel1/Room2"));
    EXPECT_EQ(Get<RoomView>("Room1")->_icon, Get<RoomView>("Room2")->_icon);
}

TEST_F(ContentTest, WakesInHierarchyOrderWithEveryFieldSetAndStartsOnTheNextFrame) {
    std::vector<std::string> loaded;
    // The listener writes into the same log as the components, so the position of its line shows
    // that the notification comes after every object of the scene has woken.
    auto id = SceneManager::sceneLoaded.Add(
        [&](Scene* scene, LoadSceneMode) { log.push_back("loaded " + scene->name()); });
    SceneManager::LoadScene("Hotel1");
    EXPECT_TRUE(log.empty()) << "the load waits for the end of the frame";
    world.Frame(0.016f);
    // The signal belongs to SceneManager and not to this test, so the listener is taken off before
    // later loads can call it.
    SceneManager::sceneLoaded.Remove(id);

    // References print as full paths during Awake, which shows that they were resolved before the
    // object woke and not filled in afterwards.
    const std::string room1 =
        "config=1 buySpot=Room1/BuySpot door=Room1/Door spots=Room1/Spots/Spot0,Room1/Spots/Spot1 "
        "bar=Room1/Spots/Spot1";
    const std::string room2 =
        "config=1 buySpot=Room2/BuySpot door=Room2/Door spots=Room2/Spots/Spot0,Room2/Spots/Spot1 "
        "bar=Room2/Spots/Spot1";
    // Each object gets Awake and then OnEnable before the next object wakes. It is not a pass of
    // all Awakes followed by a pass of all OnEnables.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Reception/Desk:Awake config=none buySpot=Reception/Desk/Bar",
                       "Reception/Desk:OnEnable",
                       "Room1:Awake " + room1,
                       "Room1:OnEnable",
                       "Room2:Awake " + room2,
                       "Room2:OnEnable",
                       "loaded Hotel1",
                   }));
    // The scene arrived at the end of the previous frame, after which no Start had run, so the
    // three Start lines belong to this frame alone.
    log.clear();
    world.Frame(0.016f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Reception/Desk:Start", "Room1:Start", "Room2:Start"}));
}

TEST_F(Hotel1, ClonesRemapReferencesInsideTheTreeAndKeepThoseOutside) {
    GameObject* original = Object("Room1");
    // Cleared so that the first line below comes from the clone and not from loading the scene.
    log.clear();
    GameObject* clone = Instantiate(*original, Object("Reception")->transform());
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->parent(), Object("Reception"));
    EXPECT_EQ(clone->childCount(), original->childCount());
    // Woken as it arrives, with its fields already pointing at the copies.
    ASSERT_FALSE(log.empty());
    // The clone keeps the name Room1 and already has its parent when it wakes, hence the
    // Reception/ prefix. A reference left on the original would print as Room1/Door instead of
    // Reception/Room1/Door.
    EXPECT_EQ(log.front(),
              "Reception/Room1:Awake config=1 buySpot=Reception/Room1/BuySpot "
              "door=Reception/Room1/Door spots=Reception/Room1/Spots/Spot0,"
              "Reception/Room1/Spots/Spot1 bar=Reception/Room1/Spots/Spot1");

    auto* view = clone->GetComponent<RoomView>();
    const auto* source = original->GetComponent<RoomView>();
    EXPECT_EQ(view->_door, clone->Find("Door"));
    EXPECT_FALSE(view->_door->activeSelf());
    EXPECT_EQ(view->_bar, clone->Find("Spots/Spot1")->GetComponent<FillBar>());
    EXPECT_EQ(clone->Find("Spots/Spot0")->GetComponent<FillBar>()->_anchor,
              clone->Find("Spots/Spot0")->transform());
    EXPECT_FLOAT_EQ(clone->Find("Spots/Spot1")->GetComponent<FillBar>()->_fill, 0.25f);
    // Outside the tree: kept as they are. Resources: shared.
    EXPECT_EQ(view->_desk, Object("Reception/Desk"));
    EXPECT_EQ(view->_config, source->_config);
    EXPECT_EQ(view->_shared, source->_shared);
    EXPECT_EQ(view->_icon, source->_icon);
    EXPECT_EQ(view->_pool, source->_pool);
    EXPECT_TRUE(Near(clone->transform()->localEulerAngles(), {0, 90, 0}));
    EXPECT_EQ(clone->Find("Extra")->GetComponent<MeshRenderer>()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(Hotel1, ClonesOfAComponentReturnTheCopyOfThatComponent) {
    auto* bar = Get<FillBar>("Reception/Desk/Bar");
    // Passing a component copies the whole object that carries it, then returns the counterpart of
    // that component on the copy.
    FillBar* copy = Instantiate(*bar);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bar);
    EXPECT_EQ(copy->gameObject()->scene(), scene) << "no parent: the active scene's roots";
    EXPECT_EQ(copy->gameObject()->parent(), nullptr);

    // A desk has a Probe and then a FillBar: the copy is the second.
    auto* deskBar = Get<FillBar>("Reception/Desk");
    FillBar* deskCopy = Instantiate(*deskBar, Object("Room2")->transform());
    EXPECT_EQ(deskCopy, deskCopy->gameObject()->GetComponent<FillBar>());
    // The marker lies outside the cloned desk, so the copy points at the same marker as the
    // original.
    EXPECT_EQ(deskCopy->_target, Object("Room1/Spots/Spot0/Marker")->transform());
}

TEST_F(Hotel1, CloningATreeWithAnUnregisteredComponentFails) {
    GameObject* desk = Object("Reception/Desk");
    // Added from code because a file that names an unknown component type does not load. Cloning
    // has to throw here instead of quietly leaving the component out of the copy.
    desk->AddComponent<Unregistered>();
    EXPECT_THROW(Instantiate(*desk), BellhopError);
}

TEST_F(Hotel1, InstantiatesPrefabsUnderAParentLocallyOrInWorldSpace) {
    Prefab spot = Resources::LoadPrefab("prefabs/Spot");
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot.name(), "Spot");
    GameObject* room1 = Object("Room1");

    GameObject* local = Instantiate(spot, room1->transform());
    EXPECT_EQ(local->parent(), room1);
    EXPECT_EQ(local->GetComponent<FillBar>()->_anchor, local->transform());
    // The parent is live, so the instance is awake by the time Instantiate returns, with no frame
    // in between.
    EXPECT_TRUE(local->GetComponent<FillBar>()->isAwake());
    // The spot's local position is zero, so it lands exactly on Room1 at (4, 0, 0). The room's 90
    // degree turn cannot move a zero offset.
    EXPECT_TRUE(Near(local->transform()->position(), {4, 0, 0}));

    // The prefab's root sits at the origin: kept there in world space.
    GameObject* world = Instantiate(spot, room1->transform(), true);
    // With true the world pose is kept, so the local pose has to cancel the room's: the spot stays
    // at 0 although its parent is at 4, and its angles stay 0 although the parent is turned by 90.
    EXPECT_TRUE(Near(world->transform()->position(), {0, 0, 0}));
    EXPECT_TRUE(Near(world->transform()->eulerAngles(), {0, 0, 0}));

    // A missing prefab gives a handle that tests false; nothing is thrown.
    EXPECT_FALSE(Resources::LoadPrefab("prefabs/Missing"));
}

TEST_F(Hotel1, SavedSceneLoadsBackTheSameTree) {
    TempContent content;
    // The saved scene still needs the prefabs, records and sprites around it, so the temporary
    // root starts as a full copy of the fixtures.
    content.CopyFixtures();
    Json saved = ContentLoader::SaveScene(*scene);
    content.Write("scenes/Saved.json", saved.dump(2));
    // Records and sprites are saved by path: the copy has the same ones.
    Resources::SetRoot(content.root());
    // The caller owns the roots that come back, so the tree is examined directly, without a load
    // through SceneManager.
    std::vector<std::unique_ptr<GameObject>> roots = ContentLoader::BuildScene("Saved");
    ASSERT_EQ(roots.size(), 3u);
    GameObject* room1 = roots[1].get();
    auto* view = room1->GetComponent<RoomView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_door, room1->Find("Door"));
    EXPECT_FALSE(view->_door->activeSelf());
    // References between different roots have to survive in both directions: from Room1's view to
    // the desk, and further down from the desk's bar to a marker inside Room1.
    EXPECT_EQ(view->_desk, roots[0]->Find("Desk"));
    EXPECT_EQ(view->_bar, room1->Find("Spots/Spot1")->GetComponent<FillBar>());
    EXPECT_EQ(view->_config->Number, 1);
    EXPECT_EQ(view->_icon.path(), "sprites/cash");
    EXPECT_TRUE(Near(room1->transform()->localEulerAngles(), {0, 90, 0}));
    EXPECT_FALSE(roots[2]->Find("Spots/Spot0")->GetComponent<FillBar>()->enabled());
    EXPECT_EQ(roots[0]->Find("Desk")->GetComponent<FillBar>()->_target,
              room1->Find("Spots/Spot0/Marker")->transform());
    EXPECT_FLOAT_EQ(room1->Find("Spots/Spot1")->GetComponent<FillBar>()->_fill, 0.25f);
}

TEST_F(Hotel1, SavingAPrefabRefusesReferencesOutsideIt) {
    // Room1's view names the desk, outside the room.
    EXPECT_THROW(ContentLoader::SaveObject(*Object("Room1")), ContentError);
    // This spot was built as a nested instance inside a room, yet its references stay within
    // itself, so it can be saved on its own.
    Json spot = ContentLoader::SaveObject(*Object("Room2/Spots/Spot0"));
    EXPECT_EQ(spot["components"][0]["_anchor"], "");
}

}  // namespace
}  // namespace bellhop::platform::contenttest
