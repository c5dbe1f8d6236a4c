/*
 * Turns UI drawing calls into vertices, indices and commands in an ImGui draw list. UiBackend
 * lends the list for one frame through Begin and takes it back through End, so the GPU sees
 * nothing until the backend renders the finished list. Filled images and unit fans become triangle
 * fans written by hand, while rounded rectangles, texture regions and unkerned text go to ImGui's
 * own calls. Fully transparent shapes and text are dropped before the list is asked for, so they
 * add no geometry and do not throw outside a frame.
 */
#include "app/render/UiPainter.h"

#include <imgui.h>

#include <cstdint>

#include "app/render/FontAtlas.h"
#include "app/render/Texture.h"
#include "app/render/UiFillGeometry.h"
#include "platform/BellhopError.h"

namespace bellhop::app {

namespace {

// Packs to eight bits a channel and clamps to 0..1 first, so 0.5 becomes 128 and 1.5 becomes 255.
ImU32 ToImColour(glm::vec4 colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a));
}

// Carries only the GL name, not ownership: the texture must stay alive until the backend's
// EndFrame has drawn the list.
ImTextureID ToTextureId(const Texture& texture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture.Id()));
}

}  // namespace

ImDrawList& UiPainter::List() {
    if (_drawList == nullptr) {
        throw platform::BellhopError("UI drawn outside a UI frame");
    }
    return *_drawList;
}

void UiPainter::AddFan(const ImageFill& fill, const UiRect& rect, unsigned int colour,
                       bool textured) {
    const UiFillGeometry fan = UiFillGeometry::Build(rect, fill);
    if (fan.Empty()) {
        return;
    }
    ImDrawList& list = List();
    // Flat shapes sample the font atlas's white pixel, so the vertex colour comes through
    // unchanged and they can share a draw command with text.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    // A fan of n points makes n - 2 triangles: 5 points reserve 9 indices and 5 vertices. The
    // loops below must write exactly that many.
    list.PrimReserve((fan.Count() - 2) * 3, fan.Count());
    for (int i = 0; i < fan.Count(); ++i) {
        const UiFillGeometry::Point& point = fan[i];
        list.PrimWriteVtx(ImVec2(point.Position.x, point.Position.y),
                          textured ? ImVec2(point.Uv.x, point.Uv.y) : white, colour);
    }
    for (int i = 1; i + 1 < fan.Count(); ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

void UiPainter::AddUnitFan(const UiRect& rect, std::span<const glm::vec2> fan, unsigned int colour,
                           bool textured) {
    // Fewer than three points enclose no area, and a single point would make the index count below
    // negative.
    if (fan.size() < 3) {
        return;
    }
    ImDrawList& list = List();
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    const int count = static_cast<int>(fan.size());
    list.PrimReserve((count - 2) * 3, count);
    // For a rectangle at (10, 20) sized 100 by 50, unit (0, 0) lands on (10, 70) with texture
    // coordinate (0, 1), and unit (1, 1) on (110, 20) with (1, 0).
    for (const glm::vec2& unit : fan) {
        // Unit coordinates grow upwards; the painter's pixels and texture rows downwards.
        const ImVec2 position(rect.X + unit.x * rect.Width, rect.Y + (1.0f - unit.y) * rect.Height);
        list.PrimWriteVtx(position, textured ? ImVec2(unit.x, 1.0f - unit.y) : white, colour);
    }
    for (int i = 1; i + 1 < count; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
}

void UiPainter::FillFan(const UiRect& rect, std::span<const glm::vec2> fan, glm::vec4 colour) {
    if (colour.a <= 0.0f) {
        return;
    }
    AddUnitFan(rect, fan, ToImColour(colour), false);
}

void UiPainter::DrawImageFan(const Texture& texture, const UiRect& rect,
                             std::span<const glm::vec2> fan, glm::vec4 tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    ImDrawList& list = List();
    list.PushTextureID(ToTextureId(texture));
    // An empty fan returns early without drawing, so the pop below still matches the push.
    AddUnitFan(rect, fan, ToImColour(tint), true);
    list.PopTextureID();
}

void UiPainter::DrawTextureRegion(unsigned int textureId, const UiRect& rect, glm::vec2 uvMin,
                                  glm::vec2 uvMax, glm::vec4 tint) {
    if (tint.a <= 0.0f) {
        return;
    }
    // AddImage switches texture by itself, so no push is needed. Passing `uvMin` with a larger y
    // than `uvMax` flips the picture vertically, as a render target stored bottom row first needs.
    List().AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textureId)),
                    ImVec2(rect.X, rect.Y), ImVec2(rect.X + rect.Width, rect.Y + rect.Height),
                    ImVec2(uvMin.x, uvMin.y), ImVec2(uvMax.x, uvMax.y), ToImColour(tint));
}

