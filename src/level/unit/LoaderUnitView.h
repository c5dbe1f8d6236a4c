#pragma once

#include "level/unit/UnitStaffView.h"

namespace bellhop::platform {
class ParticleBurst;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The figure of a loader, with the sparkle of its purchase and upgrades.
class LoaderUnitView : public UnitStaffView {
public:
    static void Describe(platform::TypeBuilder<LoaderUnitView>& t);

    void PlayUnitParticles();
    void SetParticles(platform::ParticleBurst* particles) { _particles = particles; }

private:
    platform::ParticleBurst* _particles = nullptr;
};

}  // namespace bellhop::level
