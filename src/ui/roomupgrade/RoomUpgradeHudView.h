#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/OneListener.h"
#include "uikit/BaseHud.h"

namespace bellhop::platform {
class GameObject;
class Text;
class Transform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The room upgrade screen: the room's new level and a row of slots, one per
// look of the room, made from the slot template under the container.
class RoomUpgradeHudView : public BaseHud {
public:
    using QuitListener = core::OneListener<>;

    // The key of the word before the level ("等级 " in Chinese, with its blank).
    static constexpr const char* _lvlWord = "words.level";

    static void Describe(platform::TypeBuilder<RoomUpgradeHudView>& t);

    // The game is closing while the screen is open.
    core::Event<QuitListener> ON_APP_QUIT() { return core::Event<QuitListener>(_onAppQuit); }

    // Shows a 0-based room level counted from 1.
    void SetLvl(int32_t lvl);

    platform::GameObject* SlotTemplate() const { return _slotTemplate; }
    platform::Transform* Container() const { return _container; }
    const platform::Text* LvlText() const { return _lvlText; }

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    // The screen lives on the game's persistent canvas, so it is destroyed
    // only when the game closes.
    void OnDestroy() override;

private:
    QuitListener _onAppQuit;
    platform::GameObject* _slotTemplate = nullptr;
    platform::Text* _lvlText = nullptr;
    platform::Transform* _container = nullptr;
};

}  // namespace bellhop::ui
