/*
 * Lays out the UI tree under a canvas and flattens it into draw items. Both jobs walk one cached
 * plan, a depth-first list of the subtree that EnsureLayoutPlan rebuilds when
 * GameObject::StructureVersion() changes. UpdateLayout runs the layout controllers and syncs
 * rectangles whose inputs changed; CollectDrawList resolves frames again from the rectangles and
 * carries group alpha, raycast blocking and clipping from parent to child. Enabled canvases sit in
 * a shared registry, which ForceUpdateCanvases and SortedCanvases read. Layout has to run before
 * collecting for the controllers' latest results to show.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Presentation.h"
#include "platform/camera/Screen.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutController.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("screenScale", &Canvas::screenScale);
    t.Field("keepClearTop", &Canvas::keepClearTop);
}

namespace {

// Holds plain pointers and owns nothing: OnEnable adds a canvas, OnDisable and the destructor take
// it out.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Grows with every enable, so no two canvases share an order and one that is enabled again moves
// behind its equals in the sorted list.
uint64_t enableCounter = 0;

// What a rectangle's sync reads, and writes back: the same inputs give the
// same result.
std::array<float, 19> SyncInputs(const RectTransform& rect, const glm::vec2& placedLocal,
                                 bool placed) {
    // Anything Sync starts to depend on must be added here too, or UpdateLayout will skip
    // rectangles that need syncing.
    const Transform& t = *rect.transform();
    const glm::vec3& p = t.localPosition();
    const glm::vec3& s = t.localScale();
    return {rect.anchorMin.x,
            rect.anchorMin.y,
            rect.anchorMax.x,
            rect.anchorMax.y,
            rect.pivot.x,
            rect.pivot.y,
            rect.anchoredPosition.x,
            rect.anchoredPosition.y,
            rect.sizeDelta.x,
            rect.sizeDelta.y,
            placedLocal.x,
            placedLocal.y,
            p.x,
            p.y,
            p.z,
            s.x,
            s.y,
            s.z,
            placed ? 1.0f : 0.0f};
}

// Bit for bit, so that -0 and 0, equal as numbers, count as a change; one
// pass without branches, as most frames find nothing changed.
uint32_t BitDifference(float a, float b) {
    // Comparing bits also lets a NaN match itself, which a float comparison would report as
    // changed on every pass.
    uint32_t bitsA = 0;
    uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof bitsA);
    std::memcpy(&bitsB, &b, sizeof bitsB);
    return bitsA ^ bitsB;
}

uint32_t BitDifference(glm::vec2 a, glm::vec2 b) {
    return BitDifference(a.x, b.x) | BitDifference(a.y, b.y);
}

bool SameBits(const RectTransform::Resolved& a, const RectTransform::Resolved& b) {
    return (BitDifference(a.origin, b.origin) | BitDifference(a.scale, b.scale) |
            BitDifference(a.size, b.size) | BitDifference(a.pivot, b.pivot)) == 0;
}

bool SameInputs(const std::array<float, 19>& a, const std::array<float, 19>& b) {
    uint32_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        difference |= BitDifference(a[i], b[i]);
    }
    return difference == 0;
}

}  // namespace

Canvas::~Canvas() {
    // Erasing a canvas that OnDisable already removed does nothing, so both may run.
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace) {
        return 1.0f;
    }
    return ScreenScaleFactor(screenSize);
}

float Canvas::ScreenScaleFactor(glm::vec2 screenSize) const {
    // A zero or negative size has no usable logarithm, so the canvas stays unscaled.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms makes doubling and halving cancel out. With a 1000x1000 reference, a
    // 2000x500 screen and match 0.5, the logs are 1 and -1, the blend is 0 and the scale 1;
    // averaging the factors 2 and 0.5 would give 1.25.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    return ScaleFactor(Screen::size());
}

RectTransform* Canvas::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

glm::vec3 Canvas::CanvasToWorld(glm::vec2 point) const {
    return transform()->TransformPoint(glm::vec3(point, 0.0f));
}

void Canvas::CollectDrawList(std::vector<UiDrawItem>& items,
                             std::vector<const GameObject*>* objects) const {
    // Items are appended and never cleared here, so several canvases can share one list. When
    // objects is given it receives each object in the plan, including those that draw nothing.
    const GameObject& root = *gameObject();
    if (!root.activeInHierarchy() || root.isDestroyed()) {
        return;
    }
    EnsureLayoutPlan();
    // Groups above a nested canvas still fade it.
    CanvasGroup::State above = CanvasGroup::Resolve(_groupsAbove);
    Inherited rootState;
    rootState.alpha = above.alpha;
    rootState.blocksRaycasts = above.blocksRaycasts;
    // Both arrays run parallel to _layout. A parent always comes before its children there, so its
    // frame and state are filled in by the time a child reads them.
    _drawFrames.resize(_layout.size());
    _drawStates.resize(_layout.size());
    for (size_t i = 0; i < _layout.size(); ++i) {
        const LayoutNode& node = _layout[i];
        if (objects) {
            objects->push_back(node.object);
        }
        // An object without a RectTransform passes its parent's frame on.
        RectTransform::Resolved& frame = _drawFrames[i];
        Inherited state = rootState;
        if (node.parent < 0) {
            frame = node.rect ? node.rect->Resolve() : RectTransform::Resolved{};
        } else {
            const auto parent = static_cast<size_t>(node.parent);
            frame = node.rect ? node.rect->ResolveIn(_drawFrames[parent]) : _drawFrames[parent];
            state = _drawStates[parent];
        }
        const DrawPart* parts = _drawParts.data() + node.firstPart;
        // Groups are applied in a pass of their own before the graphics, so a group fades its
        // object's graphics even when it comes after them in component order.
        bool masked = false;
        for (uint32_t p = 0; p < node.partCount; ++p) {
            const DrawPart& part = parts[p];
            if ((!part.group && !part.mask) || !part.component->isActiveAndEnabled()) {
                continue;
            }
            if (const CanvasGroup* group = part.group) {
                // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores
                // parent groups.
                state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
                state.blocksRaycasts =
                    group->blocksRaycasts && (group->ignoreParentGroups || state.blocksRaycasts);
            } else {
                masked = true;
            }
        }
        const Rect worldRect = frame.WorldRect();
        for (uint32_t p = 0; p < node.partCount; ++p) {
            const Graphic* graphic = parts[p].graphic;
            if (!graphic || !graphic->isActiveAndEnabled()) {
                continue;
            }
            if (state.clipped) {
                Rect visible = worldRect.Intersect(state.clip);
                if (visible.width <= 0.0f || visible.height <= 0.0f) {
                    continue;  // scrolled out of its viewport
                }
            }
            UiDrawItem& item = items.emplace_back();
            item.graphic = graphic;
            item.rect = worldRect;
            const Color& c = graphic->color;
            const Color& t = graphic->tint();
            // Group alpha scales only the alpha channel; red, green and blue come from color and
            // tint alone.
            item.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * state.alpha};
            item.clipped = state.clipped;
            item.clipRect = state.clip;
            item.raycastTarget = graphic->raycastTarget && state.blocksRaycasts;
        }
        // Applied after this object's own graphics, so a mask clips its descendants but not
        // itself. Nested masks narrow the clip to their overlap.
        if (masked) {
            state.clip = state.clipped ? state.clip.Intersect(worldRect) : worldRect;
            state.clipped = true;
        }
        _drawStates[i] = state;
    }
}

void Canvas::SortedCanvases(std::vector<Canvas*>& out) {
    out = Registry();
    // Lower sortingOrder comes first, then the earlier enabled. As enable orders are unique, the
    // result does not depend on std::sort being unstable.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->_enableOrder < b->_enableOrder;
    });
}

void Canvas::ForceUpdateCanvases() {
    // By index: a layout pass does not enable canvases, but copying would
    // allocate every call.
    auto& canvases = Registry();
    for (size_t i = 0; i < canvases.size(); ++i) {
        canvases[i]->UpdateLayout();
    }
}

void Canvas::AddToLayoutPlan(GameObject& node, int parent) const {
    LayoutNode entry;
    entry.object = &node;
    entry.rect = node.GetComponent<RectTransform>();
    entry.parent = parent;
    // Ranges are kept as index and count because the vectors may reallocate while the plan grows.
    // They stay contiguous because the object's own components are all added before any child's.
    entry.firstController = static_cast<uint32_t>(_controllers.size());
    entry.firstPart = static_cast<uint32_t>(_drawParts.size());
    for (const auto& component : node.components()) {
        Component* c = component.get();
        // Disabled components are planned as well; whether one is enabled is tested each time the
        // plan is used.
        if (auto* layout = dynamic_cast<ILayoutController*>(c)) {
            _controllers.emplace_back(c, layout);
        }
        DrawPart part;
        part.component = c;
        part.group = dynamic_cast<const CanvasGroup*>(c);
        part.mask = !part.group && dynamic_cast<const RectMask2D*>(c) != nullptr;
        part.graphic = dynamic_cast<const Graphic*>(c);
        if (part.group || part.mask || part.graphic) {
            _drawParts.push_back(part);
        }
    }
    entry.controllerCount = static_cast<uint32_t>(_controllers.size()) - entry.firstController;
    entry.partCount = static_cast<uint32_t>(_drawParts.size()) - entry.firstPart;
    int index = static_cast<int>(_layout.size());
    // Pushed before the children are visited, which gives a parent a lower index than its
    // descendants.
    _layout.push_back(entry);
    for (const auto& child : node.children()) {
        if (!child->activeInHierarchy() || child->isDestroyed()) {
            continue;
        }
        if (auto* nested = child->GetComponent<Canvas>(); nested && nested->enabled()) {
            continue;  // lays itself out
        }
        AddToLayoutPlan(*child, index);
    }
}

void Canvas::EnsureLayoutPlan() const {
    // The plan keeps raw pointers to objects and components, so adding, removing or destroying one
    // must change StructureVersion(), or the plan would be walked with stale pointers.
    if (_layoutBuilt && _layoutVersion == GameObject::StructureVersion()) {
        return;
    }
    _layout.clear();
    _controllers.clear();
    _drawParts.clear();
    AddToLayoutPlan(*gameObject(), -1);
    // Starts at the parent because groups on the canvas object itself are already in _drawParts
    // and would otherwise fade it twice.
    CanvasGroup::CollectChain(gameObject()->parent(), _groupsAbove);
    _layoutVersion = GameObject::StructureVersion();
    _layoutBuilt = true;
}

// Layout first (it sets the rectangles below), then the Transform, then the
// children: parents before children throughout.
void Canvas::UpdateLayout() {
    GameObject& root = *gameObject();
    if (!root.activeInHierarchy() || root.isDestroyed()) {
        return;
    }
    EnsureLayoutPlan();
    RectTransform::Resolved nestedIn;
    RectTransform* rootRect = rectTransform();
    bool nested = rootRect && rootRect->ResolveParent(nestedIn);
    for (size_t i = 0; i < _layout.size(); ++i) {
        // Controllers run before this node is compared and synced, so rectangles they change here
        // or further down are picked up in the same pass.
        for (uint32_t c = 0; c < _layout[i].controllerCount; ++c) {
            auto [component, layout] = _controllers[_layout[i].firstController + c];
            if (component->isActiveAndEnabled()) {
                layout->ApplyLayout();
            }
        }
        LayoutNode& node = _layout[i];
        const RectTransform::Resolved* parent =
            node.parent >= 0 ? &_layout[static_cast<size_t>(node.parent)].frame
            : nested         ? &nestedIn
                             : nullptr;
        if (!node.rect) {
            // Hands the parent's frame on, so children are placed as if this object were not
            // between them.
            node.frame = parent ? *parent : RectTransform::Resolved{};
            continue;
        }
        RectTransform& rect = *node.rect;
        // The root follows the screen and whatever holds the canvas: it is
        // synced every time.
        if (node.parent >= 0 && node.synced && SameBits(*parent, node.parentFrame) &&
            SameInputs(SyncInputs(rect, rect._placedLocal, rect._placed), node.inputs)) {
            continue;
        }
        node.frame = rect.Sync(parent);
        if (parent) {
            node.parentFrame = *parent;
        }
        // Read after Sync, which writes some of these values itself; a copy taken before it could
        // differ on the next pass and cause a needless sync.
        node.inputs = SyncInputs(rect, rect._placedLocal, rect._placed);
        node.synced = true;
    }
}

void Canvas::LateUpdate() {
    // Layout is skipped while Drawn() is false; ForceUpdateCanvases does not make this check.
    if (Presentation::Drawn()) {
        UpdateLayout();
    }
}

void Canvas::Awake() {
    // Added only when missing, so a RectTransform already on the object keeps its settings.
    if (!rectTransform()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    _enableOrder = ++enableCounter;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    // From here on the canvas is left out of SortedCanvases and ForceUpdateCanvases until it is
    // enabled again.
    std::erase(Registry(), this);
}

}  // namespace bellhop::platform
