#include "platform/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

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
}

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

uint64_t enableCounter = 0;

// What the groups and masks above an object pass down to it.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

struct DrawWalk {
    std::vector<UiDrawItem>& items;
    std::vector<const GameObject*>* objects;

    void Visit(const GameObject& node, const RectTransform::Resolved& frame, Inherited state) {
        if (objects) {
            objects->push_back(&node);
        }
        const RectMask2D* mask = nullptr;
        for (const auto& component : node.components()) {
            Component* c = component.get();
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
                state.blocksRaycasts =
                    group->blocksRaycasts && (group->ignoreParentGroups || state.blocksRaycasts);
            } else if (auto* maskHere = dynamic_cast<RectMask2D*>(c)) {
                mask = maskHere;
            }
        }
        Rect worldRect = frame.WorldRect();
        for (const auto& component : node.components()) {
            auto* graphic = dynamic_cast<const Graphic*>(component.get());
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
            item.color = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * state.alpha};
            item.clipped = state.clipped;
            item.clipRect = state.clip;
            item.raycastTarget = graphic->raycastTarget && state.blocksRaycasts;
        }
        if (mask) {
            state.clip = state.clipped ? state.clip.Intersect(worldRect) : worldRect;
            state.clipped = true;
        }
        for (const auto& child : node.children()) {
            const GameObject& c = *child;
            if (!c.activeInHierarchy() || c.isDestroyed()) {
                continue;
            }
            if (auto* nested = c.GetComponent<Canvas>(); nested && nested->enabled()) {
                continue;
            }
            // An object without a RectTransform passes its parent's frame on.
            auto* rect = c.GetComponent<RectTransform>();
            Visit(c, rect ? rect->ResolveIn(frame) : frame, state);
        }
    }
};

// What a rectangle's sync reads, and writes back: the same inputs give the
// same result.
std::array<float, 19> SyncInputs(const RectTransform& rect, const glm::vec2& placedLocal,
                                 bool placed) {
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
    return std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(b);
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
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor(glm::vec2 screenSize) const {
    if (renderMode == RenderMode::WorldSpace || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
        return 1.0f;
    }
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
    const GameObject& root = *gameObject();
    if (!root.activeInHierarchy() || root.isDestroyed()) {
        return;
    }
    // Groups above a nested canvas still fade it.
    CanvasGroup::State above = CanvasGroup::Resolve(root.parent());
    Inherited state;
    state.alpha = above.alpha;
    state.blocksRaycasts = above.blocksRaycasts;
    RectTransform* rect = rectTransform();
    DrawWalk walk{items, objects};
    walk.Visit(root, rect ? rect->Resolve() : RectTransform::Resolved{}, state);
}

void Canvas::SortedCanvases(std::vector<Canvas*>& out) {
    out = Registry();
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

void Canvas::AddToLayoutPlan(GameObject& node, int parent) {
    LayoutNode entry;
    entry.object = &node;
    entry.rect = node.GetComponent<RectTransform>();
    entry.parent = parent;
    entry.firstController = static_cast<uint32_t>(_controllers.size());
    for (const auto& component : node.components()) {
        if (auto* layout = dynamic_cast<ILayoutController*>(component.get())) {
            _controllers.emplace_back(component.get(), layout);
        }
    }
    entry.controllerCount = static_cast<uint32_t>(_controllers.size()) - entry.firstController;
    int index = static_cast<int>(_layout.size());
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

void Canvas::BuildLayoutPlan() {
    _layout.clear();
    _controllers.clear();
    AddToLayoutPlan(*gameObject(), -1);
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
    if (!_layoutBuilt || _layoutVersion != GameObject::StructureVersion()) {
        BuildLayoutPlan();
    }
    RectTransform::Resolved nestedIn;
    RectTransform* rootRect = rectTransform();
    bool nested = rootRect && rootRect->ResolveParent(nestedIn);
    for (size_t i = 0; i < _layout.size(); ++i) {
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
        node.inputs = SyncInputs(rect, rect._placedLocal, rect._placed);
        node.synced = true;
    }
}

void Canvas::LateUpdate() {
    UpdateLayout();
}

void Canvas::Awake() {
    if (!rectTransform()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    _enableOrder = ++enableCounter;
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace bellhop::platform
