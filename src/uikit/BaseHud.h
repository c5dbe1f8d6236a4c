#pragma once

#include "core/BehaviourComponent.h"
#include "uikit/IHud.h"

namespace bellhop::ui {

// The base of every screen view: a scene component that only displays and is
// shown or hidden by activating its own object. The platform calls the
// view's OnEnable when the object is activated and OnDisable when it is
// deactivated; each view sets up and clears its own widgets there.
class BaseHud : public core::BehaviourComponent, public IHud {
public:
    // Activates or deactivates the view's own object.
    void IsActive(bool active) override;
    // The object's own active flag.
    bool IsActive() const;

    // Told of every view that opens or closes (the game's sound hook).
    using ShownObserver = void (*)(const BaseHud& hud, bool shown);
    static void SetShownObserver(ShownObserver observer) { _shownObserver = observer; }
    platform::GameObject* gameObject() const override { return Component::gameObject(); }

protected:
    void OnEnable() override = 0;
    void OnDisable() override = 0;

private:
    static inline ShownObserver _shownObserver = nullptr;
};

}  // namespace bellhop::ui
