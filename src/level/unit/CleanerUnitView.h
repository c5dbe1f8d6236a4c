#pragma once

#include "level/unit/UnitView.h"

namespace bellhop::platform {
class ParticleBurst;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The figure of a cleaner (it carries nothing), with the sparkle of its
// purchase and upgrades.
class CleanerUnitView : public UnitView {
public:
    static void Describe(platform::TypeBuilder<CleanerUnitView>& t);

    void PlayUnitParticles();
    void SetParticles(platform::ParticleBurst* particles) { _particles = particles; }

private:
    platform::ParticleBurst* _particles = nullptr;
};

}  // namespace bellhop::level
