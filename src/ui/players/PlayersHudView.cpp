/*
 * Registers the character screen's widget pointers with the type builder under string names; they
 * start as null and nothing in the class assigns them, so a name changed here must change in the
 * content too.
 */
#include "ui/players/PlayersHudView.h"

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "uikit/widgets/ScrollView.h"

namespace bellhop::ui {

void PlayersHudView::Describe(platform::TypeBuilder<PlayersHudView>& t) {
    t.Field("_closeButton", &PlayersHudView::_closeButton);
    t.Field("_rawImage", &PlayersHudView::_rawImage);
    t.Field("_playersScroll", &PlayersHudView::_playersScroll);
    t.Field("_selectButton", &PlayersHudView::_selectButton);
    t.Field("_adButton", &PlayersHudView::_adButton);
    t.Field("_conditionText", &PlayersHudView::_conditionText);
}

}  // namespace bellhop::ui
