/*
 * Checks the UI event list and the toggle, toggle group, slider and scroll widgets by driving them
 * and comparing what their listeners heard. The event tests use a UiEvent on its own and log the
 * calls, so both order and count are asserted. The widget tests build objects under the canvas of
 * UiTestScene and send pointer input through one EventSystem, so a click reaches a widget by its
 * position and not by a direct call. SliderTest puts a slider of known geometry on top of the same
 * fixture. Rects are x, y, width and height, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform::testing {
namespace {

// Borrows the log, which must outlive the listener. Heard joins name and value, so b hearing 7
// logs "b7".
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Heard(int value) { log->push_back(name + std::to_string(value)); }
};

TEST(UiEventTest, ListenersMayChangeTheListWhileItIsInvoked) {
    UiEvent<int> event;
    std::vector<std::string> log;
    // Declared ahead of the first listener because that lambda captures it by reference. The real
    // id is stored below, before Invoke reads it.
    UiEvent<int>::ListenerId second = 0;
    UiEvent<int>::ListenerId first = event.AddListener([&](int v) {
        log.push_back("first" + std::to_string(v));
        event.RemoveListener(first);   // itself
        event.RemoveListener(second);  // one not yet called
        // A listener added during an Invoke waits for the next one, so round one logs first1 and
        // third1, round two third2 and added2. Of three listeners two leave and one joins, which
        // leaves the two counted at the end.
        event.AddListener([&](int w) { log.push_back("added" + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { log.push_back("second" + std::to_string(v)); });
    event.AddListener([&](int v) { log.push_back("third" + std::to_string(v)); });

    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "third1"}));
    log.clear();
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"third2", "added2"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST(UiEventTest, MemberListenersAreRemovedByTheSamePair) {
    UiEvent<int> event;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    event.AddListener(&a, &Listener::Heard);
    event.AddListener(&b, &Listener::Heard);
    // Removal matches the object and the member function together, so b stays although it
    // registered the same function.
    event.RemoveListener(&a, &Listener::Heard);
    event.Invoke(7);
    EXPECT_EQ(log, (std::vector<std::string>{"b7"}));
    event.RemoveAllListeners();
    event.Invoke(8);
    EXPECT_EQ(log.size(), 1u);
}

TEST(UiEventTest, AThrowingListenerLeavesTheEventUsable) {
    UiEvent<> event;
    int calls = 0;
    // The inner listener is added before the throw and has to be called by the next Invoke, even
    // though the exception cut this one short.
    UiEvent<>::ListenerId thrower = event.AddListener([&] {
        event.AddListener([&calls] { ++calls; });
        throw std::runtime_error("content error");
    });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    event.RemoveListener(thrower);
    event.Invoke();
    EXPECT_EQ(calls, 1) << "the listener added before the throw is in, the thrower is out";
}

TEST(UiEventTest, NestedInvokeSeesEveryListenerOnce) {
    UiEvent<> event;
    int outer = 0;
    int depth = 0;
    event.AddListener([&] {
        ++outer;
        // depth is already 1 when the nested Invoke runs, so the inner call goes no deeper: one
        // outer and one inner call make 2. Raising it after the Invoke would recurse without end.
        if (depth++ == 0) {
            event.Invoke();
        }
    });
    event.Invoke();
    EXPECT_EQ(outer, 2);
}

class Widgets : public UiTestScene {
protected:
    // Builds a toggle with a check mark as its child and turns it off silently. The graphic is
    // assigned before the setter runs, so the mark follows the off state. If check is given it
    // receives the mark. The game object owns the returned toggle.
    Toggle* MakeToggle(const std::string& name, Rect rect, Image** check = nullptr) {
        GameObject* object = Panel(canvasObject, name, rect);
        auto* toggle = object->AddComponent<Toggle>();
        auto* mark = Panel(object, "Check", {0, 0, 20, 20})->GetComponent<Image>();
        toggle->graphic = mark;
        toggle->SetIsOnWithoutNotify(false);
        if (check) {
            *check = mark;
        }
        return toggle;
    }

    EventSystem events;
};

TEST_F(Widgets, ToggleNotifiesOnlyThroughTheNotifyingSetter) {
    Image* check = nullptr;
    Toggle* toggle = MakeToggle("Sound", {0, 0, 100, 100}, &check);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check->enabled());

    // The click is heard as the first true. The silent setter below still hides the mark, and it
    // makes the last SetIsOn a real change, which gives the second true and no false in between.
    events.Click({50.0f, 50.0f});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(true);  // no change, no news
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));

    // The toggle is on at this point, so a click that got through would show as off.
    toggle->interactable = false;
    events.Click({50.0f, 50.0f});
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {0, 0, 100, 100});
    Toggle* b = MakeToggle("B", {200, 0, 100, 100});
    std::vector<std::string> heard;
    a->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "A on" : "A off"); });
    b->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "B on" : "B off"); });
    a->SetGroup(group);
    b->SetGroup(group);

    // Clicking A logs "A on". Clicking B makes the group switch A off before B reports, hence "A
    // off" ahead of "B on". The third click logs nothing.
    events.Click({50.0f, 50.0f});
    events.Click({250.0f, 50.0f});
    events.Click({250.0f, 50.0f});  // cannot switch the last one off
    EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_TRUE(b->isOn());

    // With this flag set the same click that was refused above turns B off and leaves the group
    // with none on.
    group->allowSwitchOff = true;
    events.Click({250.0f, 50.0f});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, ToggleAndGroupMayDieInEitherOrder) {
    auto group = std::make_unique<GameObject>("Group");
    auto* toggles = group->AddComponent<ToggleGroup>();
    auto lone = std::make_unique<GameObject>("Toggle");
    auto* toggle = lone->AddComponent<Toggle>();
    toggle->SetGroup(toggles);
    // The group dies first, so the toggle must drop its pointer to it. Below the toggle dies
    // first, and the second group must drop it from its list. Either pointer left behind would
    // dangle.
    group.reset();
    EXPECT_EQ(toggle->group(), nullptr);

    auto other = std::make_unique<GameObject>("Group2");
    auto* second = other->AddComponent<ToggleGroup>();
    toggle->SetGroup(second);
    lone.reset();
    EXPECT_TRUE(second->toggles().empty());
}

// A horizontal slider 400 wide at x 100; its fill and handle live in a
// track that fills it.
class SliderTest : public Widgets {
protected:
    void SetUp() override {
        Widgets::SetUp();
        GameObject* object = Panel(canvasObject, "Volume", {100, 100, 400, 40});
        slider = object->AddComponent<Slider>();
        GameObject* track = object->CreateChild("Track");
        auto* trackRect = track->AddComponent<RectTransform>();
        // Anchors at both corners with no extra size make the track cover the slider exactly, 400
        // by 40 at (100, 100).
        trackRect->anchorMin = glm::vec2(0.0f);
        trackRect->anchorMax = glm::vec2(1.0f);
        trackRect->sizeDelta = glm::vec2(0.0f);
        fill = Box(track, "Fill", {0, 0, 0, 0})->GetComponent<RectTransform>();
        handle = Box(track, "Handle", {0, 0, 20, 20})->GetComponent<RectTransform>();
        // A centred pivot with no offset puts the middle of the handle on the point for the value,
        // which is what the position checks measure.
        handle->pivot = glm::vec2(0.5f);
        handle->anchoredPosition = glm::vec2(0.0f);
        slider->fillRect = fill;
        slider->handleRect = handle;
        // A range of 0 to 10 over a width of 400 makes one unit 40 wide.
        slider->minValue = 0.0f;
        slider->maxValue = 10.0f;
        slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedAndNotifiedOnChange) {
    // 25 is cut to 10 and heard. The next call also ends at 10, and 2.5 is set silently, so 10 is
    // the only entry.
    slider->SetValue(25.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(12.0f);  // clamps to the same value: silent
    slider->SetValueWithoutNotify(2.5f);
    EXPECT_EQ(slider->value(), 2.5f);
    EXPECT_EQ(heard, (std::vector<float>{10.0f}));

    // Setting the option is enough for value() to change: 2.5 reads as 3. Lowering maxValue to 2
    // then cuts it to 2, the end of the range, so the normalized value is 1.
    slider->wholeNumbers = true;
    EXPECT_EQ(slider->value(), 3.0f) << "limits and rounding apply to the stored value";
    slider->maxValue = 2.0f;
    EXPECT_EQ(slider->value(), 2.0f);
    EXPECT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    // 2.5 of 10 is a quarter, so the fill is 100 wide and the knob sits at x 100 + 100 = 200,
    // halfway up the track at y 120.
    slider->SetValue(2.5f);
    ExpectRectNear(fill->worldRect(), {100, 100, 100, 40});
    glm::vec2 knob = handle->position();
    EXPECT_NEAR(knob.x, 200.0f, 1e-3f);
    EXPECT_NEAR(knob.y, 120.0f, 1e-3f);

    slider->direction = Slider::Direction::RightToLeft;
    // Places the fill again for the new direction. It now grows from the right edge at 500, so 100
    // of width starts at 400.
    slider->UpdateVisuals();
    ExpectRectNear(fill->worldRect(), {400, 100, 100, 40});
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    events.PointerDown({200.0f, 120.0f});  // a quarter along
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    // (400 - 100) / 400 is three quarters, which gives 7.5. The small change in y plays no part.
    events.PointerMove({400.0f, 125.0f});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    events.PointerMove({900.0f, 300.0f});  // beyond the end
    events.PointerUp({900.0f, 300.0f});
    EXPECT_EQ(slider->value(), 10.0f);
    // One entry each for the press and the two moves. The release at the last point changes
    // nothing and stays silent.
    ASSERT_EQ(heard.size(), 3u);

    // Measured from the right edge, x 200 is (500 - 200) / 400, so the point that gave 2.5 before
    // now gives 7.5.
    slider->direction = Slider::Direction::RightToLeft;
    events.Click({200.0f, 120.0f});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
}

TEST_F(Widgets, ScrollListMovesItsContentWithinLimits) {
    GameObject* view = Panel(canvasObject, "Scroll", {0, 0, 400, 300});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* contentObject = Box(view, "Content", {0, 0, 400, 900});
    auto* content = contentObject->GetComponent<RectTransform>();
    // Anchor and pivot at the top left pin the top of the content to the top of the view at y 300.
    // The content is 900 high in a view of 300, which leaves 600 to scroll.
    content->anchorMin = content->anchorMax = content->pivot = glm::vec2(0.0f, 1.0f);
    content->anchoredPosition = glm::vec2(0.0f);
    scroll->content = content;
    // The item is the top 100 of the content, at y 200 to 300 in the view, so the drag below
    // starts on the button. It must scroll and not count as a click.
    GameObject* item = Panel(contentObject, "Item", {0, 800, 400, 100});
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    int scrolls = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    scroll->onBeginDrag.AddListener([&scrolls] { ++scrolls; });
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f) << "starts at the top";

    events.Drag({200.0f, 250.0f}, {200.0f, 350.0f});  // drag up by 100
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scrolls, 1);
    EXPECT_NEAR(content->worldRect().yMax(), 400.0f, 1e-3f);

    // Moving up by 1400 would carry the content past its end. It stops with its bottom on the
    // bottom of the view, where the normalized position is 0.
    events.Drag({200.0f, 100.0f}, {200.0f, 1500.0f});  // far beyond the end
    EXPECT_NEAR(content->worldRect().yMin(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f);

    // Half of the 600 to scroll lifts the top from 300 to 600.
    scroll->SetNormalizedPosition({0.0f, 0.5f});
    EXPECT_NEAR(content->worldRect().yMax(), 600.0f, 1e-3f);
}

}  // namespace
}  // namespace bellhop::platform::testing
