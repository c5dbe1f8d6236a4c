/*
 * Ties field names in content to the private members behind them; renaming a string changes what
 * content files must say, renaming a member does not.
 */
#include "platform/content/MeshRenderer.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::platform {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("shape", &MeshRenderer::_shape);
    t.Field("color", &MeshRenderer::_color);
    t.Field("size", &MeshRenderer::_size);
    t.Field("offset", &MeshRenderer::_offset);
    t.Field("castsShadow", &MeshRenderer::_castsShadow);
    t.Field("shadowRadius", &MeshRenderer::_shadowRadius);
}

}  // namespace bellhop::platform
