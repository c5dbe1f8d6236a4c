#pragma once

#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/ui/ILayoutController.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// Keeps its object's rectangle at a width-to-height ratio: one side follows
// the other, or the rectangle fits inside (or covers) its parent, centred.
// Canvases run it every late frame.
class AspectRatioFitter : public Component, public ILayoutController {
public:
    static void Describe(TypeBuilder<AspectRatioFitter>& t);

    enum class AspectMode {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent,
    };

    AspectMode aspectMode = AspectMode::None;
    // Width divided by height.
    float aspectRatio = 1.0f;

    void ApplyLayout() override;
};

template <>
struct EnumNames<AspectRatioFitter::AspectMode> {
    static constexpr std::string_view TypeName = "AspectMode";
    static constexpr EnumEntry<AspectRatioFitter::AspectMode> Entries[] = {
        {AspectRatioFitter::AspectMode::None, "None"},
        {AspectRatioFitter::AspectMode::WidthControlsHeight, "WidthControlsHeight"},
        {AspectRatioFitter::AspectMode::HeightControlsWidth, "HeightControlsWidth"},
        {AspectRatioFitter::AspectMode::FitInParent, "FitInParent"},
        {AspectRatioFitter::AspectMode::EnvelopeParent, "EnvelopeParent"},
    };
};

}  // namespace bellhop::platform
