#pragma once

#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bellhop::platform {

template <typename T>
class TypeBuilder;

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it and raises onValueChanged with the new
// value. The graphic (a check mark) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);

    UiEvent<bool> onValueChanged;
    Graphic* graphic = nullptr;

    Toggle() = default;
    ~Toggle() override;

    bool isOn() const { return _isOn; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify, bool fromGroup = false);
    void UpdateGraphic();

    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

}  // namespace bellhop::platform
