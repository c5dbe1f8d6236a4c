#pragma once

#include <cstdint>
#include <vector>

#include "level/entity/EntityView.h"

namespace bellhop::platform {
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::game {
class UtilityConfig;
}

namespace bellhop::level {

class ConstructionItemView;
class ItemUtilityView;

// The utility room: a spot per supply kind and the bin, its furniture, the
// walls shown once it is open and the shell shown while it is closed.
class UtilityView : public EntityView {
public:
    static void Describe(platform::TypeBuilder<UtilityView>& t);

    int32_t Sign() const { return _sign; }
    const std::vector<ItemUtilityView*>& Items() const { return _items; }
    const game::UtilityConfig* Config() const { return _config; }
    platform::GameObject* MeshesHolder() const { return _meshesHolder; }
    ConstructionItemView* OutsideWalls() const { return _outsideWalls; }
    const std::vector<ConstructionItemView*>& WallsHiddenState() const { return _wallsHiddenState; }

    // The closed room's shell: all hidden, or in the look of a hotel level.
    void HideWallsHiddenState();
    void UpdateWallsHiddenState(int32_t lvl);

protected:
    void Awake() override;

private:
    int32_t _sign = 0;
    std::vector<ItemUtilityView*> _items;
    const game::UtilityConfig* _config = nullptr;
    platform::GameObject* _meshesHolder = nullptr;
    ConstructionItemView* _outsideWalls = nullptr;
    platform::GameObject* _wallsHiddenStateHolder = nullptr;
    std::vector<ConstructionItemView*> _wallsHiddenState;
};

}  // namespace bellhop::level
