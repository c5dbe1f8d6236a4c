// A busy hotel animates every figure, runs the HUD's tweens and a few
// sparkles each frame: what one frame of each costs.
#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace {

using namespace bellhop::platform;

GameObject* BuildFigure(Scene* scene, const std::string& name) {
    GameObject* model = scene->CreateGameObject(name);
    GameObject* figure = model->CreateChild("Figure");
    GameObject* body = figure->CreateChild("Body");
    for (const char* part : {"Head", "ArmL", "ArmR"}) {
        body->CreateChild(part);
    }
    figure->CreateChild("LegL");
    figure->CreateChild("LegR");
    return model;
}

// One frame of animation for n figures (a third walking, the rest idle; half
// of them carrying). per_figure is the frame's time divided by n.
void BM_AnimateFigures(benchmark::State& state) {
    World world;
    Scene* scene = world.CreateScene("Hotel");
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* animator = BuildFigure(scene, "Unit" + std::to_string(i))->AddComponent<Animator>();
        animator->SetControllerPath("animations/Unit.controller.json");
        animators.push_back(animator);
    }
    scene->MakeLive();
    for (size_t i = 0; i < animators.size(); ++i) {
        animators[i]->PlayInFixedTime(i % 3 == 0 ? "Walk" : "Idle", 0, 0.1f * i);
        animators[i]->SetLayerWeight(1, i % 2 == 0 ? 1.0f : 0.0f);
    }
    for (auto _ : state) {
        for (Animator* animator : animators) {
            animator->Update(1.0f / 60.0f);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_figure"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateFigures)->Arg(50)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One tick of n running tweens (progress sprites flying, buttons scaling).
void BM_TickTweens(benchmark::State& state) {
    World world;
    Scene* scene = world.CreateScene("Hud");
    scene->MakeLive();
    std::vector<Transform*> targets;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(scene->CreateGameObject("Sprite" + std::to_string(i))->transform());
    }
    for (auto _ : state) {
        state.PauseTiming();
        Tween::KillAll();
        for (Transform* target : targets) {
            Tween::Move(target, glm::vec3(100.0f, 50.0f, 0.0f), 1.0f).SetEase(Ease::OutCubic);
        }
        state.ResumeTiming();
        Tween::Tick(1.0f / 60.0f);
    }
    Tween::KillAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickTweens)->Arg(50)->Arg(500);

// One frame of a full particle pool.
void BM_SimulateBurst(benchmark::State& state) {
    World world;
    Scene* scene = world.CreateScene("Hotel");
    auto* burst = scene->CreateGameObject("Loader")->AddComponent<ParticleBurst>();
    burst->SetSeed(1);
    burst->SetCount(ParticleBurst::Capacity);
    burst->SetLifetime(1e6f);
    scene->MakeLive();
    burst->Play();
    for (auto _ : state) {
        burst->Simulate(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * ParticleBurst::Capacity);
}
BENCHMARK(BM_SimulateBurst);

}  // namespace
