/*
 * Plays particle bursts inside a small live world and checks what they emit, how they age and when
 * they end. The fixture builds one configured burst on a child object. Most tests then call Play
 * and step the world in sixtieths of a second, so ages follow from frame counts. Randomness is
 * pinned by a seed, either set on the burst or taken from the platform generator when the
 * component wakes.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/Random.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/AllocationCounter.h"

namespace bellhop::platform {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class Bursts : public ::testing::Test {
protected:
    // The emitter sits under an offset parent, so its world position is (2, 0, -1) + (0, 1, 0) =
    // (2, 1, -1). A burst that used the local position would fail the position check.
    void SetUp() override {
        scene = world.CreateScene("Test");
        GameObject* holder = scene->CreateGameObject("Loader");
        holder->transform()->SetLocalPosition({2.0f, 0.0f, -1.0f});
        object = holder->CreateChild("Particles");
        object->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        burst = object->AddComponent<ParticleBurst>();
        burst->SetSeed(42);
        burst->SetCount(20);
        burst->SetSpeed(4.0f);
        burst->SetLifetime(1.0f);
        burst->SetGravity(10.0f);
        burst->SetColor({1.0f, 0.8f, 0.2f, 0.9f});
        burst->SetSize(0.1f);
        scene->MakeLive();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(kStep);
        }
    }

    // The world owns the scene and everything in it; the three pointers below only borrow from it.
    World world;
    Scene* scene = nullptr;
    GameObject* object = nullptr;
    ParticleBurst* burst = nullptr;
};

TEST_F(Bursts, PlayEmitsTheCountAtTheWorldPositionFlyingUpAndOut) {
    EXPECT_FALSE(burst->IsPlaying());
    burst->Play();
    ASSERT_TRUE(burst->IsPlaying());
    ASSERT_EQ(burst->particles().size(), 20u);
    for (const Particle& p : burst->particles()) {
        EXPECT_EQ(p.position, glm::vec3(2.0f, 1.0f, -1.0f));
        EXPECT_GT(p.velocity.y, 0.0f);
        EXPECT_LE(glm::length(p.velocity), 4.0f + 1e-4f);
        // Launch speeds spread between 60% and 100% of the set speed, here 2.4 to 4.0, with a
        // small allowance for rounding.
        EXPECT_GE(glm::length(p.velocity), 0.6f * 4.0f - 1e-4f);
        EXPECT_EQ(p.color, (Color{1.0f, 0.8f, 0.2f, 0.9f}));
        EXPECT_EQ(p.size, 0.1f);
    }
    // Not all the same way.
    const auto particles = burst->particles();
    EXPECT_NE(particles[0].velocity, particles[1].velocity);
}

TEST_F(Bursts, ParticlesFallFadeAndEndWithinTheirLifetime) {
    burst->Play();
    std::vector<Particle> before(burst->particles().begin(), burst->particles().end());
    Frames(1);
    ASSERT_EQ(burst->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& now = burst->particles()[i];
        // One step of gravity takes 10 / 60, about 0.167, off the upward speed.
        EXPECT_NEAR(now.velocity.y, before[i].velocity.y - 10.0f * kStep, 1e-4f);
        EXPECT_LT(now.color.a, before[i].color.a);
        EXPECT_NE(now.position, before[i].position);
    }

    // 0.35 s in: within the shortest life (70% of a second), all fly, faded
    // by the share of their own life that has passed.
    Frames(20);
    ASSERT_EQ(burst->particles().size(), 20u);
    for (const Particle& p : burst->particles()) {
        EXPECT_NEAR(p.color.a, 0.9f * (1.0f - p.age / p.lifetime), 1e-5f);
        // After 21 frames the age is 0.35 s. The shortest life, 0.7 s, is half gone and leaves
        // alpha 0.45; the longest, 1 s, leaves 0.585.
        EXPECT_GE(p.color.a, 0.9f * (1.0f - 0.35f / 0.7f) - 1e-4f);
        EXPECT_LE(p.color.a, 0.9f * (1.0f - 0.35f) + 1e-4f);
    }
    // Lives differ, so the burst thins out before it ends.
    Frames(30);
    // 51 frames are 0.85 s, between the shortest and the longest life.
    EXPECT_GT(burst->particles().size(), 0u);
    EXPECT_LT(burst->particles().size(), 20u);
    // Nothing outlives the full second.
    Frames(11);
    // 62 frames are about 1.03 s, just past the longest life.
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_TRUE(burst->particles().empty());
}

TEST_F(Bursts, TheSameSeedGivesTheSameBurst) {
    burst->Play();
    Frames(10);
    std::vector<Particle> first(burst->particles().begin(), burst->particles().end());

    GameObject* twin = scene->CreateGameObject("Twin");
    // The twin is a root, so this local position equals the first burst's world position, and
    // positions can be compared exactly.
    twin->transform()->SetLocalPosition({2.0f, 1.0f, -1.0f});
    auto* again = twin->AddComponent<ParticleBurst>();
    again->SetSeed(42);
    again->SetCount(20);
    again->SetSpeed(4.0f);
    again->SetLifetime(1.0f);
    again->SetGravity(10.0f);
    again->Play();
    for (int i = 0; i < 10; ++i) {
        // Stepped by hand: a world frame would advance the first burst as well.
        again->Simulate(kStep);
    }
    ASSERT_EQ(again->particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again->particles()[i].position, first[i].position);
    }

    again->SetSeed(43);
    again->Stop();
    again->Play();
    burst->SetSeed(42);
    burst->Stop();
    burst->Play();
    EXPECT_NE(again->particles()[0].velocity, burst->particles()[0].velocity);
}

TEST_F(Bursts, WithoutASeedThePlatformSeedDecides) {
    auto velocities = [&] {
        // The generator must be reset before AddComponent, because the component draws its seed as
        // it wakes.
        Random::InitState(7);
        GameObject* figure = scene->CreateGameObject("Cleaner");
        auto* unseeded = figure->AddComponent<ParticleBurst>();  // wakes: takes a seed
        unseeded->Play();
        return unseeded->particles()[0].velocity;
    };
    EXPECT_EQ(velocities(), velocities());
}

TEST_F(Bursts, ThePoolCapsTheBurstsAndDeactivationClearsThem) {
    // Two plays ask for 80 particles, more than the pool holds.
    burst->SetCount(40);
    burst->Play();
    burst->Play();
    EXPECT_EQ(burst->particles().size(), static_cast<size_t>(ParticleBurst::Capacity));
    object->SetActive(false);
    EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(Bursts, BurstFramesAllocateNothing) {
    burst->Play();
    Frames(5);  // the world's frame buffers settle
    testing::AllocationCounter counter;
    for (int round = 0; round < 5; ++round) {
        burst->Play();
        // 70 frames are about 1.17 s, so each round's burst has ended before the next Play.
        Frames(70);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_FALSE(burst->IsPlaying());
}

}  // namespace
}  // namespace bellhop::platform
