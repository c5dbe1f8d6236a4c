#include "ads/TipsClose.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"

namespace bellhop::ads {

void TipsClose::Describe(platform::TypeBuilder<TipsClose>& t) {
    t.Field("time", &TipsClose::time);
}

void TipsClose::Update() {
    // Counted per frame, not per second, as the tip always was.
    time += 0.02f;
    if (time > 2.0f) {
        gameObject()->SetActive(false);
        time = 0.0f;
    }
}

}  // namespace bellhop::ads
