// Navigation costs on a hotel-sized floor: building the mesh, planning a walk,
// one frame of 50 walking figures, and how a frame of guests' agents grows
// with the number of guests.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/navigation/NavAgentMotor.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

using bellhop::platform::GameObject;
using bellhop::platform::NavAgentMotor;
using bellhop::platform::NavMesh;
using bellhop::platform::NavMeshAgent;
using bellhop::platform::NavMeshGeometry;
using bellhop::platform::Scene;
using bellhop::platform::World;

constexpr float kFrame = 1.0f / 60.0f;
// Guests cross the floor: a walk of at least this long, most of the 40 x 40
// floor, takes several seconds and goes round a few walls.
constexpr float kFarWalk = 20.0f;

// A 40 x 40 floor with 30 walls: five rows of six 3-unit walls, alternately
// along x and z, leaving corridors between them. `blocks` x `blocks` of these
// side by side make a larger hotel.
NavMeshGeometry HotelFloor(int blocks = 1) {
    NavMeshGeometry geometry;
    const float side = 40.0f * static_cast<float>(blocks);
    geometry.AddWalkableBox(glm::mat4(1.0f), {0.0f, -0.05f, 0.0f}, {side, 0.1f, side});
    for (int bx = 0; bx < blocks; ++bx) {
        for (int bz = 0; bz < blocks; ++bz) {
            glm::vec3 origin(40.0f * static_cast<float>(bx) - 0.5f * side + 20.0f, 0.0f,
                             40.0f * static_cast<float>(bz) - 0.5f * side + 20.0f);
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 6; ++column) {
                    glm::vec3 center =
                        origin + glm::vec3(-15.0f + 6.0f * static_cast<float>(column), 1.25f,
                                           -14.0f + 7.0f * static_cast<float>(row));
                    glm::vec3 size = (row + column) % 2 == 0 ? glm::vec3(3.0f, 2.5f, 0.1f)
                                                             : glm::vec3(0.1f, 2.5f, 3.0f);
                    geometry.AddObstacleBox(glm::mat4(1.0f), center, size);
                }
            }
        }
    }
    return geometry;
}

std::vector<glm::vec3> RandomPointsOnMesh(const NavMesh& mesh, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-19.0f, 19.0f);
    std::vector<glm::vec3> points;
    while (static_cast<int>(points.size()) < count) {
        glm::vec3 p(coordinate(random), 0.0f, coordinate(random));
        if (mesh.IsOnMesh(p, 0.05f)) {
            points.push_back(p);
        }
    }
    return points;
}

// Arg: blocks per side (1: 40 x 40 with 30 walls; 2: 80 x 80 with 120 walls).
void BM_BuildNavMesh(benchmark::State& state) {
    NavMeshGeometry geometry = HotelFloor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NavMesh mesh(geometry);
        benchmark::DoNotOptimize(mesh.PolygonCount());
    }
}
BENCHMARK(BM_BuildNavMesh)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FindPath(benchmark::State& state) {
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 256, 7);
    std::vector<glm::vec3> corners;
    corners.reserve(256);
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3& from = points[i % points.size()];
        const glm::vec3& to = points[(i * 7 + 3) % points.size()];
        benchmark::DoNotOptimize(mesh.FindPath(from, to, corners));
        ++i;
    }
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

// The next point of `points` (from `next` on) at least kFarWalk from `from`.
const glm::vec3& FarPoint(const std::vector<glm::vec3>& points, std::size_t& next,
                          const glm::vec3& from) {
    for (std::size_t tries = 0; tries < points.size(); ++tries) {
        const glm::vec3& p = points[next++ % points.size()];
        if (glm::distance(p, from) >= kFarWalk) {
            return p;
        }
    }
    return points[next++ % points.size()];
}

// The walks guests are sent on: across the floor, round several walls.
void BM_FindPathFar(benchmark::State& state) {
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 256, 7);
    std::vector<std::pair<glm::vec3, glm::vec3>> walks;
    std::size_t next = 0;
    for (const glm::vec3& from : points) {
        walks.emplace_back(from, FarPoint(points, next, from));
    }
    std::vector<glm::vec3> corners;
    corners.reserve(256);
    std::size_t i = 0;
    double cornerCount = 0.0;
    for (auto _ : state) {
        const auto& [from, to] = walks[i++ % walks.size()];
        benchmark::DoNotOptimize(mesh.FindPath(from, to, corners));
        cornerCount += static_cast<double>(corners.size());
    }
    state.counters["corners"] = cornerCount / static_cast<double>(std::max<std::size_t>(1, i));
}
BENCHMARK(BM_FindPathFar)->Unit(benchmark::kMicrosecond);

