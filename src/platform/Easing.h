#pragma once

#include <cstdint>
#include <string_view>

namespace bellhop::platform {

// The easing curves a tween can run on, one per family and direction.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Robert Penner's easing equations over normalised time k: every curve maps
// 0 to 0 and 1 to 1. Elastic and back curves leave [0, 1] on the way, that is
// their point. Time outside [0, 1] is not clamped here; tweens clamp it.
class Easing {
public:
    // How far the back curves pull past their ends (10% with the default).
    static constexpr float DefaultOvershoot = 1.70158f;

    static float Linear(float k) { return k; }

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Back {
        static float In(float k, float overshoot = DefaultOvershoot);
        static float Out(float k, float overshoot = DefaultOvershoot);
        static float InOut(float k, float overshoot = DefaultOvershoot);
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };

    // The curve of `ease` at k; the overshoot only matters to the back curves.
    static float Evaluate(Ease ease, float k, float overshoot = DefaultOvershoot);

    // "OutQuad" and so on, for content files and logs.
    static std::string_view Name(Ease ease);
    static constexpr int32_t Count = static_cast<int32_t>(Ease::InOutBounce) + 1;
};

}  // namespace bellhop::platform
