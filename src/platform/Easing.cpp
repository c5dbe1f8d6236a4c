/*
 * Computes easing curves as stateless functions of normalised time, with one entry point that
 * picks a curve by enum value. In each family Out is In turned about the centre, Out(k) = 1 - In(1
 * - k). InOut runs a half-size In up to k = 0.5 and a half-size Out after it, and the two meet at
 * 0.5. Elastic and back keep that shape but use their own constants for InOut. A change to one
 * direction therefore has to be carried to the others of its family.
 */
#include "platform/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bellhop::platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Elastic oscillation: period 0.3 for in and out, 0.45 for in-out (the
// original choice), amplitude 1, so the phase shift is a quarter period.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;
// The in-out back curve covers each half in half the time, so it pulls
// further to overshoot by the same share.
constexpr float kBackInOutScale = 1.525f;

// The quarter-period shift makes the wave exactly one quarter turn late, so it is -1 at k = 0. The
// elastic curves rely on this: Out starts at 1 * -1 + 1 = 0, and In, which shifts its time by -1,
// ends at 1.
float ElasticWave(float k, float period) {
    const float shift = period / 4.0f;
    return std::sin((k - shift) * (2.0f * kPi) / period);
}

}  // namespace

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2.0f - k);
}
// Doubling k gives each half its own unit of time. At k = 0.25 the first half gives 0.5 * 0.25 =
// 0.125; at 0.75 the second gives -0.5 * (0.5 * -1.5 - 1) = 0.875, its mirror.
float Easing::Quadratic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k;
    }
    k -= 1.0f;
    return -0.5f * (k * (k - 2.0f) - 1.0f);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    k -= 1.0f;
    return k * k * k + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    // The second half subtracts 2, so k runs from -1 to 0 and the cube climbs from -1 to 0. At
    // 0.75 that is 0.5 * (-0.125 + 2) = 0.9375.
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k;
    }
    k -= 2.0f;
    return 0.5f * (k * k * k + 2.0f);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    k -= 1.0f;
    // An even power drops the sign of the shifted k, so the term is subtracted from 1, where the
    // odd powers of cubic and quintic are added.
    return 1.0f - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k * k;
    }
    k -= 2.0f;
    return -0.5f * (k * k * k * k - 2.0f);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    k -= 1.0f;
    return k * k * k * k * k + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * k * k * k * k * k;
    }
    k -= 2.0f;
    return 0.5f * (k * k * k * k * k + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * kPi / 2.0f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2.0f);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(kPi * k));
}

// The exponential curves only come near their ends, so the ends are set.
float Easing::Exponential::In(float k) {
    // The power of 1024 equals 2 to the 10 * (k - 1), the same steepness as in Out. Without the
    // exact test k = 0 would give 1/1024 instead of 0.
    return k == 0.0f ? 0.0f : std::pow(1024.0f, k - 1.0f);
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) {
        return 0.0f;
    }
    if (k == 1.0f) {
        return 1.0f;
    }
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * std::pow(1024.0f, k - 1.0f);
    }
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (k - 1.0f)));
}

// A quarter of the unit circle: k = 0.6 gives 1 - 0.8 = 0.2. Past k = 1 the root's argument turns
// negative and the result is NaN, so here time must be clamped beforehand.
float Easing::Circular::In(float k) {
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    k -= 1.0f;
    return std::sqrt(1.0f - k * k);
}
float Easing::Circular::InOut(float k) {
    k *= 2.0f;
    if (k < 1.0f) {
        return -0.5f * (std::sqrt(1.0f - k * k) - 1.0f);
    }
    k -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - k * k) + 1.0f);
}

float Easing::Elastic::In(float k) {
    // The decaying power is still 1/1024 at the far end, so both ends are returned exactly.
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    k -= 1.0f;
    return -std::pow(2.0f, 10.0f * k) * ElasticWave(k, kElasticPeriod);
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    return std::pow(2.0f, -10.0f * k) * ElasticWave(k, kElasticPeriod) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    if (k == 0.0f || k == 1.0f) {
        return k;
    }
    // Time is remapped to -1..1 with the swing strongest in the middle. At k = 0 both branches
    // give 0.5, so the curve has no jump there.
    k = k * 2.0f - 1.0f;
    if (k < 0.0f) {
        return -0.5f * std::pow(2.0f, 10.0f * k) * ElasticWave(k, kElasticInOutPeriod);
    }
    return 0.5f * std::pow(2.0f, -10.0f * k) * ElasticWave(k, kElasticInOutPeriod) + 1.0f;
}

