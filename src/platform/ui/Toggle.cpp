#include "platform/ui/Toggle.h"

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace bellhop::platform {

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>();
    t.Field("graphic", &Toggle::graphic);
    t.Field("_isOn", &Toggle::_isOn);
    // Through SetGroup, so that the group knows its toggles. References are
    // stored after every other field, so a toggle that is on turns the
    // others of its group off.
    t.Reference<&Toggle::SetGroup>("_group", &Toggle::group);
}

Toggle::~Toggle() {
    SetGroup(nullptr);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) {
        return;
    }
    if (_group) {
        _group->Unregister(this);
    }
    _group = group;
    if (_group) {
        _group->Register(this);
        if (_isOn) {
            _group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (TakePress()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    UpdateGraphic();
}

void Toggle::Set(bool value, bool notify, bool fromGroup) {
    if (value == _isOn) {
        UpdateGraphic();  // the graphic may have been assigned since
        return;
    }
    if (!value && !fromGroup && _group && !_group->allowSwitchOff) {
        return;  // the group keeps one toggle on
    }
    _isOn = value;
    UpdateGraphic();
    if (_isOn && _group) {
        _group->NotifyToggleOn(this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(_isOn);
    }
}

void Toggle::UpdateGraphic() {
    if (graphic) {
        graphic->SetEnabled(_isOn);
    }
}

}  // namespace bellhop::platform
