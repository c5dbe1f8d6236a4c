/*
 * Computes the outline of an image that is shown only in part, as points that pair a screen
 * position with a texture coordinate. Build chooses the shape in the unit square, a box for
 * straight fills and a fan around the centre for radial ones, and AddUv maps each point into the
 * rectangle. Both come from the same uv, so a partial fill crops the picture instead of squeezing
 * it.
 */
#include "app/render/UiFillGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace bellhop::app {

namespace {

// Sweep angle 0 points up the screen and grows clockwise (y runs down).
glm::vec2 Direction(float angle) {
    return {std::sin(angle), -std::cos(angle)};
}

float StartAngle(ImageFill::Origin origin) {
    switch (origin) {
        case ImageFill::Origin::Top:
            return 0.0f;
        case ImageFill::Origin::Right:
            return glm::half_pi<float>();
        case ImageFill::Origin::Bottom:
            return glm::pi<float>();
        case ImageFill::Origin::Left:
            return 3.0f * glm::half_pi<float>();
    }
    return 0.0f;
}

// Where a ray from the centre of the unit square meets its edge.
glm::vec2 EdgePoint(glm::vec2 direction) {
    // Dividing by the larger component pushes the ray out to the square's edge. At 45 degrees
    // (0.707, -0.707) becomes (1, -1), which gives uv (1, 0), the top right corner. A unit
    // direction never has a reach below 0.707, so this cannot divide by zero.
    float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + 0.5f * direction / reach;
}

}  // namespace

void UiFillGeometry::AddUv(glm::vec2 uv, const UiRect& rect) {
    // There is no bounds check: a radial fill adds up to seven points (centre, start, four
    // corners, end), so _points needs at least that many slots.
    _points[static_cast<size_t>(_count++)] = {
        {rect.X + uv.x * rect.Width, rect.Y + uv.y * rect.Height}, uv};
}

UiFillGeometry UiFillGeometry::Build(const UiRect& rect, const ImageFill& fill) {
    UiFillGeometry geometry;
    const bool filled = fill.FillMethod != ImageFill::Method::None;
    // Without a fill method the amount is ignored and the whole image shows.
    const float amount = filled ? std::clamp(fill.Amount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) {
        return geometry;
    }

    auto addBox = [&](glm::vec2 min, glm::vec2 max) {
        geometry.AddUv(min, rect);
        geometry.AddUv({max.x, min.y}, rect);
        geometry.AddUv(max, rect);
        geometry.AddUv({min.x, max.y}, rect);
    };

    switch (fill.FillMethod) {
        case ImageFill::Method::None:
            addBox({0, 0}, {1, 1});
            break;
        case ImageFill::Method::Horizontal:
            // Any origin other than Right fills from the left. With Right and 0.25 the box spans u
            // 0.75 to 1.
            if (fill.FillOrigin == ImageFill::Origin::Right) {
                addBox({1.0f - amount, 0.0f}, {1.0f, 1.0f});
            } else {
                addBox({0.0f, 0.0f}, {amount, 1.0f});
            }
            break;
        case ImageFill::Method::Vertical:
            // Here any origin other than Top fills from the bottom.
            if (fill.FillOrigin == ImageFill::Origin::Top) {
                addBox({0.0f, 0.0f}, {1.0f, amount});
            } else {
                addBox({0.0f, 1.0f - amount}, {1.0f, 1.0f});
            }
            break;
        case ImageFill::Method::Radial: {
            const float start = StartAngle(fill.FillOrigin);
            const float sign = fill.Clockwise ? 1.0f : -1.0f;
            const float sweep = amount * glm::two_pi<float>();
            // The centre comes first because an outline past half a turn is concave there, yet
            // triangles fanned from this point still cover it.
            geometry.AddUv(glm::vec2(0.5f), rect);
            geometry.AddUv(EdgePoint(Direction(start)), rect);
            // Corners lie at 45 degrees past each edge centre, in sweep order.
            for (int k = 0; k < 4; ++k) {
                float distance =
                    glm::quarter_pi<float>() + static_cast<float>(k) * glm::half_pi<float>();
                // An amount of 0.4 sweeps 144 degrees: the corners at 45 and 135 are added and 225
                // stops the loop. Equality stops it too, so a sweep ending on a corner adds that
                // point once, below.
                if (distance >= sweep) {
                    break;
                }
                geometry.AddUv(EdgePoint(Direction(start + sign * distance)), rect);
            }
            geometry.AddUv(EdgePoint(Direction(start + sign * sweep)), rect);
            break;
        }
    }
    return geometry;
}

}  // namespace bellhop::app
