#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "core/BehaviourWithModel.h"
#include "core/Event.h"
#include "core/OneListener.h"
#include "level/entity/EntityModel.h"

namespace bellhop::platform {
class Component;
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

class CashController;

// The stack of cash packs beside a paying place, showing the place's
// uncollected cash: one pack per two units, at most _packsPerPile. The view
// only decides how many packs there should be and where they lie; it asks
// its owner (the cash module) to fly packs in or out through its two events.
//
// Slots are filled three across and two deep per layer, front row left to
// right, rear row right to left, layers stacking upward. Slot positions are
// worked out from where the pile stands the first time they are needed, and
// again only when more slots are needed.
class CashPileView : public core::BehaviourWithModel<EntityModel> {
public:
    using FlyToPileListener = core::OneListener<CashPileView*, glm::vec3>;
    using FlyToPlayerListener = core::OneListener<CashPileView*, int32_t>;

    static constexpr int32_t _dollarsPerPack = 2;
    static constexpr float _packSizeX = 0.41f;
    static constexpr float _packSizeY = 0.26f;
    static constexpr float _packSizeZ = 0.66f;
    static constexpr int32_t _packsCountX = 3;
    static constexpr int32_t _packsCountZ = 2;

    static void Describe(platform::TypeBuilder<CashPileView>& t);

    // A pack should fly into the pile, to this slot position.
    core::Event<FlyToPileListener> CASH_FLY_TO_PILE() {
        return core::Event<FlyToPileListener>(_cashFlyToPile);
    }
    // The pack at this index of Cashes should fly to the player.
    core::Event<FlyToPlayerListener> CASH_FLY_TO_PLAYER() {
        return core::Event<FlyToPlayerListener>(_cashFlyToPlayer);
    }

    // The packs lying in the pile or flying to it, in slot order; kept by
    // the cash module.
    std::vector<CashController*>& Cashes() { return _cashes; }
    // The amount the pile shows.
    int64_t Cash() const { return _cash; }
    int32_t PacksPerPile() const { return _packsPerPile; }
    void SetPacksPerPile(int32_t packs) { _packsPerPile = packs; }

    // Brings the number of packs in line with the amount: packs to fly in
    // for the slots above the current ones, or out from the highest slot
    // down. Nothing when the amount is the one shown.
    void UpdatePile(int64_t newCash);
    // Refills the slot positions: n slots from the pile's current position.
    void GeneratePackPosition(int32_t packs);
    glm::vec3 GetPackPosition(int32_t index) const { return _packPositions[index]; }
    // The position of slot 0.
    glm::vec3 FirstPlacePos() const;
    const std::vector<glm::vec3>& PackPositions() const { return _packPositions; }

protected:
    void Awake() override;
    void OnModelChanged(EntityModel* model) override;

private:
    FlyToPileListener _cashFlyToPile;
    FlyToPlayerListener _cashFlyToPlayer;
    platform::GameObject* _marker = nullptr;
    int32_t _packsPerPile = 15;
    std::vector<glm::vec3> _packPositions;
    std::vector<CashController*> _cashes;
    int64_t _cash = 0;
};

// Where a paying place's cash lies: its pile, or the place's own view
// when it has none.
glm::vec3 PilePosition(const CashPileView* pile, const platform::Component& place);

}  // namespace bellhop::level
