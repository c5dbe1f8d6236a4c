#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class Toggle;

// Makes its toggles exclusive: turning one on turns the others off. Without
// allowSwitchOff the toggle that is on cannot be turned off by itself.
class ToggleGroup : public Component {
public:
    static void Describe(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    ToggleGroup() = default;
    ~ToggleGroup() override;

    const std::vector<Toggle*>& toggles() const { return _toggles; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback);

    std::vector<Toggle*> _toggles;
};

}  // namespace bellhop::platform
