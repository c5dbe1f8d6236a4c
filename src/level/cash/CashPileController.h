#pragma once

#include "level/cash/CashPileView.h"
#include "level/entity/EntityModel.h"
#include "platform/Object.h"

namespace bellhop::level {

// One paying place's pile: the pile view bound to the place's model, so the
// packs follow the place's uncollected cash. The place owns the model; the
// binding ends with the controller.
class CashPileController : public platform::Object {
public:
    CashPileController(CashPileView* view, EntityModel* model) : View(view), Model(model) {
        View->Model(Model);
    }
    CashPileController(const CashPileController&) = delete;
    CashPileController& operator=(const CashPileController&) = delete;
    ~CashPileController() override { Unbind(); }

    // Lets the view go of the model (the place is going away).
    void Unbind() {
        if (View && View->Model() == Model) {
            View->Model(nullptr);
        }
    }

    CashPileView* View;
    EntityModel* Model;
};

}  // namespace bellhop::level
