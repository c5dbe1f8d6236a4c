/*
 * Checks a pool that makes game objects through a factory, parks them inactive, hands them out as
 * components and takes them back. Objects move between two places: a queue read through Parked()
 * and a set in use counted by CountInstances(), and the tests follow them from one to the other by
 * number, parent and active state. A pool has to be configured before its scene wakes it, because
 * waking is what makes the first instances. The last two tests build their own world, one to use a
 * pool before it wakes and one to load it from JSON content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/TempFolder.h"
#include "ui/hud/HudContent.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::ui {
namespace {

using platform::GameObject;
using platform::Transform;

// The number is the order of making, starting at 0, so a test can tell which pooled object it was
// handed.
class Pack : public platform::Component {
public:
    int number = 0;
};
// Never added to a pooled object, so asking the pool for it exercises the path where the component
// is not found.
class Other : public platform::Component {};

// The bool parameter says whether the pool gets a separate storage transform. Without one, parked
// objects share the content transform with those in use, so the same expectations must hold in
// both layouts.
class ComponentPoolFactoryTest : public ::testing::TestWithParam<bool> {
protected:
    // Builds the pool on a detached object and puts it in the live scene,
    // which wakes it.
    ComponentPoolFactory* MakePool(int32_t count, bool withStorage) {
        auto holder = std::make_unique<GameObject>("Pool");
        content = holder->CreateChild("Content")->transform();
        if (withStorage) {
            storage = holder->CreateChild("Storage")->transform();
        }
        // The raw pointer stays good after holder is moved into the scene below, since only
        // ownership of the object changes hands.
        auto* pool = holder->AddComponent<ComponentPoolFactory>();
        pool->SetCount(count);
        pool->SetContent(content);
        // In the runs without storage this passes null, and the pool then parks its objects under
        // the content.
        pool->SetPoolStorage(storage);
        // Captures the fixture, so failMaking and made are read at each call and a test can change
        // them after the pool is built.
        pool->SetFactory([this](Transform* parent) -> GameObject* {
            if (failMaking) {
                return nullptr;
            }
            // The name uses made before the next line increments it, so name and number agree: the
            // first object is Pack0 with number 0.
            auto object = std::make_unique<GameObject>("Pack" + std::to_string(made));
            object->AddComponent<Pack>()->number = made++;
            return parent->gameObject()->AddChild(std::move(object));
        });
        // Must come after the setters: the scene is already live, so adding the root wakes the
        // pool, which makes its instances at once from the count and factory it has by then.
        scene->AddRoot(std::move(holder));
        return pool;
    }

    // Where an object that is not in use should hang: the storage if there is one, otherwise the
    // content.
    Transform* ParkedParent() const { return storage ? storage : content; }

    platform::World world;
    // Declared after world because the initializer uses it, and members are initialized in
    // declaration order. The scene is live before a test body starts.
    platform::Scene* scene = [this] {
        platform::Scene* created = world.CreateScene("Hotel1", 2);
        created->MakeLive();
        return created;
    }();
    Transform* content = nullptr;
    Transform* storage = nullptr;
    int made = 0;
    bool failMaking = false;
};

TEST_P(ComponentPoolFactoryTest, WakeUpParksCountInstancesAndGetsHandTheOldestOutInOrder) {
    ComponentPoolFactory* pool = MakePool(5, GetParam());
    EXPECT_EQ(made, 5);
    EXPECT_EQ(pool->CountInstances(), 0);
    // ASSERT rather than EXPECT, so a wrong count ends the test before the parked objects are
    // inspected.
    ASSERT_EQ(pool->Parked().size(), 5u);
    for (GameObject* parked : pool->Parked()) {
        EXPECT_FALSE(parked->activeSelf());
        EXPECT_EQ(parked->transform()->parent(), ParkedParent());
    }

    std::vector<Pack*> packs;
    for (int i = 0; i < 3; ++i) {
        packs.push_back(pool->Get<Pack>());
        ASSERT_NE(packs.back(), nullptr);
    }
    EXPECT_EQ(made, 5);
    EXPECT_EQ(pool->CountInstances(), 3);
    EXPECT_EQ(pool->Parked().size(), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(packs[i]->number, i);
        EXPECT_TRUE(packs[i]->gameObject()->activeSelf());
        EXPECT_EQ(packs[i]->transform()->parent(), content);
        // Without storage the parked objects are siblings under the same content, so this also
        // shows that an object handed out stands ahead of those still parked.
        EXPECT_EQ(packs[i]->transform()->GetSiblingIndex(), i);
    }
}

// With a count of 0 nothing is made on wake, so a, b and c are made on demand with numbers 0, 1
// and 2. Releasing b and then a queues them in that order, which is the order they come back in,
// not the order they were made.
TEST_P(ComponentPoolFactoryTest, ReleasedObjectsComeBackFirstInFirstOut) {
    ComponentPoolFactory* pool = MakePool(0, GetParam());
    Pack* a = pool->Get<Pack>();
    Pack* b = pool->Get<Pack>();
    Pack* c = pool->Get<Pack>();
    EXPECT_EQ(made, 3);
    pool->Release(b);
    pool->Release(a);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->transform()->parent(), ParkedParent());
    // The argument is the sibling index wanted under the content, so b goes to the front although
    // other objects are there.
    EXPECT_EQ(pool->Get<Pack>(0), b);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform()->parent(), content);
    EXPECT_EQ(pool->Get<Pack>(), a);
    EXPECT_EQ(pool->Get<Pack>()->number, 3);  // nothing parked: a new one
    // In use are a, b and c, which was never released, and the new object numbered 3.
    EXPECT_EQ(pool->CountInstances(), 4);
    (void)c;
}

// One of two objects is taken and returned, so two are parked again. A second entry for the same
// object would let two callers receive it, hence the size must stay 2.
TEST_P(ComponentPoolFactoryTest, ReleasingTwiceParksOnceAndStrangersAreIgnored) {
    ComponentPoolFactory* pool = MakePool(2, GetParam());
    Pack* pack = pool->Get<Pack>();
    pool->Release(pack);
    pool->Release(pack);
    EXPECT_EQ(pool->Parked().size(), 2u);
    EXPECT_EQ(pool->CountInstances(), 0);

    GameObject* stranger = scene->CreateGameObject("Stranger");
    // The stranger carries the right component but did not come from this pool, so it must be
    // neither queued nor deactivated.
    pool->Release(stranger->AddComponent<Pack>());
    EXPECT_EQ(pool->Parked().size(), 2u);
    EXPECT_TRUE(stranger->activeSelf());
}

// The failed request still uses up the front object: number 0 leaves the queue and is not counted
// as in use, leaving one parked. The next request therefore yields number 1.
TEST_P(ComponentPoolFactoryTest, ObjectWithoutTheComponentIsDroppedAndNothingIsReturned) {
    ComponentPoolFactory* pool = MakePool(2, GetParam());
    EXPECT_EQ(pool->Get<Other>(), nullptr);
    EXPECT_EQ(pool->Parked().size(), 1u);
    EXPECT_EQ(pool->CountInstances(), 0);
    EXPECT_EQ(pool->Get<Pack>()->number, 1);
}

TEST_P(ComponentPoolFactoryTest, TemplateThatCannotBeMadeGivesNothing) {
    // Set before MakePool, since the pool already calls the factory while waking inside it.
    failMaking = true;
    ComponentPoolFactory* pool = MakePool(3, GetParam());
    EXPECT_TRUE(pool->Parked().empty());
    EXPECT_EQ(pool->Get<Pack>(), nullptr);
    failMaking = false;
    // A failed attempt leaves the pool usable: the factory is asked again on the next request.
    EXPECT_NE(pool->Get<Pack>(), nullptr);
}

// The count of 1 makes a on wake and b on demand, so the release covers both origins. They are
// queued in the order they were handed out.
TEST_P(ComponentPoolFactoryTest, ReleaseAllAndDispose) {
    ComponentPoolFactory* pool = MakePool(1, GetParam());
    Pack* a = pool->Get<Pack>();
    Pack* b = pool->Get<Pack>();
    pool->ReleaseAllInstances();
    EXPECT_EQ(pool->CountInstances(), 0);
    ASSERT_EQ(pool->Parked().size(), 2u);
    EXPECT_EQ(pool->Parked()[0], a->gameObject());
    EXPECT_EQ(pool->Parked()[1], b->gameObject());
    EXPECT_FALSE(a->gameObject()->activeSelf());

    pool->Dispose();
    EXPECT_TRUE(pool->Parked().empty());
    // The queue is empty right after Dispose, but the children are counted only once the frame has
    // ended.
    world.EndOfFrame();
    EXPECT_EQ(ParkedParent()->childCount(), 0);
}

// Two of three objects are in use. Putting them back places a and b ahead of the one already
// waiting, and they stay active until HideUnusedInstances is called.
TEST_P(ComponentPoolFactoryTest, PutInstancesToPoolQueuesTheObjectsInUseFirstWithoutHidingThem) {
    ComponentPoolFactory* pool = MakePool(3, GetParam());
    Pack* a = pool->Get<Pack>();
    Pack* b = pool->Get<Pack>();
    GameObject* parked = pool->Parked().front();
    pool->PutInstancesToPool();
    EXPECT_EQ(pool->CountInstances(), 0);
    ASSERT_EQ(pool->Parked().size(), 3u);
    EXPECT_EQ(pool->Parked()[0], a->gameObject());
    EXPECT_EQ(pool->Parked()[1], b->gameObject());
    EXPECT_EQ(pool->Parked()[2], parked);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    pool->HideUnusedInstances();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// Runs each fixture test for false and true, and turns the flag into a readable suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(Storage, ComponentPoolFactoryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithStorage" : "InContent"; });

// The request comes before the scene is live, so it makes one object on demand. Waking with a
// count of 4 must then add none, or made would rise above 1.
TEST(ComponentPoolWakeTest, PoolAlreadyInUseMakesNothingOnWake) {
    platform::World world;
    platform::Scene* scene = world.CreateScene("Hotel1", 2);
    auto holder = std::make_unique<GameObject>("Pool");
    Transform* content = holder->transform();
    auto* pool = holder->AddComponent<ComponentPoolFactory>();
    int made = 0;
    pool->SetCount(4);
    pool->SetContent(content);
    pool->SetFactory([&](Transform* parent) {
        ++made;
        auto object = std::make_unique<GameObject>("Pack");
        object->AddComponent<Pack>();
        return parent->gameObject()->AddChild(std::move(object));
    });
    ASSERT_NE(pool->Get<Pack>(), nullptr);  // before the scene is live
    scene->AddRoot(std::move(holder));
    scene->MakeLive();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pool->CountInstances(), 1);
}

// The same behaviour, reached through data: the pool's template, count and transforms come from
// JSON fields instead of setters and a factory function.
TEST(ComponentPoolFromContentTest, ScenePoolMakesItsInstancesFromThePrefabTemplate) {
    platform::testing::TempFolder folder;
    const auto write = [&](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / relative).parent_path());
        platform::testing::TempFolder::WriteFile(folder.Path() / relative, text);
    };
    write("prefabs/Pack.json", R"({"name": "Pack", "components": [{"type": "PoolPack"}]})");
    // The transform paths start at the name of the scene's root object, so Pool/Storage is the
    // child Storage of Pool.
    write("scenes/Pool.json", R"({"objects": [{"name": "Pool",
        "components": [{"type": "ComponentPoolFactory", "_template": "prefabs/Pack", "_count": 3,
                        "_content": "Pool/Content", "_poolStorage": "Pool/Storage"}],
        "children": [{"name": "Content"}, {"name": "Storage"}]}]})");
    platform::ContentRegistry registry;
    RegisterHudComponents(registry);
    // The name must match the type in the prefab JSON, which is how the loader gets from the text
    // to this test's class.
    registry.RegisterComponent<Pack>("PoolPack");
    platform::Resources::SetRegistry(&registry);
    platform::Resources::SetRoot(folder.Path());
    {
        platform::World world;
        platform::Scene* scene = world.CreateScene("Pool", 2);
        for (auto& root : platform::ContentLoader::BuildScene("Pool")) {
            scene->AddRoot(std::move(root));
        }
        scene->MakeLive();
        GameObject* holder = scene->Find("Pool");
        auto* pool = holder->GetComponent<ComponentPoolFactory>();
        ASSERT_NE(pool, nullptr);
        Transform* storage = holder->transform()->Find("Storage");
        ASSERT_EQ(pool->Parked().size(), 3u);
        EXPECT_EQ(storage->childCount(), 3);
        for (GameObject* parked : pool->Parked()) {
            // Instances keep the template's name, without a number added.
            EXPECT_EQ(parked->name(), "Pack");
            EXPECT_FALSE(parked->activeSelf());
        }
        Pack* pack = pool->Get<Pack>();
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->transform()->parent(), pool->Content());
        EXPECT_EQ(pool->Content(), holder->transform()->Find("Content"));
    }
    // These settings are global and would carry over into other tests. The registry is a local
    // variable, so the pointer to it must be cleared before the function returns.
    platform::Resources::SetRoot(platform::Resources::DefaultRoot());
    platform::Resources::SetRegistry(nullptr);
}

}  // namespace
}  // namespace bellhop::ui
