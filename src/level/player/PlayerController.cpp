#include "level/player/PlayerController.h"

#include <typeinfo>
#include <utility>

#include "core/ActionExtentions.h"
#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "level/player/PlayerModel.h"
#include "level/unit/PlayerView.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

PlayerController::PlayerController(PlayerView* view, std::unique_ptr<PlayerModel> model,
                                   core::Context& context)
    : _view(view) {
    try {
        SetModel(std::move(model));
    } catch (...) {
        // A body that cannot be built leaves the figure bound to the model
        // this half-built controller owns; the destructor will not run to
        // unbind it.
        UnbindOwnedModel();
        throw;
    }
    _context = std::make_unique<core::Context>(context);
    _injector = std::make_unique<core::Injector>(*_context);
    _context->Install(this);
    _context->InstallByType<PlayerController>(this);
    _context->Install(_injector.get());
    _stateManager = std::make_unique<core::StateManager<PlayerState>>();
    _stateManager->IsSendLogs = false;
    _injector->Inject(_stateManager.get());
}

PlayerController::~PlayerController() {
    // A state still entered would stay subscribed to the frame timer.
    if (_stateManager && _stateManager->Current()) {
        _stateManager->Dispose();
    }
    UnbindOwnedModel();
}

void PlayerController::UnbindOwnedModel() noexcept {
    // The figure outlives play; it must not stay bound to a freed model.
    if (_ownedModel && _view->Model() == _ownedModel.get()) {
        try {
            _view->Model(nullptr);
        } catch (...) {
            // Clearing never builds a body; nothing is left to undo.
        }
    }
}

void PlayerController::SetModel(PlayerModel* model) {
    _model = model;
    _view->Model(model);
}

void PlayerController::SetModel(std::unique_ptr<PlayerModel> model) {
    std::unique_ptr<PlayerModel> previous = std::exchange(_ownedModel, std::move(model));
    // Whoever is on the stack may still read the old character, and a figure
    // that failed to take the new one may still point at it: it goes at the
    // end of the frame either way.
    struct ParkPrevious {
        std::unique_ptr<PlayerModel>& model;
        ~ParkPrevious() {
            if (model) {
                core::DeferredRelease::Park(std::move(model));
            }
        }
    } park{previous};
    SetModel(_ownedModel.get());
}

void PlayerController::ShowCurrentState() {
    PlayerState* current = _stateManager->Current();
    _view->CurrentState(current ? &typeid(*current) : nullptr);
}

glm::vec3 PlayerController::GetInventoryPosition(int32_t index) const {
    return InventoryHolder()->position() +
           glm::vec3(0.0f, static_cast<float>(index) * _inventoryHeight, 0.0f);
}

void PlayerController::FireIdle() {
    core::ActionExtentions::SafeInvoke(_onIdle);
}

void PlayerController::Dispose() {
    _stateManager->Dispose();
}

platform::Transform* PlayerController::InventoryHolder() const {
    return _view->InventoryHolder();
}

}  // namespace bellhop::level
