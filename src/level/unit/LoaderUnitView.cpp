/*
 * Describes the loader's figure to the type builder and plays its particle burst on request.
 */
#include "level/unit/LoaderUnitView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/particles/ParticleBurst.h"

namespace bellhop::level {

void LoaderUnitView::Describe(platform::TypeBuilder<LoaderUnitView>& t) {
    t.Base<UnitStaffView>();
    t.Field("_particles", &LoaderUnitView::_particles);
}

void LoaderUnitView::PlayUnitParticles() {
    // A figure without a burst simply shows nothing.
    if (_particles) {
        _particles->Play();
    }
}

}  // namespace bellhop::level
