#pragma once

#include <memory>

#include "level/entity/AreaModel.h"
#include "platform/Object.h"

namespace bellhop::game {
class GameModel;
}

namespace bellhop::level {

class AreaView;

// A numbered part of the hotel: its model (bought or not, from the saved
// flag; area 1 is always bought) over its scene view. The entity module
// owns it. Its purchase and its looks per level join with the areas' own
// states; until then an area is what the save says it is.
class AreaController : public platform::Object, public platform::IDisposable {
public:
    AreaController(AreaView* view, const game::GameModel& model);

    AreaView* View() const { return _view; }
    AreaModel* Model() const { return _model.get(); }

    void Dispose() override {}

private:
    AreaView* _view;
    std::unique_ptr<AreaModel> _model;
};

}  // namespace bellhop::level
