#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/frontend/UiSpace.h"
#include "app/frontend/VirtualStick.h"

typedef union SDL_Event SDL_Event;
struct _SDL_GameController;

namespace bellhop::app {

// Window events into the game's input. The left mouse button is pointer 0
// and each finger a pointer of its own (1 and up, in the order they touch)
// for the UI event system, in screen pixels with y flipped; the game's keys
// go to platform::Input (presses, releases; repeats are the Input's to
// ignore). Movement keys and a game controller also steer the virtual stick.
// Losing focus releases every key and pointer. Events the developer UI
// wants (ImGui over a widget) are not passed on, except releases.
class InputBridge {
public:
    static constexpr int kMousePointerId = 0;
    static constexpr int kFirstTouchPointerId = 1;
    static constexpr size_t kMaxTouches = 8;

    explicit InputBridge(VirtualStick::Settings stick = {}) : _stick(std::move(stick)) {}
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;
    ~InputBridge();

    // `space` maps window positions to screen pixels; the flags say whether
    // developer widgets hold the pointer or the keyboard.
    void HandleEvent(const SDL_Event& event, const UiSpace& space, bool uiWantsPointer = false,
                     bool uiWantsKeyboard = false);
    void FocusLost();
    // After a frame's events: moves the virtual stick's pointer.
    void Update();

    // Opens controllers as SDL reports them (needs SDL's game controller
    // subsystem started); closes them with the bridge.
    void CloseControllers();

    VirtualStick& stick() { return _stick; }
    bool IsMouseDown() const { return _mouseDown; }
    int TouchCount() const;

private:
    int TouchPointer(int64_t finger, bool add);
    void ReleaseTouch(int64_t finger);
    void HandleController(const SDL_Event& event);
    void PointerDown(glm::vec2 point, int pointerId);
    void PointerMove(glm::vec2 point, int pointerId);
    void PointerUp(glm::vec2 point, int pointerId);

    VirtualStick _stick;
    bool _mouseDown = false;
    // Fingers by slot; pointer id = kFirstTouchPointerId + slot.
    std::array<int64_t, kMaxTouches> _fingers{};
    std::array<bool, kMaxTouches> _touching{};
    std::vector<_SDL_GameController*> _controllers;
    // Left stick, raw SDL axis values.
    int _axisX = 0;
    int _axisY = 0;
};

}  // namespace bellhop::app
