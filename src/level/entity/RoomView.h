#pragma once

#include "level/entity/PlaceWithItemsReusableView.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
class Transform;
}  // namespace bellhop::platform

namespace bellhop::game {
class RoomConfig;
}

namespace bellhop::level {

class ConstructionInsideView;

// A guest room: its record, its inside look (one mesh and icon per look),
// the dark overlay shown while the room waits for its guest or cleaner, and
// where a guest lies down. Its cleaning spots, cash pile, buy spot and wall
// sets come from the place views it derives from.
class RoomView : public PlaceWithItemsReusableView {
public:
    static void Describe(platform::TypeBuilder<RoomView>& t);

    const game::RoomConfig* Config() const { return _config; }
    ConstructionInsideView* InsideWalls() const { return _insideWalls; }
    platform::Transform* CustomerPosition() const { return _customerPosition; }

    // Shows or hides the dark overlay.
    void SetDarkLight(bool value);

protected:
    // The overlay starts hidden.
    void Awake() override;

private:
    ConstructionInsideView* _insideWalls = nullptr;
    const game::RoomConfig* _config = nullptr;
    platform::GameObject* _lightDark = nullptr;
    platform::Transform* _customerPosition = nullptr;
};

}  // namespace bellhop::level
