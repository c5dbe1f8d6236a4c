/*
 * Exercises the spot controllers: how much cash one payment step takes, how three events reach
 * their listeners, and how a spot and its view are tied together. The first tests build a bare
 * controller on a null or detached transform and need no scene. The BoundSpotTest cases build room
 * and reception controllers on a view that has run a frame in a live scene, since one of them
 * counts the view as an observer. The controller holds the model and the view points at it, so the
 * last test destroys the controller first and checks what the view is left with.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "level/item/ItemController.h"
#include "level/item/ItemReceptionController.h"
#include "level/item/ItemReusableView.h"
#include "level/item/ItemRoomController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::level {
namespace {

TEST(ItemControllerTest, PaymentStepTakesAtMostTenAndNeverMoreThanTheBalance) {
    struct Case {
        int64_t cash;
        int32_t amount;
    };
    // The balances sit on both sides of the cap: 9 gives 9, 10 gives 10 and 11 still gives 10. The
    // largest int64_t shows that the cap must come before narrowing to 32 bits; cut down first,
    // that balance would turn into -1.
    const Case cases[] = {{0, 0},
                          {3, 3},
                          {9, 9},
                          {10, 10},
                          {11, 10},
                          {25, 10},
                          {std::numeric_limits<int64_t>::max(), 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(ItemController::GetAmount(c.cash), c.amount) << "balance " << c.cash;
    }
}

// Counts the calls of each event and the item each call carried.
struct EventLog {
    std::vector<ItemController*> playerOnItem;
    std::vector<ItemController*> finished;
    std::vector<ItemController*> leftCabine;
    void OnPlayerOnItem(ItemController* item) { playerOnItem.push_back(item); }
    void OnFinished(ItemController* item) { finished.push_back(item); }
    void OnLeftCabine(ItemController* item) { leftCabine.push_back(item); }
};

TEST(ItemControllerTest, EachFireRaisesOnlyItsOwnEventWithTheItem) {
    ItemController item(nullptr, 1.5f, ItemType::BuyUpdate);
    EventLog log;
    // One log listens to all three events, so a fire that raised the wrong event would land in
    // another vector and fail the comparisons below.
    item.PLAYER_ON_ITEM().Add(&log, &EventLog::OnPlayerOnItem);
    item.ITEM_FINISHED().Add(&log, &EventLog::OnFinished);
    item.UNIT_LEFT_TOILET_CABINE().Add(&log, &EventLog::OnLeftCabine);

    item.FirePlayerOnItem();
    item.FirePlayerOnItem();
    item.FireItemFinished();
    item.FireUnitLeftToiletCabine();

    // Comparing whole vectors checks the number of calls and the item pointer together; two fires
    // must leave two entries.
    EXPECT_EQ(log.playerOnItem, (std::vector<ItemController*>{&item, &item}));
    EXPECT_EQ(log.finished, (std::vector<ItemController*>{&item}));
    EXPECT_EQ(log.leftCabine, (std::vector<ItemController*>{&item}));

    // Remove takes the same object and method pair as Add. The size then stays at the 2 left by
    // the earlier fires.
    item.PLAYER_ON_ITEM().Remove(&log, &EventLog::OnPlayerOnItem);
    item.FirePlayerOnItem();
    EXPECT_EQ(log.playerOnItem.size(), 2u) << "a removed listener is not called";
}

TEST(ItemControllerTest, FiringWithoutListenersDoesNothing) {
    ItemController item(nullptr, 1.0f, ItemType::Clean);
    EXPECT_NO_THROW({
        item.FirePlayerOnItem();
        item.FireItemFinished();
        item.FireUnitLeftToiletCabine();
    });
}

TEST(ItemControllerTest, KeepsItsArgumentsAndStartsWithAnIdleModelInNoArea) {
    // Declared before the item, so it is destroyed after it and the transform outlives its user.
    platform::GameObject spot("Spot");
    ItemController item(spot.transform(), 0.75f, ItemType::CashPile);
    EXPECT_EQ(item.Transform(), spot.transform());
    EXPECT_FLOAT_EQ(item.Radius(), 0.75f);
    EXPECT_EQ(item.Type(), ItemType::CashPile);
    EXPECT_EQ(item.Area, 0);
    EXPECT_EQ(item.Model()->Duration, 0.0f);
    EXPECT_EQ(item.Model()->DurationNominal, 0.0f);
}

// A live scene with one spot view that has started.
class BoundSpotTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.CreateScene("Hotel", 2);
        platform::GameObject* object = scene->CreateGameObject("CleanSpot");
        view = object->AddComponent<ItemReusableView>();
        scene->MakeLive();
        // The frame lets the view start before a test binds it, which the observer count of 1
        // below relies on.
        world.Frame(1.0f / 60.0f);
    }

    platform::World world;
    platform::Scene* scene = nullptr;
    ItemReusableView* view = nullptr;
};

TEST_F(BoundSpotTest, RoomSpotBindsItsViewAndTakesTheRoomsArea) {
    ItemRoomController item(view->transform(), 0.75f, ItemType::Clean, view, 2);
    EXPECT_EQ(view->Model(), item.Model());
    EXPECT_EQ(item.View, view);
    EXPECT_EQ(item.Area, 2);
    EXPECT_EQ(item.Model()->ObserversCount(), 1) << "the started view observes the spot's model";
}

TEST_F(BoundSpotTest, ReceptionSpotBindsItsViewAndStaysInNoArea) {
    ItemReceptionController item(view->transform(), 0.75f, ItemType::ReceptionDesk, view);
    EXPECT_EQ(view->Model(), item.Model());
    EXPECT_EQ(item.Area, 0);
}

TEST_F(BoundSpotTest, ASpotGoingAwayUnbindsItsView) {
    {
        // The inner block ends the controller's life while the scene and its view still exist.
        ItemRoomController item(view->transform(), 0.75f, ItemType::Clean, view, 1);
        ASSERT_EQ(view->Model(), item.Model());
    }
    // The view outlives the spot and must not point at its freed model (the
    // sanitizer build catches a dangling one when the scene is torn down).
    EXPECT_EQ(view->Model(), nullptr);
}

}  // namespace
}  // namespace bellhop::level
