/*
 * Copies Huds into a new vector of interface pointers, keeping the order and null entries.
 */
#include "ui/hud/GameView.h"

#include "ui/hud/BaseHud.h"

namespace bellhop::ui {

std::vector<IHud*> GameView::AllHuds() const {
    std::vector<IHud*> huds;
    huds.reserve(Huds.size());
    for (BaseHud* hud : Huds) {
        huds.push_back(hud);
    }
    return huds;
}

}  // namespace bellhop::ui
