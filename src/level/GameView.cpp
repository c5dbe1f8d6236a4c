/*
 * Registers the view's scene fields by name and offers its screens through the IHud interface.
 */
#include "level/GameView.h"

#include "level/camera/CameraController.h"
#include "level/unit/PlayerView.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "uikit/BaseHud.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::ui {

void GameView::Describe(platform::TypeBuilder<GameView>& t) {
    t.Field("PlayerView", &GameView::PlayerView);
    t.Field("Huds", &GameView::Huds);
    t.Field("Joystick", &GameView::Joystick);
    t.Field("CameraController", &GameView::CameraController);
    t.Field("HudBG", &GameView::HudBG);
    t.Field("Light", &GameView::Light);
    t.Field("UILight", &GameView::UILight);
}

std::vector<IHud*> GameView::AllHuds() const {
    std::vector<IHud*> huds;
    huds.reserve(Huds.size());
    // A vector of BaseHud pointers does not convert to one of IHud pointers, so each is converted
    // singly. The order is kept, and the caller gets its own list of pointers to the same screens.
    for (BaseHud* hud : Huds) {
        huds.push_back(hud);
    }
    return huds;
}

}  // namespace bellhop::ui
