#include "platform/tween/TweenLink.h"

#include "platform/tween/Tween.h"

namespace bellhop::platform {

TweenLink::~TweenLink() {
    // Also covers objects that never woke (detached, in a scene not yet live).
    if (gameObject()) {
        Tween::ForgetOwner(gameObject());
    }
}

void TweenLink::OnDestroy() {
    Tween::ForgetOwner(gameObject());
}

}  // namespace bellhop::platform
