#include "platform/ui/RawImage.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::platform {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>();
    // texture is set by code: render textures are made at run time.
    t.Field("uvRect", &RawImage::uvRect);
}

}  // namespace bellhop::platform
