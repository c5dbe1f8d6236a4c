#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/TypeBuilder.h"

namespace bellhop::platform {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    // "type" names the component in content files.
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    // Through the setter, which clamps it to [0, 1].
    t.Property("_fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

namespace {

// Where a ray from the centre at this angle (radians) leaves the unit square.
glm::vec2 SquareEdge(float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * reach;
}

void Quad(std::vector<glm::vec2>& fan, glm::vec2 lo, glm::vec2 hi) {
    fan.insert(fan.end(), {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
}

}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::FillShape(std::vector<glm::vec2>& fan) const {
    fan.clear();
    if (type == Type::Simple) {
        Quad(fan, {0.0f, 0.0f}, {1.0f, 1.0f});
        return;
    }
    // Content may set the stored amount without the clamping setter.
    float amount = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == Right) {
                Quad(fan, {1.0f - amount, 0.0f}, {1.0f, 1.0f});
            } else {
                Quad(fan, {0.0f, 0.0f}, {amount, 1.0f});
            }
            return;
        case FillMethod::Vertical:
            if (fillOrigin == Top) {
                Quad(fan, {0.0f, 1.0f - amount}, {1.0f, 1.0f});
            } else {
                Quad(fan, {0.0f, 0.0f}, {1.0f, amount});
            }
            return;
        case FillMethod::Radial360:
            break;
    }
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kQuarter = kPi / 2.0f;
    // Start at the middle of the origin edge; angles counter-clockwise from +x.
    float start = static_cast<float>(std::clamp(fillOrigin, 0, 3) - 1) * kQuarter;
    float sign = fillClockwise ? -1.0f : 1.0f;
    float end = start + sign * amount * 2.0f * kPi;
    fan.push_back({0.5f, 0.5f});
    fan.push_back(SquareEdge(start));
    // The square's corners sit at 45° + k × 90°; add those the sweep passes.
    float firstCorner = fillClockwise ? std::floor((start - kPi / 4.0f) / kQuarter) * kQuarter
                                      : std::ceil((start - kPi / 4.0f) / kQuarter) * kQuarter;
    for (float corner = firstCorner + kPi / 4.0f;; corner += sign * kQuarter) {
        // Skip a corner equal to the start; stop before the end.
        if ((corner - start) * sign <= 1e-5f) {
            continue;
        }
        if ((end - corner) * sign <= 1e-5f) {
            break;
        }
        fan.push_back(SquareEdge(corner));
    }
    fan.push_back(SquareEdge(end));
}

}  // namespace bellhop::platform
