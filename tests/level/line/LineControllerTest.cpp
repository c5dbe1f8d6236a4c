/*
 * Checks a waiting queue by placing customers in it, then shifting, removing or unregistering them
 * and reading who stands where. The queue looks its customers up in the unit table, so each one is
 * registered there before a test places it. The timer is never ticked here: a walk is judged by
 * the state and end position it was given, not by movement.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/line/LineController.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "level/unit/UnitView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {
namespace {

// A queue of three places one unit apart and three customers A, B and C,
// each a figure with its own controller.
class LineControllerTest : public ::testing::Test {
protected:
    LineControllerTest() {
        store = platform::StoredSettings::Open(folder.Path());
        units = std::make_unique<GameManager>(config);
        scene = world.CreateScene("Hotel", 2);
        context.Install({&config, &timer});
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* place = scene->CreateGameObject("P" + std::to_string(i));
            place->transform()->SetPosition(glm::vec3(0.0f, 0.0f, static_cast<float>(i)));
            places.push_back(place->transform());
            auto* view = scene->CreateGameObject("Guest")->AddComponent<UnitView>();
            customers.push_back(std::make_unique<UnitController>(view, 0, context));
            // The handle is the customer's key in the unit table. It is stored here, before any
            // test queues the customer, and is what RemoveUnit later takes.
            customers.back()->Handle = units->AddUnit(customers.back().get());
        }
        scene->MakeLive();
    }

    // The customer of every place, in route order (-1: nobody).
    std::vector<int> Standing(const LineController& line) const {
        std::vector<int> who;
        for (const auto& place : line.PlaceUnitMap()) {
            // An empty place yields a null customer, which matches none of the three controllers,
            // so the index stays -1.
            int index = -1;
            for (size_t i = 0; i < customers.size(); ++i) {
                if (customers[i].get() == line.CustomerOf(place)) {
                    index = static_cast<int>(i);
                }
            }
            who.push_back(index);
        }
        return who;
    }

    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    game::GameConfig config;
    // The unit table the queue reads its customers from.
    std::unique_ptr<GameManager> units;
    platform::World world;
    platform::Scene* scene = nullptr;
    core::Timer timer;
    core::Context context;
    std::vector<platform::Transform*> places;
    // Declared last and so destroyed first, while the context, world and unit table are still
    // there.
    std::vector<std::unique_ptr<UnitController>> customers;
};

TEST_F(LineControllerTest, NewQueueOffersItsFirstPlaceAndHasNoHead) {
    LineController line(places, *units);
    EXPECT_EQ(line.GetAvailablePlace(), places[0]);
    EXPECT_EQ(line.GetFirstCustomer(), nullptr);
    // Filling the first place changes both answers: that customer becomes the head, and the next
    // place is the one on offer.
    line.SetCustomer(places[0], customers[0].get());
    EXPECT_EQ(line.GetAvailablePlace(), places[1]);
    EXPECT_EQ(line.GetFirstCustomer(), customers[0].get());
}

TEST_F(LineControllerTest, ShiftMovesEveryEntryOnePlaceAndSendsTheMovedOnesWalking) {
    struct Case {
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{0, 1, 2}, {1, 2, -1}},
        // Gaps move too: the middle one empty leaves only C, one place on.
        {{0, -1, 2}, {-1, 2, -1}},
        {{-1, -1, -1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        // A new queue for each case, but the customers are shared and keep their state from the
        // case before.
        LineController line(places, *units);
        for (size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i] >= 0) {
                line.SetCustomer(places[i], customers[static_cast<size_t>(c.before[i])].get());
            }
        }
        // Without this reset an old walk could pass for a new one. The first case leaves C walking
        // to the second place, which is just where the second case expects C to go.
        for (const auto& customer : customers) {
            customer->SwitchToState(std::make_unique<UnitIdleState>());
        }
        // Whoever stood in front drops out of the queue: from A, B, C the places then hold B, C
        // and nobody.
        line.RearrangeCustomersLine();
        EXPECT_EQ(Standing(line), c.after);
        for (size_t i = 0; i < c.after.size(); ++i) {
            if (c.after[i] < 0) {
                continue;
            }
            auto* walk = dynamic_cast<UnitWalkState*>(
                customers[static_cast<size_t>(c.after[i])]->CurrentState());
            ASSERT_NE(walk, nullptr) << "customer " << c.after[i] << " walks on";
            // The target is the new place, not the old one: in the first case C moves from z = 2
            // and must head for z = 1.
            EXPECT_EQ(walk->EndPosition(), places[i]->position());
        }
    }
}

TEST_F(LineControllerTest, ACustomerThatIsGoneStandsNowhere) {
    LineController line(places, *units);
    line.SetCustomer(places[0], customers[0].get());
    // Only the table entry goes; the controller itself is still alive in the fixture. The place
    // reads as empty because the lookup finds nobody, although RemoveCustomer was never called.
    units->RemoveUnit(customers[0]->Handle);
    EXPECT_EQ(line.GetFirstCustomer(), nullptr);
    EXPECT_EQ(line.GetAvailablePlace(), places[0]);
}

TEST_F(LineControllerTest, RemovingACustomerFreesItsPlaceOnly) {
    LineController line(places, *units);
    line.SetCustomer(places[0], customers[0].get());
    line.SetCustomer(places[1], customers[1].get());
    // Removing does not shift the others: B keeps the second place, and the gap in front is
    // offered next, ahead of the empty third place.
    line.RemoveCustomer(customers[0].get());
    EXPECT_EQ(Standing(line), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(line.GetAvailablePlace(), places[0]);
}

}  // namespace
}  // namespace bellhop::level
