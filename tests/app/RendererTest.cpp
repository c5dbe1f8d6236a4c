#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <set>

#include "WindowFixture.h"
#include "app/render/Renderer.h"

namespace bellhop::app::testing {
namespace {

RenderItem Item(PrimitiveShape shape, glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
    RenderItem item;
    item.Shape = shape;
    // The scale applies first and the move second, so the position is not itself scaled. A box at
    // height 0.5 with scale 1 thus has its top at 1.
    item.World = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    item.Colour = colour;
    return item;
}

class RendererTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        _environment.LightDirection = {-0.3f, -1.0f, -0.2f};
        _environment.LightColour = {0.6f, 0.6f, 0.6f};
        _environment.AmbientColour = {0.3f, 0.3f, 0.3f};
        _environment.BounceColour = {0.12f, 0.08f, 0.02f};
        _environment.ClearColour = {0.1f, 0.2f, 0.3f, 1.0f};
        _environment.BlobShadowOpacity = 0.5f;
        _renderer->SetEnvironment(_environment);
    }

    // What the shader should make of a surface facing `normal`.
    glm::vec3 Lit(glm::vec4 colour, glm::vec3 normal) const {
        float diffuse =
            std::max(glm::dot(normal, -glm::normalize(_environment.LightDirection)), 0.0f);
        // The sky's ambient from above, the floor's bounce toward the sides.
        const glm::vec3 ambient =
            _environment.AmbientColour + _environment.BounceColour * (1.0f - normal.y);
        return glm::vec3(colour) * (ambient + _environment.LightColour * diffuse);
    }

    glm::u8vec4 PixelAt(const Image& image, glm::vec3 world) const {
        // The camera must be the one the frame was drawn with, and the size that of the image, or
        // the point lands on another pixel.
        std::optional<glm::vec3> screen =
            _camera.WorldToScreen(world, glm::vec2(image.Width, image.Height));
        EXPECT_TRUE(screen);
        return image.At(static_cast<int>(screen->x), static_cast<int>(screen->y));
    }

    RenderEnvironment _environment;
    Camera _camera = DefaultCamera();
    const glm::vec4 _floorColour{0.6f, 0.5f, 0.4f, 1.0f};
};

TEST_F(RendererTest, DrawsALitFloorAndBoxesThroughATiltedCamera) {
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    const glm::vec4 green(0.1f, 0.8f, 0.2f, 1.0f);
    const glm::vec4 blue(0.1f, 0.2f, 0.9f, 1.0f);
    RenderList list;
    list.Add(Item(PrimitiveShape::Plane, {0, 0, 0}, {20, 1, 20}, _floorColour));
    list.Add(Item(PrimitiveShape::Box, {-3, 0.5f, 0}, {1, 1, 1}, red));
    list.Add(Item(PrimitiveShape::Box, {3, 0.5f, 0}, {1, 1, 1}, green));
    list.Add(Item(PrimitiveShape::Box, {0, 1.0f, -3}, {2, 2, 2}, blue));

    const Image image = DrawFrame(list, _camera);
    std::set<uint32_t> colours;
    for (int y = 0; y < image.Height; y += 7) {
        for (int x = 0; x < image.Width; x += 7) {
            glm::u8vec4 p = image.At(x, y);
            colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    }
    // Floor, background and three boxes make at least five colours.
    EXPECT_GT(colours.size(), 4u);

    const glm::vec3 up(0, 1, 0);
    EXPECT_TRUE(ColourNear(PixelAt(image, {1.5f, 0, 2.5f}), Lit(_floorColour, up), 3));
    EXPECT_TRUE(ColourNear(PixelAt(image, {-3, 1, 0}), Lit(red, up), 3));
    EXPECT_TRUE(ColourNear(PixelAt(image, {3, 1, 0}), Lit(green, up), 3));
    EXPECT_TRUE(ColourNear(PixelAt(image, {0, 2, -3}), Lit(blue, up), 3));
    // The front of the big box faces the camera, +Z.
    EXPECT_TRUE(ColourNear(PixelAt(image, {0, 1, -2}), Lit(blue, {0, 0, 1}), 3));
    // Past the far edge of the floor: background.
    EXPECT_TRUE(ColourNear(image.At(640, 2), glm::vec3(_environment.ClearColour), 1));
}

TEST_F(RendererTest, NonUniformScalesKeepSurfacesLitByTheirTrueNormal) {
    // A box turned 45 degrees about Z, then stretched along X: its right face
    // slopes at about 27 degrees from the vertical, not 45.
    const glm::vec4 grey(0.7f, 0.7f, 0.7f, 1.0f);
    RenderItem box;
    box.Shape = PrimitiveShape::Box;
    box.Colour = grey;
    box.World = glm::rotate(glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.5f, 0}), {2, 1, 1}),
                            glm::radians(45.0f), glm::vec3(0, 0, 1));
    RenderList list;
    list.Add(box);
    const Image image = DrawFrame(list, _camera);
    const glm::vec3 faceCentre = glm::vec3(box.World * glm::vec4(0.5f, 0, 0, 1));
    // Normals transform by the inverse transpose: the turned normal (1, 1, 0) has its X divided by
    // the stretch of 2, giving (0.5, 1, 0). Multiplying by the matrix itself would give (2, 1, 0)
    // and a red value near 126 instead of about 157, well outside the tolerance.
    const glm::vec3 normal = glm::normalize(glm::vec3(0.5f, 1.0f, 0.0f));
    EXPECT_TRUE(ColourNear(PixelAt(image, faceCentre), Lit(grey, normal), 3));
}

