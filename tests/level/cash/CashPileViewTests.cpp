#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "level/cash/CashPileView.h"
#include "platform/GlmExpectations.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::level {
namespace {

// A pile on its own, with its two requests recorded.
class CashPileViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = world.CreateScene("Hotel", 2);
        platform::GameObject* object = scene->CreateGameObject("Pile");
        object->transform()->SetPosition(kAt);
        pile = object->AddComponent<CashPileView>();
        scene->MakeLive();
        pile->CASH_FLY_TO_PILE().Add(this, &CashPileViewTest::OnFlyToPile);
        pile->CASH_FLY_TO_PLAYER().Add(this, &CashPileViewTest::OnFlyToPlayer);
    }

    // Stands in for the cash module: a pack joins or leaves the list.
    void OnFlyToPile(CashPileView* view, glm::vec3 end) {
        toPile.push_back(end);
        view->Cashes().push_back(nullptr);
    }
    void OnFlyToPlayer(CashPileView* view, int32_t index) {
        toPlayer.push_back(index);
        view->Cashes().erase(view->Cashes().begin() + index);
    }

    static constexpr glm::vec3 kAt{4.0f, 0.0f, -2.0f};
    platform::World world;
    platform::Scene* scene = nullptr;
    CashPileView* pile = nullptr;
    std::vector<glm::vec3> toPile;
    std::vector<int32_t> toPlayer;
};

TEST_F(CashPileViewTest, PacksFollowTheAmountOnePerTwoUnitsUpToTheCap) {
    struct Case {
        int64_t amount;
        size_t packsIn;
        std::vector<int32_t> packsOut;
        size_t packsShown;
    };
    // Amounts in sequence on one pile.
    const Case cases[] = {
        {1, 0, {}, 0},     // one unit shows no pack
        {6, 3, {}, 3},     // three packs added on top of none
        {30, 12, {}, 15},  // up to the cap of 15
        {40, 0, {}, 15},   // beyond the cap nothing more shows
        {5, 0, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 2},  // highest slots leave first
        {0, 0, {1, 0}, 0},                                        // emptied: every pack goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        toPile.clear();
        toPlayer.clear();
        pile->UpdatePile(c.amount);
        EXPECT_EQ(toPile.size(), c.packsIn);
        EXPECT_EQ(toPlayer, c.packsOut);
        EXPECT_EQ(pile->Cashes().size(), c.packsShown);
        EXPECT_EQ(pile->Cash(), c.amount);
    }
}

TEST_F(CashPileViewTest, ThirtyIntoAnEmptyPileFillsTheSlotsInOrder) {
    pile->UpdatePile(30);
    ASSERT_EQ(toPile.size(), 15u);
    for (size_t i = 0; i < toPile.size(); ++i) {
        platform::ExpectNear(toPile[i], pile->GetPackPosition(static_cast<int32_t>(i)), 1e-6f);
    }
    // The same amount again asks for nothing.
    toPile.clear();
    pile->UpdatePile(30);
    EXPECT_TRUE(toPile.empty());
}

TEST_F(CashPileViewTest, SlotsFillTheFrontRowThenBackAlongTheRearThenStackUp) {
    pile->GeneratePackPosition(8);
    const glm::vec3 first = kAt + glm::vec3(-0.41f, 0.13f, -0.33f);
    const glm::vec3 expected[] = {
        first,
        first + glm::vec3(0.41f, 0.0f, 0.0f),
        first + glm::vec3(0.82f, 0.0f, 0.0f),
        first + glm::vec3(0.82f, 0.0f, 0.66f),  // rear row, right to left
        first + glm::vec3(0.41f, 0.0f, 0.66f),
        first + glm::vec3(0.0f, 0.0f, 0.66f),
        first + glm::vec3(0.0f, 0.26f, 0.0f),  // the next layer
        first + glm::vec3(0.41f, 0.26f, 0.0f),
    };
    ASSERT_EQ(pile->PackPositions().size(), 8u);
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        platform::ExpectNear(pile->GetPackPosition(i), expected[i], 1e-5f);
    }
}

TEST_F(CashPileViewTest, SlotsKeepTheirFirstPlaceUntilMoreAreNeeded) {
    pile->UpdatePile(4);
    const glm::vec3 slot0 = pile->GetPackPosition(0);
    pile->transform()->SetPosition(kAt + glm::vec3(10.0f, 0.0f, 0.0f));
    pile->UpdatePile(2);
    pile->UpdatePile(4);
    platform::ExpectNear(pile->GetPackPosition(0), slot0, 1e-6f);
    // More slots than before: laid out again from where the pile stands.
    pile->UpdatePile(10);
    platform::ExpectNear(pile->GetPackPosition(0), slot0 + glm::vec3(10.0f, 0.0f, 0.0f), 1e-5f);
}

}  // namespace
}  // namespace bellhop::level
