#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Timer.h"
#include "level/line/LineController.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "level/unit/UnitView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {
namespace {

// A queue of three places one unit apart and three customers A, B and C,
// each a figure with its own controller.
class LineControllerTest : public ::testing::Test {
protected:
    LineControllerTest() {
        scene = world.CreateScene("Hotel", 2);
        context.Install({&config, &timer});
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* place = scene->CreateGameObject("P" + std::to_string(i));
            place->transform()->SetPosition(glm::vec3(0.0f, 0.0f, static_cast<float>(i)));
            places.push_back(place->transform());
            auto* view = scene->CreateGameObject("Guest")->AddComponent<UnitView>();
            units.push_back(std::make_unique<UnitController>(view, 0, context));
        }
        scene->MakeLive();
    }

    // The customer of every place, in route order (-1: nobody).
    std::vector<int> Standing(const LineController& line) const {
        std::vector<int> who;
        for (const auto& [place, unit] : line.PlaceUnitMap()) {
            int index = -1;
            for (size_t i = 0; i < units.size(); ++i) {
                if (units[i].get() == unit) {
                    index = static_cast<int>(i);
                }
            }
            who.push_back(index);
        }
        return who;
    }

    platform::World world;
    platform::Scene* scene = nullptr;
    game::GameConfig config;
    core::Timer timer;
    core::Context context;
    std::vector<platform::Transform*> places;
    std::vector<std::unique_ptr<UnitController>> units;
};

TEST_F(LineControllerTest, NewQueueOffersItsFirstPlaceAndHasNoHead) {
    LineController line(places);
    EXPECT_EQ(line.GetAvailablePlace(), places[0]);
    EXPECT_EQ(line.GetFirstCustomer(), nullptr);
    line.SetCustomer(places[0], units[0].get());
    EXPECT_EQ(line.GetAvailablePlace(), places[1]);
    EXPECT_EQ(line.GetFirstCustomer(), units[0].get());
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
        LineController line(places);
        for (size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i] >= 0) {
                line.SetCustomer(places[i], units[static_cast<size_t>(c.before[i])].get());
            }
        }
        for (const auto& unit : units) {
            unit->SwitchToState(std::make_unique<UnitIdleState>());
        }
        line.RearrangeCustomersLine();
        EXPECT_EQ(Standing(line), c.after);
        for (size_t i = 0; i < c.after.size(); ++i) {
            if (c.after[i] < 0) {
                continue;
            }
            auto* walk = dynamic_cast<UnitWalkState*>(
                units[static_cast<size_t>(c.after[i])]->CurrentState());
            ASSERT_NE(walk, nullptr) << "customer " << c.after[i] << " walks on";
            EXPECT_EQ(walk->EndPosition(), places[i]->position());
        }
    }
}

TEST_F(LineControllerTest, RemovingACustomerFreesItsPlaceOnly) {
    LineController line(places);
    line.SetCustomer(places[0], units[0].get());
    line.SetCustomer(places[1], units[1].get());
    line.RemoveCustomer(units[0].get());
    EXPECT_EQ(Standing(line), (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(line.GetAvailablePlace(), places[0]);
}

}  // namespace
}  // namespace bellhop::level
