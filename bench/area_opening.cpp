// What opening an area costs the frame: the wall between two areas is
// switched off (as the bought area's neighbour does with its hiding wall) and
// the navigation mesh catches up around it over the next frames. Each
// repetition reports the frames taken, the whole main-thread cost of the
// opening and its longest frame; the same scene's full rebuild, the way a
// layout change was taken before, runs beside it for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ContentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

using namespace bellhop::platform;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

// A live scene with a navigation builder and the wall that gives way.
struct GateScene {
    World world;
    Scene* scene = nullptr;
    NavMeshBuilder* builder = nullptr;
    GameObject* gate = nullptr;
};

// The first hotel as the game loads it; the gate is the lobby's wall toward
// the east wing, which goes when area 3 is bought.
std::unique_ptr<GateScene> FirstHotel(ContentRegistry& registry) {
    bellhop::app::RegisterContentTypes(registry);
    Resources::SetRoot(Resources::DefaultRoot());
    Resources::SetRegistry(&registry);
    auto gate = std::make_unique<GateScene>();
    gate->scene = gate->world.CreateScene("Hotel1", 2);
    for (auto& root : ContentLoader::BuildScene("Hotel1")) {
        gate->scene->AddRoot(std::move(root));
    }
    gate->scene->MakeLive();
    gate->builder = gate->scene->Find("Navigation")->GetComponent<NavMeshBuilder>();
    gate->gate = gate->scene->Find("Level/Area1/HidingWalls/TowardArea3Gate");
    if (gate->builder == nullptr || gate->gate == nullptr) {
        throw std::runtime_error("the first hotel has no navigation builder or area 3 gate");
    }
    return gate;
}

// The 40 x 40 floor with 30 walls of the other navigation benchmarks, and an
// 8-unit wall across its middle corridor.
std::unique_ptr<GateScene> OpenFloor() {
    auto gate = std::make_unique<GateScene>();
    gate->scene = gate->world.CreateScene("Floor", 2);
    GameObject* floor = gate->scene->CreateGameObject("Floor");
    auto* surface = floor->AddComponent<NavMeshSurface>();
    surface->SetSize({40.0f, 0.1f, 40.0f});
    surface->SetCenter({0.0f, -0.05f, 0.0f});
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            GameObject* wall = floor->CreateChild("Wall");
            wall->transform()->SetPosition({-15.0f + 6.0f * static_cast<float>(column), 1.25f,
                                            -14.0f + 7.0f * static_cast<float>(row)});
            wall->AddComponent<NavMeshObstacle>()->SetSize((row + column) % 2 == 0
                                                               ? glm::vec3(3.0f, 2.5f, 0.1f)
                                                               : glm::vec3(0.1f, 2.5f, 3.0f));
        }
    }
    gate->gate = gate->scene->CreateGameObject("Gate");
    gate->gate->transform()->SetPosition({0.0f, 1.25f, 3.5f});
    gate->gate->AddComponent<NavMeshObstacle>()->SetSize({8.0f, 2.5f, 0.3f});
    GameObject* navigation = gate->scene->CreateGameObject("Navigation");
    gate->builder = navigation->AddComponent<NavMeshBuilder>();
    gate->scene->MakeLive();
    return gate;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One iteration: the gate goes and frames run until the mesh is up to date
// (timed); then it comes back and the mesh is rebuilt around it (not timed).
void OpenGate(benchmark::State& state, GateScene& gate) {
    std::vector<double> longest;
    double frames = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        gate.gate->SetActive(false);
        Clock::time_point frameStart = Clock::now();
        double worst = Milliseconds(frameStart - start);
        int count = 0;
        while (!gate.builder->UpToDate()) {
            gate.world.Frame(kFrame);
            const Clock::time_point frameEnd = Clock::now();
            worst = std::max(worst, Milliseconds(frameEnd - frameStart));
            frameStart = frameEnd;
            ++count;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        longest.push_back(worst);
        frames += count;
        gate.gate->SetActive(true);
        gate.builder->Flush();
    }
    // The worst frame of a typical opening (the median over the openings),
    // and the worst of all, which the machine's other work also shows in.
    std::sort(longest.begin(), longest.end());
    state.counters["longest_frame_ms"] = longest.empty() ? 0.0 : longest[longest.size() / 2];
    state.counters["longest_frame_max_ms"] = longest.empty() ? 0.0 : longest.back();
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

void FullRebuild(benchmark::State& state, GateScene& gate) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        gate.builder->Rebuild();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_OpenAreaFirstHotel(benchmark::State& state) {
    ContentRegistry registry;
    auto gate = FirstHotel(registry);
    OpenGate(state, *gate);
    gate.reset();
    Resources::UnloadAll();
    Resources::SetRegistry(nullptr);
}
BENCHMARK(BM_OpenAreaFirstHotel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullRebuildFirstHotel(benchmark::State& state) {
    ContentRegistry registry;
    auto gate = FirstHotel(registry);
    FullRebuild(state, *gate);
    gate.reset();
    Resources::UnloadAll();
    Resources::SetRegistry(nullptr);
}
BENCHMARK(BM_FullRebuildFirstHotel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenGateOpenFloor(benchmark::State& state) {
    auto gate = OpenFloor();
    OpenGate(state, *gate);
}
BENCHMARK(BM_OpenGateOpenFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FullRebuildOpenFloor(benchmark::State& state) {
    auto gate = OpenFloor();
    FullRebuild(state, *gate);
}
BENCHMARK(BM_FullRebuildOpenFloor)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
