/*
 * Plays the player's states through real frames: idle looks for a spot in reach, a touch on the
 * stick starts the walk, and letting go leads back to idle and its search. Spots move between the
 * game manager's list of offered items and the state that uses them, and many tests follow that
 * handover. Others cover listeners that switch the state in the middle of an event, where a state
 * already left must not stay subscribed. Figures in frames assume sixty to the second, and the
 * frame in which a state hands over does none of the next state's work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "level/entity/EntityController.h"
#include "level/player/PlayerCleaningState.h"
#include "level/player/PlayerElevatorState.h"
#include "level/player/PlayerHarness.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerOnItemState.h"
#include "level/player/PlayerPauseState.h"
#include "level/player/PlayerReceptionState.h"
#include "level/player/PlayerSelectionState.h"
#include "level/player/PlayerWalkState.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavTestWorld.h"
#include "records/GameModel.h"
#include "records/InventoryType.h"

namespace bellhop::level {
namespace {

using testing::PlayerHarness;

class PlayerStatesTest : public ::testing::Test, public PlayerHarness {
protected:
    // Enters idle anew even if the player is idle already, which also runs its search for a spot
    // again.
    void Idle() { player->SwitchToState(std::make_unique<PlayerIdleState>()); }
    glm::vec3 Where() const { return view->Position(); }
};

// Counts an item event and, if asked, reacts the way a spot's owner does.
struct SpotOwner {
    int finished = 0;
    int onItem = 0;
    // Optional reactions, run inside the event itself, so a test can switch the player's state or
    // offer a spot while the state that raised the event is still at work.
    std::function<void(ItemController*)> onFinished;
    std::function<void(ItemController*)> onPlayerOnItem;
    void OnItemFinished(ItemController* item) {
        // Counted before the reaction runs, so the count is right even if the reaction moves the
        // player on.
        ++finished;
        if (onFinished)
            onFinished(item);
    }
    void OnPlayerOnItem(ItemController* item) {
        ++onItem;
        if (onPlayerOnItem)
            onPlayerOnItem(item);
    }
    void Listen(ItemController* item) {
        // The events keep this object's address, so the owner must stay where it is while the spot
        // can still raise them.
        item->ITEM_FINISHED().Add(this, &SpotOwner::OnItemFinished);
        item->PLAYER_ON_ITEM().Add(this, &SpotOwner::OnPlayerOnItem);
    }
};

struct SpotCase {
    const char* name;
    ItemType type;
    // The state's name as the view reports it. For types that idle leaves alone it is
    // "PlayerIdleState".
    std::string state;  // what the player ends in
};

class PlayerSpotTypeTest : public PlayerStatesTest,
                           public ::testing::WithParamInterface<SpotCase> {};

TEST_P(PlayerSpotTypeTest, IdleTakesASpotInReachByItsType) {
    // Half a unit away with a reach of 1, so distance is never the reason why a type is not taken.
    // The spot is listed before Idle and is found by the search on entry.
    ItemController* spot = Spot(GetParam().type, {0.5f, 0.0f, 0.0f}, 1.0f);
    Idle();
    EXPECT_EQ(view->CurrentState(), GetParam().state);
    const bool taken = GetParam().state != "PlayerIdleState";
    EXPECT_EQ(IsOffered(spot), !taken) << "a spot in use is out of the list";
}

// One case for each spot type, with the case's name as the test's suffix. A new type that the
// player should react to, or leave alone, needs a line here.
INSTANTIATE_TEST_SUITE_P(
    Types, PlayerSpotTypeTest,
    ::testing::Values(SpotCase{"Clean", ItemType::Clean, "PlayerCleaningState"},
                      SpotCase{"BuyUpdate", ItemType::BuyUpdate, "PlayerOnItemState"},
                      SpotCase{"ReceptionDesk", ItemType::ReceptionDesk, "PlayerReceptionState"},
                      SpotCase{"ShowHud", ItemType::ShowHud, "PlayerElevatorState"},
                      SpotCase{"CashPileIsTheModulesBusiness", ItemType::CashPile,
                               "PlayerIdleState"},
                      SpotCase{"DropInventory", ItemType::DropInventory, "PlayerIdleState"},
                      SpotCase{"GetInventory", ItemType::GetInventory, "PlayerIdleState"},
                      SpotCase{"None", ItemType::None, "PlayerIdleState"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerStatesTest, IdleTakesTheFirstOfferedSpotStrictlyWithinItsOwnReach) {
    Spot(ItemType::Clean, {1.0f, 0.0f, 0.0f}, 1.0f);  // exactly at its radius: out
    // Two units away with a reach of 2.5, so it counts. It is listed before the desk, which is
    // only 0.2 away, and each spot is measured against its own radius.
    ItemController* far = Spot(ItemType::BuyUpdate, {0.0f, 0.0f, 2.0f}, 2.5f);
    ItemController* near = Spot(ItemType::ReceptionDesk, {0.2f, 0.0f, 0.0f}, 0.75f);
    Idle();
    ASSERT_NE(StateAs<PlayerOnItemState>(), nullptr) << "first listed wins, not nearest";
    EXPECT_EQ(StateAs<PlayerOnItemState>()->Item(), far);
    EXPECT_TRUE(IsOffered(near));
}

TEST_F(PlayerStatesTest, ASpotOfferedWhileIdleIsTakenAtOnce) {
    Idle();
    ASSERT_NE(StateAs<PlayerIdleState>(), nullptr);
    Spot(ItemType::Clean, {5.0f, 0.0f, 0.0f}, 0.75f);
    EXPECT_NE(StateAs<PlayerIdleState>(), nullptr) << "out of reach: stays idle";
    // No frame runs here. Idle listens for added items, so the state has already changed when Spot
    // returns.
    ItemController* desk = Spot(ItemType::ReceptionDesk, {0.0f, 0.0f, 0.5f}, 0.75f);
    ASSERT_NE(StateAs<PlayerReceptionState>(), nullptr);
    EXPECT_EQ(StateAs<PlayerReceptionState>()->Item(), desk);
}

TEST_F(PlayerStatesTest, EveryEntryIntoIdleRaisesOnIdleAndDisablesTheAgent) {
    int idles = 0;
    struct Counter {
        int* count;
        void OnIdle() { ++*count; }
    } counter{&idles};
    player->ON_IDLE().Add(&counter, &Counter::OnIdle);
    Idle();
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
    Press();
    Frame();
    ASSERT_NE(StateAs<PlayerWalkState>(), nullptr);
    EXPECT_TRUE(agent->enabled()) << "the walk is held on the floor";
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    Release();
    Frame();
    EXPECT_NE(StateAs<PlayerIdleState>(), nullptr);
    EXPECT_FALSE(agent->enabled());
    // One for the first entry and one for the return from the walk.
    EXPECT_EQ(idles, 2);
    player->SwitchToState(std::make_unique<PlayerPauseState>());
    EXPECT_EQ(idles, 2) << "pausing is not idling";
    // The counter is a local of this test, while the player goes on living until the harness is
    // torn down.
    player->ON_IDLE().Remove(&counter, &Counter::OnIdle);
}

TEST_F(PlayerStatesTest, AnOnIdleListenerMayMoveThePlayerOnWithoutLeavingIdleSubscribed) {
    struct Mover {
        PlayerController* player;
        void OnIdle() {
            // The listener removes itself while the event is being raised, then switches the state
            // while idle is still being entered. It has to go first, or a later idle would call it
            // again.
            player->ON_IDLE().Remove(this, &Mover::OnIdle);
            player->SwitchToState(std::make_unique<PlayerPauseState>());
        }
    } mover{player.get()};
    player->ON_IDLE().Add(&mover, &Mover::OnIdle);
    Idle();
    ASSERT_NE(StateAs<PlayerPauseState>(), nullptr);
    // Idle was left before its entry had finished. If the rest of the entry still subscribed, a
    // state that no longer exists would be called for the next item.
    EXPECT_EQ(gameManager->ITEM_ADDED().Count(), 0);
    EXPECT_EQ(timer->TICK().Count(), 1) << "only the pause listens to the frame";
    // Runs the timer a few times, so that a leftover subscription would be called.
    Frames(3);
}

TEST_F(PlayerStatesTest, WalksUnderTheStickAndIdlesOnReleaseAfterThatFramesMove) {
    Idle();
    Press();
    Push(0.0f, 1.0f);  // straight up: the rig's yaw, which is 0, and the player faces +z
    Frame();
    ASSERT_NE(StateAs<PlayerWalkState>(), nullptr) << "idle hands over on the first touch";
    EXPECT_EQ(Where(), glm::vec3(0.0f)) << "the idle frame does not move";
    // The handover took the frame before, so all sixty frames move: 60 * 4 / 60 = 4 units.
    Frames(60);
    EXPECT_NEAR(Where().z, 4.0f, 1e-3f) << "a second at walk speed 4";
    EXPECT_NEAR(Where().x, 0.0f, 1e-4f);

    Release();
    // Read after the release but before the frame, to show that the last walking frame adds no
    // step.
    const glm::vec3 before = Where();
    Frame();
    EXPECT_EQ(Where(), before) << "the stick is already at rest in the frame of release";
    EXPECT_NE(StateAs<PlayerIdleState>(), nullptr);
}

TEST_F(PlayerStatesTest, TheWalkIsRelativeToTheCameraRigsYaw) {
    rig->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // With sign 0 the rig aims for a yaw of 0, so its starting 90 shrinks while the player turns
    // toward it. The test therefore checks only the direction of the turn and no exact angle.
    rig->SetSign(0);
    Idle();
    Press();
    Push(0.0f, 1.0f);
    // Rig turned to 90 (the rig itself glides back toward 0 meanwhile).
    Frames(2);
    ASSERT_NE(StateAs<PlayerWalkState>(), nullptr);
    EXPECT_GT(view->transform()->localEulerAngles().y, 0.0f) << "turns toward the rig's heading";
}

TEST_F(PlayerStatesTest, AHalfPushedStickWalksAtHalfSpeed) {
    Idle();
    Press();
    Push(0.0f, 0.5f);
    // One frame to leave idle and sixty to walk: half of speed 4 for one second is 2 units.
    Frames(61);
    EXPECT_NEAR(Where().z, 2.0f, 1e-3f);
}

TEST_F(PlayerStatesTest, PushedStraightBackThePlayerTurnsOnTheSpotFirst) {
    Idle();
    Press();
    Push(0.0f, -1.0f);
    Frame();
    // The first frame only leaves idle. This one is the first of the walk, and it turns without
    // moving.
    Frame();
    EXPECT_EQ(Where(), glm::vec3(0.0f)) << "180 degrees off: no speed yet";
    // At 180 degrees either way round is equally short, so only the size of the turn is checked.
    EXPECT_GT(std::abs(view->transform()->localEulerAngles().y), 0.0f);
    Frames(120);
    EXPECT_LT(Where().z, -1.0f) << "lined up, it walks the other way";
}

TEST_F(PlayerStatesTest, WalkingOntoASpotAndReleasingStartsOnIt) {
    // Five seconds of work, far more than the test runs, so the spot cannot finish and disappear
    // before the check.
    ItemController* dirty = Spot(ItemType::Clean, {0.0f, 0.0f, 2.0f}, 0.75f, 5.0f);
    Idle();
    Press();
    Push(0.0f, 1.0f);
    // One frame hands over and thirty walk: 30 * 4 / 60 = 2 units, right onto the spot. It is not
    // taken until the stick is let go, because the search belongs to idle.
    Frames(31);  // two units at speed 4
    Release();
    Frame();
    ASSERT_NE(StateAs<PlayerCleaningState>(), nullptr);
    EXPECT_EQ(StateAs<PlayerCleaningState>()->Item(), dirty);
}

TEST_F(PlayerStatesTest, ACountdownFinishesTheSpotOnceAndGoesBackToIdle) {
    ItemController* dirty = Spot(ItemType::Clean, {0.3f, 0.0f, 0.0f}, 0.75f, 0.5f);
    SpotOwner room;
    room.Listen(dirty);
    Idle();
    ASSERT_NE(StateAs<PlayerCleaningState>(), nullptr);
    // Half a second is thirty frames, so after 29 about one frame's worth is left. Two more are
    // run below, which leaves room for rounding in the repeated subtraction.
    Frames(29);
    EXPECT_EQ(room.finished, 0);
    EXPECT_GT(dirty->Model()->Duration, 0.0f);
    Frames(2);
    EXPECT_EQ(room.finished, 1);
    EXPECT_LE(dirty->Model()->Duration, 0.0f);
    EXPECT_NE(StateAs<PlayerIdleState>(), nullptr);
    EXPECT_FALSE(IsOffered(dirty)) << "a finished spot is not offered back by the player";
    // Still standing within reach, the player must not find the finished spot again and raise the
    // event twice.
    Frames(10);
    EXPECT_EQ(room.finished, 1);
}

TEST_F(PlayerStatesTest, ADeskOfferedAgainOnFinishTakesThePlayerStraightBack) {
    ItemController* desk = Spot(ItemType::ReceptionDesk, {0.0f, 0.0f, 0.3f}, 0.75f, 0.1f);
    SpotOwner reception;
    reception.Listen(desk);
    reception.onFinished = [this](ItemController* item) {
        // The next guest is waiting.
        item->Model()->Duration = 0.1f;
        gameManager->AddItem(item);
    };
    Idle();
    // A tenth of a second is six frames; the seventh covers rounding. The renewed time is just as
    // long, so the second round cannot finish within this run and the count stays at 1.
    Frames(7);
    EXPECT_EQ(reception.finished, 1);
    EXPECT_NE(StateAs<PlayerReceptionState>(), nullptr) << "found again on entering idle";
    EXPECT_FALSE(IsOffered(desk));
}

TEST_F(PlayerStatesTest, WalkingOffAnUnfinishedSpotOffersItBackWithTheTimeLeft) {
    ItemController* dirty = Spot(ItemType::Clean, {0.0f, 0.0f, 0.3f}, 0.75f, 2.0f);
    Idle();
    Frames(60);
    ASSERT_NE(StateAs<PlayerCleaningState>(), nullptr);
    const float left = dirty->Model()->Duration;
    // Sixty frames take one of the two seconds. The tolerance is a little more than one frame.
    EXPECT_NEAR(left, 1.0f, 0.02f);

    Press();
    Push(0.0f, -1.0f);
    Frame();
    ASSERT_NE(StateAs<PlayerWalkState>(), nullptr);
    EXPECT_TRUE(IsOffered(dirty));
    EXPECT_EQ(dirty->Model()->Duration, left) << "the touch frame does no work";
    // Long enough to turn round and then walk more than 0.75 away from the spot. Any closer, idle
    // would take it again on release.
    Frames(150);
    Release();
    Frame();
    ASSERT_NE(StateAs<PlayerIdleState>(), nullptr) << "out of the spot's reach";

    // Back on the spot, the work goes on from where it stopped.
    view->Position({0.0f, 0.0f, 0.2f});
    Idle();
    ASSERT_NE(StateAs<PlayerCleaningState>(), nullptr);
    Frame();
    // Exactly one frame less than before: the time left is kept on the spot's model and not in the
    // state, so it outlives the state that was counting.
    EXPECT_NEAR(dirty->Model()->Duration, left - kFrame, 1e-5f);
}

TEST_F(PlayerStatesTest, ATouchInTheFrameTheCountdownWouldEndWalksWithoutFinishing) {
    // One and a half frames of work: the first frame leaves half a frame, and the second would end
    // it. The touch is looked at before the countdown, so the walk wins and the rest stays on the
    // spot.
    ItemController* dirty = Spot(ItemType::Clean, {0.0f, 0.0f, 0.3f}, 0.75f, 1.5f * kFrame);
    SpotOwner room;
    room.Listen(dirty);
    Idle();
    Frame();
    Press();
    Frame();
    EXPECT_EQ(room.finished, 0);
    EXPECT_NE(StateAs<PlayerWalkState>(), nullptr);
    EXPECT_GT(dirty->Model()->Duration, 0.0f);
    EXPECT_TRUE(IsOffered(dirty));
}

TEST_F(PlayerStatesTest, OnABuySpotTheOwnerIsAskedEveryFrameUntilItPausesThePlayer) {
    ItemController* buy = Spot(ItemType::BuyUpdate, {0.0f, 0.0f, 0.3f}, 1.0f);
    SpotOwner room;
    room.Listen(buy);
    Idle();
    Frames(20);
    EXPECT_EQ(room.onItem, 20) << "with nothing paid the player just stays";
    EXPECT_EQ(buy->Model()->Duration, 1.0f) << "a buy spot counts nothing down";
    EXPECT_NE(StateAs<PlayerOnItemState>(), nullptr);

    room.onPlayerOnItem = [this](ItemController* item) {
        // Bought: the owner closes the spot, offers it again and pauses the player.
        item->Model()->Duration = 0.0f;
        // The time is 0 while the state is being left, so the leaving state does not offer the
        // spot back. The owner restores the time and offers it itself just after.
        player->SwitchToState(std::make_unique<PlayerPauseState>());
        item->Model()->Duration = 1.0f;
        gameManager->AddItem(item);
    };
    Frame();
    ASSERT_NE(StateAs<PlayerPauseState>(), nullptr);
    EXPECT_EQ(view->CurrentState(), "PlayerPauseState");
    Frames(30);
    EXPECT_NE(StateAs<PlayerPauseState>(), nullptr) << "paused on the spot, though it is offered";
    // The twenty frames before plus the one in which the owner paused the player. The pause asks
    // nobody.
    EXPECT_EQ(room.onItem, 21);

    // Only the stick lets the search find it again: walk, then idle.
    room.onPlayerOnItem = nullptr;
    Press();
    Frame();
    EXPECT_NE(StateAs<PlayerWalkState>(), nullptr);
    Release();
    Frame();
    EXPECT_NE(StateAs<PlayerOnItemState>(), nullptr);
}

TEST_F(PlayerStatesTest, LeavingABuySpotOffersItBackOnlyWhileItsOwnerKeepsItOpen) {
    ItemController* buy = Spot(ItemType::BuyUpdate, {0.0f, 0.0f, 0.3f}, 1.0f);
    Idle();
    Press();
    Frame();
    EXPECT_TRUE(IsOffered(buy));

    // A spot with no time at all, added while the player walks, so it is not taken until the
    // release.
    ItemController* elevator = Spot(ItemType::ShowHud, {0.0f, 0.0f, 0.3f}, 1.0f, 0.0f);
    Release();
    // The buy spot came back to the list ahead of the elevator and would be taken first, since the
    // first match wins.
    gameManager->RemoveItem(buy);
    Frame();
    ASSERT_NE(StateAs<PlayerElevatorState>(), nullptr);
    Press();
    Frame();
    // The elevator has no work to run out of: its spot comes back at once,
    // so walking onto it again opens the hotels screen again.
    EXPECT_TRUE(IsOffered(elevator));
}

TEST_F(PlayerStatesTest, TheElevatorSpotKeepsThePlayerWhenItsTimeRunsOut) {
    ItemController* elevator = Spot(ItemType::ShowHud, {0.0f, 0.0f, 0.3f}, 1.0f, 0.05f);
    SpotOwner owner;
    owner.Listen(elevator);
    Idle();
    // The spot's 0.05 seconds are three frames, so ten go well past the end. Other timed spots
    // would have finished and sent the player to idle.
    Frames(10);
    EXPECT_NE(StateAs<PlayerElevatorState>(), nullptr);
    EXPECT_EQ(owner.finished, 0);
}

// The elevator's spot asks the screens for the hotels screen, once per visit;
// it never opens one itself.
struct HotelsRequests {
    int count = 0;
    std::function<void()> react;
    void OnRequested() {
        ++count;
        if (react)
            react();
    }
};

TEST_F(PlayerStatesTest, TheElevatorSpotRequestsTheHotelsScreenOncePerVisit) {
    HotelsRequests requests;
    gameManager->HOTELS_HUD_REQUESTED().Add(&requests, &HotelsRequests::OnRequested);
    ItemController* elevator = Spot(ItemType::ShowHud, {0.0f, 0.0f, 0.3f}, 1.0f, 0.0f);
    Idle();
    ASSERT_NE(StateAs<PlayerElevatorState>(), nullptr);
    Frames(10);
    // The request belongs to entering the state and not to its frames, otherwise ten frames would
    // have asked again and again.
    EXPECT_EQ(requests.count, 1);

    // Walk off and come back: a new visit, a new request.
    Press();
    Frame();
    gameManager->AddItem(elevator);
    Release();
    Frame();
    ASSERT_NE(StateAs<PlayerElevatorState>(), nullptr);
    EXPECT_EQ(requests.count, 2);
    gameManager->HOTELS_HUD_REQUESTED().Remove(&requests, &HotelsRequests::OnRequested);
}

TEST_F(PlayerStatesTest, AHotelsScreenThatPausesThePlayerAtOnceLeavesNoElevatorTick) {
    HotelsRequests requests;
    // The switch happens inside the request, while the elevator state is still being entered. That
    // entry must not go on to listen to the frame afterwards.
    requests.react = [&] { player->SwitchToState(std::make_unique<PlayerPauseState>()); };
    gameManager->HOTELS_HUD_REQUESTED().Add(&requests, &HotelsRequests::OnRequested);
    ItemController* elevator = Spot(ItemType::ShowHud, {0.0f, 0.0f, 0.3f}, 1.0f, 0.5f);
    Idle();
    ASSERT_NE(StateAs<PlayerPauseState>(), nullptr);
    const float left = elevator->Model()->Duration;
    Frames(10);
    EXPECT_NE(StateAs<PlayerPauseState>(), nullptr);
    EXPECT_EQ(elevator->Model()->Duration, left) << "the left state counts nothing down";
    // The leaving state offers the spot back even in this short visit, as half a second was left
    // on it.
    EXPECT_TRUE(IsOffered(elevator)) << "time is left on it: offered again";
    gameManager->HOTELS_HUD_REQUESTED().Remove(&requests, &HotelsRequests::OnRequested);
}

TEST_F(PlayerStatesTest, PauseWaitsForTheStickAndIgnoresOfferedSpots) {
    Idle();
    player->SwitchToState(std::make_unique<PlayerPauseState>());
    // In reach and offered while paused. Idle would have taken it at once; the pause does not
    // listen for new items.
    Spot(ItemType::Clean, {0.0f, 0.0f, 0.2f}, 0.75f);
    Frames(5);
    EXPECT_NE(StateAs<PlayerPauseState>(), nullptr);
    Press();
    Frame();
    EXPECT_NE(StateAs<PlayerWalkState>(), nullptr);
}

TEST_F(PlayerStatesTest, StatesCarryWhenTheSavedGameListsSupplies) {
    // The carrying pose follows the saved game's list of supplies. The list on the player's own
    // model stays empty in this test.
    gameManager->Model()->InventoryTypes = {InventoryType::ToiletPaper, InventoryType::ToiletPaper};
    Idle();
    EXPECT_EQ(animator->GetLayerWeight(UnitView::kCarryLayer), 1.0f);
    Press();
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(animator->GetLayerWeight(UnitView::kCarryLayer), 1.0f);
    // Clearing the list shows when the next state is entered, which is why the test switches to
    // the pause before checking the layer.
    gameManager->Model()->InventoryTypes.clear();
    player->SwitchToState(std::make_unique<PlayerPauseState>());
    EXPECT_EQ(animator->GetLayerWeight(UnitView::kCarryLayer), 0.0f);
}

TEST_F(PlayerStatesTest, SelectionShowsTheCharacterAtThePreviewAndPutsItBack) {
    gameManager->Model()->InventoryTypes = {InventoryType::SodaCan};
    Idle();
    // Idle has just switched the agent off. It is turned on again so that the check below shows
    // the selection itself doing it.
    agent->SetEnabled(true);
    view->Position({3.0f, 0.0f, 4.0f});
    player->SwitchToState(std::make_unique<PlayerSelectionState>(glm::vec3(0.0f, 4000.0f, 0.0f)));
    EXPECT_EQ(Where(), glm::vec3(0.0f, 4000.0f, 0.0f));
    EXPECT_NEAR(view->Euler().y, 170.0f, 1e-3f);
    EXPECT_EQ(view->CurrentType(), AnimationType::Idle);
    EXPECT_EQ(animator->GetLayerWeight(UnitView::kCarryLayer), 0.0f)
        << "the preview shows the character empty-handed";
    EXPECT_FALSE(agent->enabled());
    Idle();
    // Leaving the selection puts back the position the player had on entry, so the move has to
    // come before the switch. The preview height must not remain.
    EXPECT_EQ(Where(), glm::vec3(3.0f, 0.0f, 4.0f));
}

TEST_F(PlayerStatesTest, WallsStopTheWalk) {
    platform::NavMeshGeometry geometry;
    platform::navtest::AddFloor(geometry, 12.0f);
    // A wall across the way, 2 units ahead.
    platform::navtest::AddWall(
        geometry,
        {.center = {0.0f, 2.0f}, .length = 10.0f, .thickness = 0.2f, .yawDegrees = 90.0f});
    platform::NavMesh mesh(geometry);
    agent->SetNavMesh(&mesh);
    Idle();
    Press();
    Push(0.0f, 1.0f);
    // Two seconds at speed 4 would reach z = 8 on open floor, well beyond the wall at 2.
    Frames(120);  // eight units' worth of walking
    EXPECT_NE(StateAs<PlayerWalkState>(), nullptr);
    // The wall is 0.2 thick, so its near face is at 1.9; less the agent's radius of 0.25, the
    // player's centre stays below 1.65.
    EXPECT_LT(Where().z, 2.0f - 0.1f - 0.25f) << "held an agent's radius off the wall";
    EXPECT_GT(Where().z, 1.0f) << "it did walk up to the wall";
    Release();
    Frame();
    // The mesh is a local of this test, and the agent outlives it.
    agent->SetNavMesh(nullptr);
}

// The least that counts as a place for the camera: a position and the side to look from. The
// transform is borrowed from the scene.
class TestPlace : public EntityController {
public:
    explicit TestPlace(platform::Transform* transform, int32_t sign) : _transform(transform) {
        CameraAngleSign = sign;
    }
    platform::Transform* Transform() const override { return _transform; }
    void Dispose() override {}

private:
    platform::Transform* _transform;
};

TEST_F(PlayerStatesTest, OnceASecondTheCameraLooksFromTheSideOfTheNearestPlace) {
    platform::GameObject* roomObject = scene->CreateGameObject("Room");
    // Near enough to count from the origin, at 2.9 units. The later move to z = -0.5 makes it 3.4,
    // which is too far.
    roomObject->transform()->SetPosition({0.0f, 0.0f, 2.9f});
    TestPlace room(roomObject->transform(), -1);
    gameManager->Entities.push_back(&room);
    Idle();
    Frames(55);
    EXPECT_EQ(rig->Sign(), 0) << "not before the second has passed";
    Frames(5);
    EXPECT_EQ(rig->Sign(), -1);

    // Walking away: the sign goes back to 0 on the next whole second.
    view->Position({0.0f, 0.0f, -0.5f});
    // Pressed but not pushed: the walk state runs while the player stays where it was put, so the
    // distance to the room does not change.
    Press();
    // One frame to hand over and sixty for the walk to reach its own whole second.
    Frames(61);
    EXPECT_NE(StateAs<PlayerWalkState>(), nullptr);
    EXPECT_EQ(rig->Sign(), 0);
    // The list holds the address of the local room, so it is emptied before the room goes out of
    // scope.
    gameManager->Entities.clear();
}

}  // namespace
}  // namespace bellhop::level
