#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "core/Context.h"
#include "core/Injector.h"
#include "core/StateManager.h"
#include "level/GameManager.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemController.h"
#include "level/item/ItemView.h"
#include "level/staff/HiredStaff.h"
#include "platform/scene/GameObject.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {

// What a loader and a cleaner are made of alike: a context of its own under
// the hotel's (its states are injected from it), its model read from the
// saved keys of its entity identifier, the label showing that model, and its
// buy-or-upgrade spot. TView is its scene view, TUnitView its figure, TModel
// its record and TState the base of its states.
//
// The kind installs itself in Context() in its own constructor (a context
// keys an object by its concrete type), and disposes its states in its own
// destructor, while the states can still reach all of it.
template <typename TView, typename TUnitView, typename TModel, typename TState>
class HiredController : public HiredUnit {
public:
    HiredController(const HiredController&) = delete;
    HiredController& operator=(const HiredController&) = delete;

    TModel* Model() const { return _model.get(); }
    TView* View() const { return _view; }
    TUnitView* UnitView() const { return _unitView; }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    // Where it stood in the scene: home.
    const glm::vec3& InitialPosition() const { return _initialPosition; }

    // HiredUnit.
    EntityModel& HiredModel() const override { return *_model; }
    EntityWithHudView& HiredView() const override { return *_view; }
    level::UnitView& HiredUnitView() const override { return *_unitView; }
    ItemController& BuySpot() const override { return *_itemBuyUpdate; }
    float WalkSpeed() const override { return _model->Speed; }
    void PlayUnitParticles() override { _unitView->PlayUnitParticles(); }

protected:
    HiredController(TView* view, core::Context& context)
        : _view(view),
          _unitView(view->UnitView()),
          _initialPosition(_unitView->Position()),
          _context(std::make_unique<core::Context>(context)),
          _injector(std::make_unique<core::Injector>(*_context)),
          _stateManager(std::make_unique<core::StateManager<TState>>()) {
        _context->Install(_injector.get());
        _stateManager->IsSendLogs = false;
        _injector->Inject(_stateManager.get());

        GameManager* gameManager = context.Get<GameManager>();
        const game::GameConfig* config = context.Get<game::GameConfig>();
        const std::string id = game::GameModel::GenerateEntityID(
            gameManager->Model()->Hotel, view->Type(), view->Config()->Number);
        view->gameObject()->SetName(id);
        _model = std::make_unique<TModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(),
                                          *view->Config());
        _model->IsPurchased = gameManager->Model()->LoadPlaceIsPurchased(id);
        MoneyRunner::RestorePile(*_model);
        if (EntityHudView* hud = view->HudView()) {
            hud->Model(_model.get());
        }
        ItemView* spot = view->ItemBuyUpdateView();
        _itemBuyUpdate = std::make_unique<ItemController>(spot->transform(),
                                                          config->BuyUpdateRadius, spot->Type());
    }
    ~HiredController() override = default;

    core::Context& Context() const { return *_context; }
    core::StateManager<TState>& States() const { return *_stateManager; }

    // Ends the current state, if any.
    void DisposeStates() {
        if (_stateManager->Current()) {
            _stateManager->Dispose();
        }
    }
    // Ends the current state and lets go of the label.
    void DisposeHired() {
        DisposeStates();
        if (EntityHudView* hud = _view->HudView()) {
            hud->Model(nullptr);
        }
    }

    TView* _view;
    TUnitView* _unitView;
    glm::vec3 _initialPosition;

private:
    std::unique_ptr<core::Context> _context;
    std::unique_ptr<core::Injector> _injector;
    std::unique_ptr<core::StateManager<TState>> _stateManager;
    std::unique_ptr<TModel> _model;
    std::unique_ptr<ItemController> _itemBuyUpdate;
};

}  // namespace bellhop::level
