#pragma once

#include <cstdint>

#include "core/BehaviourComponent.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class ConstructionItemView;

// A wall between two areas that disappears once the neighbouring area is
// bought.
class HotelWallView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<HotelWallView>& t);

    // The number of the area whose purchase hides this wall.
    int32_t HideOnArea() const { return _hideOnArea; }
    ConstructionItemView* Walls() const { return _walls; }

private:
    int32_t _hideOnArea = 0;
    ConstructionItemView* _walls = nullptr;
};

}  // namespace bellhop::level
