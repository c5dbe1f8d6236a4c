/*
 * Keeps a list of toggles and switches the others off when one turns on. Toggle::SetGroup adds and
 * removes them; the group does not own them. Switching off goes through Toggle::Set with fromGroup
 * true, which gets past the allowSwitchOff check.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Toggle.h"

namespace bellhop::platform {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) {
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

// Toggles that outlive the group must forget it, or their own destructor would call Unregister on
// a destroyed group.
ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : _toggles) {
        toggle->_group = nullptr;
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (size_t i = 0; i < _toggles.size(); ++i) {
        _toggles[i]->Set(false, sendCallback, true);
    }
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) {
        _toggles.push_back(toggle);
    }
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // By index: a listener may leave the group while it is told.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i] != toggle) {
            _toggles[i]->Set(false, sendCallback, true);
        }
    }
}

}  // namespace bellhop::platform
