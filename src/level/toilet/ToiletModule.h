#pragma once

#include <memory>
#include <vector>

#include "core/Context.h"
#include "core/Inject.h"
#include "records/config/GameConfig.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/Module.h"
#include "level/toilet/ToiletModuleView.h"

namespace bellhop::level {

class ItemToiletController;
class ToiletController;

// The level module of the toilet blocks: creates a controller per block
// view, adds each block's purchase progress to its area's level, lists the
// blocks with the game manager, and offers the idle player the nearest
// cabin that is out of paper.
class ToiletModule : public Module<ToiletModuleView> {
public:
    explicit ToiletModule(ToiletModuleView* view);
    ~ToiletModule() override;

    void Initialize() override;
    void Dispose() override;

    void SetToilets();
    // The nearest cabin of any block (bought or not) within ToiletItemRadius
    // of the player on the ground plane; the earlier one on ties.
    ItemToiletController* FindNearestCabine() const;

    const std::vector<std::unique_ptr<ToiletController>>& Toilets() const { return _toilets; }

private:
    void OnPlayerIdle();

    std::vector<std::unique_ptr<ToiletController>> _toilets;

    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    core::Context* _context = nullptr;
    game::GameConfig* _config = nullptr;
    BELLHOP_INJECT(ToiletModule, Module<ToiletModuleView>, &ToiletModule::_gameManager,
                   &ToiletModule::_levelView, &ToiletModule::_context, &ToiletModule::_config)
};

}  // namespace bellhop::level
