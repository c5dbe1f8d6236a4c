#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class RenderTexture;

// Shows a render texture (a camera's live picture) over the rectangle.
class RawImage : public Graphic {
public:
    RawImage() : Graphic(Kind::RawImage) {}
    static void Describe(TypeBuilder<RawImage>& t);

    RenderTexture* texture = nullptr;
    // The part of the texture shown, in texture coordinates (0..1).
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace bellhop::platform
