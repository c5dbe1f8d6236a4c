#include "level/unit/CleanerUnitView.h"

#include "platform/particles/ParticleBurst.h"

namespace bellhop::level {

void CleanerUnitView::PlayUnitParticles() {
    if (_particles) {
        _particles->Play();
    }
}

}  // namespace bellhop::level
