#pragma once

#include <cstdint>
#include <vector>

#include "level/entity/EntityWithHudView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
}  // namespace bellhop::platform

namespace bellhop::game {
class AreaConfig;
}

namespace bellhop::level {

class ConstructionItemView;
class HotelWallView;
class ItemView;

// A numbered part of a hotel that is bought as a whole: its buy spot, its
// record, and its construction pieces in three kinds, each gathered when the
// view wakes from under its holder (the holder itself included, inactive
// pieces too, in hierarchy order): floors, walls that give way once a
// neighbouring area is bought, and walls that stay.
class AreaView : public EntityWithHudView {
public:
    static void Describe(platform::TypeBuilder<AreaView>& t);

    ItemView* ItemBuyUpdateView() const { return _itemBuyUpdateView; }
    const game::AreaConfig* Config() const { return _config; }

    const std::vector<ConstructionItemView*>& FloorViews() const { return _floorViews; }
    const std::vector<HotelWallView*>& HidingWallsViews() const { return _hidingWallsViews; }
    const std::vector<ConstructionItemView*>& PermanentWallsViews() const {
        return _permanentWallsViews;
    }

    // The floors, the hiding walls' meshes and the walls that stay: all
    // hidden, or each in the look of a hotel level.
    void HideFloors();
    void UpdateFloors(int32_t lvl);
    void HideHidingWalls();
    void UpdateHidingWalls(int32_t lvl);
    void HidePermanentWalls();
    void UpdatePermanentWalls(int32_t lvl);

protected:
    void Awake() override;

private:
    ItemView* _itemBuyUpdateView = nullptr;
    const game::AreaConfig* _config = nullptr;
    platform::GameObject* _floorsHolder = nullptr;
    platform::GameObject* _hidingWallsHolder = nullptr;
    platform::GameObject* _permanentWallsHolder = nullptr;
    std::vector<ConstructionItemView*> _floorViews;
    std::vector<HotelWallView*> _hidingWallsViews;
    std::vector<ConstructionItemView*> _permanentWallsViews;
};

}  // namespace bellhop::level
