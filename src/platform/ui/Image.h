#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Graphic.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

// A sprite (or a flat colour without one) stretched over the rectangle. A
// filled image shows only part of it: a bar growing from one edge, or a
// pie growing around the centre.
class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}
    static void Describe(TypeBuilder<Image>& t);

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom,
    // 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum OriginHorizontal : int32_t { Left = 0, Right = 1 };
    enum OriginVertical : int32_t { Bottom = 0, Top = 1 };
    enum Origin360 : int32_t { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // The visible part as a triangle fan (centre or first corner, then the
    // outline) in unit coordinates of the rectangle: (0, 0) bottom-left,
    // (1, 1) top-right; the same numbers serve as texture coordinates.
    // Empty when nothing shows.
    void FillShape(std::vector<glm::vec2>& fan) const;

private:
    float _fillAmount = 1.0f;
};

template <>
struct EnumNames<Image::Type> {
    static constexpr std::string_view TypeName = "Type";
    static constexpr EnumEntry<Image::Type> Entries[] = {
        {Image::Type::Simple, "Simple"},
        {Image::Type::Filled, "Filled"},
    };
};

template <>
struct EnumNames<Image::FillMethod> {
    static constexpr std::string_view TypeName = "FillMethod";
    static constexpr EnumEntry<Image::FillMethod> Entries[] = {
        {Image::FillMethod::Horizontal, "Horizontal"},
        {Image::FillMethod::Vertical, "Vertical"},
        {Image::FillMethod::Radial360, "Radial360"},
    };
};

}  // namespace bellhop::platform
