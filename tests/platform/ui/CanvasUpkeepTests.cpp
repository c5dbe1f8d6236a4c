// A canvas re-lays only the rectangles whose inputs changed, and widgets keep
// the canvas groups above them between hierarchy changes: whatever changes
// between two late frames must still show after the second.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace bellhop::platform::testing {
namespace {

// Canvas > Panel (stretched over the bottom half, inset 20) > Row (top edge,
// full width) > Icon (a 40x40 square at the row's right end).
struct Tree {
    GameObject* panel;
    GameObject* row;
    GameObject* icon;
};

Tree BuildTree(GameObject* canvas) {
    Tree tree;
    tree.panel = canvas->CreateChild("Panel");
    auto* panel = tree.panel->AddComponent<RectTransform>();
    panel->anchorMin = {0.0f, 0.0f};
    panel->anchorMax = {1.0f, 0.5f};
    panel->sizeDelta = {-40.0f, -40.0f};
    tree.row = tree.panel->CreateChild("Row");
    auto* row = tree.row->AddComponent<RectTransform>();
    row->anchorMin = {0.0f, 1.0f};
    row->anchorMax = {1.0f, 1.0f};
    row->pivot = {0.5f, 1.0f};
    row->sizeDelta = {0.0f, 120.0f};
    tree.icon = tree.row->CreateChild("Icon");
    auto* icon = tree.icon->AddComponent<RectTransform>();
    icon->anchorMin = icon->anchorMax = {1.0f, 0.5f};
    icon->pivot = {1.0f, 0.5f};
    icon->sizeDelta = {40.0f, 40.0f};
    return tree;
}

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class LayoutAfterAChange : public UiTestScene, public ::testing::WithParamInterface<Change> {};

// After a late frame every Transform sits on its rectangle's pivot, which
// the rectangle works out from its fields and parents whatever was synced.
TEST_P(LayoutAfterAChange, PutsEveryTransformOnItsPivot) {
    Tree tree = BuildTree(canvasObject);
    for (int i = 0; i < 3; ++i) {
        world.Frame(1.0f / 60.0f);  // settled: the later frames skip the syncs
    }
    glm::vec3 iconBefore = tree.icon->transform()->position();
    GetParam().apply(tree);
    world.Frame(1.0f / 60.0f);
    for (GameObject* object : {tree.panel, tree.row, tree.icon}) {
        glm::vec2 pivot = object->GetComponent<RectTransform>()->position();
        glm::vec3 placed = object->transform()->position();
        EXPECT_NEAR(placed.x, pivot.x, 1e-3f) << object->name();
        EXPECT_NEAR(placed.y, pivot.y, 1e-3f) << object->name();
    }
    EXPECT_NE(tree.icon->transform()->position(), iconBefore) << "every change moves the icon";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutAfterAChange,
    ::testing::Values(
        Change{"PanelResized",
               [](Tree& t) { t.panel->GetComponent<RectTransform>()->sizeDelta.x = -200.0f; }},
        Change{"PanelPivotMoved",
               [](Tree& t) {
                   t.panel->GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
               }},
        Change{"RowScaled",
               [](Tree& t) { t.row->transform()->SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f)); }},
        Change{"RowMovedByItsTransform",
               [](Tree& t) {
                   t.row->transform()->SetPosition({300.0f, 500.0f, 0.0f});
               }},
        Change{"IconWrittenDirectly",
               [](Tree& t) {
                   t.icon->GetComponent<RectTransform>()->anchoredPosition = {-30.0f, 5.0f};
               }},
        Change{"IconSetterAfterAMove",
               [](Tree& t) {
                   t.icon->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
                   t.icon->GetComponent<RectTransform>()->SetAnchoredPosition({-60.0f, 0.0f});
               }},
        Change{"ScreenResized", [](Tree&) { Screen::SetSize(540, 960); }},
        Change{"RowMovedUnderTheCanvas",
               [](Tree& t) { t.row->SetParent(t.panel->parent(), false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTestScene, AMoveBetweenFramesBecomesTheAnchoredPosition) {
    Tree tree = BuildTree(canvasObject);
    world.Frame(1.0f / 60.0f);
    world.Frame(1.0f / 60.0f);
    auto* icon = tree.icon->GetComponent<RectTransform>();
    // A tween moves the icon by 10 units a frame; the layout takes each
    // step into the anchored position rather than putting the icon back.
    for (int step = 1; step <= 3; ++step) {
        tree.icon->transform()->SetLocalPosition(tree.icon->transform()->localPosition() +
                                                 glm::vec3(-10.0f, 0.0f, 0.0f));
        world.Frame(1.0f / 60.0f);
        EXPECT_NEAR(icon->anchoredPosition.x, -10.0f * static_cast<float>(step), 1e-3f);
    }
}

TEST_F(UiTestScene, WidgetsFollowTheGroupsAboveThemAsTheHierarchyChanges) {
    GameObject* shop = Box(canvasObject, "Shop", {0, 0, 1080, 400});
    GameObject* other = Box(canvasObject, "Other", {0, 400, 1080, 400});
    auto* locked = shop->AddComponent<CanvasGroup>();
    locked->interactable = false;
    GameObject* object = Panel(shop, "Buy", {100, 100, 200, 100});
    auto* button = object->AddComponent<Button>();
    auto* image = object->GetComponent<Image>();
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->tint(), button->disabledColor);

    object->SetParent(other, false);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->tint(), button->normalColor) << "out from under the locked group";

    object->SetParent(shop, false);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->tint(), button->disabledColor);

    GameObject::Destroy(locked);
    world.Frame(1.0f / 60.0f);  // removes the group at its end
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(image->tint(), button->normalColor) << "the group is gone";
}

}  // namespace
}  // namespace bellhop::platform::testing