void UiPainter::FillRect(const UiRect& rect, glm::vec4 colour, const ImageFill& fill) {
    if (colour.a <= 0.0f) {
        return;
    }
    AddFan(fill, rect, ToImColour(colour), false);
}

void UiPainter::FillRoundedRect(const UiRect& rect, glm::vec4 colour, float cornerRadius) {
    if (colour.a <= 0.0f) {
        return;
    }
    List().AddRectFilled(ImVec2(rect.X, rect.Y), ImVec2(rect.X + rect.Width, rect.Y + rect.Height),
                         ToImColour(colour), cornerRadius);
}

void UiPainter::DrawImage(const Texture& texture, const UiRect& rect, glm::vec4 tint,
                          const ImageFill& fill) {
    if (tint.a <= 0.0f) {
        return;
    }
    ImDrawList& list = List();
    list.PushTextureID(ToTextureId(texture));
    AddFan(fill, rect, ToImColour(tint), true);
    list.PopTextureID();
}

void UiPainter::DrawText(std::string_view text, glm::vec2 topLeft, float pixelSize,
                         glm::vec4 colour) {
    if (text.empty() || colour.a <= 0.0f) {
        return;
    }
    ImDrawList& list = List();
    ImFont* font = _fonts->FontFor(pixelSize);
    if (!_fonts->HasKernedPair(text)) {
        // The end pointer is passed because a string_view need not be null-terminated.
        list.AddText(font, pixelSize, ImVec2(topLeft.x, topLeft.y), ToImColour(colour), text.data(),
                     text.data() + text.size());
        return;
    }
    // Glyph by glyph, each kerned pair moved by the font's adjustment.
    const ImU32 tint = ToImColour(colour);
    // RenderChar only adds the glyph's quad and leaves the texture as it is, so the font's atlas
    // has to be current for the whole run.
    list.PushTextureID(font->ContainerAtlas->TexID);
    _fonts->PlaceKerned(text, pixelSize, [&](char32_t c, glm::vec2 pen, float) {
        // `pen` is an offset from the text's origin, so `topLeft` is added for each glyph.
        font->RenderChar(&list, pixelSize, ImVec2(topLeft.x + pen.x, topLeft.y + pen.y), tint,
                         static_cast<ImWchar>(c));
    });
    list.PopTextureID();
}

// Needs no draw list, so layout can measure text outside a frame.
glm::vec2 UiPainter::MeasureText(std::string_view text, float pixelSize) const {
    return _fonts->Measure(text, pixelSize);
}

void UiPainter::PushClip(const UiRect& rect) {
    // The last argument intersects with the current clip: 50..150 pushed inside 0..100 leaves
    // 50..100.
    List().PushClipRect(ImVec2(rect.X, rect.Y), ImVec2(rect.X + rect.Width, rect.Y + rect.Height),
                        true);
}

// Call once for each PushClip, within the same frame; a clip left pushed also cuts whatever is
// drawn later in that frame.
void UiPainter::PopClip() {
    List().PopClipRect();
}

}  // namespace bellhop::app
