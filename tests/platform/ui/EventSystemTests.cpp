/*
 * Drives an EventSystem with simulated pointers and checks which object is hit and which handlers
 * hear about it. Recorder components on the panels append to one log in the fixture, so a single
 * comparison covers both the receivers and the order of events across objects. The raycast and
 * drag threshold cases are parameterised; the other tests cover bubbling, several pointers at
 * once, objects that vanish during a press, buttons, and clicks by scene path. Most tests send
 * input without running a frame first, which works because input brings the layout up to date
 * itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/BellhopError.h"
#include "platform/Presentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectMask2D.h"

namespace bellhop::platform::testing {
namespace {

using Log = std::vector<std::string>;

// Hears presses and clicks and writes "<object>:<event>".
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Keeps a reference, so the log has to outlive every event sent to this component.
    explicit PressRecorder(Log& log) : _log(log) {}
    std::function<void(PointerEventData&)> onDown;

    void OnPointerDown(PointerEventData& e) override {
        Note("Down");
        // Optional, and run after the note, so the press is logged even when the callback destroys
        // the object.
        if (onDown) {
            onDown(e);
        }
    }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }

protected:
    // Asks for the name when the event arrives, so the object must still exist then.
    void Note(const char* what) { _log.push_back(gameObject()->name() + ":" + what); }
    Log& _log;
};

// Also takes drags, noting where the pointer is.
class DragRecorder : public PressRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using PressRecorder::PressRecorder;
    // One entry for each Drag event; BeginDrag and EndDrag add none, so the size equals the number
    // of drag steps.
    std::vector<glm::vec2> dragPositions;

    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        dragPositions.push_back(e.position);
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

class PointerEvents : public UiTestScene {
protected:
    // Built with the fixture, which makes it the first event system and so the current one in
    // these tests.
    EventSystem events;
    Log log;
};

// Back (0..600) holds a child (100..300); Front (200..500) comes later and
// overlaps both. Each case changes something, then hits (250, 250).
struct RaycastCase {
    const char* name;
    // Runs after all three panels exist and before the raycast, with no frame in between, so the
    // raycast has to notice the change itself.
    std::function<void(GameObject& back, GameObject& child, GameObject& front)> change;
    const char* expected;  // name of the object hit, "" for none
};

void PrintTo(const RaycastCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastOrder : public PointerEvents, public ::testing::WithParamInterface<RaycastCase> {};

// The point (250, 250) lies inside all three panels, so the answer depends on order and filters
// and not on position, except in the mask case.
TEST_P(RaycastOrder, HitsTheTopmostTarget) {
    GameObject* back = Panel(canvasObject, "Back", {0, 0, 600, 600});
    GameObject* child = Panel(back, "Child", {100, 100, 200, 200});
    GameObject* front = Panel(canvasObject, "Front", {200, 200, 300, 300});
    GetParam().change(*back, *child, *front);
    GameObject* hit = events.Raycast({250.0f, 250.0f});
    // A miss returns null, which becomes the empty string that the cases use for no hit.
    EXPECT_EQ(hit ? hit->name() : std::string(), GetParam().expected);
}

// Without a change Front wins, as the later sibling. Moving Back to index 1 puts it and its child
// after Front, so Child wins. Alpha alone does not let a press through; only blocksRaycasts does.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastOrder,
    ::testing::Values(
        RaycastCase{"LaterSiblingOnTop", [](auto&, auto&, auto&) {}, "Front"},
        RaycastCase{
            "NotARaycastTarget",
            [](auto&, auto&, GameObject& f) { f.GetComponent<Image>()->raycastTarget = false; },
            "Child"},
        RaycastCase{"GroupLetsClicksThrough",
                    [](auto&, auto&, GameObject& f) {
                        f.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    "Child"},
        RaycastCase{"GroupAboveLetsClicksThrough",
                    [](GameObject& b, auto&, GameObject& f) {
                        f.SetActive(false);
                        // The group covers Back and the Child below it, so with Front hidden
                        // nothing is left to hit.
                        b.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                    },
                    ""},
        RaycastCase{"TransparentGroupStillBlocks",
                    [](auto&, auto&, GameObject& f) { f.AddComponent<CanvasGroup>()->alpha = 0; },
                    "Front"},
        RaycastCase{"InactiveObject", [](auto&, auto&, GameObject& f) { f.SetActive(false); },
                    "Child"},
        RaycastCase{"DisabledGraphic",
                    [](auto&, auto&, GameObject& f) { f.GetComponent<Image>()->SetEnabled(false); },
                    "Child"},
        RaycastCase{"ChildOverItsParent",
                    [](auto&, GameObject& c, GameObject& f) {
                        f.SetActive(false);
                        // With Front and Child both out of the way, the parent underneath takes
                        // the hit.
                        c.SetActive(false);
                    },
                    "Back"},
        RaycastCase{"SiblingOrderChanged",
                    [](GameObject& b, auto&, auto&) { b.SetSiblingIndex(1); }, "Child"},
        RaycastCase{"MaskedChildOutsideItsMask",
                    [](GameObject& b, GameObject& c, GameObject& f) {
                        f.SetActive(false);
                        // The mask ends at 240, so the point at 250 is outside it although Child
                        // itself reaches 300. The viewport has no graphic to hit, which leaves
                        // Back.
                        GameObject* viewport = UiTestScene::Box(&b, "Viewport", {0, 0, 240, 240});
                        viewport->AddComponent<RectMask2D>();
                        c.SetParent(viewport);
                    },
                    "Back"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEvents, HigherCanvasIsHitFirst) {
    GameObject* popupCanvas = scene->CreateGameObject("Popup");
    popupCanvas->AddComponent<RectTransform>();
    // Outranks the fixture's canvas; both panels contain (10, 10), so the sorting order decides.
    popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    Panel(popupCanvas, "Dialog", {0, 0, 500, 500});
    // Created after the popup canvas, but lower in sorting order.
    Panel(canvasObject, "Hud", {0, 0, 500, 500});
    EXPECT_EQ(events.Raycast({10.0f, 10.0f})->name(), "Dialog");
}

TEST_F(PointerEvents, EventsBubbleToTheNearestHandler) {
    GameObject* button = Panel(canvasObject, "Button", {100, 100, 200, 100});
    button->AddComponent<PressRecorder>(log);
    // Covers the whole button and has no handler, so the raycast hits the label while the events
    // have to climb to its parent.
    GameObject* label = Panel(button, "Label", {0, 0, 200, 100});
    events.Click(label->GetComponent<RectTransform>()->worldRect().center());
    EXPECT_EQ(log, (Log{"Button:Down", "Button:Up", "Button:Click"}));
}

struct ThresholdCase {
    const char* name;
    // May be empty, in which case the release happens at the press point.
    std::vector<glm::vec2> moves;  // pointer path after pressing (200, 200)
    Log expected;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name;
}

class DragThreshold : public PointerEvents, public ::testing::WithParamInterface<ThresholdCase> {};

// Uses a recorder that takes both clicks and drags, so the log shows which of the two the path was
// taken for.
TEST_P(DragThreshold, ClickOnlyWithoutADrag) {
    GameObject* area = Panel(canvasObject, "Area", {0, 0, 1080, 1000});
    area->AddComponent<DragRecorder>(log);
    // The distance is measured from the press point and not from the last move: (196, 198) to
    // (209, 200) is a step of about 13, yet the pointer is only 9 from the press and no drag
    // starts. A distance of exactly 10 does start one.
    events.pixelDragThreshold = 10.0f;
    events.PointerDown({200.0f, 200.0f});
    glm::vec2 last(200.0f, 200.0f);
    for (glm::vec2 move : GetParam().moves) {
        events.PointerMove(move);
        last = move;
    }
    // After a drag the object hears Up and then EndDrag, without a Click, even if the pointer has
    // come back to where it was pressed.
    events.PointerUp(last);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DragThreshold,
    ::testing::Values(ThresholdCase{"StillIsAClick", {}, {"Area:Down", "Area:Up", "Area:Click"}},
                      ThresholdCase{"JitterIsAClick",
                                    {{205, 203}, {196, 198}, {209, 200}},
                                    {"Area:Down", "Area:Up", "Area:Click"}},
                      ThresholdCase{"ThresholdStartsADrag",
                                    {{210, 200}, {230, 200}},
                                    {"Area:Down", "Area:BeginDrag", "Area:Drag", "Area:Drag",
                                     "Area:Up", "Area:EndDrag"}},
                      ThresholdCase{"BackToThePressPointIsNoClick",
                                    {{240, 200}, {200, 200}},
                                    {"Area:Down", "Area:BeginDrag", "Area:Drag", "Area:Drag",
                                     "Area:Up", "Area:EndDrag"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEvents, ReleaseElsewhereGoesToThePressedObjectWithoutClick) {
    GameObject* a = Panel(canvasObject, "A", {0, 0, 100, 100});
    a->AddComponent<PressRecorder>(log);
    GameObject* b = Panel(canvasObject, "B", {500, 0, 100, 100});
    b->AddComponent<PressRecorder>(log);
    // The gap is 500, well under this limit, so the missing click comes from releasing over
    // another object and not from a drag.
    events.pixelDragThreshold = 1000.0f;  // a long move that is still no drag
    events.PointerDown({50.0f, 50.0f});
    events.PointerUp({550.0f, 50.0f});
    EXPECT_EQ(log, (Log{"A:Down", "A:Up"}));
}

TEST_F(PointerEvents, DragGoesToTheObjectThatTookIt) {
    // A list that scrolls by dragging, holding a button that only clicks.
    GameObject* list = Panel(canvasObject, "List", {0, 0, 400, 400});
    // Item has no drag handler, so the drag looks further up and finds the list, while the press
    // stays with Item.
    auto* scroller = list->AddComponent<DragRecorder>(log);
    GameObject* item = Panel(list, "Item", {0, 0, 400, 100});
    item->AddComponent<PressRecorder>(log);

    events.PointerDown({100.0f, 50.0f});
    // Still over Item and 30 from the press. The list takes the drag here, so Item gets its Up now
    // and not at the release.
    events.PointerMove({100.0f, 80.0f});
    // Far outside the list: the drag stays with it.
    events.PointerMove({900.0f, 1500.0f});
    events.PointerUp({900.0f, 1500.0f});

    EXPECT_EQ(log, (Log{"Item:Down", "Item:Up", "List:BeginDrag", "List:Drag", "List:Drag",
                        "List:EndDrag"}))
        << "the button lets go when the list takes the drag, and never clicks";
    // The move that starts the drag is also reported as the first Drag, so no position is lost.
    EXPECT_EQ(scroller->dragPositions, (std::vector<glm::vec2>{{100, 80}, {900, 1500}}));
}

TEST_F(PointerEvents, PressAndDragOnOneObjectLikeTheJoystick) {
    GameObject* stickArea = Panel(canvasObject, "Stick", {0, 0, 1080, 800});
    auto* stick = stickArea->AddComponent<DragRecorder>(log);
    stickArea->AddComponent<CanvasGroup>()->alpha = 0.0f;  // faded out, still pressable
    // Presses at 300, moves to 310, 320 and 330, then releases. The same object holds press and
    // drag, so its Up waits for the release, unlike a button inside a scrolling list.
    events.Drag({300.0f, 300.0f}, {330.0f, 300.0f}, 3);
    // Steps of 10: the first reaches the threshold and already drags.
    EXPECT_EQ(log, (Log{"Stick:Down", "Stick:BeginDrag", "Stick:Drag", "Stick:Drag", "Stick:Drag",
                        "Stick:Up", "Stick:EndDrag"}));
    // Stops the test before back() is called on an empty vector.
    ASSERT_EQ(stick->dragPositions.size(), 3u);
    EXPECT_EQ(stick->dragPositions.back(), glm::vec2(330.0f, 300.0f));
}

TEST_F(PointerEvents, PointersAreIndependent) {
    GameObject* stickArea = Panel(canvasObject, "Stick", {0, 0, 1080, 800});
    stickArea->AddComponent<DragRecorder>(log);
    GameObject* shop = Panel(canvasObject, "Shop", {900, 1700, 150, 150});
    shop->AddComponent<PressRecorder>(log);

    events.PointerDown({300.0f, 300.0f}, 0);
    events.PointerMove({360.0f, 300.0f}, 0);
    // A whole click by pointer 1 while pointer 0 is in the middle of its drag. It must neither end
    // that drag nor be taken for part of it.
    events.Click({950.0f, 1750.0f}, 1);
    events.PointerMove({400.0f, 300.0f}, 0);
    events.PointerUp({400.0f, 300.0f}, 0);
    EXPECT_EQ(log, (Log{"Stick:Down", "Stick:BeginDrag", "Stick:Drag", "Shop:Down", "Shop:Up",
                        "Shop:Click", "Stick:Drag", "Stick:Up", "Stick:EndDrag"}));
}

TEST_F(PointerEvents, ObjectsGoneBetweenPressAndReleaseHearNothing) {
    GameObject* hidden = Panel(canvasObject, "Hidden", {0, 0, 100, 100});
    hidden->AddComponent<PressRecorder>(log);
    GameObject* doomed = Panel(canvasObject, "Doomed", {200, 0, 100, 100});
    // Destroys the pressed object from inside its own handler. It is freed only when the frame
    // runs, so the press can finish being delivered first.
    doomed->AddComponent<PressRecorder>(log)->onDown = [](PointerEventData& e) {
        GameObject::Destroy(e.pointerCurrentRaycast);
    };

    events.PointerDown({50.0f, 50.0f}, 0);
    // The object still exists but is inactive, so the release sends it neither Up nor Click.
    hidden->SetActive(false);
    events.PointerUp({50.0f, 50.0f}, 0);

    events.PointerDown({250.0f, 50.0f}, 1);
    world.Frame(1.0f / 60.0f);  // frees the destroyed object
    // The pressed object is freed by now. The move and the release must find it gone instead of
    // calling through an old pointer.
    events.PointerMove({250.0f, 90.0f}, 1);
    events.PointerUp({250.0f, 90.0f}, 1);
    EXPECT_EQ(log, (Log{"Hidden:Down", "Doomed:Down"}));
}

TEST_F(PointerEvents, ButtonClicksOnlyWhenInteractable) {
    GameObject* object = Panel(canvasObject, "Buy", {100, 100, 200, 100});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    // The listener holds a reference to a local counter, so the button may be clicked only while
    // this test runs.
    button->onClick.AddListener([&clicks] { ++clicks; });

    events.PointerDown({150.0f, 150.0f});
    EXPECT_TRUE(button->isPressed());
    // The tint follows the press at once, without waiting for a frame.
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->pressedColor);
    events.PointerUp({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->normalColor);

    button->interactable = false;
    events.Click({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    button->interactable = true;
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    // The button's own flag is true again; the group on the canvas is enough to block it.
    group->interactable = false;
    events.Click({150.0f, 150.0f});
    EXPECT_EQ(clicks, 1) << "a group above forbids it";
    // A change in a group reaches the tint through a frame, whereas the click above was refused
    // without one.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(object->GetComponent<Image>()->tint(), button->disabledColor);
    group->interactable = true;
    // No frame has run since the group was unlocked, so the click reads the group's present state
    // and not the disabled tint.
    events.Click({150.0f, 150.0f});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, ClickByScenePath) {
    GameObject* hud = Box(canvasObject, "GamePlayHud", {0, 0, 1080, 1920});
    GameObject* object = Panel(hud, "ShopButton", {900, 1700, 150, 150});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    // The path starts at the root object's name. The call returns the object that was hit, which
    // need not be the one named.
    EXPECT_EQ(events.ClickPath(world, "Canvas/GamePlayHud/ShopButton"), object);
    EXPECT_EQ(clicks, 1);

    // Covered by a later panel: the click goes to what is on top.
    Panel(canvasObject, "Popup", {0, 0, 1080, 1920});
    // The named button is found but Popup covers its place, so Popup is returned and the button's
    // count stays at 1.
    EXPECT_EQ(events.ClickPath(world, "Canvas/GamePlayHud/ShopButton")->name(), "Popup");
    EXPECT_EQ(clicks, 1);

    EXPECT_THROW(events.ClickPath(world, "Canvas/GamePlayHud/NoSuchButton"), BellhopError);
    // Hides the parent and not the button itself: an object inactive through its parent is refused
    // just like a path that does not exist.
    hud->SetActive(false);
    EXPECT_THROW(events.ClickPath(world, "Canvas/GamePlayHud/ShopButton"), BellhopError);
}

// Headless, frames lay no canvas out, since nothing is drawn; a click still
// finds the button where its rectangle has moved, because input asks for
// the layout it needs.
TEST_F(PointerEvents, WithNothingDrawnFramesLayNothingOutButClicksStillLandWhereTheButtonIs) {
    GameObject* object = Panel(canvasObject, "ShopButton", {100, 100, 150, 150});
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    world.Frame(0.02f);
    // Fixes the starting point, so that the later check shows the position was left alone and not
    // simply never set.
    ASSERT_EQ(object->transform()->position(), glm::vec3(100, 100, 0));

    // Has to be a named variable: it lasts to the end of the test, while an unnamed one would end
    // on this line.
    const Presentation::Scope nothingDrawn(false);
    object->GetComponent<RectTransform>()->anchoredPosition = {700, 1500};
    world.Frame(0.02f);
    EXPECT_EQ(object->transform()->position(), glm::vec3(100, 100, 0)) << "laid out by a frame";

    // The middle of the old place. The Transform still says (100, 100), so a click that trusted it
    // would wrongly count.
    events.Click({100.0f + 75.0f, 100.0f + 75.0f});
    EXPECT_EQ(clicks, 0) << "the button is no longer there";
    EXPECT_EQ(events.ClickPath(world, "Canvas/ShopButton"), object);
    EXPECT_EQ(clicks, 1);
    // The input has laid the canvas out, which the frame did not do.
    EXPECT_EQ(object->transform()->position(), glm::vec3(700, 1500, 0));
}

TEST_F(PointerEvents, FirstEventSystemIsCurrent) {
    EXPECT_EQ(EventSystem::current(), &events);
    {
        EventSystem second;
        EXPECT_EQ(EventSystem::current(), &events);
        // Being created is not enough to replace the current system; it takes this call.
        second.MakeCurrent();
        EXPECT_EQ(EventSystem::current(), &second);
    }
    // When the current system is destroyed the pointer is cleared; it does not fall back to the
    // fixture's system, which still exists.
    EXPECT_EQ(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace bellhop::platform::testing
