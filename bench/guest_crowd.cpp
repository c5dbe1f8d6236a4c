// What walking guests cost: the game as it plays hotel 1, with n guest
// figures (the content's GuestMale prefab: agent, animator, 13 primitive
// meshes) walking between random spots of the hotel's navigation mesh.
//
//   BM_GuestLogic/n   one game frame (the world's hooks: agents, animators,
//                     the game's own components), no drawing; per frame.
//   BM_GuestFrame/n   whole frames under a display at 1280x720, unthrottled,
//                     through FrontEnd::BenchRender (events, game frame,
//                     drawing, presenting; the first second left out).
//                     Without a display it says why and skips.
//
// Run the drawing figures under xvfb-run for software rendering.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HotelBench.h"
#include "app/Allocator.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/frontend/FrontEnd.h"
#include "level/unit/UnitView.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/Resources.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace {

using namespace bellhop;

// Sends its guest on to another random spot of the mesh whenever it arrives.
class Wanderer : public platform::Component {
public:
    platform::Random* random = nullptr;
    platform::NavMeshAgent* agent = nullptr;

    // A spot the player can walk to from the entrance: the floor of the
    // areas not bought yet is on the mesh too, behind closed walls.
    static glm::vec3 RandomSpot(platform::Random& random) {
        const platform::NavMesh& mesh = *platform::NavMesh::Active();
        const glm::vec3 low = mesh.BoundsMin();
        const glm::vec3 high = mesh.BoundsMax();
        static std::vector<glm::vec3> corners;
        for (;;) {
            glm::vec3 probe(random.Range(low.x, high.x), 0.0f, random.Range(low.z, high.z));
            auto spot = mesh.ClosestPoint(probe);
            if (spot && mesh.FindPath(glm::vec3(0.0f), *spot, corners) ==
                            platform::NavMesh::PathStatus::Complete) {
                return *spot;
            }
        }
    }

protected:
    void Update() override {
        if (!agent->hasPath() || agent->remainingDistance() < 0.05f) {
            agent->SetDestination(RandomSpot(*random));
        }
    }
};

// The game started on a fresh save, past its splash screen, with n guests.
class Crowd {
public:
    explicit Crowd(int guests) : _data("crowd"), _random(7) {
        _runtime = bench::StartGame(_data.Path(), 1);
        while (_runtime->gameSeconds() < 3.0 || !platform::NavMesh::Active()) {
            if (_runtime->gameSeconds() > 30.0) {
                throw std::runtime_error("the hotel did not open within 30 game seconds");
            }
            _runtime->Frame(app::HeadlessRunner::kStep);
        }
        platform::Scene* hotel = nullptr;
        for (const auto& scene : _runtime->world().scenes()) {
            if (scene->buildIndex() == 2) {
                hotel = scene.get();
            }
        }
        if (!hotel) {
            throw std::runtime_error("hotel 1 (build index 2) is not open");
        }
        platform::GameObject* root = hotel->CreateGameObject("Guests");
        const platform::Prefab prefab = platform::Resources::LoadPrefab("prefabs/units/GuestMale");
        for (int i = 0; i < guests; ++i) {
            platform::GameObject* guest = platform::Instantiate(prefab, root->transform());
            guest->SetName("Guest" + std::to_string(i));
            auto* agent = guest->GetComponent<platform::NavMeshAgent>();
            agent->Warp(Wanderer::RandomSpot(_random));
            auto* wanderer = guest->AddComponent<Wanderer>();
            wanderer->random = &_random;
            wanderer->agent = agent;
            guest->GetComponent<level::UnitView>()->PlayWalkAnimation();
        }
        // Every guest on its way before anything is measured.
        for (int i = 0; i < 60; ++i) {
            _runtime->Frame(app::HeadlessRunner::kStep);
        }
    }
    // The game goes before its data folder.
    ~Crowd() { _runtime.reset(); }

    app::GameRuntime& runtime() { return *_runtime; }

private:
    bench::BenchFolder _data;
    platform::Random _random;
    std::unique_ptr<app::GameRuntime> _runtime;
};

// Headless: the animators keep time but put no poses on the limbs.
void BM_GuestLogic(benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    Crowd crowd(guests);
    {
        const platform::Animator::PosesScope posesUnapplied(false);
        for (auto _ : state) {
            crowd.runtime().Frame(app::HeadlessRunner::kStep);
        }
    }
    if (guests > 0) {
        state.counters["per_guest"] = benchmark::Counter(
            guests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

// The same frame as a window plays it: poses applied to every limb.
void BM_GuestLogicPosed(benchmark::State& state) {
    const int guests = static_cast<int>(state.range(0));
    Crowd crowd(guests);
    for (auto _ : state) {
        crowd.runtime().Frame(app::HeadlessRunner::kStep);
    }
    if (guests > 0) {
        state.counters["per_guest"] = benchmark::Counter(
            guests, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

BENCHMARK(BM_GuestLogicPosed)
    ->Arg(0)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

BENCHMARK(BM_GuestLogic)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

void BM_GuestFrame(benchmark::State& state) {
    app::TuneAllocator();
    std::unique_ptr<app::FrontEnd> frontEnd = bench::OpenBenchWindow(state);
    if (!frontEnd) {
        return;
    }
    app::BenchReport report;
    {
        Crowd crowd(static_cast<int>(state.range(0)));
        for (auto _ : state) {
            report = frontEnd->BenchRender(crowd.runtime().world(), app::BenchLength::Seconds(6.0),
                                           [&crowd](float dt) { crowd.runtime().Frame(dt); });
        }
        // BELLHOP_CROWD_SCREENSHOT=prefix keeps a picture of what was measured
        // in prefix<n>.png.
        if (const char* prefix = std::getenv("BELLHOP_CROWD_SCREENSHOT")) {
            frontEnd->HandleEvents();
            frontEnd->Render(crowd.runtime().world());
            frontEnd->SaveScreenshot(prefix + std::to_string(state.range(0)) + ".png");
            frontEnd->Present();
        }
    }
    bench::CountFrames(state, report);
}

BENCHMARK(BM_GuestFrame)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
