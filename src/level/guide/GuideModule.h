#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/Module.h"
#include "level/guide/GuideStep.h"
#include "level/guide/GuideView.h"
#include "level/guide/PlaceSpots.h"
#include "level/guide/SpotWait.h"

namespace bellhop::level {

class AreaController;
class GameManager;
class ItemController;
struct MoneyChange;

// The first minutes' teacher, and the voice of the spots that wait.
//
// The guide: until the player has done each basic action once (GuideStep),
// an arrow with a short line floats over the next useful spot: the desk
// while guests wait, a pile that holds cash, the first buy spot the balance
// pays for, a dirty room, the first area once its level has arrived. A step
// ends when its action is done (saved at once); the arrow points at the
// first step not done that has a spot now, and while none has, at the spot
// of a step already done that still helps (the desk, a pile, a purchase, a
// room to clean), so that a new player always has something to do. Once a
// spot is chosen the arrow stays on it while it is still worth going to,
// unless it was such a reminder and a step not done gets a spot. It never
// stops the player: it only shows. The settings screen switches it off
// (GameManager::GUIDE_SWITCHED, saved), and it goes for good once every
// step is done.
//
// The spots that wait: whenever the player stands on a buy or upgrade spot
// that takes nothing from them (or not all it needs), a tag over the spot
// says why: the level or progress it needs, or the cash missing. A step onto
// a spot that takes nothing at all is refused aloud: STEP_REFUSED on the
// game manager. This part runs whether the guide is on or off.
class GuideModule : public Module<GuideView> {
public:
    struct Target {
        GuideStep step = GuideStep::CheckIn;
        const ItemController* spot = nullptr;
        glm::vec3 position{0.0f};
        float radius = 0.0f;
        // A step already done, pointed at while no other step has a spot.
        bool reminder = false;
    };

    // Seconds the ring marks the player at the start of play.
    static constexpr float kHighlightSeconds = 3.0f;
    // The floor chevron shows while the spot is farther than this.
    static constexpr float kPointerDistance = 4.0f;
    // A guest this close to the queue's first place waits there.
    static constexpr float kGuestWaitingDistance = 1.5f;

    explicit GuideModule(GuideView* view);

    void Initialize() override;
    void Dispose() override;

    bool IsDone(GuideStep step) const { return (_done & GuideBit(step)) != 0; }
    // Where the arrow points now, if anywhere.
    const std::optional<Target>& CurrentTarget() const { return _target; }
    // The spot the player stands on and why it waits (None when it does
    // not, or when the player is on no buy spot).
    const SpotWait& StandingWait() const { return _standingWait; }

    // The spot a step would point at now, or nothing.
    std::optional<Target> FindTarget(GuideStep step) const;

private:
    void OnTick();
    void Evaluate();
    void NoticeDoneSteps();
    void MarkDone(GuideStep step);
    void Choose();
    bool StillWorthGoing(const Target& target) const;
    // A guest stands at the head of the reception's queue.
    bool GuestWaits() const;
    void ShowTarget();
    void CheckStandingSpot();
    void OnDeskFinished(ItemController* spot);
    void OnAreaPurchased(AreaController* area);
    void OnMoneyChanged(const MoneyChange& change);
    void OnGuideSwitched(bool on);
    glm::vec3 PlayerPosition() const;
    bool PlayerOn(const glm::vec3& position, float radius) const;
    int64_t BoughtCount() const;

    GameManager* _gameManager = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(GuideModule, Module<GuideView>, &GuideModule::_gameManager, &GuideModule::_timer)

    bool _on = true;
    int32_t _done = 0;
    float _time = 0.0f;
    float _nextEvaluation = 0.0f;
    std::optional<Target> _target;
    // Purchases and upgrades counted at the last look.
    int64_t _boughtSeen = 0;
    std::vector<PlaceSpot> _spots;
    const ItemController* _standingSpot = nullptr;
    SpotWait _standingWait;
    bool _standingRefused = false;
    // The words shown, made again only when what they say or the language
    // changes.
    uint64_t _wordsLanguage = 0;
    std::optional<GuideStep> _lineStep;
    std::string _line;
    SpotWait _reasonShown;
    std::string _reason;
};

}  // namespace bellhop::level
