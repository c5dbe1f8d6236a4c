/*
 * Checks two widgets: a scroll view that sizes its content to the rows of a grid, and a button
 * animation that scales the button on press and release. The scroll view computes its height when
 * asked, from the child count and the grid's settings, so no frame is run. The animation works
 * through tweens kept in global state, so its tests advance the tween clock themselves and clear
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "uikit/widgets/ButtonAnimation.h"
#include "uikit/widgets/ScrollView.h"

namespace bellhop::ui {
namespace {

// A scroll list whose content lays its children out three to a row, in
// cells 100 high, 10 apart, with paddings of 5 above and below.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene* scene = world.CreateScene("Screen");
        platform::GameObject* list = scene->CreateGameObject("List");
        list->AddComponent<platform::RectTransform>();
        content = scene->CreateGameObject("Content");
        content->SetParent(list);
        rect = content->AddComponent<platform::RectTransform>();
        // The starting height of 50 matches none of the expected heights, so a call that did
        // nothing would be noticed.
        rect->sizeDelta = {600.0f, 50.0f};
        auto* grid = content->AddComponent<platform::GridLayoutGroup>();
        grid->cellSize = {180.0f, 100.0f};
        grid->spacing = {10.0f, 10.0f};
        grid->padding.top = 5;
        grid->padding.bottom = 5;
        grid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
        // The fixed column count decides the rows: children are divided by 3 and rounded up.
        grid->constraintCount = 3;
        scroll = list->AddComponent<ScrollView>();
        // The view gets the rect it resizes together with the grid that supplies the measurements.
        scroll->SetContent(rect, grid);
        scene->MakeLive();
    }

    void AddChildren(int count) {
        for (int i = 0; i < count; ++i) {
            platform::GameObject* child = content->scene()->CreateGameObject("Item");
            child->AddComponent<platform::RectTransform>();
            child->SetParent(content);
        }
    }

    platform::World world;
    platform::GameObject* content = nullptr;
    platform::RectTransform* rect = nullptr;
    ScrollView* scroll = nullptr;
};

// Seven children fill three rows: 3 * 100 + 2 * 10 + 5 + 5 = 330. With none, the row part is 0 *
// 100 - 10, which the paddings cancel to 0.
TEST_F(ScrollViewTest, ContentGrowsToItsRowsOfCells) {
    struct Case {
        int children;
        float height;
    };
    // Rows of 100 with 10 between them, 5 above and 5 below; an empty list
    // keeps the paddings less one spacing.
    for (const Case c : {Case{7, 330.0f}, Case{3, 110.0f}, Case{4, 220.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.children);
        // The cases share one content object, so the children of the last case are detached first.
        // Taking child 0 each time works because the rest move up.
        while (content->childCount() > 0) {
            content->GetChild(0)->SetParent(nullptr);
        }
        AddChildren(c.children);
        scroll->SetContainerSize();
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, c.height);
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, 600.0f) << "the width stays";
    }
}

class ButtonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Scene* scene = world.CreateScene("Screen");
        object = scene->CreateGameObject("Button");
        object->AddComponent<platform::RectTransform>();
        button = object->AddComponent<platform::Button>();
        animation = object->AddComponent<ButtonAnimation>();
        scene->MakeLive();
    }
    // Tweens are global, so one still running would outlive this test's button and carry on into
    // the next test.
    void TearDown() override { platform::Tween::KillAll(); }

    // Ticks in steps of 1/60 s and never stops short of the time asked for, apart from rounding.
    // It can go past it: Run(0.02f) makes two steps, about 0.033 s.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            platform::Tween::Tick(1.0f / 60.0f);
        }
    }
    // Reads x alone as the measure of the scale.
    float Scale() const { return object->transform()->localScale().x; }

    platform::World world;
    platform::GameObject* object = nullptr;
    platform::Button* button = nullptr;
    ButtonAnimation* animation = nullptr;
    platform::PointerEventData pointer;
};

// The squeeze is complete at 0.9 within 0.1 s, and the way back to 1 within 0.3 s.
TEST_F(ButtonAnimationTest, PressSqueezesAndReleaseSpringsBack) {
    animation->OnPointerDown(pointer);
    Run(0.1f);
    EXPECT_NEAR(Scale(), 0.9f, 1e-4f);
    animation->OnPointerUp(pointer);
    Run(0.3f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

// The press is cut short while the scale is still between 1 and 0.9, so the release has to begin
// at that value and not at the fully squeezed one.
TEST_F(ButtonAnimationTest, QuickReleaseStartsFromTheScaleReached) {
    animation->OnPointerDown(pointer);
    Run(0.02f);
    const float reached = Scale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, 0.9f);
    animation->OnPointerUp(pointer);
    // A step of 1/600 s is too short for visible movement, so any larger difference would be a
    // jump at the start of the release.
    platform::Tween::Tick(1.0f / 600.0f);
    EXPECT_NEAR(Scale(), reached, 0.02f) << "the release jumped instead of starting where it was";
    Run(0.3f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(ButtonAnimationTest, ButtonThatIsNotInteractableDoesNotMove) {
    // Set before the press, so the animation must look at the button's state when the event
    // arrives.
    button->interactable = false;
    animation->OnPointerDown(pointer);
    Run(0.1f);
    animation->OnPointerUp(pointer);
    Run(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The count covers all tweens, so none may be left running, even one that leaves the scale at
    // 1.
    EXPECT_EQ(platform::Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace bellhop::ui
