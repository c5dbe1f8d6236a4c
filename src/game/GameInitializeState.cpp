/*
 * Puts the configuration into the context before switching to the load state, which takes it by
 * injection; the model is only local.
 */
#include "game/GameInitializeState.h"

#include "ads/ADManager.h"
#include "game/GameLoadLevelState.h"
#include "records/GameModel.h"

namespace bellhop::game {

void GameInitializeState::Initialize() {
    std::unique_ptr<GameConfig> config = GameConfig::Load();
    std::unique_ptr<GameModel> model = GameModel::Load(*config);
    // An earlier configuration leaves the context before the move below frees it.
    if (_gameConfig) {
        _context->Uninstall(_gameConfig.get());
    }
    _gameConfig = std::move(config);
    _context->Install(_gameConfig.get());
    _context->ApplyInstall();
    _loginManager->Initialize(*model);
    ads::ADManager::Instance().SetNoAds(model->IsNoAds);
    _gameStateManager->SwitchToState(std::make_unique<GameLoadLevelState>());
}

}  // namespace bellhop::game
