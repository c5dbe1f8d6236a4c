/*
 * Draws the cash, the level and the progress bar whenever the bound record is announced as
 * changed. The target and level count aren't in the record: the mediator must have set them before
 * a redraw. Texts and images the layout leaves unset are skipped.
 */
#include "ui/gameplay/GamePlayHudView.h"

#include <string>

#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"
#include "utilities/MathUtil.h"

namespace bellhop::ui {

void GamePlayHudView::Describe(platform::TypeBuilder<GamePlayHudView>& t) {
    t.Field("_cashText", &GamePlayHudView::_cashText);
    t.Field("_lvlText", &GamePlayHudView::_lvlText);
    t.Field("_progressText", &GamePlayHudView::_progressText);
    t.Field("_progressFillImage", &GamePlayHudView::_progressFillImage);
    t.Field("_hotelsButton", &GamePlayHudView::_hotelsButton);
    t.Field("_playersButton", &GamePlayHudView::_playersButton);
    t.Field("_settingsButton", &GamePlayHudView::_settingsButton);
    t.Field("_shopButton", &GamePlayHudView::_shopButton);
}

void GamePlayHudView::OnModelChanged(game::GameModel* model) {
    if (!model) {
        return;
    }
    if (_cashText) {
        _cashText->SetText(utilities::MathUtil::NiceCash(model->Cash));
    }
    const int32_t lvl = model->LoadLvl();
    if (_lvlText) {
        _lvlText->SetText(std::to_string(lvl));
    }
    const int32_t progress = model->LoadProgress();
    // These defaults are the last level's display. With 10 levels, level 9 still shows its
    // numbers, while level 10 keeps MAX and the full bar.
    std::string progressText = "MAX";
    float fill = 1.0f;
    if (lvl < _maxLevels) {
        progressText = std::to_string(progress) + "/" + std::to_string(_maxProgress);
        // A level without a target (every level up to it grants nothing) is
        // reached already: a full bar rather than a division by zero.
        if (_maxProgress > 0) {
            // Both sides are cast first, since whole-number division would give 0 until the target
            // is reached. A progress of 30 out of 120 fills 0.25; progress past the target gives
            // more than 1, which isn't limited here.
            fill = static_cast<float>(progress) / static_cast<float>(_maxProgress);
        }
    }
    if (_progressText) {
        _progressText->SetText(progressText);
    }
    if (_progressFillImage) {
        _progressFillImage->SetFillAmount(fill);
    }
}

}  // namespace bellhop::ui