TEST_F(RendererTest, TransparentItemsBlendFarToNearOverOpaqueOnesWhateverTheListOrder) {
    const glm::vec4 nearRed(1.0f, 0.0f, 0.0f, 0.5f);
    const glm::vec4 farGreen(0.0f, 1.0f, 0.0f, 0.5f);
    RenderList list;
    // Near glass first, the far one next, the floor under both last.
    list.Add(Item(PrimitiveShape::Plane, {0, 2, 0}, {4, 1, 4}, nearRed));
    list.Add(Item(PrimitiveShape::Plane, {0, 1, 0}, {8, 1, 8}, farGreen));
    list.Add(Item(PrimitiveShape::Plane, {0, 0, 0}, {20, 1, 20}, _floorColour));

    const Image image = DrawFrame(list, _camera);
    const glm::vec3 up(0, 1, 0);
    auto over = [](glm::vec4 top, glm::vec3 topLit, glm::vec3 below) {
        return topLit * top.a + below * (1.0f - top.a);
    };
    const glm::vec3 floorLit = Lit(_floorColour, up);
    // Built from the bottom up: green over the floor, then red over that. Red comes out as 0.5 *
    // 0.864 + 0.5 * 0.259 = 0.562, about 143; with the panes blended in the opposite order it
    // would be about 88.
    const glm::vec3 expected =
        over(nearRed, Lit(nearRed, up), over(farGreen, Lit(farGreen, up), floorLit));
    EXPECT_TRUE(ColourNear(PixelAt(image, {0, 2, 0}), expected, 3));
    // Outside the glass, the floor alone.
    EXPECT_TRUE(ColourNear(PixelAt(image, {7, 0, 5}), floorLit, 3));
}

TEST_F(RendererTest, BlobShadowsDarkenTheGroundUnderTheirItemOnly) {
    RenderList list;
    list.Add(Item(PrimitiveShape::Plane, {0, 0, 0}, {20, 1, 20}, _floorColour));
    RenderItem figure = Item(PrimitiveShape::Capsule, {2, 0.9f, 0}, {1, 1.8f, 1},
                             glm::vec4(0.2f, 0.4f, 0.9f, 0.0f));  // invisible: the shadow alone
    figure.CastsBlobShadow = true;
    figure.BlobShadowRadius = 1.0f;
    list.Add(figure);

    const Image image = DrawFrame(list, _camera);
    const glm::vec3 floorLit = Lit(_floorColour, {0, 1, 0});
    EXPECT_TRUE(ColourNear(PixelAt(image, {2, 0, 0}),
                           floorLit * (1.0f - _environment.BlobShadowOpacity), 3));
    // Soft towards its rim, gone beyond it.
    const glm::u8vec4 rim = PixelAt(image, {2.8f, 0, 0});
    // The lit floor's red is about 132 and half of it 66, so at 0.8 of the radius the value must
    // lie strictly between 71 and 130: neither full shadow nor bare floor.
    EXPECT_GT(rim.r, std::lround(floorLit.r * 255 * (1.0f - _environment.BlobShadowOpacity)) + 5);
    EXPECT_LT(rim.r, std::lround(floorLit.r * 255) - 2);
    EXPECT_TRUE(ColourNear(PixelAt(image, {3.5f, 0, 0}), floorLit, 2));
    EXPECT_EQ(_renderer->LastFrameStats().BlobShadows, 1);
}

