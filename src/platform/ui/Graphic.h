#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace bellhop::platform {

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, raw images, texts): a colour and
// whether it catches pointer events. It fills its object's RectTransform.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Multiplied into the colour by the selectable that drives this graphic
    // (a pressed button darkens its image); white when none does.
    const glm::vec4& tint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }

private:
    glm::vec4 _tint{1.0f};
};

}  // namespace bellhop::platform
