#pragma once

#include "core/Event.h"
#include "core/OneListener.h"
#include "uikit/BaseHud.h"

namespace bellhop::platform {
class GridLayoutGroup;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// A scrolled list whose content is laid out by a grid; the content grows to
// hold its rows when asked (SetContainerSize), after a list is filled.
class ScrollView : public BaseHud {
public:
    static void Describe(platform::TypeBuilder<ScrollView>& t);

    // Raised when a drag of the list begins.
    core::Event<core::OneListener<>> ON_SCROLL() {
        return core::Event<core::OneListener<>>(_onScroll);
    }

    platform::RectTransform* Content() const { return _content; }
    // For lists built in code; content sets both in the scene.
    void SetContent(platform::RectTransform* content, platform::GridLayoutGroup* layoutGroup) {
        _content = content;
        _layoutGroup = layoutGroup;
    }

    // Content height = the grid's rows (children over its constraint count,
    // rounded up) of cells, with spacing between rows and the top and
    // bottom padding; the width stays.
    void SetContainerSize();
    // Bound by the layout to the start of a drag.
    void OnBeginDrag() { _onScroll.Invoke(); }

protected:
    void OnEnable() override {}
    void OnDisable() override {}

private:
    core::OneListener<> _onScroll;
    platform::RectTransform* _content = nullptr;
    platform::GridLayoutGroup* _layoutGroup = nullptr;
};

}  // namespace bellhop::ui
