#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class RectTransform;

// Scrolls its content inside the viewport by dragging. The content follows
// the finger and is kept covering the viewport; content smaller than the
// viewport sits at its top-left. Drags that start on buttons in the content
// come here too, since buttons do not take drags.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static void Describe(TypeBuilder<ScrollRect>& t);

    RectTransform* content = nullptr;
    // The visible window; this object's rectangle when unset.
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;

    UiEvent<> onBeginDrag;
    // The new normalised position after each move.
    UiEvent<glm::vec2> onValueChanged;

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    bool isDragging() const { return _dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    // Content that changed size is brought back into view.
    void LateUpdate() override { KeepInView(); }

private:
    RectTransform* ViewRect() const;
    // Moves the content by a distance in canvas pixels.
    void MoveContent(glm::vec2 pixels);
    void KeepInView();

    bool _dragging = false;
    glm::vec2 _lastPointer{0.0f};
};

}  // namespace bellhop::platform
