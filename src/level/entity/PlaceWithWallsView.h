#pragma once

#include <cstdint>
#include <vector>

#include "level/entity/PlaceView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ConstructionItemView;

// A place with walls: outside walls that follow the hotel level, and two
// wall sets, one shown before the place is bought and one after. The sets
// are every construction piece under their holders (the holder included,
// inactive ones too), gathered when the view wakes.
class PlaceWithWallsView : public PlaceView {
public:
    static void Describe(platform::TypeBuilder<PlaceWithWallsView>& t);

    int32_t CameraAngleSign() const { return _cameraAngleSign; }
    ConstructionItemView* OutsideWalls() const { return _outsideWalls; }
    const std::vector<ConstructionItemView*>& WallsHiddenState() const { return _wallsHiddenState; }
    const std::vector<ConstructionItemView*>& WallsPurchasedState() const {
        return _wallsPurchasedState;
    }

    void HideWallsHiddenState();
    void UpdateWallsHiddenState(int32_t lvl);
    void HideWallsPurchasedState();
    void UpdateWallsPurchasedState(int32_t lvl);

protected:
    // Views deriving from this one call it first from their own Awake.
    void Awake() override;

private:
    int32_t _cameraAngleSign = 0;
    ConstructionItemView* _outsideWalls = nullptr;
    platform::GameObject* _wallsHiddenStateHolder = nullptr;
    platform::GameObject* _wallsPurchasedStateHolder = nullptr;
    std::vector<ConstructionItemView*> _wallsHiddenState;
    std::vector<ConstructionItemView*> _wallsPurchasedState;
};

}  // namespace bellhop::level
