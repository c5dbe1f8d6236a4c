#pragma once

#include "level/unit/UnitStaffView.h"

namespace bellhop::platform {
class ParticleBurst;
}

namespace bellhop::level {

// The figure of a loader, with the sparkle of its purchase and upgrades.
class LoaderUnitView : public UnitStaffView {
public:
    void PlayUnitParticles();
    void SetParticles(platform::ParticleBurst* particles) { _particles = particles; }

private:
    platform::ParticleBurst* _particles = nullptr;
};

}  // namespace bellhop::level
