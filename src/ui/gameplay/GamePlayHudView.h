#pragma once

#include <cstdint>

#include "records/GameModel.h"
#include "uikit/BaseHudWithModel.h"

namespace bellhop::platform {
class Button;
class Image;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// The permanent overlay of play: cash balance, hotel level, the level
// progress bar, and the buttons that open the hotels, characters, settings
// and shop screens. It redraws from the saved game record it is bound to;
// the progress target and the number of levels are cached here by the
// mediator, so a redraw never asks the level view.
class GamePlayHudView : public BaseHudWithModel<game::GameModel> {
public:
    static void Describe(platform::TypeBuilder<GamePlayHudView>& t);

    platform::Button* HotelsButton() const { return _hotelsButton; }
    platform::Button* PlayersButton() const { return _playersButton; }
    platform::Button* SettingsButton() const { return _settingsButton; }
    platform::Button* ShopButton() const { return _shopButton; }

    // Progress target of the current level.
    int32_t MaxProgress() const { return _maxProgress; }
    void MaxProgress(int32_t maxProgress) { _maxProgress = maxProgress; }
    // Number of levels of this hotel; at this level the bar shows "MAX".
    int32_t MaxLevels() const { return _maxLevels; }
    void MaxLevels(int32_t maxLevels) { _maxLevels = maxLevels; }

protected:
    void OnModelChanged(game::GameModel* model) override;
    void OnEnable() override {}
    void OnDisable() override {}

private:
    platform::Text* _cashText = nullptr;
    platform::Text* _lvlText = nullptr;
    platform::Text* _progressText = nullptr;
    platform::Image* _progressFillImage = nullptr;
    platform::Button* _hotelsButton = nullptr;
    platform::Button* _playersButton = nullptr;
    platform::Button* _settingsButton = nullptr;
    platform::Button* _shopButton = nullptr;
    int32_t _maxProgress = 0;
    int32_t _maxLevels = 0;
};

}  // namespace bellhop::ui
