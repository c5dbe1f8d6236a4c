#pragma once

namespace bellhop::platform {
class GameObject;
}

namespace bellhop::ui {

// A screen view as the HUD manager sees it: shown and hidden by activating
// its own scene object.
class IHud {
public:
    virtual ~IHud() = default;
    virtual void IsActive(bool active) = 0;
    virtual platform::GameObject* gameObject() const = 0;
};

}  // namespace bellhop::ui
