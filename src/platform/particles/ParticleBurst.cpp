/*
 * Throws short-lived particles from a fixed pool and moves them by simple physics. The live ones
 * fill the front of the pool up to _liveCount: Play appends behind them, and Simulate closes gaps
 * as particles expire. Both Awake and Play make sure the generator is seeded first.
 */
#include "platform/particles/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Time.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
    t.Field("_count", &ParticleBurst::_count);
    t.Field("_speed", &ParticleBurst::_speed);
    t.Field("_lifetime", &ParticleBurst::_lifetime);
    t.Field("_gravity", &ParticleBurst::_gravity);
    t.Field("_color", &ParticleBurst::_color);
    t.Field("_size", &ParticleBurst::_size);
    // Through the setter, so a live burst given a seed reseeds.
    t.Property("_seed", &ParticleBurst::seed, &ParticleBurst::SetSeed);
}

namespace {

// The lowest launch direction, as the sine of its elevation: particles fly
// up and out, never along the floor.
constexpr float kMinUp = 0.35f;

}  // namespace

void ParticleBurst::SetSeed(uint32_t seed) {
    _seed = seed;
    // The new seed takes effect at the next EnsureSeeded call, at the latest in the next Play.
    _seeded = false;
}

void ParticleBurst::EnsureSeeded() {
    if (_seeded) {
        return;
    }
    _random.SetSeed(_seed != 0 ? _seed : Random::Global().NextUInt());
    _seeded = true;
}

void ParticleBurst::Awake() {
    EnsureSeeded();
}

void ParticleBurst::Play() {
    EnsureSeeded();
    const glm::vec3 origin = transform()->position();
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const size_t wanted = static_cast<size_t>(std::max(_count, 0));
    // With 60 already live and 16 wanted, end is 64, so four are emitted.
    const size_t end = std::min(_liveCount + wanted, _particles.size());
    for (size_t i = _liveCount; i < end; ++i) {
        const float azimuth = _random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float up = _random.Range(kMinUp, 1.0f);
        // Keeps the direction at unit length: up 0.6 gives out 0.8.
        const float out = std::sqrt(1.0f - up * up);
        const glm::vec3 direction(out * std::cos(azimuth), up, out * std::sin(azimuth));
        Particle& particle = _particles[i];
        particle.position = origin;
        particle.velocity = direction * (_speed * _random.Range(0.6f, 1.0f));
        particle.color = _color;
        particle.size = _size;
        particle.age = 0.0f;
        // The floor keeps the lifetime above zero, since Simulate divides by it.
        particle.lifetime = std::max(_lifetime * _random.Range(0.7f, 1.0f), 1e-3f);
    }
    _liveCount = end;
}

void ParticleBurst::Simulate(float deltaTime) {
    size_t i = 0;
    while (i < _liveCount) {
        Particle& particle = _particles[i];
        particle.age += deltaTime;
        if (particle.age >= particle.lifetime) {
            // Order does not matter to the look: fill the gap with the last one.
            particle = _particles[--_liveCount];
            // Slot i now holds a particle not yet advanced in this step, so i stays put.
            continue;
        }
        particle.velocity.y -= _gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        particle.color.a = _color.a * (1.0f - particle.age / particle.lifetime);
        ++i;
    }
}

void ParticleBurst::Update() {
    if (_liveCount > 0) {
        Simulate(Time::DeltaTime());
    }
}

}  // namespace bellhop::platform
