#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/camera/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::platform::testing {

// A live scene with one screen-space canvas at reference resolution
// 1080x1920 on a screen of the same size, so canvas units are pixels.
class UiTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        scene = world.CreateScene("Hud");
        canvasObject = scene->CreateGameObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        scene->MakeLive();
    }
    void TearDown() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

public:
    // A rectangle pinned by its bottom-left corner to the parent's
    // bottom-left corner.
    static GameObject* Box(GameObject* parent, const std::string& name, Rect rect) {
        GameObject* object = parent->CreateChild(name);
        auto* t = object->AddComponent<RectTransform>();
        t->anchorMin = t->anchorMax = t->pivot = glm::vec2(0.0f);
        t->anchoredPosition = rect.min();
        t->sizeDelta = rect.size();
        return object;
    }
    // The same with an image that catches pointer events.
    static GameObject* Panel(GameObject* parent, const std::string& name, Rect rect) {
        GameObject* object = Box(parent, name, rect);
        object->AddComponent<Image>();
        return object;
    }

protected:
    World world;
    Scene* scene = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

}  // namespace bellhop::platform::testing
