#include "level/unit/LoaderUnitView.h"

#include "platform/particles/ParticleBurst.h"

namespace bellhop::level {

void LoaderUnitView::PlayUnitParticles() {
    if (_particles) {
        _particles->Play();
    }
}

}  // namespace bellhop::level