void BM_MoveAlongSurface(benchmark::State& state) {
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 256, 11);
    std::size_t i = 0;
    for (auto _ : state) {
        const glm::vec3& from = points[i % points.size()];
        benchmark::DoNotOptimize(mesh.MoveAlongSurface(from, from + glm::vec3(0.06f, 0.0f, 0.0f)));
        ++i;
    }
}
BENCHMARK(BM_MoveAlongSurface)->Unit(benchmark::kMicrosecond);

std::vector<std::unique_ptr<NavAgentMotor>> WalkingAgents(const NavMesh& mesh,
                                                          const std::vector<glm::vec3>& points,
                                                          std::size_t& next, float speed) {
    std::vector<std::unique_ptr<NavAgentMotor>> agents;
    for (int i = 0; i < 50; ++i) {
        auto agent = std::make_unique<NavAgentMotor>("Guest");
        agent->SetNavMesh(&mesh);
        agent->Warp(points[next++ % points.size()]);
        agent->SetSpeed(speed);
        agent->SetEnabled(true);
        agent->SetDestination(points[next++ % points.size()]);
        agents.push_back(std::move(agent));
    }
    return agents;
}

// One frame of 50 figures walking between random spots at 3 units a second;
// a figure that arrives is sent on at once, so the frame includes the
// occasional new path, as in play.
void BM_Agents50OneFrame(benchmark::State& state) {
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 512, 3);
    std::size_t next = 0;
    auto agents = WalkingAgents(mesh, points, next, 3.0f);
    for (auto _ : state) {
        for (auto& agent : agents) {
            agent->Update(1.0f / 60.0f);
            if (!agent->HasPath()) {
                agent->SetDestination(points[next++ % points.size()]);
            }
        }
    }
}
BENCHMARK(BM_Agents50OneFrame)->Unit(benchmark::kMicrosecond);

// The walking alone: every 2 s of game time (outside the timing) the figures
// are put back at their starts with fresh paths, so nearly all keep walking.
void BM_Agents50AdvanceOnly(benchmark::State& state) {
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 512, 5);
    std::size_t next = 0;
    auto agents = WalkingAgents(mesh, points, next, 3.0f);
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> goals;
    for (auto& agent : agents) {
        starts.push_back(agent->Position());
        goals.push_back(agent->Destination());
    }
    int frame = 0;
    double walking = 0.0;
    for (auto _ : state) {
        for (auto& agent : agents) {
            agent->Update(1.0f / 60.0f);
        }
        if (++frame % 120 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < agents.size(); ++i) {
                walking += agents[i]->HasPath() ? 1.0 : 0.0;
                agents[i]->Warp(starts[i]);
                agents[i]->SetDestination(goals[i]);
            }
            state.ResumeTiming();
        }
    }
    state.counters["walking"] = walking / std::max(1, frame / 120);
}
BENCHMARK(BM_Agents50AdvanceOnly)->Unit(benchmark::kMicrosecond);

// One world frame of n guests, each a NavMeshAgent component walking at
// 3 units a second to a far spot; a guest that arrives is sent across the
// floor again right after the frame (timed: play does the same), so all keep
// walking. per_agent is the frame's time divided by n.
void BM_NavMeshAgentsFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    NavMesh mesh(HotelFloor());
    std::vector<glm::vec3> points = RandomPointsOnMesh(mesh, 1024, 13);
    World world;
    Scene* scene = world.CreateScene("Hotel");
    GameObject* guests = scene->CreateGameObject("Guests");
    std::vector<NavMeshAgent*> agents;
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* guest = guests->CreateChild("Guest" + std::to_string(i));
        guest->transform()->SetPosition(points[next++ % points.size()]);
        auto* agent = guest->AddComponent<NavMeshAgent>();
        agent->SetNavMesh(&mesh);
        agent->SetSpeed(3.0f);
        agents.push_back(agent);
    }
    scene->MakeLive();
    for (NavMeshAgent* agent : agents) {
        agent->SetDestination(FarPoint(points, next, agent->transform()->position()));
    }
    double retargets = 0.0;
    for (auto _ : state) {
        world.Frame(kFrame);
        for (NavMeshAgent* agent : agents) {
            if (!agent->hasPath()) {
                agent->SetDestination(FarPoint(points, next, agent->transform()->position()));
                retargets += 1.0;
            }
        }
    }
    state.counters["per_agent"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["retargets"] = benchmark::Counter(retargets, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavMeshAgentsFrame)->Arg(20)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
