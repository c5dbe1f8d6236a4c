/*
 * Creates a controller for each toilet block view and keeps ownership, while the game manager gets
 * raw pointers that the cabin search also walks. At teardown the controllers are disposed first,
 * then the manager's toilet list is emptied, and ownership is given up last. In between, each idle
 * signal from the player leads to one search for a nearby cabin.
 */
#include "level/toilet/ToiletModule.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/DeferredRelease.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/player/PlayerController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"

namespace bellhop::level {

ToiletModule::ToiletModule(ToiletModuleView* view) : Module<ToiletModuleView>(view) {}

ToiletModule::~ToiletModule() = default;

void ToiletModule::Initialize() {
    SetToilets();
    Subscriptions += _gameManager->Player->ON_IDLE().Connect(this, &ToiletModule::OnPlayerIdle);
}

void ToiletModule::SetToilets() {
    for (ToiletView* view : _view->ToiletViews()) {
        auto toilet = std::make_unique<ToiletController>(view, *_context);
        _levelView->AddReward(toilet->Model()->Area, toilet->GetTotalReward());
        _gameManager->Toilets.push_back(toilet.get());
        _gameManager->Entities.push_back(toilet.get());
        // The raw pointers are taken before this move, which leaves the local one null; a growing
        // vector moves the owners, not the controllers.
        _toilets.push_back(std::move(toilet));
    }
}

void ToiletModule::Dispose() {
    for (const auto& toilet : _toilets) {
        toilet->Dispose();
    }
    _gameManager->Toilets.clear();
    for (auto& toilet : _toilets) {
        core::DeferredRelease::Park(std::move(toilet));
    }
    _toilets.clear();
}

void ToiletModule::OnPlayerIdle() {
    ItemToiletController* cabine = FindNearestCabine();
    // Asks the cabin itself, not its map flag, which is also false while a customer is on the way.
    if (cabine && !cabine->IsAvailable()) {
        _gameManager->FirePlayerTryDropInventory(cabine);
    }
}

ItemToiletController* ToiletModule::FindNearestCabine() const {
    const glm::vec3 player = _gameManager->Player->View()->Position();
    const glm::vec2 at(player.x, player.z);
    ItemToiletController* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const ToiletController* toilet : _gameManager->Toilets) {
        for (const auto& [cabine, free] : toilet->CabinesMap()) {
            const glm::vec3 p = cabine->View->Position();
            const float distance = glm::distance(glm::vec2(p.x, p.z), at);
            // With a radius of 2 and distances 1.5, 1.5 and 0.8, the first cabin is taken, the
            // second ignored and the third wins.
            if (distance <= _config->ToiletItemRadius && (!nearest || distance < nearestDistance)) {
                nearest = cabine;
                nearestDistance = distance;
            }
        }
    }
    return nearest;
}

}  // namespace bellhop::level
