/*
 * Walks agents over small floors built in code and checks where they end up, how fast they move,
 * which way they face and what they log. The fixture bakes one mesh with a wall in it. MakeAgent
 * gives an agent that mesh, a position and a speed and then enables it; a test sends it off with
 * SetDestination and steps it with Update, often through Walk, until its path is gone. The two
 * tests at the end depend on the active mesh instead, which is shared between tests, so they set
 * or clear it themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "FrameStep.h"
#include "platform/navigation/NavAgentMotor.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavTestWorld.h"

namespace bellhop::platform {
namespace {

using navtest::AddFloor;
using navtest::AddWall;
using navtest::LogCapture;
using navtest::MinClearance;
using navtest::Wall;
using ::testing::HasSubstr;

// A 12 x 12 floor with a wall 8 long across its middle (x = 0).
class AgentOnFloorTest : public ::testing::Test {
protected:
    // The wall's initialiser has already run when this body starts, so the wall built into the
    // mesh is the same one the tests later measure clearance against.
    AgentOnFloorTest() {
        NavMeshGeometry geometry;
        AddFloor(geometry, 12.0f);
        AddWall(geometry, wall);
        mesh = std::make_unique<NavMesh>(geometry);
    }

    // The mesh and the position come before SetEnabled, because enabling is what puts an agent on
    // the surface. The agent holds a bare pointer to the fixture's mesh and must not outlive it.
    std::unique_ptr<NavAgentMotor> MakeAgent(const std::string& name, const glm::vec3& at,
                                             float speed = 3.5f) {
        auto agent = std::make_unique<NavAgentMotor>(name);
        agent->SetNavMesh(mesh.get());
        agent->Warp(at);
        agent->SetSpeed(speed);
        agent->SetEnabled(true);
        return agent;
    }

    // Runs frames until the agent has no path or the frame budget is spent;
    // returns every position walked through.
    static std::vector<glm::vec3> Walk(NavAgentMotor& agent, int maxFrames = 2000) {
        // The starting position goes in first, so trail.back() is valid even if the agent had no
        // path.
        std::vector<glm::vec3> trail{agent.Position()};
        for (int i = 0; i < maxFrames && agent.HasPath(); ++i) {
            agent.Update(kFrame);
            trail.push_back(agent.Position());
        }
        return trail;
    }

    // The length runs along z: the wall covers z from -4 to 4 and leaves 2 units of floor at
    // either end to walk round.
    Wall wall{.center = {0.0f, 0.0f}, .length = 8.0f, .thickness = 0.1f};
    std::unique_ptr<NavMesh> mesh;
};

TEST_F(AgentOnFloorTest, WalksAroundTheWallAndStopsExactlyOnItsDestination) {
    auto agent = MakeAgent("Guest", {-3.0f, 0.0f, 0.0f});
    const glm::vec3 spot(3.0f, 0.0f, 0.5f);
    ASSERT_TRUE(agent->SetDestination(spot));

    std::vector<glm::vec3> trail = Walk(*agent);

    EXPECT_FALSE(agent->HasPath());
    EXPECT_LE(glm::distance(agent->Position(), spot), 1e-4f);
    // Measured over the positions walked, with 0.2 as the bound to leave slack below the agent
    // radius of about 0.3.
    EXPECT_GE(MinClearance(wall, trail), 0.2f);
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // Standing still from now on.
    for (int i = 0; i < 30; ++i) {
        agent->Update(kFrame);
    }
    EXPECT_EQ(agent->Position(), trail.back());
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(AgentOnFloorTest, EachFrameWalksSpeedTimesDeltaEvenRoundCorners) {
    auto agent = MakeAgent("Guest", {-3.0f, 0.0f, 0.0f}, 2.0f);
    ASSERT_TRUE(agent->SetDestination({3.0f, 0.0f, 0.0f}));
    const std::size_t corners = agent->Corners().size();
    ASSERT_GE(corners, 3u);
    // Read before the first step, since it shrinks as the agent walks. The last check rounds total
    // / step up, as a part step still costs a frame: 10.3 steps take 11 frames. Taking off 1e-4
    // first keeps rounding error, as in 10.00005, from adding one.
    const float total = agent->RemainingDistance();
    const float step = 2.0f * kFrame;

    int frames = 0;
    int cornersPassed = 0;
    while (agent->HasPath() && frames < 2000) {
        float before = agent->RemainingDistance();
        std::size_t ahead = agent->Corners().size();
        agent->Update(kFrame);
        ++frames;
        // The arriving frame is left out, because the distance left by then may be less than a
        // full step.
        if (agent->HasPath()) {
            EXPECT_NEAR(before - agent->RemainingDistance(), step, 1e-4f) << "frame " << frames;
            // Corners() shrinks as corners are passed, so the drop in its size is the number
            // passed in this frame.
            cornersPassed += static_cast<int>(ahead - agent->Corners().size());
        }
    }
    // The 2 are the ends of the path: with 4 corners at the start, the 2 in between must have been
    // passed.
    EXPECT_GE(cornersPassed, static_cast<int>(corners) - 2);
    // Arrives on the frame its walked distance reaches the path's length.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(total / step - 1e-4f)));
}

TEST_F(AgentOnFloorTest, DestinationOffTheMeshIsClampedWithAWarningNamingTheAgent) {
    LogCapture log;
    auto agent = MakeAgent("Guest 7", {-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, 9.0f}));

    ASSERT_EQ(log.Warnings(), 1u);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'Guest 7'"));
    EXPECT_THAT(log.lines[0].second, HasSubstr("off the navigation mesh"));
    // The floor ends at z = 6 and the mesh stops about a radius of 0.3 short of it, hence 5.7.
    EXPECT_NEAR(agent->Destination().z, 5.7f, 0.15f);
    EXPECT_EQ(agent->Destination().y, 0.0f);

    Walk(*agent);
    EXPECT_LE(glm::distance(agent->Position(), agent->Destination()), 1e-4f);
}

TEST_F(AgentOnFloorTest, DestinationOnTheMeshIsNotWarnedAbout) {
    LogCapture log;
    auto agent = MakeAgent("Guest", {-3.0f, 0.0f, 0.0f});
    // Slightly above the floor counts as on it and is kept exactly.
    const glm::vec3 spot(-2.0f, 0.03f, 2.0f);
    ASSERT_TRUE(agent->SetDestination(spot));
    EXPECT_EQ(log.Warnings(), 0u);
    EXPECT_EQ(agent->Destination(), spot);
    Walk(*agent);
    EXPECT_EQ(agent->Position(), spot);
}

TEST_F(AgentOnFloorTest, UnreachableDestinationWarnsAndWalksAsCloseAsItCan) {
    // The wall runs across the whole floor: the far side is out of reach.
    NavMeshGeometry geometry;
    AddFloor(geometry, 12.0f);
    AddWall(geometry, Wall{.center = {0.0f, 0.0f}, .length = 14.0f});
    NavMesh split(geometry);
    LogCapture log;
    NavAgentMotor agent("Cleaner");
    agent.SetNavMesh(&split);
    agent.Warp({-3.0f, 0.0f, 0.0f});
    agent.SetEnabled(true);

    // An unreachable goal still returns true; PathPartial() is what tells this walk from a
    // complete one.
    ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(agent.PathPartial());
    ASSERT_EQ(log.Warnings(), 1u);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'Cleaner': cannot reach"));
    Walk(agent);
    EXPECT_NEAR(agent.Position().x, -0.35f, 0.15f);
}

TEST_F(AgentOnFloorTest, NewDestinationRepathsMidWalk) {
    auto agent = MakeAgent("Guest", {-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->SetDestination({3.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 20; ++i) {
        agent->Update(kFrame);
    }
    const glm::vec3 second(-4.0f, 0.0f, -4.0f);
    ASSERT_TRUE(agent->SetDestination(second));
    // Checked before any further Update: SetDestination itself replaces the old path.
    EXPECT_EQ(agent->Corners().back(), second);
    Walk(*agent);
    EXPECT_EQ(agent->Position(), second);
}

TEST_F(AgentOnFloorTest, QueuedGuestsAllReachTheirSpots) {
    // Six guests come in from one spawn point, a little apart in time, to
    // spots 1 unit apart on the far side of the wall.
    const glm::vec3 spawn(-4.0f, 0.0f, -3.0f);
    std::vector<std::unique_ptr<NavAgentMotor>> guests;
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 6; ++i) {
        spots.emplace_back(2.0f, 0.0f, -2.5f + static_cast<float>(i));
    }
    for (int frame = 0; frame < 1200; ++frame) {
        // Guests come in at frames 0, 20 and so on to 100, which leaves the last one 1100 frames
        // to walk.
        if (frame % 20 == 0 && guests.size() < spots.size()) {
            guests.push_back(MakeAgent("Guest " + std::to_string(guests.size()), spawn));
            // The name was made from the count before push_back; here the count includes the new
            // guest, so the first one takes spots[0].
            ASSERT_TRUE(guests.back()->SetDestination(spots[guests.size() - 1]));
        }
        for (auto& guest : guests) {
            guest->Update(kFrame);
        }
    }
    // Without this, guests that never came in would go unnoticed, as the loop below looks only at
    // those present.
    ASSERT_EQ(guests.size(), spots.size());
    for (std::size_t i = 0; i < guests.size(); ++i) {
        EXPECT_LE(glm::distance(guests[i]->Position(), spots[i]), 0.05f) << "guest " << i;
        EXPECT_FALSE(guests[i]->HasPath()) << "guest " << i;
    }
}

struct TurnCase {
    const char* name;
    float angularSpeed;
    float yawAfterOneFrame;
};

// WithParamInterface is used because the fixture is already a Test; TestWithParam would add a
// second Test base.
class AgentTurnTest : public AgentOnFloorTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AgentTurnTest, TurnsTowardsItsWayAtItsAngularSpeed) {
    // Facing +z, walking off towards +x (yaw 90), 0.1 s frames.
    auto agent = MakeAgent("Guest", {-5.0f, 0.0f, 2.0f});
    agent->SetAngularSpeed(GetParam().angularSpeed);
    ASSERT_TRUE(agent->SetDestination({-2.0f, 0.0f, 2.0f}));
    agent->Update(0.1f);
    EXPECT_NEAR(agent->Yaw(), GetParam().yawAfterOneFrame, 1e-3f);
    // Six frames in all would let the slow case turn 6 x 18 = 108 degrees, so this also shows that
    // turning stops at 90. At 3.5 units a second the agent has covered 2.1 of its 3 units and is
    // still walking.
    for (int i = 0; i < 5; ++i) {
        agent->Update(0.1f);
    }
    EXPECT_NEAR(agent->Yaw(), 90.0f, 1e-3f);
}

// The expected yaw is speed x 0.1 s, capped at the 90 degrees needed: 180 gives 18, while 1200
// would give 120 and stops at 90. A speed of 0 turns at once.
INSTANTIATE_TEST_SUITE_P(Speeds, AgentTurnTest,
                         ::testing::Values(TurnCase{"Instant", 0.0f, 90.0f},
                                           TurnCase{"Slow", 180.0f, 18.0f},
                                           TurnCase{"Fast", 1200.0f, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentOnFloorTest, TurnsTheShortWayRound) {
    auto agent = MakeAgent("Guest", {-2.0f, 0.0f, 2.0f});
    agent->SetAngularSpeed(180.0f);
    agent->SetYaw(170.0f);
    // Walking towards -z is yaw 180: 10 degrees on, not 350 back.
    ASSERT_TRUE(agent->SetDestination({-2.0f, 0.0f, -2.0f}));
    agent->Update(0.1f);
    // One frame allows 18 degrees, more than the 10 needed. The abs accepts -180 as well, which is
    // the same heading.
    EXPECT_NEAR(std::abs(agent->Yaw()), 180.0f, 1e-3f);
}

TEST_F(AgentOnFloorTest, DisabledAgentStandsStillAndForgetsItsPath) {
    auto agent = MakeAgent("Guest", {-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, 4.0f}));
    agent->SetEnabled(false);
    agent->Update(kFrame);
    EXPECT_EQ(agent->Position(), glm::vec3(-3.0f, 0.0f, 0.0f));
    EXPECT_FALSE(agent->HasPath());
    agent->SetEnabled(true);
    agent->Update(kFrame);
    EXPECT_EQ(agent->Position(), glm::vec3(-3.0f, 0.0f, 0.0f));
}

TEST_F(AgentOnFloorTest, EnablingPutsTheAgentOnTheSurface) {
    NavAgentMotor agent("Player");
    agent.SetNavMesh(mesh.get());
    agent.Warp({-3.0f, 0.6f, 7.0f});
    EXPECT_EQ(agent.Position(), glm::vec3(-3.0f, 0.6f, 7.0f)) << "disabled: placed as given";
    agent.SetEnabled(true);
    EXPECT_EQ(agent.Position().y, 0.0f);
    EXPECT_NEAR(agent.Position().z, 5.7f, 0.15f);
}

TEST_F(AgentOnFloorTest, SteeringMovesStopAtTheWall) {
    auto player = MakeAgent("Player", {-1.0f, 0.0f, 1.0f});
    // The player's walk pushes 0.1 a frame straight into the wall.
    for (int i = 0; i < 20; ++i) {
        // Each target starts from the position the agent was held at, so blocked pushes do not add
        // up. Unheld, 20 of them would end at x = 1, beyond the wall.
        player->Move(player->Position() + glm::vec3(0.1f, 0.0f, 0.0f));
    }
    EXPECT_LT(player->Position().x, -0.25f);
    EXPECT_GT(player->Position().x, -0.5f);
    EXPECT_NEAR(player->Position().z, 1.0f, 1e-3f);

    player->SetEnabled(false);
    player->Move({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(player->Position(), glm::vec3(0.0f, 0.0f, 1.0f)) << "a disabled agent is not held";
}

TEST(NavAgentMotorTest, WithoutAMeshDestinationsFailWithAWarning) {
    // Clears whatever mesh an earlier test may have left active.
    NavMesh::SetActive(nullptr);
    LogCapture log;
    NavAgentMotor agent("Loader");
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(agent.HasPath());
    ASSERT_EQ(log.Warnings(), 1u);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'Loader': no navigation mesh"));
}

TEST(NavAgentMotorTest, FollowsTheActiveMeshByDefault) {
    NavMeshGeometry geometry;
    AddFloor(geometry, 6.0f);
    NavMesh mesh(geometry);
    NavMesh::SetActive(&mesh);
    NavAgentMotor agent("Guest");
    EXPECT_EQ(agent.Mesh(), &mesh);
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
    for (int i = 0; i < 200; ++i) {
        agent.Update(kFrame);
    }
    EXPECT_EQ(agent.Position(), glm::vec3(1.0f, 0.0f, 1.0f));
    NavMesh::SetActive(nullptr);
}

}  // namespace
}  // namespace bellhop::platform
