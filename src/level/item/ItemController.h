#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/OneListener.h"
#include "level/item/ItemModel.h"
#include "level/item/ItemType.h"
#include "platform/Object.h"

namespace bellhop::platform {
class Transform;
}

namespace bellhop::level {

// The logic half of an interaction spot: where it is, how close a unit must
// come, what it is for, the area it belongs to and its work state. The place
// that owns the spot offers it through the game manager's item list and
// listens to its events; whoever works on it raises them.
class ItemController : public platform::Object {
public:
    using ItemListener = core::OneListener<ItemController*>;

    // The largest cash amount taken in one payment step.
    static constexpr int32_t _amountDefault = 10;

    ItemController(platform::Transform* transform, float radius, ItemType type);
    ItemController(const ItemController&) = delete;
    ItemController& operator=(const ItemController&) = delete;
    ~ItemController() override = default;

    // Raised every frame while the player stands on a buy-or-upgrade spot.
    core::Event<ItemListener> PLAYER_ON_ITEM() { return core::Event<ItemListener>(_playerOnItem); }
    // Raised when the work on the spot is done.
    core::Event<ItemListener> ITEM_FINISHED() { return core::Event<ItemListener>(_itemFinished); }
    // Raised when a customer leaves a toilet cabin.
    core::Event<ItemListener> UNIT_LEFT_TOILET_CABINE() {
        return core::Event<ItemListener>(_unitLeftToiletCabine);
    }

    ItemModel* Model() { return &_model; }
    const ItemModel* Model() const { return &_model; }
    platform::Transform* Transform() const { return _transform; }
    float Radius() const { return _radius; }
    ItemType Type() const { return _type; }

    // The cash taken in one payment step from a balance: at most 10, never
    // more than the balance.
    static int32_t GetAmount(int64_t cash);

    // Each raises its event with this item; nothing happens without listeners.
    virtual void FireItemFinished();
    virtual void FirePlayerOnItem();
    void FireUnitLeftToiletCabine();

    // Number of the area the spot belongs to; 0 unless the owner sets it.
    int32_t Area = 0;

protected:
    // Binds the spot's view to its model from a constructor. A view whose
    // first redraw throws is unbound again before the exception leaves: the
    // half-built spot, and the model inside it, go with the exception.
    template <typename TView>
    void BindView(TView* view) {
        if (!view) {
            return;
        }
        try {
            view->Model(Model());
        } catch (...) {
            if (view->Model() == Model()) {
                view->Model(nullptr);
            }
            throw;
        }
    }

private:
    ItemListener _playerOnItem;
    ItemListener _itemFinished;
    ItemListener _unitLeftToiletCabine;
    ItemModel _model;
    platform::Transform* _transform;
    float _radius;
    ItemType _type;
};

}  // namespace bellhop::level
