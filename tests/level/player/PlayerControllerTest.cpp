/*
 * Covers what the player's controller does apart from its states: where carried supplies stand,
 * which staff events it raises, which context its states resolve from, and how one character model
 * replaces another. The tests run on the world that PlayerHarness builds. Model swaps come in two
 * forms, a raw pointer that leaves ownership with the caller and a unique_ptr that hands the model
 * over.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/MissingEntryError.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryView.h"
#include "level/player/PlayerHarness.h"
#include "level/player/PlayerIdleState.h"

namespace bellhop::level {
namespace {

using testing::PlayerHarness;

class PlayerControllerTest : public ::testing::Test, public PlayerHarness {};

TEST_F(PlayerControllerTest, CarriedSuppliesStackUpFromTheHolder) {
    // The holder is a child of the player's object, so moving the view moves it too. Its position
    // has to be read after the move.
    view->Position({2.0f, 0.0f, -1.0f});
    const glm::vec3 holderAt = holder->position();
    EXPECT_EQ(player->InventoryHolder(), holder);
    EXPECT_EQ(player->GetInventoryPosition(0), holderAt);
    // Supplies stand 0.6 apart going up: index 0 is at the holder itself and index 3 is 3 * 0.6 =
    // 1.8 above it. The sum is in floats, hence the tolerance.
    EXPECT_NEAR(glm::distance(player->GetInventoryPosition(3), holderAt + glm::vec3(0, 1.8f, 0)),
                0.0f, 1e-5f);
}

TEST_F(PlayerControllerTest, ThePlayerFetchesNothingAndServesEveryArea) {
    EXPECT_EQ(player->TargetInventory(), InventoryType::None);
    EXPECT_EQ(player->Area(), -1);
    EXPECT_EQ(player->Inventories, 0);
}

TEST_F(PlayerControllerTest, EachStaffEventIsRaisedByItsOwnRaiserWithTheStaffMember) {
    struct Heard {
        std::vector<std::string> events;
        StaffController* staff = nullptr;
        void Purchased(StaffController* s) { Note("purchased", s); }
        void Home(StaffController* s) { Note("home", s); }
        void Item(StaffController* s) { Note("item", s); }
        void Utility(StaffController* s) { Note("utility", s); }
        void Note(const char* what, StaffController* s) {
            events.push_back(what);
            staff = s;
        }
    } heard;
    player->FireStaffPurchased();  // nobody listens yet: nothing happens
    player->ON_PURCHASED().Add(&heard, &Heard::Purchased);
    player->ON_ARRIVED_HOME().Add(&heard, &Heard::Home);
    player->ON_ARRIVED_TO_ITEM().Add(&heard, &Heard::Item);
    player->ON_ARRIVED_TO_UTILITY().Add(&heard, &Heard::Utility);
    // The raisers are called in another order than the listeners were added, so a raiser wired to
    // the wrong event would show up as a wrong word in the list.
    player->FireArrivedHome();
    player->FireStaffArrivedToUtility();
    player->FireArrivedToItem();
    player->FireStaffPurchased();
    // There is a single "purchased" although that raiser ran twice: the first call came before the
    // listener was added and is not replayed.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"home", "utility", "item", "purchased"}));
    EXPECT_EQ(heard.staff, player.get());
}

TEST_F(PlayerControllerTest, StatesResolveThePlayerFromItsOwnContextOnly) {
    EXPECT_THROW(root.Get<PlayerController>(), core::MissingEntryError)
        << "the root context never sees the player";
    // Entering the state needs the player, which the root cannot supply, so the switch succeeds
    // only if the state is given the player's own context.
    player->SwitchToState(std::make_unique<PlayerIdleState>());
    EXPECT_NE(player->CurrentState(), nullptr);
    EXPECT_EQ(view->CurrentState(), "PlayerIdleState");
}

TEST_F(PlayerControllerTest, SwappingTheCharacterKeepsStateSuppliesAndAnimation) {
    // The harness has already added Player0 at position 0, so this record is the one that
    // setup.Player(1) returns.
    setup.AddPlayer(game::PlayerIndex::Player1, game::UnitSexType::Female,
                    {{game::AttributeType::WalkSpeed, 2.0f}});
    setup.Init();
    PlayerModel* saved = player->Model();
    auto* paperView = scene->CreateGameObject("Paper")->AddComponent<InventoryView>();
    InventoryController paper(paperView, InventoryType::ToiletPaper, root);
    saved->Inventories.push_back(&paper);
    player->SwitchToState(std::make_unique<PlayerIdleState>());
    // No frame passes between these readings and the checks after the swap, so the animation's
    // time offset can be compared exactly.
    const AnimationType playing = view->CurrentType();
    const float offset = view->TimeValue();
    PlayerState* state = player->CurrentState();

    // This model lives on the stack and is passed by raw pointer, so the player must be off it
    // before the test ends. SetModel(saved) below sees to that.
    PlayerModel other(setup.Player(1), *config, *gameManager);
    player->SetModel(&other);
    EXPECT_EQ(player->Model(), &other);
    EXPECT_EQ(view->Model(), &other) << "the figure shows the new character";
    EXPECT_EQ(player->CurrentState(), state);
    EXPECT_EQ(view->CurrentType(), playing);
    EXPECT_EQ(view->TimeValue(), offset);
    EXPECT_EQ(saved->Inventories.size(), 1u) << "the previous character keeps its list";
    EXPECT_TRUE(other.Inventories.empty());

    player->SetModel(saved);
    EXPECT_EQ(view->Model(), saved);
    // The list holds the address of the local paper, which is gone before the harness disposes of
    // the player, so it is emptied first.
    saved->Inventories.clear();
}

TEST_F(PlayerControllerTest, AHandedOverCharacterIsKeptAndThePreviousOneReleased) {
    setup.AddPlayer(game::PlayerIndex::Player2, game::UnitSexType::Male);
    setup.Init();
    auto chosen = std::make_unique<PlayerModel>(setup.Player(1), *config, *gameManager);
    // Taken before the move, because chosen is null once the player owns the model.
    PlayerModel* raw = chosen.get();
    player->SetModel(std::move(chosen));
    EXPECT_EQ(player->Model(), raw);
    EXPECT_EQ(view->Model(), raw);
    // Index comes from PlayerIndex::Player2 and not from the record's place in the list, which is
    // 1.
    EXPECT_EQ(raw->Index, 2);
    // The old model waits for the end of the frame; the sanitizer build
    // would report a leak or a bad free here.
    Frame();
}

}  // namespace
}  // namespace bellhop::level
