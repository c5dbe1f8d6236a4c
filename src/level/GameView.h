#pragma once

#include <vector>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
class GameObject;
class RectTransform;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {
class CameraController;
class PlayerView;
}  // namespace bellhop::level

namespace bellhop::ui {

class BaseHud;
class Joystick;
class IHud;

// The scene component on the start-up object that holds what the game's
// screens and the play state need from the Gameplay scene: the player's
// view, every screen view, the joystick, the camera rig and the lights. All
// set in the scene.
class GameView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<GameView>& t);

    level::PlayerView* PlayerView = nullptr;
    // Every screen view, in lookup order.
    std::vector<BaseHud*> Huds;
    ui::Joystick* Joystick = nullptr;
    level::CameraController* CameraController = nullptr;
    // A background behind the HUDs; nothing in the game changes it.
    platform::RectTransform* HudBG = nullptr;
    // The scene light, and the one used while the players screen shows the
    // character.
    platform::GameObject* Light = nullptr;
    platform::GameObject* UILight = nullptr;

    // The entries of Huds in order, as screen views.
    std::vector<IHud*> AllHuds() const;
};

}  // namespace bellhop::ui
