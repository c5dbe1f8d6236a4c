/*
 * Finds a graphic's rectangle, and through it the canvas, by asking its object on each call
 * instead of keeping pointers; both give nullptr when the object or its RectTransform is missing.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
    RectTransform* rect = rectTransform();
    return rect ? rect->canvas() : nullptr;
}

}  // namespace bellhop::platform
