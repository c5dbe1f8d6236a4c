/*
 * Drives the real front end in a 1280 x 720 window and checks the pixels it draws and the input it
 * delivers. SetUp opens the front end and builds a small lit scene with a HUD; each test alters
 * it, pushes SDL events if needed, and calls Frame, which runs events, world, rendering and
 * capture in that order. The captured image counts rows from the top, while UI rectangles and
 * camera screen points count from the bottom, so Count and PixelAtWorld convert between them.
 * Expected colours are computed from the light values set in SetUp.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../DisplayEnvironment.h"
#include "StickTestScene.h"
#include "app/frontend/FrontEnd.h"
#include "app/frontend/GlyphTracker.h"
#include "app/render/FontAtlas.h"
#include "app/render/Screenshot.h"
#include "app/window/Window.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/content/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace bellhop::app::testing {
namespace {

using platform::GameObject;
using platform::Key;
using platform::MeshShape;

// Scene colours are fractions from 0 to 1, before lighting. The tests multiply them by the light a
// surface should receive.
constexpr glm::vec3 kFloor{0.80f, 0.70f, 0.50f};
constexpr glm::vec3 kRed{0.90f, 0.10f, 0.10f};
constexpr glm::vec3 kBlue{0.10f, 0.20f, 0.90f};
constexpr glm::vec3 kBackground{0.20f, 0.30f, 0.45f};
constexpr glm::vec3 kPanel{0.10f, 0.80f, 0.30f};

// Compares red, green and blue and ignores alpha. An expected 0.80 becomes 204, so a tolerance of
// 2 accepts 202 to 206.
bool Near(glm::u8vec4 actual, glm::vec3 expected, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        const int want = static_cast<int>(std::lround(expected[c] * 255.0f));
        if (std::abs(static_cast<int>(actual[c]) - want) > tolerance) {
            return false;
        }
    }
    return true;
}

std::string Describe(glm::u8vec4 p) {
    std::string text = "(";
    text += std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
    return text;
}

// Pixels of the painter's space (top-left origin) inside a rectangle given
// in screen pixels (bottom-left origin) that pass a test.
int Count(const Image& image, const platform::Rect& rect,
          const std::function<bool(glm::u8vec4)>& test) {
    int count = 0;
    // Clamping to the image lets callers pass rectangles that reach past its edges. The vertical
    // flip turns the bar's {40, 560, 200, 100} into rows 60 to 159 of a 720-row image, the end row
    // being exclusive.
    const int x0 = std::max(0, static_cast<int>(rect.x));
    const int x1 = std::min(image.Width, static_cast<int>(rect.xMax()));
    const int y0 = std::max(0, image.Height - static_cast<int>(rect.yMax()));
    const int y1 = std::min(image.Height, image.Height - static_cast<int>(rect.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += test(image.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool White(glm::u8vec4 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

// A hotel corner seen by a camera looking along +z, with the HUD of the
// stick scene (joystick area, upgrade button) and a few more graphics.
class FrontEndWindowTest : public ::testing::Test, public StickTestScene {
protected:
    void SetUp() override {
        BELLHOP_REQUIRE_DISPLAY();
        // Input state is static and outlives a test, so it is cleared here and again in TearDown;
        // otherwise a key held by one test would reach the next.
        platform::Input::Reset();
        FrontEndOptions options;
        // The tests use absolute pixel positions and exact counts, so the window's size must stay
        // fixed at these values.
        options.Window.Width = 1280;
        options.Window.Height = 720;
        options.Window.Resizable = false;
        options.Window.Multisamples = 0;
        options.Window.TargetFrameRate = 0;
        // The font atlas test relies on this list lacking 客 and 房. Adding either would break its
        // check that the glyph is absent at first.
        options.Texts = {"现金 123", "前台"};
        std::string reason;
        frontEnd = FrontEnd::Open(options, reason);
        ASSERT_NE(frontEnd, nullptr) << reason;
        // The light shines straight down. The floor gets 0.5 + 0.4 = 0.9 of its colour, and
        // upright faces get ambient plus bounce, 0.4 + 0.1 = 0.5. The factors in the tests come
        // from these numbers, so change them together.
        environment.LightDirection = {0.0f, -1.0f, 0.0f};
        environment.LightColour = glm::vec3(0.5f);
        environment.AmbientColour = glm::vec3(0.4f);
        environment.BounceColour = glm::vec3(0.1f);
        frontEnd->SetEnvironment(environment);

        GameObject* cameraObject = scene->CreateGameObject("Main Camera");
        // The camera looks down by 10 degrees from z = -8. Boxes one unit deep at z = 0 therefore
        // show it their faces at z = -0.5, which is where the tests sample them.
        cameraObject->transform()->SetLocalPosition({0.0f, 2.0f, -8.0f});
        cameraObject->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->isMain = true;
        camera->backgroundColor = {kBackground.r, kBackground.g, kBackground.b, 1.0f};

        Mesh(scene->CreateGameObject("Floor"), MeshShape::Plane, {40, 1, 40}, kFloor);
        GameObject* red = scene->CreateGameObject("Red");
        red->transform()->SetLocalPosition({3.0f, 0.5f, 0.0f});
        Mesh(red, MeshShape::Box, glm::vec3(1.0f), kRed);
        GameObject* blue = scene->CreateGameObject("Blue");
        blue->transform()->SetLocalPosition({-3.0f, 0.5f, 0.0f});
        Mesh(blue, MeshShape::Box, glm::vec3(1.0f), kBlue);

        // A bar filled to half its width, and the cash label.
        panel = Box(canvas->gameObject(), "Bar", {40, 560, 200, 100});
        auto* bar = panel->AddComponent<platform::Image>();
        bar->color = {kPanel.r, kPanel.g, kPanel.b, 1.0f};
        bar->type = platform::Image::Type::Filled;
        bar->fillMethod = platform::Image::FillMethod::Horizontal;
        // Half of the 200-pixel width leaves x 40 to 140 painted and 140 to 240 open to the scene
        // behind.
        bar->SetFillAmount(0.5f);
        GameObject* label = Box(canvas->gameObject(), "Cash", {400, 600, 400, 80});
        cash = label->AddComponent<platform::Text>();
        cash->fontSize = 40.0f;
        cash->SetText("现金 123");
    }
    void TearDown() override { platform::Input::Reset(); }

    // Gives the object an opaque mesh and returns the renderer, so a caller can chain further
    // settings such as a shadow or a colour with alpha.
    static platform::MeshRenderer* Mesh(GameObject* object, MeshShape shape, glm::vec3 size,
                                        glm::vec3 colour) {
        auto* mesh = object->AddComponent<platform::MeshRenderer>();
        mesh->SetShape(shape);
        mesh->SetSize(size);
        mesh->SetColor({colour.r, colour.g, colour.b, 1.0f});
        return mesh;
    }

    // One frame as the game runs it.
    Image Frame() {
        // Events are handled before the world steps, so whatever a test pushes beforehand takes
        // effect within this same call. The picture is captured before Present hands the frame
        // over.
        EXPECT_TRUE(frontEnd->HandleEvents());
        world.Frame(1.0f / 60.0f);
        platform::Input::EndFrame();
        frontEnd->Render(world);
        Image image = frontEnd->CaptureFrame();
        frontEnd->Present();
        return image;
    }

    // Screen y counts up from the bottom and image rows count down from the top, hence Height - 1
    // - y: screen y 0 is row 719. The point must be in view and not hidden, or the pixel belongs
    // to something else.
    glm::u8vec4 PixelAtWorld(const Image& image, glm::vec3 point) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        return image.At(static_cast<int>(screen.x), image.Height - 1 - static_cast<int>(screen.y));
    }

    void Push(SDL_Event event) { PushEvent(event); }
    // This member hides the free function of the same name, so the call inside has to be fully
    // qualified to reach it.
    void PushKey(Uint32 type, SDL_Scancode scancode) {
        ::bellhop::app::testing::PushKey(frontEnd->window(), type, scancode);
    }

    // Members of this class are destroyed before its bases, so the front end goes away before the
    // stick scene whose objects it draws. The raw pointers below are set by SetUp and own nothing.
    std::unique_ptr<FrontEnd> frontEnd;
    RenderEnvironment environment;
    platform::Camera* camera = nullptr;
    GameObject* panel = nullptr;
    platform::Text* cash = nullptr;
};

TEST_F(FrontEndWindowTest, DrawsTheSceneUnmirroredThroughTheMainCamera) {
    const Image image = Frame();
    ASSERT_EQ(image.Width, 1280);
    // Positive x must land right of the middle column, 640. A mirrored projection would swap the
    // two boxes.
    const glm::vec3 redScreen = camera->WorldToScreenPoint({3.0f, 0.5f, -0.5f});
    const glm::vec3 blueScreen = camera->WorldToScreenPoint({-3.0f, 0.5f, -0.5f});
    EXPECT_GT(redScreen.x, 640.0f);
    EXPECT_LT(blueScreen.x, 640.0f);

    // The face towards the camera is lit by the ambient light alone, the
    // sky's and one bounce from the floor; the floor faces the light; above
    // the horizon is the camera's background.
    const glm::u8vec4 red = PixelAtWorld(image, {3.0f, 0.5f, -0.5f});
    const glm::u8vec4 blue = PixelAtWorld(image, {-3.0f, 0.5f, -0.5f});
    EXPECT_TRUE(Near(red, kRed * 0.5f, 3)) << Describe(red);
    EXPECT_TRUE(Near(blue, kBlue * 0.5f, 3)) << Describe(blue);
    // These points lie on the floor clear of both boxes, at different depths and sides, so one
    // shade must hold across the plane.
    for (glm::vec3 point : {glm::vec3(0, 0, 4), glm::vec3(-6, 0, 10), glm::vec3(5, 0, 2)}) {
        const glm::u8vec4 floor = PixelAtWorld(image, point);
        EXPECT_TRUE(Near(floor, kFloor * 0.9f, 3)) << Describe(floor);
    }
    EXPECT_TRUE(Near(image.At(640, 5), kBackground, 1)) << Describe(image.At(640, 5));
}

TEST_F(FrontEndWindowTest, ShadowCastersDarkenTheFloorUnderThem) {
    GameObject* ball = scene->CreateGameObject("Ball");
    ball->transform()->SetLocalPosition({0.0f, 2.0f, 4.0f});
    Mesh(ball, MeshShape::Sphere, glm::vec3(1.0f), kBlue)->SetCastsShadow(true);
    const Image image = Frame();
    const glm::u8vec4 under = PixelAtWorld(image, {0.0f, 0.0f, 4.0f});
    const glm::u8vec4 beside = PixelAtWorld(image, {2.0f, 0.0f, 4.0f});
    EXPECT_TRUE(Near(beside, kFloor * 0.9f, 3)) << Describe(beside);
    // Read from the environment rather than written as a number, so the check follows a changed
    // default. The ball hangs over the first point; the second lies two units aside, outside its
    // shadow.
    const float opacity = environment.BlobShadowOpacity;
    EXPECT_TRUE(Near(under, kFloor * 0.9f * (1.0f - opacity), 3)) << Describe(under);
}

TEST_F(FrontEndWindowTest, SeeThroughMeshesBlendFarToNearThroughTheGameCamera) {
    // Two half-transparent panes on the camera's line of sight, against the
    // background; listed near first, so only a depth sort gets them right.
    const glm::vec3 nearColour{0.9f, 0.1f, 0.1f};
    // The camera is also at height 2, so its ray to the sampled point runs level. It crosses both
    // panes and never comes down to the floor, which leaves the plain background behind them.
    const glm::vec3 farColour{0.1f, 0.1f, 0.9f};
    for (auto [name, z, colour] :
         {std::tuple{"Near", 0.0f, nearColour}, std::tuple{"Far", 3.0f, farColour}}) {
        GameObject* pane = scene->CreateGameObject(name);
        pane->transform()->SetLocalPosition({0.0f, 2.0f, z});
        Mesh(pane, MeshShape::Box, {1.0f, 1.0f, 0.1f}, colour)
            ->SetColor({colour.r, colour.g, colour.b, 0.5f});
    }
    const Image image = Frame();
    // Faces towards the camera get the ambient light only (sky and bounce).
    const glm::vec3 overBackground = 0.5f * 0.5f * farColour + 0.5f * kBackground;
    // Each pane adds its colour times 0.5 light times 0.5 alpha and keeps half of what is behind
    // it. That gives about (73, 29, 64); blending in the wrong order would give about 48 red and
    // 89 blue, far outside the tolerance.
    const glm::vec3 expected = 0.5f * 0.5f * nearColour + 0.5f * overBackground;
    const glm::u8vec4 pixel = PixelAtWorld(image, {0.0f, 2.0f, -0.05f});
    EXPECT_TRUE(Near(pixel, expected, 3)) << Describe(pixel);
}

TEST_F(FrontEndWindowTest, DrawsImagesThroughTheirFillAndTextInsideItsRectangle) {
    const Image image = Frame();
    // The bar's left half is the panel colour, its right half shows the scene.
    const auto panelColour = [](glm::u8vec4 p) { return Near(p, kPanel, 2); };
    // An exact count shows the fill ends precisely at x = 140: all 10000 pixels left of it match
    // and none right of it do.
    EXPECT_EQ(Count(image, {40, 560, 100, 100}, panelColour), 100 * 100);
    EXPECT_EQ(Count(image, {140, 560, 100, 100}, panelColour), 0);

    // Ink of the white text, all of it inside the label's rectangle.
    const int inside = Count(image, {400, 600, 400, 80}, White);
    EXPECT_GT(inside, 300);
    // This larger rectangle surrounds the label on every side. An equal count means that no ink
    // falls outside the label, and the bar, ending at x = 240, does not reach into it.
    EXPECT_EQ(Count(image, {300, 500, 600, 220}, White), inside);
    // Upper-left aligned: the ink starts at the left edge and the top row.
    EXPECT_GT(Count(image, {400, 640, 100, 40}, White), 100);
    EXPECT_EQ(Count(image, {700, 600, 100, 80}, White), 0);
}

TEST_F(FrontEndWindowTest, ColourRunsGroupAlphaAndMasksShowInThePicture) {
    cash->SetText("<color=#FF0000>现金</color> 123");
    auto* group = panel->AddComponent<platform::CanvasGroup>();
    group->alpha = 0.5f;
    // A mask over the upper half of the label.
    GameObject* masked = Box(canvas->gameObject(), "Masked", {400, 300, 200, 100});
    masked->AddComponent<platform::RectMask2D>();
    // The child is 200 high and starts 100 below the mask's bottom edge, so it covers screen y 200
    // to 400. Only its upper half lies within the mask's 300 to 400.
    GameObject* inner = Box(masked, "Inner", {0, -100, 200, 200});
    inner->AddComponent<platform::Image>()->color = {1, 1, 1, 1};
    const Image image = Frame();

    const auto red = [](glm::u8vec4 p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    // The measured width of the coloured run is where red ink must stop and white ink begin, so
    // both sides of that column are checked.
    const glm::vec2 cjk = frontEnd->fonts().Measure("现金", 40.0f);
    EXPECT_GT(Count(image, {400, 600, cjk.x, 80}, red), 200);
    EXPECT_EQ(Count(image, {400 + cjk.x, 600, 400 - cjk.x, 80}, red), 0);
    EXPECT_GT(Count(image, {400 + cjk.x, 600, 400 - cjk.x, 80}, White), 50);

    // Half the bar's green over what lies behind it.
    const glm::u8vec4 behind = image.At(190, 720 - 610);
    // Both samples are on row 110, the bar's middle: x = 190 in the unfilled half and x = 90 in
    // the filled one. The comparison holds only while the scene has the same colour behind both.
    // Over the plain background, green should come out near 0.5 * 204 + 0.5 * 77, about 140.
    const glm::u8vec4 faded = image.At(90, 720 - 610);
    for (int c = 0; c < 3; ++c) {
        const float expected = 0.5f * kPanel[c] * 255.0f + 0.5f * static_cast<float>(behind[c]);
        EXPECT_NEAR(faded[c], expected, 3.0f) << c;
    }

    // The mask keeps the white image inside its own rectangle.
    EXPECT_EQ(Count(image, {400, 300, 200, 100}, White), 200 * 100);
    EXPECT_EQ(Count(image, {400, 200, 200, 100}, White), 0);
}

TEST_F(FrontEndWindowTest, ANewTextGrowsTheFontAtlasBeforeItIsDrawn) {
    Frame();
    // Taken after a first frame, so that the glyphs of the starting texts are already settled and
    // only the new text can raise the count.
    const int rebuilds = frontEnd->glyphs().Rebuilds();
    EXPECT_FALSE(frontEnd->fonts().HasGlyph(U'客'));
    cash->SetText("客房 5");
    const Image image = Frame();
    EXPECT_TRUE(frontEnd->fonts().HasGlyph(U'客'));
    EXPECT_TRUE(frontEnd->fonts().HasGlyph(U'房'));
    // Two missing characters must cost a single rebuild, not one each. The extra frame below then
    // shows that an unchanged text costs none.
    EXPECT_EQ(frontEnd->glyphs().Rebuilds(), rebuilds + 1);
    const glm::vec2 room = frontEnd->fonts().Measure("客房", 40.0f);
    EXPECT_GT(Count(image, {400, 600, room.x, 80}, White), 300);
    Frame();
    EXPECT_EQ(frontEnd->glyphs().Rebuilds(), rebuilds + 1);
}

TEST_F(FrontEndWindowTest, InlineSpritesDrawTheirPictureInTheLine) {
    // A solid magenta icon, mapped by name.
    Image icon;
    icon.Width = icon.Height = 16;
    // Four bytes per pixel, in the order red, green, blue, alpha. The loop below steps by four to
    // fill one pixel at a time.
    icon.Pixels.resize(16 * 16 * 4);
    for (size_t i = 0; i < icon.Pixels.size(); i += 4) {
        icon.Pixels[i] = 255;
        icon.Pixels[i + 1] = 0;
        icon.Pixels[i + 2] = 255;
        icon.Pixels[i + 3] = 255;
    }
    const std::string file = ::testing::TempDir() + "/bellhop_inline_icon.png";
    Screenshot::SavePng(icon, file);
    // The name has to match the one in the text's sprite tag. The file may be removed only after
    // the frame, since drawing needs the picture.
    frontEnd->MapInlineSprite("CashIcon", 0, file);
    cash->SetText("<sprite=\"CashIcon\" index=0> 123");
    const Image image = Frame();
    std::filesystem::remove(file);

    const auto magenta = [](glm::u8vec4 p) { return p.r > 240 && p.g < 20 && p.b > 240; };
    // A 40-pixel square at the start of the line, then the digits.
    EXPECT_GT(Count(image, {400, 640, 40, 40}, magenta), 36 * 36);
    // Starts five pixels past the icon's right edge at 440, so a softened edge is not counted. The
    // icon check above likewise accepts 1296 of 1600 pixels.
    EXPECT_EQ(Count(image, {445, 600, 355, 80}, magenta), 0);
    EXPECT_GT(Count(image, {445, 600, 355, 80}, White), 100);
}

TEST_F(FrontEndWindowTest, CamerasWithRenderTexturesFeedRawImagesTheSamePictureUpright) {
    // A second camera looks at a yellow box over a magenta one, far away
    // from the hotel; a raw image shows its picture.
    const glm::vec3 yellow{0.9f, 0.9f, 0.1f};
    const glm::vec3 magenta{0.9f, 0.1f, 0.9f};
    GameObject* top = scene->CreateGameObject("Top");
    // The boxes sit 100 units to the side, so the main view does not show them. They meet at y =
    // 0, the preview camera's height, which puts one colour in each half of its picture.
    top->transform()->SetLocalPosition({100.0f, 1.0f, 5.0f});
    Mesh(top, MeshShape::Box, {6, 2, 1}, yellow);
    GameObject* bottom = scene->CreateGameObject("Bottom");
    bottom->transform()->SetLocalPosition({100.0f, -1.0f, 5.0f});
    Mesh(bottom, MeshShape::Box, {6, 2, 1}, magenta);
    platform::RenderTexture target(128, 128);
    GameObject* previewObject = scene->CreateGameObject("Preview Camera");
    previewObject->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    auto* preview = previewObject->AddComponent<platform::Camera>();
    preview->targetTexture = &target;
    GameObject* shown = Box(canvas->gameObject(), "Preview", {900, 300, 256, 256});
    shown->AddComponent<platform::RawImage>()->texture = &target;

    const Image image = Frame();
    // The raw image covers screen y 300 to 556 with its middle at 428. The samples at 500 and 356
    // lie 72 pixels above and below it, so a picture drawn upside down would swap the two colours.
    const glm::u8vec4 upper = image.At(900 + 128, 720 - (300 + 200));
    const glm::u8vec4 lower = image.At(900 + 128, 720 - (300 + 56));
    // The factor is 0.4, the ambient light without the 0.1 bounce that the boxes in the main view
    // receive.
    EXPECT_TRUE(Near(upper, yellow * 0.4f, 4)) << Describe(upper);
    EXPECT_TRUE(Near(lower, magenta * 0.4f, 4)) << Describe(lower);
    // The main view is untouched by the second camera.
    const glm::u8vec4 floor = PixelAtWorld(image, {0, 0, 4});
    EXPECT_TRUE(Near(floor, kFloor * 0.9f, 3)) << Describe(floor);
}

TEST_F(FrontEndWindowTest, WorldSpaceLabelsFloatOverTheirPlaceFacingTheCamera) {
    GameObject* labelObject = scene->CreateGameObject("DeskLabel");
    labelObject->transform()->SetLocalPosition({-3.0f, 2.5f, 0.0f});
    labelObject->transform()->SetLocalScale(glm::vec3(0.01f));
    auto* rect = labelObject->AddComponent<platform::RectTransform>();
    rect->sizeDelta = {200.0f, 100.0f};
    labelObject->AddComponent<platform::Canvas>()->renderMode =
        platform::Canvas::RenderMode::WorldSpace;
    GameObject* textObject = labelObject->CreateChild("Text");
    // Anchors from 0 to 1 with no extra size stretch the text over the whole label, so centring it
    // there centres it on the label's point.
    auto* textRect = textObject->AddComponent<platform::RectTransform>();
    textRect->anchorMin = glm::vec2(0.0f);
    textRect->anchorMax = glm::vec2(1.0f);
    textRect->sizeDelta = glm::vec2(0.0f);
    auto* text = textObject->AddComponent<platform::Text>();
    text->fontSize = 60.0f;
    text->alignment = platform::TextAnchor::MiddleCenter;
    text->SetText("前台");

    const Image image = Frame();
    // The label is 2 x 1 world units around its point.
    const glm::vec3 centre = camera->WorldToScreenPoint({-3.0f, 2.5f, 0.0f});
    const glm::vec3 corner = camera->WorldToScreenPoint({-2.0f, 3.0f, 0.0f});
    // The corner is one unit right of and half a unit above the centre, half of the label's 2 x 1
    // size. Its projected offset is therefore half the box in pixels.
    const glm::vec2 half = glm::vec2(corner) - glm::vec2(centre);
    ASSERT_GT(half.x, 20.0f);
    const platform::Rect box{centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
    const int ink = Count(image, box, White);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(Count(image, {box.x - 50, box.y - 50, box.width + 100, box.height + 100}, White),
              ink);
    // Centred on its point: about as much ink left of it as right.
    const int left = Count(image, {box.x, box.y, half.x, box.height}, White);
    // The slack is a fifth of all ink, so the left half may hold 30 to 70 percent. The two
    // characters differ in strokes and cannot split evenly.
    EXPECT_NEAR(static_cast<float>(left), 0.5f * static_cast<float>(ink), 0.2f * ink);

    // Behind the camera it is not drawn at all: the screen shows as much
    // white as without the label.
    const platform::Rect screen{0, 0, 1280, 720};
    // The camera is at z = -8, so z = -20 is well behind it. A projection that ignored this could
    // show the label mirrored in front.
    labelObject->transform()->SetLocalPosition({-3.0f, 2.5f, -20.0f});
    const int behind = Count(Frame(), screen, White);
    labelObject->SetActive(false);
    EXPECT_EQ(behind, Count(Frame(), screen, White));
    // The first picture must hold exactly the label's ink more than the one without it, so the
    // label changed no other white pixels.
    EXPECT_EQ(behind + ink, Count(image, screen, White));
}

TEST_F(FrontEndWindowTest, ScreenSizedLabelsKeepTheirSizeAtAnyDistanceAndStayBelowTheBand) {
    GameObject* labelObject = scene->CreateGameObject("PriceLabel");
    labelObject->transform()->SetLocalScale(glm::vec3(0.01f));
    labelObject->AddComponent<platform::RectTransform>()->sizeDelta = {200.0f, 100.0f};
    auto* label = labelObject->AddComponent<platform::Canvas>();
    label->renderMode = platform::Canvas::RenderMode::WorldSpace;
    // The window's own size as the reference: half of 200 x 100 pixels.
    label->referenceResolution = {1280.0f, 720.0f};
    label->screenScale = 0.5f;
    labelObject->AddComponent<platform::Image>()->color = {1.0f, 0.0f, 1.0f, 1.0f};
    const auto magenta = [](glm::u8vec4 p) { return p.r > 200 && p.g < 60 && p.b > 200; };
    const platform::Rect screen{0, 0, 1280, 720};
    // Moves the label, runs a whole frame and counts its pixels. Every call sets the position
    // itself, so two calls within one expectation may run in either order.
    const auto shownAt = [&](glm::vec3 at) {
        labelObject->transform()->SetLocalPosition(at);
        return Count(Frame(), screen, magenta);
    };
    const int near = shownAt({-3.0f, 1.5f, 0.0f});
    EXPECT_NEAR(near, 100 * 50, 100 * 50 / 10);
    EXPECT_NEAR(shownAt({-3.0f, 1.5f, 12.0f}), near, near / 20) << "as big far away";
    label->screenScale = 0.0f;
    // With no screen scale the label keeps its world size. Going from about 8 to about 20 units
    // away shrinks its area to roughly (8 / 20) squared, or 0.16, well below the 0.7 allowed.
    EXPECT_LT(shownAt({-3.0f, 1.5f, 12.0f}), shownAt({-3.0f, 1.5f, 0.0f}) * 7 / 10)
        << "a world-sized label shrinks with distance";

    // Just under the top edge, it is pushed below a band of 120 reference
    // pixels (120 here), and keeps its size.
    label->screenScale = 0.5f;
    label->keepClearTop = 120.0f;
    // Screen y 700 is 20 pixels below the top edge, while the label is 50 high. Left alone it
    // would be cut off and cover the reserved band.
    const glm::vec3 top = camera->ScreenToWorldPoint({640.0f, 700.0f, 10.0f});
    labelObject->transform()->SetLocalPosition(top);
    const Image image = Frame();
    // Stays -1 if no label pixel is found, which fails the check for at least 120. The outer
    // condition stops the scan at the first row that has one.
    int firstRow = -1;
    for (int y = 0; y < image.Height && firstRow < 0; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            if (magenta(image.At(x, y))) {
                firstRow = y;
                break;
            }
        }
    }
    EXPECT_GE(firstRow, 120) << "the label's top row, counted from the top";
    EXPECT_LE(firstRow, 124);
    EXPECT_NEAR(Count(image, screen, magenta), near, near / 20);

    // At the left edge, it slides in whole instead of being cut.
    labelObject->transform()->SetLocalPosition(camera->ScreenToWorldPoint({10.0f, 360.0f, 10.0f}));
    const Image edge = Frame();
    // Centred 10 pixels from the edge, a label 100 wide would lose about 40 columns. An unchanged
    // pixel count shows that it moved instead of being clipped.
    EXPECT_NEAR(Count(edge, screen, magenta), near, near / 20);
    EXPECT_TRUE(magenta(edge.At(1, 360))) << "its left edge at the screen's";
}

TEST_F(FrontEndWindowTest, AClickOfTheMouseInTheWindowFiresTheButton) {
    // A first frame runs before any event is pushed, so the click meets a scene that has already
    // been updated and drawn once.
    Frame();
    const Uint32 window = SDL_GetWindowID(frontEnd->window().NativeWindow());
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        // Window pixels from the top: the button spans 120..220.
        event.button.x = 1100;
        event.button.y = 170;
        Push(event);
    }
    // Press and release are both handled in this one frame and must still count as exactly one
    // click.
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrontEndWindowTest, HoldingWDragsTheJoystickAndLettingGoReleasesIt) {
    Frame();
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frame();
    ASSERT_EQ(recorder->downs.size(), 1u);
    EXPECT_EQ(recorder->pointerIds[0], VirtualStick::kPointerId);
    const glm::vec2 centre(640.0f, 180.0f);
    EXPECT_EQ(recorder->downs[0], centre);
    ASSERT_EQ(recorder->drags.size(), 1u);
    // Screen y grows upwards, so W moves the pointer 60 pixels above the press point. Press and
    // first drag both arrive within the same frame.
    EXPECT_EQ(recorder->drags[0], centre + glm::vec2(0.0f, 60.0f));
    EXPECT_TRUE(platform::Input::GetKey(Key::W));

    Frame();  // held: the stick stays where it is
    EXPECT_EQ(recorder->drags.size(), 1u);
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    Frame();
    EXPECT_EQ(recorder->ups.size(), 1u);
    EXPECT_EQ(recorder->endDrags, 1);
    EXPECT_FALSE(platform::Input::GetKey(Key::W));
}

TEST_F(FrontEndWindowTest, LosingFocusReleasesHeldKeysAndTheStick) {
    Frame();
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
    Frame();
    // Asserted first, because the release checked below would mean nothing if the stick had never
    // been pressed.
    ASSERT_TRUE(events.IsPointerDown(VirtualStick::kPointerId));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(frontEnd->window().NativeWindow());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event is pushed, so the loss of focus alone must release both the key and the
    // stick. The counts below also rule out a second press.
    Push(focus);
    Frame();
    EXPECT_FALSE(platform::Input::GetKey(Key::D));
    EXPECT_FALSE(events.IsPointerDown(VirtualStick::kPointerId));
    EXPECT_EQ(recorder->ups.size(), 1u);
    EXPECT_EQ(recorder->downs.size(), 1u);
}

TEST_F(FrontEndWindowTest, SavesTheFrameAsAPng) {
    // The steps of Frame are written out here because the screenshot has to be taken after
    // rendering and before Present.
    frontEnd->HandleEvents();
    world.Frame(1.0f / 60.0f);
    frontEnd->Render(world);
    const std::string file = ::testing::TempDir() + "/bellhop_frontend_frame.png";
    frontEnd->SaveScreenshot(file);
    const Image drawn = frontEnd->CaptureFrame();
    frontEnd->Present();
    ASSERT_TRUE(std::filesystem::exists(file));
    // The size check rules out an empty or truncated file. The capture that follows shows that
    // saving left the rendered picture readable.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);
    EXPECT_TRUE(Near(drawn.At(640, 5), kBackground, 1));
}

// Counts its object's frames.
class FrameCounter : public platform::Component {
public:
    int frames = 0;

protected:
    // Runs once per world frame, so the count shows how often the benchmark really stepped the
    // world, whatever its report says.
    void Update() override { ++frames; }
};

TEST_F(FrontEndWindowTest, BenchRenderMeasuresACountOfFramesAfterTheWarmUp) {
    auto* counter = scene->CreateGameObject("Counter")->AddComponent<FrameCounter>();
    const BenchReport report = frontEnd->BenchRender(world, BenchLength::Frames(12));
    EXPECT_EQ(report.Frame.Frames, 12);
    // The warm-up frames step the world too but are left out of the report, which is why the
    // counter is higher than the 12 reported frames.
    EXPECT_EQ(counter->frames, BenchLength::kWarmUpFrames + 12);
    EXPECT_TRUE(report.WarmUpInFrames);
    EXPECT_EQ(report.Render.Frames, report.Frame.Frames);
    EXPECT_LE(report.Frame.MedianMs, report.Frame.Percentile95Ms);
    EXPECT_LE(report.Frame.Percentile95Ms, report.Frame.WorstMs);
    EXPECT_LE(report.Render.MedianMs, report.Frame.WorstMs);
    // Floor, red box and blue box from SetUp. The counter's object has no mesh and adds nothing,
    // but another mesh in SetUp would change this number.
    EXPECT_EQ(report.RenderItems, 3);
    EXPECT_EQ(frontEnd->window().TargetFrameRate(), 0);
}

}  // namespace
}  // namespace bellhop::app::testing
