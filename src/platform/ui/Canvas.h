#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawItem.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class CanvasGroup;
class GameObject;
class Graphic;
class ILayoutController;

// The root of a UI tree. A screen-space overlay canvas covers the screen and
// is drawn over the 3D view; its units are reference pixels, scaled to the
// screen by the match-width-or-height rule. A world-space canvas is a flat
// panel placed by its Transform (a label over a place): its rectangle is its
// own RectTransform size, in canvas units that the Transform's scale turns
// into world units; the renderer turns it to face the camera.
//
// The object of a canvas needs a RectTransform; one is added when the
// canvas wakes if the object has none.
class Canvas : public Component {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales with the screen's width, 1 with its height; in between, a
    // geometric blend of the two.
    float matchWidthOrHeight = 0.0f;
    // Canvases with a higher order draw later, over the others.
    int32_t sortingOrder = 0;
    // World space only. 0: the panel is as big as its world size makes it,
    // small when far. Above 0: it is drawn at this multiple of the scale a
    // screen-space canvas of referenceResolution and matchWidthOrHeight has
    // on the current screen, wherever it stands, so that a label over a
    // place stays as readable as the HUD on every screen.
    float screenScale = 0.0f;
    // World space, screen-sized only: the panel is pushed down so that its
    // top stays this many reference pixels below the top of the screen (the
    // HUD's band), and kept whole between the screen's sides, while its
    // anchor point is on the screen.
    float keepClearTop = 0.0f;

    // Canvas pixels per canvas unit on a screen of this size (1 in world space).
    float ScaleFactor(glm::vec2 screenSize) const;
    // On the current screen.
    float scaleFactor() const;
    // The screen-space scale of referenceResolution and matchWidthOrHeight
    // on a screen of this size, whatever the render mode.
    float ScreenScaleFactor(glm::vec2 screenSize) const;

    RectTransform* rectTransform() const;
    // A point of a world-space canvas's plane (canvas pixels) in the world.
    glm::vec3 CanvasToWorld(glm::vec2 point) const;

    // Appends the graphics of this canvas in draw order (later on top), and
    // optionally every active object of the canvas in the same order. A
    // canvas nested in another is left to its own walk.
    void CollectDrawList(std::vector<UiDrawItem>& items,
                         std::vector<const GameObject*>* objects = nullptr) const;

    // Enabled canvases in draw order: by sorting order, then by the order
    // they were enabled.
    static void SortedCanvases(std::vector<Canvas*>& out);
    // Runs the layout controllers of this canvas's tree, parents first, and
    // brings the Transforms of its UI objects in step with their rectangles
    // (see RectTransform). Every canvas does this in its late-frame hook
    // while frames are drawn (Presentation::Drawn).
    void UpdateLayout();
    // UpdateLayout on every enabled canvas, now. The event system does it
    // before every press and release; the renderer may before drawing.
    static void ForceUpdateCanvases();

    ~Canvas() override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The canvas's tree as the layout and the drawing walk it, parents
    // first, with what each rectangle's last sync left behind. A rectangle
    // whose inputs and parent are as the last sync left them would be set to
    // the same values again, so it is skipped. Rebuilt when the scenes'
    // structure changes; the components the walks act on are found then.
    struct LayoutNode {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        int parent = -1;
        uint32_t firstController = 0;
        uint32_t controllerCount = 0;
        uint32_t firstPart = 0;
        uint32_t partCount = 0;
        bool synced = false;
        std::array<float, 19> inputs{};
        RectTransform::Resolved parentFrame;
        RectTransform::Resolved frame;
    };
    // A component the drawing acts on, in its object's order.
    struct DrawPart {
        Component* component = nullptr;
        const CanvasGroup* group = nullptr;
        bool mask = false;
        const Graphic* graphic = nullptr;
    };
    void EnsureLayoutPlan() const;
    void AddToLayoutPlan(GameObject& node, int parent) const;

    uint64_t _enableOrder = 0;
    mutable std::vector<LayoutNode> _layout;
    mutable std::vector<std::pair<Component*, ILayoutController*>> _controllers;
    mutable std::vector<DrawPart> _drawParts;
    // The canvas groups above this canvas's object, nearest first.
    mutable std::vector<const CanvasGroup*> _groupsAbove;
    mutable uint64_t _layoutVersion = 0;
    mutable bool _layoutBuilt = false;
    // What the groups and masks above a node pass down to its children.
    struct Inherited {
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
    };
    // Scratch of the drawing walk, per plan node.
    mutable std::vector<RectTransform::Resolved> _drawFrames;
    mutable std::vector<Inherited> _drawStates;
};

template <>
struct EnumNames<Canvas::RenderMode> {
    static constexpr std::string_view TypeName = "RenderMode";
    static constexpr EnumEntry<Canvas::RenderMode> Entries[] = {
        {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {Canvas::RenderMode::WorldSpace, "WorldSpace"},
    };
};

}  // namespace bellhop::platform
