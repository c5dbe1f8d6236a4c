#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "ads/ADRewardMessage.h"
#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "platform/camera/RenderTexture.h"
#include "records/config/GameConfig.h"
#include "ui/hud/HudManager.h"
#include "ui/players/PlayerSlotViews.h"
#include "ui/players/PlayersHudView.h"
#include "uikit/Mediator.h"
#include "uikit/ResourcesManager.h"
#include "utilities/OrderedMap.h"

namespace bellhop::ui {

// The character screen. While it is open the player stands before a preview
// camera far above the hotel, lit by the screen's own light; characters can
// be tried on, the saved one changed, and a locked one unlocked by a
// rewarded ad (type people). Closing puts the saved character back on and
// the player back where it stood; everything the opening made goes with it.
class PlayersHudMediator : public Mediator<PlayersHudView> {
public:
    static constexpr float _rawCameraHeight = 4000.0f;

    PlayersHudMediator() = default;

    void Show() override;
    void Hide() override;

    void SetViewFromCamera();
    void OnSlotClick(level::PlayerModel* model);
    void OnSelectButtonClick();
    void OnCloseButtonClick();
    void OnAdButtonClick();
    void OnMessage(const ads::ADRewardMessage& message);

    const std::vector<PlayerSlotView*>& Slots() const { return _slots; }
    platform::RenderTexture* PreviewTexture() const { return _renderTexture.get(); }

private:
    void UpdateButtons(const level::PlayerModel* model);

    level::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    game::GameConfig* _config = nullptr;
    game::ResourcesManager* _resourcesManager = nullptr;
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT(PlayersHudMediator, Mediator<PlayersHudView>, &PlayersHudMediator::_gameManager,
                   &PlayersHudMediator::_gameView, &PlayersHudMediator::_config,
                   &PlayersHudMediator::_resourcesManager, &PlayersHudMediator::_hudManager)

    RawCameraView* _rawCameraView = nullptr;
    std::unique_ptr<platform::RenderTexture> _renderTexture;
    glm::vec3 _positionCached{0.0f};
    std::vector<PlayerSlotView*> _slots;
    // The characters listed; the one on the player when the screen opened
    // is borrowed from the controller, the others are owned here.
    utilities::OrderedMap<int32_t, level::PlayerModel*> _models;
    std::vector<std::unique_ptr<level::PlayerModel>> _ownedModels;
    bool _shown = false;
};

}  // namespace bellhop::ui
