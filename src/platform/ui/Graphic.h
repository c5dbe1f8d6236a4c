#pragma once

#include "platform/Color.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class Canvas;
class RectTransform;

// Base of everything the UI draws (images, raw images, texts): a colour and
// whether it catches pointer events. It fills its object's RectTransform.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Multiplied into the colour by the selectable that drives this graphic
    // (a pressed button darkens its image); white when none does.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

private:
    Color _tint = Color::White();
};

}  // namespace bellhop::platform
