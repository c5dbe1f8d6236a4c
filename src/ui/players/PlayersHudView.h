#pragma once

#include "level/player/PlayerModel.h"
#include "uikit/BaseHudWithModel.h"

namespace bellhop::platform {
class Button;
class RawImage;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

class ScrollView;

// The character screen: the list of characters, the live preview of the one
// on display, and the close, select and unlock-by-ad buttons. Its model is
// the character on display; it draws nothing from it. Under the preview, a
// locked character's condition says how to unlock it.
class PlayersHudView : public BaseHudWithModel<level::PlayerModel> {
public:
    static void Describe(platform::TypeBuilder<PlayersHudView>& t);

    platform::Button* CloseButton() const { return _closeButton; }
    platform::RawImage* RawImage() const { return _rawImage; }
    ScrollView* PlayersScroll() const { return _playersScroll; }
    platform::Button* SelectButton() const { return _selectButton; }
    platform::Button* AdButton() const { return _adButton; }
    platform::Text* ConditionText() const { return _conditionText; }

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(level::PlayerModel*) override {}

private:
    platform::Button* _closeButton = nullptr;
    platform::RawImage* _rawImage = nullptr;
    ScrollView* _playersScroll = nullptr;
    platform::Button* _selectButton = nullptr;
    platform::Button* _adButton = nullptr;
    platform::Text* _conditionText = nullptr;
};

}  // namespace bellhop::ui
