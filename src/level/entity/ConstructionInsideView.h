#pragma once

#include <vector>

#include "level/entity/ConstructionItemView.h"
#include "platform/content/Sprite.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// A room's inside look: one mesh per look, and the icon of each look for the
// room upgrade screen.
class ConstructionInsideView : public ConstructionItemView {
public:
    static void Describe(platform::TypeBuilder<ConstructionInsideView>& t);

    // One icon per mesh variant, in the meshes' order.
    const std::vector<platform::Sprite>& Icons() const { return _icons; }

private:
    std::vector<platform::Sprite> _icons;
};

}  // namespace bellhop::level