TEST_F(RendererTest, AStackDropsOneShadowNoDarkerThanOneThing) {
    RenderList list;
    list.Add(Item(PrimitiveShape::Plane, {0, 0, 0}, {20, 1, 20}, _floorColour));
    // Five packs of a pile one above the other, a narrower one on top, and
    // one more a step aside.
    for (int layer = 0; layer < 5; ++layer) {
        RenderItem pack = Item(PrimitiveShape::Box, {-2, 0.1f + 0.2f * float(layer), 0},
                               {0.5f, 0.2f, 0.5f}, glm::vec4(0.0f));
        pack.CastsBlobShadow = true;
        pack.BlobShadowRadius = layer == 4 ? 0.5f : 1.0f;
        list.Add(pack);
    }
    RenderItem aside =
        Item(PrimitiveShape::Box, {0.5f, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, glm::vec4(0.0f));
    aside.CastsBlobShadow = true;
    aside.BlobShadowRadius = 1.0f;
    list.Add(aside);

    const Image image = DrawFrame(list, _camera);
    const glm::vec3 shaded = Lit(_floorColour, {0, 1, 0}) * (1.0f - _environment.BlobShadowOpacity);
    EXPECT_TRUE(ColourNear(PixelAt(image, {-2, 0, 0}), shaded, 3));
    EXPECT_TRUE(ColourNear(PixelAt(image, {0.5f, 0, 0}), shaded, 3));
    EXPECT_EQ(_renderer->LastFrameStats().BlobShadows, 2);
    // The widest of the stack is kept: its rim still shades.
    EXPECT_LT(PixelAt(image, {-2.7f, 0, 0}).r,
              std::lround(Lit(_floorColour, {0, 1, 0}).r * 255) - 2);
}

TEST_F(RendererTest, WhatLiesOutsideTheViewIsLeftOutAndWhatCrossesItsEdgeIsDrawn) {
    const Camera camera = DefaultCamera();
    const glm::vec2 size(kWidth, kHeight);
    // A box whose centre is just off the left edge, at the depth of the
    // origin, so that part of it shows.
    glm::vec3 edge(0.0f);
    for (float x = 0.0f; x > -100.0f; x -= 0.05f) {
        const std::optional<glm::vec3> screen = camera.WorldToScreen({x, 0.5f, 0}, size);
        if (!screen || screen->x < 0.0f) {
            edge = {x - 0.3f, 0.5f, 0};
            break;
        }
    }
    ASSERT_LT(edge.x, 0.0f);
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1.0f);
    RenderList list;
    list.Add(Item(PrimitiveShape::Box, edge, {1.6f, 1, 1}, red));
    // Far behind the camera, beside it, and beyond the far plane: all out.
    list.Add(Item(PrimitiveShape::Sphere, {0, 1, 500}, {1, 1, 1}, red));
    list.Add(Item(PrimitiveShape::Sphere, {0, 1, -500}, {1, 1, 1}, red));
    list.Add(Item(PrimitiveShape::Box, {edge.x - 50.0f, 0.5f, 0}, {1, 1, 1}, red));
    RenderItem shadowOnly =
        Item(PrimitiveShape::Box, {edge.x - 50.0f, 0.5f, 0}, {1, 1, 1}, glm::vec4(0.0f));
    shadowOnly.CastsBlobShadow = true;
    shadowOnly.BlobShadowRadius = 1.0f;
    list.Add(shadowOnly);

    const Image image = DrawFrame(list, camera);
    // The two spheres, the box aside and its shadow.
    EXPECT_EQ(_renderer->LastFrameStats().CulledItems, 4);
    EXPECT_EQ(_renderer->LastFrameStats().BlobShadows, 0);
    const glm::vec3 shown = camera.WorldToScreen(edge + glm::vec3(0.6f, 0, 0.5f), size).value();
    ASSERT_GT(shown.x, 0.0f);
    const glm::u8vec4 pixel = image.At(static_cast<int>(shown.x) + 1, static_cast<int>(shown.y));
    EXPECT_GT(pixel.r, 100) << "the part of the box inside the view is drawn";
}

