#pragma once

namespace bellhop::app {

// How much of an image or rectangle is shown, for bars and timers.
struct ImageFill {
    enum class Method { None, Horizontal, Vertical, Radial };
    // Where the filled part starts: Horizontal uses Left or Right, Vertical
    // uses Bottom or Top, Radial starts its sweep from the centre of that edge.
    enum class Origin { Left, Right, Bottom, Top };

    Method FillMethod = Method::None;
    Origin FillOrigin = Origin::Left;
    // Radial only: sweep direction.
    bool Clockwise = true;
    // 0..1; ignored for Method::None.
    float Amount = 1.0f;

    static ImageFill Horizontal(float amount, Origin origin = Origin::Left) {
        return {Method::Horizontal, origin, true, amount};
    }
    static ImageFill Vertical(float amount, Origin origin = Origin::Bottom) {
        return {Method::Vertical, origin, true, amount};
    }
    static ImageFill Radial(float amount, Origin origin = Origin::Top, bool clockwise = true) {
        return {Method::Radial, origin, clockwise, amount};
    }
};

}  // namespace bellhop::app
