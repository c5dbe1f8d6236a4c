/*
 * Checks what a canvas puts into its draw list: which graphics, in what order, and with what
 * colour, clipping and raycast flag. Each test builds a small tree under the fixture's canvas,
 * collects the list and compares names or item fields. No test needs a frame before collecting;
 * one runs a frame between two collections so that a destroyed graphic is really freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace bellhop::platform::testing {
namespace {

class DrawList : public UiTestScene {
protected:
    std::vector<UiDrawItem> Collect() {
        std::vector<UiDrawItem> items;
        canvas->CollectDrawList(items);
        return items;
    }
    // Reads each name through the item's graphic pointer, so call it while those graphics still
    // exist.
    static std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
        std::vector<std::string> names;
        for (const UiDrawItem& item : items) {
            names.push_back(item.graphic->gameObject()->name());
        }
        return names;
    }
};

TEST_F(DrawList, ParentsBeforeChildrenAndSiblingsInOrder) {
    GameObject* a = Panel(canvasObject, "A", {0, 0, 100, 100});
    Panel(a, "A1", {0, 0, 10, 10});
    // Plain has no graphic and so no entry of its own, yet the walk goes on through it and lists
    // its Label.
    Box(a, "Plain", {0, 0, 10, 10})->CreateChild("Label")->AddComponent<Text>();
    Panel(canvasObject, "B", {0, 0, 100, 100});
    Panel(canvasObject, "Hidden", {0, 0, 100, 100})->SetActive(false);
    // A nested canvas draws on its own.
    GameObject* popup = Box(canvasObject, "Popup", {0, 0, 100, 100});
    popup->AddComponent<Canvas>();
    Panel(popup, "Dialog", {0, 0, 10, 10});

    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"A", "A1", "Label", "B"}));
}

// A graphic destroyed during a frame is still there when the canvas plans
// its draw list later in that frame, and freed at its end: the next draw
// list must not reach for it (the sanitizer build sees a freed one).
TEST_F(DrawList, AGraphicDestroyedDuringAFrameLeavesTheListWhenItIsFreed) {
    GameObject* badge = Panel(canvasObject, "Badge", {0, 0, 100, 100});
    Panel(canvasObject, "Stays", {0, 0, 100, 100});
    // Destroys the Image alone; the Badge object stays in the tree, so the list has to drop the
    // graphic and not the object.
    GameObject::Destroy(badge->GetComponent<Image>());
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"Stays"})) << "on its way out";
    world.Frame(0.02f);  // frees it at the end
    EXPECT_EQ(Names(Collect()), (std::vector<std::string>{"Stays"}));
}

TEST_F(DrawList, ColourCarriesTintAndGroupAlpha) {
    GameObject* hud = Box(canvasObject, "Hud", {0, 0, 1080, 1920});
    hud->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = Panel(hud, "Panel", {0, 0, 100, 100});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = panel->GetComponent<Image>();
    // The tint multiplies each channel: red 1.0 * 0.5 = 0.5, green 0.5 * 0.5 = 0.25. The two
    // groups multiply alpha only: 0.8 * 0.5 * 0.5 = 0.2.
    image->color = {1.0f, 0.5f, 0.0f, 0.8f};
    image->SetTint({0.5f, 0.5f, 0.5f, 1.0f});
    GameObject* toast = Panel(hud, "Toast", {0, 0, 100, 100});
    auto* own = toast->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    own->alpha = 0.9f;
    own->blocksRaycasts = true;
    // This reaches Panel although Panel has a group of its own, but not Toast, whose group ignores
    // its parents.
    hud->GetComponent<CanvasGroup>()->blocksRaycasts = false;

    std::vector<UiDrawItem> items = Collect();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(items[0].color.g, 0.25f, 1e-6f);
    EXPECT_NEAR(items[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_FALSE(items[0].raycastTarget);
    EXPECT_NEAR(items[1].color.a, 0.9f, 1e-6f) << "ignores the groups above";
    EXPECT_TRUE(items[1].raycastTarget);
}

TEST_F(DrawList, MasksClipAndDropWhatIsOutside) {
    GameObject* viewport = Box(canvasObject, "Viewport", {100, 100, 400, 300});
    viewport->AddComponent<RectMask2D>();
    // Starts left of the viewport: x runs from 50 to 250 and y from 100 to 300 on the canvas.
    GameObject* inner = Box(viewport, "Inner", {-50, 0, 200, 200});
    inner->AddComponent<RectMask2D>();
    Panel(inner, "Half", {0, 0, 100, 100});
    // Lies at y -400 to -300, wholly outside the viewport, so it gets no item at all.
    Panel(viewport, "Below", {0, -500, 100, 100});

    std::vector<UiDrawItem> items = Collect();
    ASSERT_EQ(Names(items), (std::vector<std::string>{"Half"}));
    EXPECT_TRUE(items[0].clipped);
    // The clip is the overlap of both masks: x 100 to 250 and y 100 to 300. The item's own
    // rectangle stays uncut and still starts at x 50.
    ExpectRectNear(items[0].clipRect, {100, 100, 150, 200});
    ExpectRectNear(items[0].rect, {50, 100, 100, 100});
}

}  // namespace
}  // namespace bellhop::platform::testing
