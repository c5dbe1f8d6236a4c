/*
 * Builds a small hotel out of scene objects, bakes a navigation mesh from it and checks that
 * figures in the scene walk on that mesh. The fixture's constructor only lays out floors and a
 * wall; BakeAndGoLive adds the builder and makes the scene live, which gives the active mesh that
 * agents use. After that, tests add figures and drive them with world.Frame, so agents, steering
 * and mesh rebuilds advance together. The gate tests at the end switch an obstacle on and off in
 * the live scene and follow the rebuild through the builder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "FrameStep.h"
#include "platform/BellhopError.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavTestWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

using navtest::LogCapture;
using ::testing::HasSubstr;

// Distance across the floor from p to the wall between the lobby and the
// east wing: x in [3.95, 4.05], z in [-4, 2].
float WallClearance(const glm::vec3& p) {
    // Takes the distance from the wall's centre line on each axis less the half size, and 0 where
    // p is within the wall's extent. For p = (3, 0, -1) dx is 1 - 0.05 = 0.95 and dz is 0, so the
    // clearance is 0.95; inside the wall it is 0.
    float dx = std::max(std::abs(p.x - 4.0f) - 0.05f, 0.0f);
    float dz = std::max(std::abs(p.z + 1.0f) - 3.0f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// A small hotel: an 8 x 8 lobby around the origin, an east wing beside it,
// a wall between them with a 2-unit opening at the north end, and a balcony
// whose surface is switched off.
class HotelSceneTest : public ::testing::Test {
protected:
    // The lobby covers x from -4 to 4 and the wing x from 4 to 12, so the two floors meet at x =
    // 4, where the wall stands. Both span z from -4 to 4.
    HotelSceneTest() {
        scene = world.CreateScene("Hotel1", 2);
        GameObject* hotel = scene->CreateGameObject("Hotel");
        AddFloor(hotel->CreateChild("Lobby"), {0.0f, 0.0f, 0.0f});
        wing = hotel->CreateChild("East Wing");
        AddFloor(wing, {8.0f, 0.0f, 0.0f});
        AddFloor(hotel->CreateChild("Balcony"), {0.0f, 0.0f, 8.0f})->SetEnabled(false);

        // Placed through a turned parent, as walls are in the scenes.
        GameObject* walls = hotel->CreateChild("Walls");
        // The quarter turn lays the wall's 6 units of local x along world z. Centred on z = -1
        // they cover -4 to 2, which leaves 2 to 4 open. The child's height of 1.25 is half of 2.5,
        // so the wall stands on the floor.
        walls->transform()->SetLocalPosition({4.0f, 0.0f, -1.0f});
        walls->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        GameObject* wall = walls->CreateChild("Wall");
        wall->transform()->SetLocalPosition({0.0f, 1.25f, 0.0f});
        wall->AddComponent<NavMeshObstacle>()->SetSize({6.0f, 2.5f, 0.1f});

        guests = scene->CreateGameObject("Guests");
        // The offset makes local and world positions of the figures differ, so an agent that mixed
        // them up would miss its spot.
        guests->transform()->SetLocalPosition({0.5f, 0.0f, 0.25f});
    }

    static NavMeshSurface* AddFloor(GameObject* object, const glm::vec3& position) {
        object->transform()->SetLocalPosition(position);
        auto* surface = object->AddComponent<NavMeshSurface>();
        surface->SetSize({8.0f, 0.1f, 8.0f});
        // The slab is 0.1 thick, so a centre at -0.05 puts its top at exactly height 0, which the
        // tests compare against.
        surface->SetCenter({0.0f, -0.05f, 0.0f});
        return surface;
    }

    // Call this once the floors and obstacles are in place, as the mesh is baked from what the
    // scene holds. The tests add their figures afterwards, when there is an active mesh.
    void BakeAndGoLive() {
        scene->CreateGameObject("Navigation")->AddComponent<NavMeshBuilder>();
        scene->MakeLive();
        ASSERT_NE(NavMesh::Active(), nullptr);
    }

    NavMeshAgent* AddFigure(const std::string& name, const glm::vec3& at) {
        GameObject* figure = guests->CreateChild(name);
        // Set in world space and before the agent is added, so that the agent starts out from this
        // place and not from the parent's origin.
        figure->transform()->SetPosition(at);
        auto* agent = figure->AddComponent<NavMeshAgent>();
        agent->SetSpeed(3.0f);
        return agent;
    }

    // Frames until the agent stops or the budget runs out; the positions seen.
    std::vector<glm::vec3> RunUntilStopped(NavMeshAgent& agent, int maxFrames = 1500) {
        std::vector<glm::vec3> trail;
        // Nothing is recorded when the agent has no path, so the trail can be empty; it also
        // leaves out the starting position.
        for (int i = 0; i < maxFrames && agent.hasPath(); ++i) {
            world.Frame(kFrame);
            trail.push_back(agent.transform()->position());
        }
        return trail;
    }

    World world;
    Scene* scene = nullptr;
    GameObject* wing = nullptr;
    GameObject* guests = nullptr;
};

TEST_F(HotelSceneTest, MeshCoversActiveFloorsButNotSwitchedOffSurfacesOrInactiveObjects) {
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    // The same list of roots serves both builds: Build looks at the active state when it is
    // called.
    wing->SetActive(false);
    EXPECT_FALSE(NavMeshBuilder::Build(roots)->IsOnMesh({8.0f, 0.0f, -2.0f}, 0.05f))
        << "the inactive wing";
    wing->SetActive(true);
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(roots);

    EXPECT_TRUE(mesh->IsOnMesh({-2.0f, 0.0f, -2.0f}, 0.05f));
    EXPECT_TRUE(mesh->IsOnMesh({8.0f, 0.0f, -2.0f}, 0.05f)) << "the wing";
    EXPECT_FALSE(mesh->IsOnMesh({0.0f, 0.0f, 8.0f}, 0.05f)) << "the switched-off balcony";
    EXPECT_FALSE(mesh->IsOnMesh({4.0f, 0.0f, -1.0f}, 0.05f)) << "the wall";

    std::vector<glm::vec3> corners;
    ASSERT_EQ(mesh->FindPath({-2.0f, 0.0f, -2.0f}, {8.0f, 0.0f, -2.0f}, corners),
              NavMesh::PathStatus::Complete);
    // Corners alone could keep clear of the wall while the leg between them crosses it, so 51
    // points on each leg are checked.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        for (int s = 0; s <= 50; ++s) {
            glm::vec3 p = glm::mix(corners[i - 1], corners[i], float(s) / 50.0f);
            ASSERT_GE(WallClearance(p), 0.2f) << "through the opening, not the wall";
        }
    }
}

TEST_F(HotelSceneTest, BuilderMakesTheSceneMeshActiveWhileTheSceneLives) {
    BakeAndGoLive();
    auto* builder = scene->Find("Navigation")->GetComponent<NavMeshBuilder>();
    EXPECT_EQ(NavMesh::Active(), builder->mesh());
    // This destroys the builder and its mesh too, so the builder pointer must not be used below.
    world.DestroyScene(scene);
    EXPECT_EQ(NavMesh::Active(), nullptr);
}

TEST_F(HotelSceneTest, BuildFailuresNameWhereAndWhat) {
    std::vector<GameObject*> none{scene->CreateGameObject("Empty")};
    try {
        // The third argument is the text the error message begins with, so a failure can be traced
        // to its scene.
        NavMeshBuilder::Build(none, {}, "scene 'Hotel1'");
        FAIL() << "nothing walkable";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("scene 'Hotel1': navigation mesh"));
        EXPECT_THAT(error.what(), HasSubstr("no walkable geometry"));
    }

    // Setting a bad size is not what is expected to throw here; the build is, and it names the
    // object by its path in the scene.
    scene->Find("Hotel/Lobby")->GetComponent<NavMeshSurface>()->SetSize({-8.0f, 0.1f, 8.0f});
    std::vector<GameObject*> roots = scene->GetRootGameObjects();
    try {
        NavMeshBuilder::Build(roots);
        FAIL() << "a negative size";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("NavMeshSurface on 'Hotel/Lobby'"));
        EXPECT_THAT(error.what(), HasSubstr("size"));
    }
}

TEST_F(HotelSceneTest, AgentWalksItsObjectToTheDestinationAndFacesItsWay) {
    BakeAndGoLive();
    NavMeshAgent* agent = AddFigure("Guest 1", {-2.0f, 0.0f, -2.0f});
    const glm::vec3 room(8.0f, 0.0f, -2.0f);
    ASSERT_TRUE(agent->SetDestination(room));

    std::vector<glm::vec3> trail = RunUntilStopped(*agent);

    EXPECT_FALSE(agent->hasPath());
    EXPECT_LE(glm::distance(agent->transform()->position(), room), 1e-4f);
    for (const glm::vec3& p : trail) {
        ASSERT_GE(WallClearance(p), 0.2f);
    }
    // The last leg heads south-east from the opening into the wing.
    glm::vec3 lastStep = trail.back() - trail[trail.size() - 2];
    glm::vec3 forward = agent->transform()->forward();
    // A dot product above 0.99 means the facing is within about 8 degrees of the last step.
    EXPECT_GT(glm::dot(glm::normalize(lastStep), forward), 0.99f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

TEST_F(HotelSceneTest, QueuedFiguresReachTheirSpots) {
    BakeAndGoLive();
    std::vector<NavMeshAgent*> agents;
    // The four share one starting point and set off together, to spots at z = -3, -2, -1 and 0 in
    // the wing.
    for (int i = 0; i < 4; ++i) {
        agents.push_back(AddFigure("Guest " + std::to_string(i), {-3.0f, 0.0f, -3.0f}));
        ASSERT_TRUE(agents.back()->SetDestination({6.0f, 0.0f, -3.0f + float(i)}));
    }
    for (int frame = 0; frame < 1200; ++frame) {
        world.Frame(kFrame);
    }
    for (int i = 0; i < 4; ++i) {
        glm::vec3 spot(6.0f, 0.0f, -3.0f + float(i));
        EXPECT_LE(glm::distance(agents[i]->transform()->position(), spot), 0.05f) << i;
    }
}

// Steps its object 0.25 a frame along +x, like a fast player's steering.
class Steering : public Component {
public:
    explicit Steering(GameObject* target) : _target(target) {}

protected:
    void Update() override {
        // Writes the transform directly and knows nothing of the agent, so it is up to the agent
        // to notice the step and hold it.
        _target->transform()->SetPosition(_target->transform()->position() +
                                          glm::vec3(0.25f, 0.0f, 0.0f));
    }

private:
    GameObject* _target;
};

class SteeringTest : public HotelSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SteeringTest, StepsIntoAWallAreHeldOnTheSurfaceInTheSameFrame) {
    // Whether the Joystick object is created before or after the player decides the update order.
    // The step has to be held within the same frame either way. The component itself is added
    // last, as it needs the player's object.
    const bool steeringFirst = GetParam();
    BakeAndGoLive();
    GameObject* steering = nullptr;
    if (steeringFirst) {
        steering = guests->CreateChild("Joystick");
    }
    NavMeshAgent* player = AddFigure("Player", {2.0f, 0.0f, -1.0f});
    if (!steeringFirst) {
        steering = guests->CreateChild("Joystick");
    }
    steering->AddComponent<Steering>(player->gameObject());

    // Unheld, 40 steps of 0.25 would carry the player from x = 2 to 12. Held, it should stop near
    // 4 - 0.05 - 0.3 = 3.65, between the bounds of 3.5 and 3.75. At z = -1 it meets the middle of
    // the wall.
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame(kFrame);
        glm::vec3 p = player->transform()->position();
        ASSERT_LT(p.x, 4.0f - 0.05f - 0.2f) << "frame " << frame;
    }
    glm::vec3 p = player->transform()->position();
    EXPECT_GT(p.x, 4.0f - 0.05f - 0.45f) << "walked right up to the wall";
    EXPECT_NEAR(p.z, -1.0f, 1e-3f);
    EXPECT_EQ(p.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Orders, SteeringTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "SteeringUpdatesFirst" : "AgentUpdatesFirst");
});

TEST_F(HotelSceneTest, JumpsLandWhereTheyArePutAndDisabledAgentsHoldNothing) {
    BakeAndGoLive();
    NavMeshAgent* figure = AddFigure("Guest 1", {-2.0f, 0.0f, -2.0f});
    world.Frame(kFrame);

    // Put at a spawn point beyond the wall: a jump, not a walk into the wall.
    figure->transform()->SetPosition({8.0f, 0.0f, -3.0f});
    world.Frame(kFrame);
    EXPECT_EQ(figure->transform()->position(), glm::vec3(8.0f, 0.0f, -3.0f));

    figure->SetEnabled(false);
    // This point is inside the wall, where an enabled agent could not stay.
    figure->transform()->SetPosition({4.0f, 0.0f, -3.0f});
    world.Frame(kFrame);
    EXPECT_EQ(figure->transform()->position(), glm::vec3(4.0f, 0.0f, -3.0f));
}

TEST_F(HotelSceneTest, EnablingTakesUpTheObjectsPositionOnTheSurface) {
    BakeAndGoLive();
    NavMeshAgent* figure = AddFigure("Guest 1", {-2.0f, 0.0f, -2.0f});
    figure->SetEnabled(false);
    figure->transform()->SetPosition({-2.0f, 0.0f, 6.0f});  // out on the balcony
    figure->SetEnabled(true);
    glm::vec3 p = figure->transform()->position();
    // The lobby's floor ends at z = 4 and the mesh about a radius of 0.3 before it. No frame is
    // run: SetEnabled alone moves the object.
    EXPECT_NEAR(p.z, 3.7f, 0.15f);
    EXPECT_EQ(p.y, 0.0f);
}

TEST_F(HotelSceneTest, OffMeshDestinationWarningNamesTheObject) {
    BakeAndGoLive();
    NavMeshAgent* figure = AddFigure("Guest 3", {-2.0f, 0.0f, -2.0f});
    // Created after the bake, so only messages from the walk are counted.
    LogCapture log;
    ASSERT_TRUE(figure->SetDestination({-2.0f, 0.0f, 9.0f}));
    ASSERT_EQ(log.Warnings(), 1u);
    EXPECT_THAT(log.lines[0].second, HasSubstr("'Guests/Guest 3'"));
    RunUntilStopped(*figure);
    EXPECT_LE(glm::distance(figure->transform()->position(), figure->destination()), 1e-4f);
}

// The same hotel with a gate closing the opening in the wall, as an area not
// bought yet is closed off: taking the gate down opens the wing.
class GateTest : public HotelSceneTest {
protected:
    // The gate must exist before the bake to be part of the first mesh. It covers z from 1.9 to
    // 4.1, a little more than the opening from 2 to 4, so no gap is left at its ends.
    GateTest() {
        gate = scene->CreateGameObject("Gate");
        gate->transform()->SetPosition({4.0f, 1.25f, 3.0f});
        gate->AddComponent<NavMeshObstacle>()->SetSize({0.1f, 2.5f, 2.2f});
        BakeAndGoLive();
        builder = scene->Find("Navigation")->GetComponent<NavMeshBuilder>();
    }

    // Frames until the builder has caught up; how many it took.
    int FramesUntilUpToDate(int maxFrames = 60) {
        int frames = 0;
        // World frames are what carry the rebuild forward. If it never finishes, the result is
        // maxFrames, which a caller can check against its own limit.
        while (!builder->UpToDate() && frames < maxFrames) {
            world.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    NavMesh::PathStatus PathToWing() {
        std::vector<glm::vec3> corners;
        return NavMesh::Active()->FindPath({-2.0f, 0.0f, -2.0f}, wingSpot, corners);
    }

    const glm::vec3 wingSpot{8.0f, 0.0f, -2.0f};
    GameObject* gate = nullptr;
    NavMeshBuilder* builder = nullptr;
};

TEST_F(GateTest, TakingTheGateDownRebuildsOnlyTheTilesAroundIt) {
    ASSERT_EQ(PathToWing(), NavMesh::PathStatus::Partial);
    // Kept to show later that the builder changed this mesh in place and did not swap in a new
    // one, which would leave other holders of the pointer behind.
    const NavMesh* mesh = builder->mesh();
    const std::uint32_t revision = mesh->Revision();

    gate->SetActive(false);

    // No frame has run yet: switching the gate off marks the affected tiles at once, and the
    // frames after it rebuild them.
    EXPECT_FALSE(builder->UpToDate());
    EXPECT_GE(mesh->PendingTiles(), 1u);
    EXPECT_LT(mesh->PendingTiles(), mesh->TileCount());
    EXPECT_LE(FramesUntilUpToDate(), 4);
    EXPECT_EQ(builder->mesh(), mesh) << "the same mesh, partly rebuilt";
    EXPECT_NE(mesh->Revision(), revision);
    EXPECT_EQ(PathToWing(), NavMesh::PathStatus::Complete);
    EXPECT_FALSE(mesh->IsOnMesh({4.0f, 0.0f, -1.0f}, 0.05f)) << "the wall is still there";

    gate->SetActive(true);
    FramesUntilUpToDate();
    EXPECT_EQ(PathToWing(), NavMesh::PathStatus::Partial) << "the gate is back";
}

TEST_F(GateTest, FiguresWalkingWhileTheMeshChangesKeepToTheSurface) {
    // One walks across the lobby while the gate goes, one walks into the
    // wing and meets the gate coming back on its way.
    NavMeshAgent* lobbyWalker = AddFigure("Guest 1", {-3.0f, 0.0f, -3.0f});
    const glm::vec3 lobbySpot(-3.0f, 0.0f, 3.0f);
    ASSERT_TRUE(lobbyWalker->SetDestination(lobbySpot));
    gate->SetActive(false);
    world.Frame(kFrame);
    FramesUntilUpToDate();
    NavMeshAgent* wingWalker = AddFigure("Guest 2", {-2.0f, 0.0f, -2.0f});
    ASSERT_TRUE(wingWalker->SetDestination(wingSpot));
    EXPECT_FALSE(wingWalker->pathPartial());

    // Starts after the wing path was found complete, so a warning counted here comes from planning
    // again once the gate is back.
    LogCapture log;
    world.Frame(kFrame);
    gate->SetActive(true);
    // Frames move the whole world, so the lobby walker advances during this run as well; the next
    // call only finishes its walk.
    std::vector<glm::vec3> trail = RunUntilStopped(*wingWalker);
    RunUntilStopped(*lobbyWalker);

    EXPECT_LE(glm::distance(lobbyWalker->transform()->position(), lobbySpot), 1e-4f);
    for (const glm::vec3& p : trail) {
        ASSERT_LT(p.x, 4.0f - 0.05f - 0.2f) << "never through the gate or the wall";
    }
    // Depending on when the rebuild lands, the walker is left with a partial path or with none.
    EXPECT_TRUE(wingWalker->pathPartial() || !wingWalker->hasPath());
    EXPECT_GE(log.Warnings(), 1u) << "the walk planned again cannot reach the wing";
}

}  // namespace
}  // namespace bellhop::platform
