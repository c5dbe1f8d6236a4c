#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "core/State.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityWithHudView.h"
#include "level/item/ItemController.h"
#include "records/GameModel.h"

namespace bellhop::level {

class AreaController;
class EntityModel;
class UnitView;

// What the shared staff states need of a hired helper (a loader or a
// cleaner): its model, label, figure and buy-or-upgrade spot, and the two
// moves its own kind makes differently (showing itself for sale, and what
// it does once bought).
class HiredUnit {
public:
    virtual ~HiredUnit() = default;

    virtual EntityModel& HiredModel() const = 0;
    virtual EntityWithHudView& HiredView() const = 0;
    virtual UnitView& HiredUnitView() const = 0;
    virtual ItemController& BuySpot() const = 0;
    // Walking speed at the current level.
    virtual float WalkSpeed() const = 0;
    // Supplies in its hands (the carry layer of its animations).
    virtual int32_t CarriedCount() const = 0;
    virtual void PlayUnitParticles() = 0;
    // Into its ready-to-purchase state.
    virtual void ShowForSale() = 0;
    // The price is paid: into its idle state (a loader also reports to the
    // utility module).
    virtual void Hired() = 0;
};

// The rules every hired helper's states share.
class HiredStaff {
public:
    // Whether the helper's area is bought.
    static bool AreaBought(const GameManager& gameManager, const HiredUnit& unit);
    // Hidden until the area is bought and the progress reaches the target.
    static bool ForSale(const GameManager& gameManager, const HiredUnit& unit, int32_t progress);

    // Hidden: figure and label gone.
    static void Hide(HiredUnit& unit);
    // For sale: the spot asks for the price, the label shows it, the figure
    // stays hidden, and the player can step on the spot.
    static void OfferPurchase(GameManager& gameManager, HiredUnit& unit);
    // The label and the spot are offered exactly while an upgrade is
    // allowed at this progress.
    static void OfferUpgrade(GameManager& gameManager, HiredUnit& unit, int32_t progress);

    // One frame on the spot while for sale. On the step that pays the last
    // of the price the helper is hired: particles, the camera pushes in on
    // it, Hired(), the player pauses, and an interstitial is asked for.
    // Nothing of the calling state is used after Hired().
    static void PurchaseStep(GameManager& gameManager, ui::GameView* gameView, HiredUnit& unit);
    // One frame on the spot once hired: a step of the next level's price
    // while the progress allows it; when paid, the level rises and the same
    // effects follow, without a change of state.
    static void UpgradeStep(GameManager& gameManager, ui::GameView* gameView, HiredUnit& unit);

    // Walking: the figure walks to `end` at its level's speed.
    static void StartWalk(HiredUnit& unit, const glm::vec3& end);
    // Standing: agent off, idle animation, facing the lobby.
    static void StandIdle(HiredUnit& unit);
    // Whether the figure stands at `end`: within 0.05 on the floor, or at the
    // end of its path within half a step (an end just off the walkable floor
    // is reached where the floor ends).
    static bool Reached(const HiredUnit& unit, const glm::vec3& end);

private:
    static void CelebrateAndPause(GameManager& gameManager, ui::GameView* gameView,
                                  HiredUnit& unit);
};

// The shared states, over a kind's own state base TBase (which injects
// _gameManager, _timer and _gameView and answers Hired()).

// Not for sale yet: waits for the progress or for its area's purchase.
template <typename TBase>
class StaffHiddenState : public TBase {
public:
    void Initialize() override {
        HiredStaff::Hide(*this->Unit());
        this->Subscriptions += this->_gameManager->PROGRESS_CHANGED().Connect(
            this, &StaffHiddenState::OnProgressChanged);
        this->Subscriptions +=
            this->_gameManager->AREA_PURCHASED().Connect(this, &StaffHiddenState::OnAreaPurchased);
    }
    void Dispose() override {}

private:
    void OnProgressChanged(int32_t progress) { Check(progress); }
    void OnAreaPurchased(AreaController* area) {
        (void)area;
        Check(this->_gameManager->Model()->LoadProgress());
    }
    void Check(int32_t progress) {
        if (HiredStaff::ForSale(*this->_gameManager, *this->Unit(), progress)) {
            this->Unit()->ShowForSale();
        }
    }
};

// For sale on its spot.
template <typename TBase>
class StaffReadyToPurchaseState : public TBase {
public:
    void Initialize() override {
        HiredStaff::OfferPurchase(*this->_gameManager, *this->Unit());
        this->Subscriptions += this->Unit()->BuySpot().PLAYER_ON_ITEM().Connect(
            this, &StaffReadyToPurchaseState::PlayerOnItem);
    }
    void Dispose() override { this->_gameManager->RemoveItem(&this->Unit()->BuySpot()); }

private:
    void PlayerOnItem(ItemController* item) {
        (void)item;
        HiredStaff::PurchaseStep(*this->_gameManager, this->_gameView, *this->Unit());
    }
};

// Hired: the spot upgrades it, whatever it is doing.
template <typename TBase>
class StaffUpdateState : public TBase {
public:
    void Initialize() override {
        this->Unit()->BuySpot().Model()->Duration = 1.0f;
        if (EntityHudView* hud = this->Unit()->HiredView().HudView()) {
            hud->ReadyToUpdate();
        }
        CheckIsUpdatable(this->_gameManager->Model()->LoadProgress());
        this->Subscriptions +=
            this->Unit()->BuySpot().PLAYER_ON_ITEM().Connect(this, &StaffUpdateState::PlayerOnItem);
        this->Subscriptions += this->_gameManager->PROGRESS_CHANGED().Connect(
            this, &StaffUpdateState::CheckIsUpdatable);
    }
    void Dispose() override {}

private:
    void CheckIsUpdatable(int32_t progress) {
        HiredStaff::OfferUpgrade(*this->_gameManager, *this->Unit(), progress);
    }
    void PlayerOnItem(ItemController* item) {
        (void)item;
        HiredStaff::UpgradeStep(*this->_gameManager, this->_gameView, *this->Unit());
    }
};

// A walk to a fixed end; OnReachDistance on every frame at the end until the
// state changes.
template <typename TBase>
class StaffWalkState : public StaffUpdateState<TBase> {
public:
    explicit StaffWalkState(const glm::vec3& endPosition) : _endPosition(endPosition) {}

    void Initialize() override {
        StaffUpdateState<TBase>::Initialize();
        HiredStaff::StartWalk(*this->Unit(), _endPosition);
        this->Subscriptions += this->_timer->TICK().Connect(this, &StaffWalkState::OnTick);
    }

    const glm::vec3& EndPosition() const { return _endPosition; }

protected:
    virtual void OnReachDistance() = 0;

private:
    void OnTick() {
        if (HiredStaff::Reached(*this->Unit(), _endPosition)) {
            OnReachDistance();
        }
    }

    glm::vec3 _endPosition;
};

}  // namespace bellhop::level