float Easing::Back::In(float k, float overshoot) {
    return k * k * ((overshoot + 1.0f) * k - overshoot);
}
float Easing::Back::Out(float k, float overshoot) {
    k -= 1.0f;
    return k * k * ((overshoot + 1.0f) * k + overshoot) + 1.0f;
}
float Easing::Back::InOut(float k, float overshoot) {
    const float s = overshoot * kBackInOutScale;
    k *= 2.0f;
    if (k < 1.0f) {
        return 0.5f * (k * k * ((s + 1.0f) * k - s));
    }
    k -= 2.0f;
    return 0.5f * (k * k * ((s + 1.0f) * k + s) + 2.0f);
}

// Bounce is written out only for Out; In is derived by flipping both time and value, so changing
// the hops there changes all three directions.
float Easing::Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
float Easing::Bounce::Out(float k) {
    // Four parabolic hops of falling height.
    constexpr float kStrength = 7.5625f;
    // The strength is 2.75 squared, so the first parabola reaches exactly 1 at k = 1 / 2.75. Each
    // later piece is centred between two touches and raised so that it also starts and ends at 1:
    // the second has half-width 0.5 / 2.75, giving 0.25 + 0.75. Breakpoints, centres and offsets
    // must change together or the curve jumps.
    if (k < 1.0f / 2.75f) {
        return kStrength * k * k;
    }
    if (k < 2.0f / 2.75f) {
        k -= 1.5f / 2.75f;
        return kStrength * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return kStrength * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return kStrength * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) {
        return In(k * 2.0f) * 0.5f;
    }
    return Out(k * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// A value outside the enum matches no case and falls through to the linear result.
float Easing::Evaluate(Ease ease, float k, float overshoot) {
    // clang-format off
    switch (ease) {
        case Ease::Linear: return Linear(k);
        case Ease::InQuad: return Quadratic::In(k);
        case Ease::OutQuad: return Quadratic::Out(k);
        case Ease::InOutQuad: return Quadratic::InOut(k);
        case Ease::InCubic: return Cubic::In(k);
        case Ease::OutCubic: return Cubic::Out(k);
        case Ease::InOutCubic: return Cubic::InOut(k);
        case Ease::InQuart: return Quartic::In(k);
        case Ease::OutQuart: return Quartic::Out(k);
        case Ease::InOutQuart: return Quartic::InOut(k);
        case Ease::InQuint: return Quintic::In(k);
        case Ease::OutQuint: return Quintic::Out(k);
        case Ease::InOutQuint: return Quintic::InOut(k);
        case Ease::InSine: return Sinusoidal::In(k);
        case Ease::OutSine: return Sinusoidal::Out(k);
        case Ease::InOutSine: return Sinusoidal::InOut(k);
        case Ease::InExpo: return Exponential::In(k);
        case Ease::OutExpo: return Exponential::Out(k);
        case Ease::InOutExpo: return Exponential::InOut(k);
        case Ease::InCirc: return Circular::In(k);
        case Ease::OutCirc: return Circular::Out(k);
        case Ease::InOutCirc: return Circular::InOut(k);
        case Ease::InElastic: return Elastic::In(k);
        case Ease::OutElastic: return Elastic::Out(k);
        case Ease::InOutElastic: return Elastic::InOut(k);
        case Ease::InBack: return Back::In(k, overshoot);
        case Ease::OutBack: return Back::Out(k, overshoot);
        case Ease::InOutBack: return Back::InOut(k, overshoot);
        case Ease::InBounce: return Bounce::In(k);
        case Ease::OutBounce: return Bounce::Out(k);
        case Ease::InOutBounce: return Bounce::InOut(k);
    }
    // clang-format on
    return k;
}

std::string_view Easing::Name(Ease ease) {
    // Indexed by the enum's value, so the order must follow Ease exactly. A new curve needs its
    // name at the same position; an omitted last name would leave an empty entry, not a compile
    // error.
    static constexpr std::array<std::string_view, Count> kNames = {
        "Linear",       "InQuad",  "OutQuad",  "InOutQuad",  "InCubic",   "OutCubic",
        "InOutCubic",   "InQuart", "OutQuart", "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint",   "InSine",  "OutSine",  "InOutSine",  "InExpo",    "OutExpo",
        "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
        "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
        "InOutBounce",
    };
    const auto index = static_cast<size_t>(ease);
    // An out-of-range value yields an empty view instead of reading past the table.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace bellhop::platform
