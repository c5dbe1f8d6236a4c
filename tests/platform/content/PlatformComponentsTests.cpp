/*
 * Loads one fixture scene whose file sets component fields, then compares the values, references
 * and wake-up effects with literals. FieldRows turns a world root and a canvas root into rows of
 * text, and ExpectFields and ExpectReferences check such roots, so the loaded scene and its clones
 * pass through the same assertions. The fixture registers the component types, points Resources at
 * the content and binds the world before it requests the scene, then runs a frame before it looks
 * up the roots. Other tests cover enums saved by name, the registered names, and field names the
 * registry refuses.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "ContentTestSupport.h"
#include "platform/PlatformComponents.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/content/MeshRenderer.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace bellhop::platform::contenttest {
namespace {

// Keeps four significant digits, so rows compare floats by rounded text rather than bit for bit:
// 17/255 becomes 0.06667 on both sides. Two values that differ only after the fourth digit count
// as equal.
std::string Str(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", static_cast<double>(v));
    return buffer;
}
// Check widens to int64_t before calling, because a plain int converts equally well to float,
// int64_t and bool, and the call would be ambiguous.
std::string Str(int64_t v) {
    return std::to_string(v);
}
// A bare string literal would land here too, since pointer to bool is a standard conversion while
// std::string needs a constructor. Check avoids that for expected values by converting them to the
// actual value's type first.
std::string Str(bool v) {
    return v ? "true" : "false";
}
// The quotes make an empty string or a trailing space visible in a failure message.
std::string Str(const std::string& v) {
    return '"' + v + '"';
}
std::string Str(glm::vec2 v) {
    return "(" + Str(v.x) + ", " + Str(v.y) + ")";
}
std::string Str(glm::vec3 v) {
    return "(" + Str(v.x) + ", " + Str(v.y) + ", " + Str(v.z) + ")";
}
std::string Str(const Color& c) {
    return "(" + Str(c.r) + ", " + Str(c.g) + ", " + Str(c.b) + ", " + Str(c.a) + ")";
}
// Enums print as their number, such as "enum 2", so a failed row shows the enumerator's value and
// not its name. The constraint keeps this template from competing with the overloads above for
// types that are not enums.
template <typename E>
requires std::is_enum_v<E> std::string Str(E v) {
    return "enum " + std::to_string(static_cast<int64_t>(v));
}

// One comparison reduced to text. With both sides already strings, fields of unrelated types fit
// in one vector and need only one EXPECT_EQ.
struct Row {
    std::string what;
    std::string actual;
    std::string expected;
};

// Builds a row by formatting both sides through the same Str overload. Integers of whatever width
// are widened to int64_t; everything else converts the expected value to the actual's type A, so
// both get the same rounding. An enum is not an integral type and takes the second branch.
template <typename A, typename B>
Row Check(std::string what, const A& actual, const B& expected) {
    // This has to be if constexpr: the cast to int64_t would not compile for a Color or a string,
    // and only the chosen branch is instantiated. bool is integral too, so it is excluded to print
    // as true or false.
    if constexpr (std::is_integral_v<A> && !std::is_same_v<A, bool>) {
        return {std::move(what), Str(static_cast<int64_t>(actual)),
                Str(static_cast<int64_t>(expected))};
    } else {
        return {std::move(what), Str(actual), Str(A(expected))};
    }
}

// The component of type T on the object at path under root.
template <typename T>
T& Get(const GameObject& root, const std::string& path) {
    // An empty path means root itself, which is how the canvas's own components are reached. The
    // cast only gives both arms of the conditional the same pointer type.
    GameObject* object = path.empty() ? const_cast<GameObject*>(&root) : root.Find(path);
    // Throws instead of asserting, because ASSERT macros return from the function without a value
    // and so cannot be used in one that returns a reference. GoogleTest reports the exception as a
    // failure of the running test.
    if (!object) {
        throw std::runtime_error("no object " + path + " under " + root.name());
    }
    T* component = object->GetComponent<T>();
    if (!component) {
        throw std::runtime_error("no component at " + path);
    }
    // A reference to the live component, not a copy: ExpectReferences compares addresses taken
    // from it.
    return *component;
}

// Every field the fixture scene sets, each to something other than its
// default. The same table holds for the loaded scene and for clones of it.
std::vector<Row> FieldRows(const GameObject& world, const GameObject& canvas) {
    std::vector<Row> rows;
    auto add = [&](Row row) { rows.push_back(std::move(row)); };

    // Surface and builder sit on the same Floor object; the settings are read from the builder.
    auto& surface = Get<NavMeshSurface>(world, "Floor");
    add(Check("NavMeshSurface._size", surface.size(), glm::vec3(12, 0, 10)));
    add(Check("NavMeshSurface._center", surface.center(), glm::vec3(1, 0, 0)));
    const NavMeshSettings& settings = Get<NavMeshBuilder>(world, "Floor").settings();
    add(Check("NavMeshSettings.cellSize", settings.cellSize, 0.2f));
    add(Check("NavMeshSettings.cellHeight", settings.cellHeight, 0.125f));
    add(Check("NavMeshSettings.agentHeight", settings.agentHeight, 1.6f));
    add(Check("NavMeshSettings.agentRadius", settings.agentRadius, 0.4f));
    add(Check("NavMeshSettings.agentMaxClimb", settings.agentMaxClimb, 0.2f));
    add(Check("NavMeshSettings.agentMaxSlopeDegrees", settings.agentMaxSlopeDegrees, 30.0f));
    auto& obstacle = Get<NavMeshObstacle>(world, "Wall");
    add(Check("NavMeshObstacle._size", obstacle.size(), glm::vec3(0.5f, 2, 4)));
    add(Check("NavMeshObstacle._center", obstacle.center(), glm::vec3(0, 1, 0.5f)));
    auto& agent = Get<NavMeshAgent>(world, "Walker");
    add(Check("NavMeshAgent.speed", agent.speed(), 5.5f));
    add(Check("NavMeshAgent.angularSpeed", agent.angularSpeed(), 360.0f));

    auto& animator = Get<Animator>(world, "Guest");
    add(Check("Animator._controllerPath", animator.controllerPath(),
              std::string("animations/Guest.controller.json")));
    add(Check("Animator._speed", animator.speed(), 1.5f));
    auto& burst = Get<ParticleBurst>(world, "Sparkle");
    add(Check("ParticleBurst._count", burst.count(), 24));
    add(Check("ParticleBurst._speed", burst.speed(), 4.5f));
    add(Check("ParticleBurst._lifetime", burst.lifetime(), 1.25f));
    add(Check("ParticleBurst._gravity", burst.gravity(), 6.0f));
    add(Check("ParticleBurst._color", burst.color(), Color{1, 0.8f, 0, 1}));
    add(Check("ParticleBurst._size", burst.size(), 0.125f));
    // The seed is compared through int64_t, so its own integer width and signedness do not matter
    // to the row.
    add(Check("ParticleBurst._seed", burst.seed(), 77));

    auto& camera = Get<Camera>(world, "MainCamera");
    add(Check("Camera.fieldOfView", camera.fieldOfView, 42.0f));
    add(Check("Camera.nearClipPlane", camera.nearClipPlane, 0.5f));
    add(Check("Camera.farClipPlane", camera.farClipPlane, 250.0f));
    add(Check("Camera.orthographic", camera.orthographic, true));
    add(Check("Camera.orthographicSize", camera.orthographicSize, 7.5f));
    add(Check("Camera.clearFlags", camera.clearFlags, Camera::ClearFlags::DepthOnly));
    add(Check("Camera.backgroundColor", camera.backgroundColor, Color{0.25f, 0.5f, 0.75f, 0.5f}));
    add(Check("Camera.depth", camera.depth, 2.0f));
    add(Check("Camera.isMain", camera.isMain, true));

    // The empty path selects the canvas object itself, which carries both the Canvas and the
    // CanvasGroup.
    auto& root = Get<Canvas>(canvas, "");
    add(Check("Canvas.renderMode", root.renderMode, Canvas::RenderMode::ScreenSpaceOverlay));
    add(Check("Canvas.referenceResolution", root.referenceResolution, glm::vec2(720, 1280)));
    add(Check("Canvas.matchWidthOrHeight", root.matchWidthOrHeight, 0.5f));
    add(Check("Canvas.sortingOrder", root.sortingOrder, 3));
    auto& group = Get<CanvasGroup>(canvas, "");
    add(Check("CanvasGroup.alpha", group.alpha, 0.75f));
    add(Check("CanvasGroup.interactable", group.interactable, false));
    add(Check("CanvasGroup.blocksRaycasts", group.blocksRaycasts, false));
    add(Check("CanvasGroup.ignoreParentGroups", group.ignoreParentGroups, true));

    auto& rect = Get<RectTransform>(canvas, "Panel");
    add(Check("RectTransform.anchorMin", rect.anchorMin, glm::vec2(0.1f, 0.2f)));
    add(Check("RectTransform.anchorMax", rect.anchorMax, glm::vec2(0.9f, 0.8f)));
    add(Check("RectTransform.pivot", rect.pivot, glm::vec2(0, 1)));
    add(Check("RectTransform.anchoredPosition", rect.anchoredPosition, glm::vec2(15, -25)));
    add(Check("RectTransform.sizeDelta", rect.sizeDelta, glm::vec2(-20, -40)));
    auto& image = Get<Image>(canvas, "Panel");
    add(Check("Image.color", image.color, Color{0.2f, 0.4f, 0.6f, 1}));
    add(Check("Image.raycastTarget", image.raycastTarget, false));
    // The sprite reference is compared by its path text, so this row says nothing about the
    // picture behind it.
    add(Check("Image.sprite", image.sprite.path(), std::string("sprites/icon")));
    add(Check("Image.imageType", image.type, Image::Type::Filled));
    add(Check("Image.fillMethod", image.fillMethod, Image::FillMethod::Radial360));
    add(Check("Image.fillOrigin", image.fillOrigin, 2));
    add(Check("Image.fillClockwise", image.fillClockwise, false));
    add(Check("Image.preserveAspect", image.preserveAspect, true));
    // Storing the file's number straight into the member would show up here as 1.75; the expected
    // 1 needs the clamp to have run during loading.
    add(Check("Image._fillAmount (1.75 clamped)", image.fillAmount(), 1.0f));
    auto& text = Get<Text>(canvas, "Label");
    add(Check("Text.color", text.color, Color{0, 1, 0, 1}));
    add(Check("Text.fontSize", text.fontSize, 24.0f));
    add(Check("Text.alignment", text.alignment, TextAnchor::LowerRight));
    add(Check("Text.wordWrap", text.wordWrap, false));
    // The text keeps its markup tags as written. How they split into coloured runs is checked
    // separately, in EveryFieldOfTheSceneArrives.
    add(Check("Text._text", text.text(), std::string("<color=#ff0000>Hi</color> there")));
    add(Check("Text._richText", text.richText(), true));
    auto& raw = Get<RawImage>(canvas, "Picture");
    add(Check("RawImage.uvRect.x", raw.uvRect.x, 0.25f));
    add(Check("RawImage.uvRect.y", raw.uvRect.y, 0.5f));
    add(Check("RawImage.uvRect.width", raw.uvRect.width, 0.5f));
    add(Check("RawImage.uvRect.height", raw.uvRect.height, 0.25f));

    auto& button = Get<Button>(canvas, "Ok");
    add(Check("Button.interactable", button.interactable, false));
    add(Check("Button.transition", button.transition, Selectable::Transition::None));
    // The expected channels are 8-bit values over 255, rounded by Str to four digits: 238 gives
    // 0.9333, 17 gives 0.06667, 34 gives 0.1333, and the alpha of 128 gives 0.502.
    add(Check("Button.normalColor", button.normalColor,
              Color{238 / 255.0f, 238 / 255.0f, 238 / 255.0f, 1}));
    add(Check("Button.pressedColor", button.pressedColor,
              Color{17 / 255.0f, 17 / 255.0f, 17 / 255.0f, 1}));
    add(Check("Button.disabledColor", button.disabledColor,
              Color{34 / 255.0f, 34 / 255.0f, 34 / 255.0f, 128 / 255.0f}));
    add(Check("Graphic.color", Get<Graphic>(canvas, "Plain").color, Color{1, 0, 1, 1}));
    add(Check("Selectable.transition", Get<Selectable>(canvas, "Plain").transition,
              Selectable::Transition::None));
    add(Check("ToggleGroup.allowSwitchOff", Get<ToggleGroup>(canvas, "Options").allowSwitchOff,
              true));
    add(Check("Toggle._isOn (A)", Get<Toggle>(canvas, "Options/A").isOn(), true));
    add(Check("Toggle._isOn (B)", Get<Toggle>(canvas, "Options/B").isOn(), false));

    auto& slider = Get<Slider>(canvas, "Volume");
    // The limits come from the same file as the value: with a range of 2 to 10, the given 42 must
    // end as 10. That result is also a whole number, so wholeNumbers does not change it.
    add(Check("Slider.direction", slider.direction, Slider::Direction::TopToBottom));
    add(Check("Slider.minValue", slider.minValue, 2.0f));
    add(Check("Slider.maxValue", slider.maxValue, 10.0f));
    add(Check("Slider.wholeNumbers", slider.wholeNumbers, true));
    add(Check("Slider._value (42 clamped)", slider.value(), 10.0f));

    auto& grid = Get<GridLayoutGroup>(canvas, "Grid");
    // The four sides get the distinct values 1, 2, 3 and 4, so two sides swapped in the field
    // table would fail at least two rows.
    add(Check("GridLayoutGroup.padding.left", grid.padding.left, 1));
    add(Check("GridLayoutGroup.padding.right", grid.padding.right, 2));
    add(Check("GridLayoutGroup.padding.top", grid.padding.top, 3));
    add(Check("GridLayoutGroup.padding.bottom", grid.padding.bottom, 4));
    add(Check("GridLayoutGroup.cellSize", grid.cellSize, glm::vec2(64, 32)));
    add(Check("GridLayoutGroup.spacing", grid.spacing, glm::vec2(5, 6)));
    add(Check("GridLayoutGroup.startCorner", grid.startCorner,
              GridLayoutGroup::Corner::LowerRight));
    add(Check("GridLayoutGroup.startAxis", grid.startAxis, GridLayoutGroup::Axis::Vertical));
    add(Check("GridLayoutGroup.childAlignment", grid.childAlignment, TextAnchor::MiddleCenter));
    add(Check("GridLayoutGroup.constraint", grid.constraint,
              GridLayoutGroup::Constraint::FixedRowCount));
    add(Check("GridLayoutGroup.constraintCount", grid.constraintCount, 3));
    auto& fitter = Get<AspectRatioFitter>(canvas, "Fitter");
    add(Check("AspectRatioFitter.aspectMode", fitter.aspectMode,
              AspectRatioFitter::AspectMode::HeightControlsWidth));
    add(Check("AspectRatioFitter.aspectRatio", fitter.aspectRatio, 1.5f));
    auto& scroll = Get<ScrollRect>(canvas, "List");
    // The two axes have opposite values, so mixing them up cannot go unnoticed.
    add(Check("ScrollRect.horizontal", scroll.horizontal, true));
    add(Check("ScrollRect.vertical", scroll.vertical, false));
    return rows;
}

// Uses EXPECT rather than ASSERT so that one run lists every field that differs. A missing object
// or component still ends the test at once, because Get throws while the rows are being built.
void ExpectFields(const GameObject& world, const GameObject& canvas) {
    for (const Row& row : FieldRows(world, canvas)) {
        EXPECT_EQ(row.actual, row.expected) << row.what;
    }
}

// References point at the objects of the same tree: the scene's, or the
// clone's own copies.
void ExpectReferences(const GameObject& canvas) {
    // These checks compare addresses, not contents. A clone whose button still pointed at the
    // original's Panel would pass every field row and fail only here.
    EXPECT_EQ(Get<Button>(canvas, "Ok").targetGraphic, &Get<Image>(canvas, "Panel"));
    auto& slider = Get<Slider>(canvas, "Volume");
    EXPECT_EQ(slider.fillRect, &Get<RectTransform>(canvas, "Volume/Fill"));
    EXPECT_EQ(slider.handleRect, &Get<RectTransform>(canvas, "Volume/Handle"));
    auto& scroll = Get<ScrollRect>(canvas, "List");
    EXPECT_EQ(scroll.content, &Get<RectTransform>(canvas, "List/View/Content"));
    EXPECT_EQ(scroll.viewport, &Get<RectTransform>(canvas, "List/View"));
    // Find's result can be dereferenced without a check, since the Get for List/View just above
    // would have thrown if the object were missing.
    EXPECT_NE(canvas.Find("List/View")->GetComponent<RectMask2D>(), nullptr);

    // The toggles joined their group through SetGroup: the group knows them.
    auto& group = Get<ToggleGroup>(canvas, "Options");
    auto& a = Get<Toggle>(canvas, "Options/A");
    auto& b = Get<Toggle>(canvas, "Options/B");
    EXPECT_EQ(a.group(), &group);
    EXPECT_EQ(b.group(), &group);
    // Comparing the whole vector pins the order, A before B, and also fails if a toggle joined the
    // group twice.
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{&a, &b}));
    EXPECT_EQ(a.graphic, &Get<Image>(canvas, "Options/A/Check"));
    EXPECT_EQ(b.graphic, &Get<Image>(canvas, "Options/B/Check"));
    // Woken: the check mark shows exactly while its toggle is on.
    EXPECT_TRUE(a.graphic->enabled());
    EXPECT_FALSE(b.graphic->enabled());
}

// Gives each test a freshly loaded Components scene and its two roots. The world and registry
// belong to the fixture, while Resources and SceneManager are reached through static calls and
// hold whatever the latest SetUp gave them.
class PlatformComponents : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration comes before the load because the scene file names its components by type,
        // and those names are looked up in this registry.
        RegisterPlatformComponents(registry);
        Resources::SetRegistry(&registry);
        Resources::SetRoot(std::filesystem::path(BELLHOP_FIXTURES_DIR) / "platform_components");
        SceneManager::Bind(&world);
        SceneManager::LoadScene("Components");
        // LoadScene only files a request. The scene is looked up after this frame, by which time
        // it has been built and woken.
        world.Frame(0.016f);
        scene = SceneManager::GetSceneByName("Components");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference the scene and both roots without checking them again.
        ASSERT_NE(scene, nullptr);
        worldRoot = scene->Find("World");
        canvasRoot = scene->Find("Canvas");
        ASSERT_NE(worldRoot, nullptr);
        ASSERT_NE(canvasRoot, nullptr);
    }
    // Runs before the fixture's members are destroyed, so SceneManager lets go of the world while
    // it still exists.
    void TearDown() override { SceneManager::Bind(nullptr); }

    // Declared before the world so that it is destroyed after it: members go in reverse order of
    // declaration.
    ContentRegistry registry;
    World world;
    Scene* scene = nullptr;
    GameObject* worldRoot = nullptr;
    GameObject* canvasRoot = nullptr;
};

TEST_F(PlatformComponents, EveryFieldOfTheSceneArrives) {
    ExpectFields(*worldRoot, *canvasRoot);
    ExpectReferences(*canvasRoot);

    // What the components did with their fields when they woke.
    const NavMesh* mesh = Get<NavMeshBuilder>(*worldRoot, "Floor").mesh();
    // Ends the test on null, because otherwise the next line could compare null with null and pass
    // with no mesh at all.
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(NavMesh::Active(), mesh);
    EXPECT_EQ(Camera::main(), &Get<Camera>(*worldRoot, "MainCamera"));
    auto& animator = Get<Animator>(*worldRoot, "Guest");
    ASSERT_NE(animator.controller(), nullptr);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.GetCurrentStateName(0), "Idle");

    // The text's runs come from the loaded text, not from an empty one.
    const std::vector<TextRun>& runs = Get<Text>(*canvasRoot, "Label").runs();
    // Fatal on a wrong count, since the lines below index both runs. The label
    // "<color=#ff0000>Hi</color> there" must split into a red "Hi" and an uncoloured " there" that
    // keeps its leading space.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Hi");
    EXPECT_TRUE(runs[0].hasColor);
    // The extra parentheses stop the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].text, " there");
    EXPECT_FALSE(runs[1].hasColor);
}

TEST_F(PlatformComponents, LoadedValuesOutsideTheLimitsAreClampedWhereTheyAreKept) {
    // Widening the limits later does not bring back the 42 the file gave.
    auto& slider = Get<Slider>(*canvasRoot, "Volume");
    // If the slider kept 42 and clamped only on reading, a maximum of 100 would now let 42
    // through. Reading 10 shows the clamped value is what was stored.
    slider.maxValue = 100.0f;
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    // The image's fill went through its setter.
    EXPECT_FLOAT_EQ(Get<Image>(*canvasRoot, "Panel").fillAmount(), 1.0f);
}

TEST_F(PlatformComponents, ClonesOfLiveObjectsCopyTheFieldsAndTheirOwnReferences) {
    // The two roots are cloned separately. That works for ExpectReferences because the references
    // it follows stay inside the canvas tree.
    GameObject* worldCopy = Instantiate(*worldRoot);
    GameObject* canvasCopy = Instantiate(*canvasRoot);
    ASSERT_NE(worldCopy, nullptr);
    ASSERT_NE(canvasCopy, nullptr);
    ASSERT_NE(canvasCopy, canvasRoot);
    // No frame runs between cloning and checking, so fields, group membership and check marks must
    // be right as soon as Instantiate returns.
    ExpectFields(*worldCopy, *canvasCopy);
    ExpectReferences(*canvasCopy);
    // The copies' toggles are in the copied group only.
    EXPECT_EQ(Get<ToggleGroup>(*canvasRoot, "Options").toggles().size(), 2u);
    EXPECT_EQ(Get<Text>(*canvasCopy, "Label").runs().size(), 2u);
}

TEST_F(PlatformComponents, EnumsAreSavedByNameAndAnUnknownNameIsAnError) {
    Json saved = ContentLoader::SaveObject(*worldRoot);
    Json savedCanvas = ContentLoader::SaveObject(*canvasRoot);
    // Returns a copy of the first component entry with that type, or a null Json if there is none.
    // Calling value() on null throws, so a missing component fails the test instead of passing
    // unnoticed.
    auto component = [](const Json& object, const std::string& type) {
        for (const Json& c : object.at("components")) {
            if (c.at("type") == type) {
                return c;
            }
        }
        return Json();
    };
    auto child = [](const Json& object, const std::string& name) {
        for (const Json& c : object.at("children")) {
            if (c.at("name") == name) {
                return c;
            }
        }
        return Json();
    };
    // value() falls back to null when the key is absent, which does not equal the expected name,
    // so an unsaved field fails as well.
    EXPECT_EQ(component(child(saved, "MainCamera"), "Camera").value("clearFlags", Json()),
              "DepthOnly");
    Json image = component(child(savedCanvas, "Panel"), "Image");
    // The key is imageType although the C++ member is called type: inside a component entry,
    // "type" already names the component.
    EXPECT_EQ(image.value("imageType", Json()), "Filled");
    EXPECT_EQ(image.value("fillMethod", Json()), "Radial360");
    EXPECT_EQ(component(child(savedCanvas, "Grid"), "GridLayoutGroup").value("padding", Json()),
              (Json{{"left", 1}, {"right", 2}, {"top", 3}, {"bottom", 4}}));

    TempContent content;
    content.Write("scenes/Broken.json", R"({"objects": [{"name": "Eye", "components": [
        {"type": "Camera", "clearFlags": "Skybox"}]}]})");
    // Moves the content root to the temporary folder, so this must come after the fixture's scene
    // has been loaded and saved.
    Resources::SetRoot(content.root());
    try {
        // Calls the loader directly to get the exception itself; a load requested through
        // SceneManager logs the error instead of throwing it.
        ContentLoader::BuildScene("Broken");
        FAIL() << "an unknown enum name loaded";
    } catch (const ContentError& error) {
        std::string message = error.what();
        // The message has to name the field, the rejected value and an accepted name, so that
        // someone editing the file can correct it without reading code.
        EXPECT_NE(message.find("field clearFlags"), std::string::npos) << message;
        EXPECT_NE(message.find("Skybox"), std::string::npos) << message;
        EXPECT_NE(message.find("DepthOnly"), std::string::npos) << message;
    }
}

// Uses a registry of its own instead of the fixture, since no scene is needed. The lists are
// compared whole and in alphabetical order, so adding or renaming a registered type means updating
// them here.
TEST(PlatformComponentRegistry, NamesEveryComponentAndItsValueTypes) {
    ContentRegistry registry;
    RegisterPlatformComponents(registry);
    EXPECT_EQ(registry.Names(ContentRegistry::Kind::Component),
              (std::vector<std::string>{"Animator",
                                        "AspectRatioFitter",
                                        "BridgeDispatcher",
                                        "Button",
                                        "Camera",
                                        "Canvas",
                                        "CanvasGroup",
                                        "Graphic",
                                        "GridLayoutGroup",
                                        "Image",
                                        "MeshRenderer",
                                        "NavMeshAgent",
                                        "NavMeshBuilder",
                                        "NavMeshObstacle",
                                        "NavMeshSurface",
                                        "ParticleBurst",
                                        "RawImage",
                                        "RectMask2D",
                                        "RectTransform",
                                        "ScrollRect",
                                        "Selectable",
                                        "Slider",
                                        "Text",
                                        "Toggle",
                                        "ToggleGroup",
                                        "TweenRunner"}));
    // Records are listed apart from components; these are value types that sit inside a
    // component's fields, like the padding saved as an object above.
    EXPECT_EQ(registry.Names(ContentRegistry::Kind::Record),
              (std::vector<std::string>{"NavMeshSettings", "Rect", "RectOffset", "SoundCue",
                                        "SoundTable"}));
    // Registering an area again changes nothing.
    EXPECT_NO_THROW(RegisterPlatformComponents(registry));
    EXPECT_NO_THROW(RegisterUiComponents(registry));
}

// Members content files use for themselves cannot be field names.
class Shadowing : public Component {
public:
    // A component entry already uses "type" to say which component it is, so a field with this
    // name would be ambiguous in the file.
    static void Describe(TypeBuilder<Shadowing>& t) { t.Field("type", &Shadowing::kind); }
    int32_t kind = 0;
};

class Switching : public Component {
public:
    // The C++ member is called on, so what the registry refuses is the name used in the file, not
    // the member's name.
    static void Describe(TypeBuilder<Switching>& t) { t.Field("enabled", &Switching::on); }
    bool on = false;
};

// A plain struct rather than a Component: "type" is refused in records as well.
struct Typed {
    static void Describe(TypeBuilder<Typed>& t) { t.Field("type", &Typed::kind); }
    int32_t kind = 0;
};

TEST(PlatformComponentRegistry, RejectsFieldsNamedLikeTheFileFormatsOwnMembers) {
    ContentRegistry registry;
    EXPECT_THROW(registry.RegisterComponent<Shadowing>("Shadowing"), BellhopError);
    EXPECT_THROW(registry.RegisterComponent<Switching>("Switching"), BellhopError);
    EXPECT_THROW(registry.RegisterRecord<Typed>("Typed"), BellhopError);
    // A refused registration must leave nothing behind under the name it tried to take.
    EXPECT_EQ(registry.Find("Shadowing"), nullptr);
}

}  // namespace
}  // namespace bellhop::platform::contenttest
