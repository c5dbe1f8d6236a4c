#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Color.h"
#include "platform/Random.h"
#include "platform/particles/Particle.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// A short burst of small coloured particles (the sparkle of a purchase or an
// upgrade): Play throws `count` of them up and out from the object's world
// position; they fall under gravity and fade out over their life. Particles
// are plain data in a fixed pool inside the component, simulated in world
// space whether or not anything draws them, so headless runs keep the same
// state. Chance comes from the component's own generator: a seed of 0 takes
// one from the platform's generator at wake-up, so seeded runs repeat.
class ParticleBurst : public Component {
public:
    static void Describe(TypeBuilder<ParticleBurst>& t);

    static constexpr int32_t Capacity = 64;

    // Emits a burst; particles beyond the pool's capacity are dropped.
    void Play();
    // Removes every particle at once.
    void Stop() { _liveCount = 0; }
    bool IsPlaying() const { return _liveCount > 0; }

    // The live particles, for the renderer.
    std::span<const Particle> particles() const { return {_particles.data(), _liveCount}; }

    // Advances the particles by deltaTime seconds (the per-frame hook does this).
    void Simulate(float deltaTime);

    int32_t count() const { return _count; }
    void SetCount(int32_t count) { _count = count; }
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    float gravity() const { return _gravity; }
    void SetGravity(float gravity) { _gravity = gravity; }
    const Color& color() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float size() const { return _size; }
    void SetSize(float size) { _size = size; }
    uint32_t seed() const { return _seed; }
    // Reseeds the generator (0: draw a seed from the platform's generator).
    void SetSeed(uint32_t seed);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void EnsureSeeded();

    // Settings.
    int32_t _count = 16;
    // Launch speed in units per second; each particle gets 60-100% of it.
    float _speed = 3.0f;
    // Seconds; each particle lives 70-100% of it.
    float _lifetime = 0.8f;
    // Downward acceleration in units per second squared.
    float _gravity = 9.8f;
    Color _color = Color::White();
    float _size = 0.08f;
    uint32_t _seed = 0;

    // State.
    Random _random{1u};
    bool _seeded = false;
    size_t _liveCount = 0;
    std::array<Particle, Capacity> _particles{};
};

}  // namespace bellhop::platform
