/*
 * Builds a small UI scene for pointer tests, with one joystick area and one button, and records
 * what reaches them. Pointer events land in the recorder's lists and counters, button clicks in a
 * counter on the scene, and tests read both directly. The constructor sets the shared screen size
 * before it builds the canvas, and the destructor puts the default size back so that later tests
 * do not inherit this one.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::app::testing {

// Stands in for the game's joystick: writes down what its pointer does.
class JoystickRecorder : public platform::Component,
                         public platform::IPointerDownHandler,
                         public platform::IPointerUpHandler,
                         public platform::IBeginDragHandler,
                         public platform::IDragHandler,
                         public platform::IEndDragHandler {
public:
    std::vector<glm::vec2> downs;
    std::vector<glm::vec2> drags;
    std::vector<glm::vec2> ups;
    // One entry for each press, so pointerIds[i] belongs to downs[i]; drags and releases add none.
    std::vector<int> pointerIds;
    int beginDrags = 0;
    int endDrags = 0;

    void OnPointerDown(platform::PointerEventData& e) override {
        downs.push_back(e.position);
        pointerIds.push_back(e.pointerId);
    }
    void OnPointerUp(platform::PointerEventData& e) override { ups.push_back(e.position); }
    void OnBeginDrag(platform::PointerEventData&) override { ++beginDrags; }
    void OnDrag(platform::PointerEventData& e) override { drags.push_back(e.position); }
    void OnEndDrag(platform::PointerEventData&) override { ++endDrags; }
};

// A 1280x720 screen with a screen-space canvas (one canvas unit a pixel)
// holding the joystick's area over the lower half and a button above it.
class StickTestScene {
public:
    static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

    StickTestScene() {
        platform::Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        scene = world.CreateScene("Hud");
        platform::GameObject* canvasObject = scene->CreateGameObject("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvas = canvasObject->AddComponent<platform::Canvas>();
        // Equal to the screen size, so positions in tests are both pixels and canvas units.
        canvas->referenceResolution = kScreen;
        joystick = Box(canvasObject, "Joystick", {0, 0, 1280, 360});
        // Invisible with its alpha of 0, but it still gives the area something for a pointer to
        // hit.
        joystick->AddComponent<platform::Image>()->color = {1, 1, 1, 0};
        recorder = joystick->AddComponent<JoystickRecorder>();
        button = Box(canvasObject, "Upgrade", {1000, 500, 200, 100});
        button->AddComponent<platform::Image>()->color = {0.9f, 0.6f, 0.0f, 1.0f};
        auto* clickable = button->AddComponent<platform::Button>();
        // The listener holds this object's address, so a StickTestScene must stay where it was
        // built.
        clickable->onClick.AddListener([this] { ++clicks; });
        scene->MakeLive();
    }
    ~StickTestScene() {
        platform::Screen::SetSize(platform::Screen::kDefaultWidth,
                                  platform::Screen::kDefaultHeight);
    }

    // Pinned by its bottom-left corner to the parent's bottom-left corner.
    static platform::GameObject* Box(platform::GameObject* parent, const std::string& name,
                                     platform::Rect rect) {
        platform::GameObject* object = parent->CreateChild(name);
        auto* t = object->AddComponent<platform::RectTransform>();
        // With anchors and pivot all at (0, 0), anchoredPosition is the box's own lower-left
        // corner: {1000, 500, 200, 100} covers 1000..1200 across and 500..600 up.
        t->anchorMin = t->anchorMax = t->pivot = glm::vec2(0.0f);
        t->anchoredPosition = rect.min();
        t->sizeDelta = rect.size();
        return object;
    }

    platform::World world;
    platform::EventSystem events;
    // The pointers below lead to objects made through the world and are good only while it lives.
    platform::Scene* scene = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::GameObject* joystick = nullptr;
    platform::GameObject* button = nullptr;
    JoystickRecorder* recorder = nullptr;
    int clicks = 0;
};

}  // namespace bellhop::app::testing
