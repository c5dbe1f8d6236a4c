#pragma once

#include <cstdint>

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
    // Which graphic this is, so the drawing code picks its painter without
    // a type test per item and frame. A plain Graphic draws nothing.
    enum class Kind : uint8_t { Plain, Image, RawImage, Text };

    Graphic() = default;
    static void Describe(TypeBuilder<Graphic>& t);
    Kind kind() const { return _kind; }

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Multiplied into the colour by the selectable that drives this graphic
    // (a pressed button darkens its image); white when none does.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

protected:
    explicit Graphic(Kind kind) : _kind(kind) {}

private:
    Color _tint = Color::White();
    Kind _kind = Kind::Plain;
};

}  // namespace bellhop::platform
