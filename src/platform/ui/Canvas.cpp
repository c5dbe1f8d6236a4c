#include "platform/ui/Canvas.h"

#include <algorithm>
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

// Layout first (it sets the rectangles below), then the Transform, then
// the children: parents before children throughout.
void UpdateTree(GameObject& node, const RectTransform::Resolved* parent) {
    // By index: layout may not add components, but stay safe if it does.
    for (size_t i = 0; i < node.components().size(); ++i) {
        Component* c = node.components()[i].get();
        if (auto* layout = dynamic_cast<ILayoutController*>(c); layout && c->isActiveAndEnabled()) {
            layout->ApplyLayout();
        }
    }
    RectTransform::Resolved frame = parent ? *parent : RectTransform::Resolved{};
    if (auto* rect = node.GetComponent<RectTransform>()) {
        frame = rect->Sync(parent);
    }
    for (size_t i = 0; i < node.children().size(); ++i) {
        GameObject& child = *node.children()[i];
        if (!child.activeInHierarchy() || child.isDestroyed()) {
            continue;
        }
        if (auto* nested = child.GetComponent<Canvas>(); nested && nested->enabled()) {
            continue;  // updates itself
        }
        UpdateTree(child, &frame);
    }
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

void Canvas::UpdateLayout() {
    GameObject& root = *gameObject();
    if (!root.activeInHierarchy() || root.isDestroyed()) {
        return;
    }
    RectTransform::Resolved parent;
    RectTransform* rect = rectTransform();
    bool nested = rect && rect->ResolveParent(parent);
    UpdateTree(root, nested ? &parent : nullptr);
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
