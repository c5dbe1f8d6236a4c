/*
 * Describes the cleaner's figure to the type builder and plays its particle burst on request.
 */
#include "level/unit/CleanerUnitView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/particles/ParticleBurst.h"

namespace bellhop::level {

void CleanerUnitView::Describe(platform::TypeBuilder<CleanerUnitView>& t) {
    t.Base<UnitView>();
    t.Field("_particles", &CleanerUnitView::_particles);
}

void CleanerUnitView::PlayUnitParticles() {
    // The burst is optional; without one the call does nothing.
    if (_particles) {
        _particles->Play();
    }
}

}  // namespace bellhop::level
