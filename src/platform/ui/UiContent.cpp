/*
 * Binds names to the UI types. The two Describe functions pair a field name with a member pointer,
 * and RegisterUiComponents enters each type in the caller's registry under a name. Every name is
 * spelled like the C++ type or member it stands for, but the strings are separate from the
 * identifiers, so renaming a member in code leaves its string as it was. No state is kept here;
 * all results go into the builder or registry passed in.
 */
#include "platform/PlatformComponents.h"
#include "platform/content/ContentRegistry.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace bellhop::platform {

void Rect::Describe(TypeBuilder<Rect>& t) {
    t.Field("x", &Rect::x);
    t.Field("y", &Rect::y);
    t.Field("width", &Rect::width);
    t.Field("height", &Rect::height);
}

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
}

// Rect and RectOffset go in as records, the form for plain values held inside other objects, and
// the rest as components. A new widget type needs its own line here to be known to the registry by
// name.
void RegisterUiComponents(ContentRegistry& registry) {
    registry.RegisterRecord<Rect>("Rect");
    registry.RegisterRecord<RectOffset>("RectOffset");
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<RectTransform>("RectTransform");
    registry.RegisterComponent<Graphic>("Graphic");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<RawImage>("RawImage");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<Selectable>("Selectable");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Toggle>("Toggle");
    registry.RegisterComponent<ToggleGroup>("ToggleGroup");
    registry.RegisterComponent<Slider>("Slider");
    registry.RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
    registry.RegisterComponent<AspectRatioFitter>("AspectRatioFitter");
    registry.RegisterComponent<CanvasGroup>("CanvasGroup");
    registry.RegisterComponent<RectMask2D>("RectMask2D");
    registry.RegisterComponent<ScrollRect>("ScrollRect");
}

}  // namespace bellhop::platform
