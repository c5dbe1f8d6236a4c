/*
 * Fills in the upgrade screen's level line and, when destroyed while still showing, announces that
 * the game is closing.
 */
#include "ui/roomupgrade/RoomUpgradeHudView.h"

#include <string>

#include "core/ActionExtentions.h"
#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace bellhop::ui {

void RoomUpgradeHudView::Describe(platform::TypeBuilder<RoomUpgradeHudView>& t) {
    t.Field("_slotTemplate", &RoomUpgradeHudView::_slotTemplate);
    t.Field("_lvlText", &RoomUpgradeHudView::_lvlText);
    t.Field("_container", &RoomUpgradeHudView::_container);
}

void RoomUpgradeHudView::SetLvl(int32_t lvl) {
    if (_lvlText) {
        // A stored level of 4 is shown as the word followed by 5.
        _lvlText->SetText(platform::Texts::Get(_lvlWord) + std::to_string(lvl + 1));
    }
}

void RoomUpgradeHudView::OnDestroy() {
    // A hidden screen raises nothing; the event goes out before the base class's own teardown.
    if (gameObject()->activeSelf()) {
        core::ActionExtentions::SafeInvoke(_onAppQuit);
    }
    BaseHud::OnDestroy();
}

}  // namespace bellhop::ui
