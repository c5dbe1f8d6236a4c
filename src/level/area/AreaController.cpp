#include "level/area/AreaController.h"

#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "level/entity/AreaView.h"
#include "platform/scene/GameObject.h"

namespace bellhop::level {

AreaController::AreaController(AreaView* view, const game::GameModel& model) : _view(view) {
    const game::AreaConfig& config = *view->Config();
    const std::string id =
        game::GameModel::GenerateEntityID(model.Hotel, view->Type(), config.Number);
    view->gameObject()->SetName(id);
    _model =
        std::make_unique<AreaModel>(id, game::GameModel::LoadPlaceLvl(id), view->Type(), config);
    _model->IsPurchased = model.LoadPlaceIsPurchased(id);
    _model->Cash = game::GameModel::LoadPlaceCash(id);
}

}  // namespace bellhop::level
