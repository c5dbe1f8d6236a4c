#pragma once

namespace bellhop::platform {

// Whether the frames are drawn. A headless run draws nothing and nobody looks
// at what only shows on screen, so work that only places things for the eye
// (canvas layout each frame, bars that turn to face the camera) rests while
// it lasts. Input that needs the layout still asks for it
// (Canvas::ForceUpdateCanvases).
class Presentation {
public:
    static bool Drawn() { return drawn; }
    static void SetDrawn(bool isDrawn) { drawn = isDrawn; }

    // Sets the switch for a scope and puts it back after.
    class Scope {
    public:
        explicit Scope(bool isDrawn) : _before(drawn) { drawn = isDrawn; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { drawn = _before; }

    private:
        bool _before;
    };

private:
    static inline bool drawn = true;
};

}  // namespace bellhop::platform
