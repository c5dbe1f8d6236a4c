#pragma once

#include "core/Event.h"
#include "core/OneListener.h"
#include "level/player/AttributeModel.h"
#include "level/player/PlayerModel.h"
#include "uikit/BaseHudWithModel.h"

namespace bellhop::platform {
class Button;
class Camera;
class Image;
class Text;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

class ScrollView;

// One character in the players screen's list: icon, name, the selected
// marker, and its attributes below.
class PlayerSlotView : public BaseHudWithModel<level::PlayerModel> {
public:
    static void Describe(platform::TypeBuilder<PlayerSlotView>& t);

    // Raised with the slot's model when it is pressed.
    core::Event<core::OneListener<level::PlayerModel*>> ON_CLICK() {
        return core::Event<core::OneListener<level::PlayerModel*>>(_onClick);
    }

    ScrollView* AttributesScroll() const { return _attributesScroll; }
    platform::Button* Button() const { return _button; }

    void OnButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnModelChanged(level::PlayerModel* model) override;

private:
    core::OneListener<level::PlayerModel*> _onClick;
    platform::Text* _labelText = nullptr;
    platform::Text* _selectedText = nullptr;
    platform::Image* _icon = nullptr;
    platform::Button* _button = nullptr;
    ScrollView* _attributesScroll = nullptr;
};

// One attribute of a character: icon, name and value, with a bonus as a
// green "+n" after it.
class AttributeSlotView : public BaseHudWithModel<level::AttributeModel> {
public:
    static constexpr const char* _addValueFormat = "+{0}";
    static constexpr const char* _valueFormat = "{0}";
    static constexpr const char* _valueAddValueFormat = "{0} ({1})";

    static void Describe(platform::TypeBuilder<AttributeSlotView>& t);

    // "5", or "5 (+1)" with the +1 in green.
    static std::string ValueText(float value, float addValue);

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(level::AttributeModel* model) override;

private:
    platform::Image* _icon = nullptr;
    platform::Text* _labelText = nullptr;
    platform::Text* _valueText = nullptr;
};

// The preview camera's object: where the character stands to be filmed,
// and the camera that films it.
class RawCameraView : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<RawCameraView>& t);

    platform::Transform* SpawnPlace() const { return _spawnPlace; }
    platform::Camera* Camera() const { return _camera; }

private:
    platform::Transform* _spawnPlace = nullptr;
    platform::Camera* _camera = nullptr;
};

}  // namespace bellhop::ui