TEST_F(RendererTest, InstancedBatchesDrawEachItemWithItsOwnTransformAndColour) {
    // Shapes interleaved in the list, each item its own colour: a batch that
    // starts at the wrong instance shows the wrong colour in the wrong place.
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Cylinder,
                                     PrimitiveShape::Sphere};
    RenderList list;
    std::vector<std::pair<glm::vec3, glm::vec4>> tops;
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows. Item 5, for example, is a sphere at x -1.5, z 0 with colour
        // (0.5, 0.65, 0.8).
        const glm::vec3 position(-4.5f + 3.0f * static_cast<float>(i % 4), 0.5f,
                                 -3.0f + 3.0f * static_cast<float>(i / 4));
        const glm::vec4 colour(0.2f + 0.06f * static_cast<float>(i),
                               0.9f - 0.05f * static_cast<float>(i),
                               static_cast<float>(i % 3) * 0.4f, 1.0f);
        list.Add(Item(shapes[i % 3], position, {1, 1, 1}, colour));
        // The highest point of all three shapes has a normal pointing straight up, so one expected
        // lighting serves box, cylinder and sphere alike.
        tops.emplace_back(position + glm::vec3(0, 0.5f, 0), colour);
    }
    const Image image = DrawFrame(list, _camera);
    for (const auto& [top, colour] : tops) {
        EXPECT_TRUE(ColourNear(PixelAt(image, top), Lit(colour, {0, 1, 0}), 4))
            << "item at " << top.x << ", " << top.z;
    }
    // One call for each shape, four instances in each, although the list never has two equal
    // shapes in a row.
    EXPECT_EQ(_renderer->LastFrameStats().DrawCalls, 3);
}

}  // namespace
}  // namespace bellhop::app::testing

namespace bellhop::app {
namespace {

// The facets of a level stray under a pixel from the outline of a circle of
// the given size on screen: 6 segments up to about 5.6 pixels, 8 up to 9.8,
// 12 up to 22, 16 up to 39, 24 beyond; degenerate sizes take full detail.
TEST(RendererLevelOfDetail, FewestSegmentsWithinAPixelOfTheOutline) {
    struct Case {
        float pixels;
        int segments;
    };
    for (const Case& c :
         {Case{0.0f, 6}, Case{5.0f, 6}, Case{6.0f, 8}, Case{9.0f, 8}, Case{11.0f, 12},
          Case{21.0f, 12}, Case{23.0f, 16}, Case{38.0f, 16}, Case{40.0f, 24}, Case{5000.0f, 24},
          Case{std::numeric_limits<float>::quiet_NaN(), 24}}) {
        EXPECT_EQ(Renderer::kLodSegments[Renderer::LodLevel(c.pixels)], c.segments) << c.pixels;
    }
    // The figures' parts stray up to 2.5 pixels: a body 18 pixels round is
    // a hexagon, one of 100 twelve-sided.
    for (const Case& c : {Case{18.0f, 6}, Case{19.0f, 8}, Case{32.0f, 8}, Case{34.0f, 12},
                          Case{100.0f, 16}, Case{140.0f, 24}}) {
        EXPECT_EQ(Renderer::kLodSegments[Renderer::LodLevel(c.pixels, Renderer::kFigureTolerance)],
                  c.segments)
            << c.pixels;
    }
    EXPECT_EQ(Renderer::LodTolerance(PrimitiveShape::Capsule), Renderer::kFigureTolerance);
    EXPECT_EQ(Renderer::LodTolerance(PrimitiveShape::Sphere), Renderer::kFigureTolerance);
    EXPECT_EQ(Renderer::LodTolerance(PrimitiveShape::Cylinder), Renderer::kTolerance);
}

}  // namespace
}  // namespace bellhop::app
