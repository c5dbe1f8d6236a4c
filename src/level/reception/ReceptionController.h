#pragma once

#include <memory>
#include <vector>

#include "core/Inject.h"
#include "core/State.h"
#include "core/StateManager.h"
#include "level/entity/StateContext.h"
#include "level/entity/EntityController.h"
#include "level/entity/ReceptionModel.h"
#include "level/item/ItemController.h"
#include "level/item/ItemReceptionController.h"
#include "level/line/LineController.h"

namespace bellhop::level {

class ReceptionController;
class ReceptionView;

// A state of the reception, injected from its context.
class ReceptionState : public core::State {
protected:
    ReceptionController* _reception = nullptr;
    BELLHOP_INJECT_PROTECTED(ReceptionState, core::State, &ReceptionState::_reception)
};

// The reception desk as a place: always owned, upgraded level by level on
// its spot (each level sets the receptionists), with its desk spots, cash
// pile and queue. The reception module owns it.
class ReceptionController : public EntityController {
public:
    ReceptionController(ReceptionView* view, core::Context& context);
    ReceptionController(const ReceptionController&) = delete;
    ReceptionController& operator=(const ReceptionController&) = delete;
    ~ReceptionController() override;

    ReceptionModel* Model() const { return _model.get(); }
    ReceptionView* View() const { return _view; }
    platform::Transform* Transform() const override;
    // The desk spots, in view order.
    const std::vector<std::unique_ptr<ItemReceptionController>>& Items() const { return _items; }
    ItemController* ItemCashPile() const { return _itemCashPile.get(); }
    ItemController* ItemBuyUpdate() const { return _itemBuyUpdate.get(); }
    LineController* Line() const { return _line.get(); }

    void Dispose() override;

private:
    ReceptionView* _view;
    std::unique_ptr<ReceptionModel> _model;
    std::vector<std::unique_ptr<ItemReceptionController>> _items;
    std::unique_ptr<ItemController> _itemCashPile;
    std::unique_ptr<ItemController> _itemBuyUpdate;
    std::unique_ptr<LineController> _line;
    StateContext<ReceptionState> _states;
};

}  // namespace bellhop::level
