/*
 * Leads the player through a fixed set of first steps with an arrow, a line of text and a pointer,
 * and tells why the spot underfoot takes nothing. Each tick advances the clock, and about ten
 * times a second Evaluate collects the place spots again, notices finished steps and chooses a
 * target. Events from the desks, the money and the areas also mark steps done, and MarkDone saves
 * the set of done steps as bits. The chosen target is kept between evaluations, while its drawing
 * and the check of the spot underfoot run on every tick.
 */
#include "level/guide/GuideModule.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/entity/EntityModel.h"
#include "level/guide/GuideTexts.h"
#include "level/item/ItemController.h"
#include "level/item/ItemReceptionController.h"
#include "level/line/LineController.h"
#include "level/player/PlayerController.h"
#include "level/reception/ReceptionController.h"
#include "level/room/RoomController.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitView.h"
#include "platform/content/Texts.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level {

namespace {

// The least time between two evaluations, on the same clock as _time; the searches over rooms,
// piles and spots are not repeated each frame.
constexpr float kGuideEvaluationRate = 0.1f;

// Distance on the ground: height (y) is ignored, so offsets of 3 in x and 4 in z give 5 whatever
// the heights are.
float GuideDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// True while the spot is on the game manager's list of items. A spot being worked is off that
// list, which StillWorthGoing has to allow for.
bool GuideOffers(const GameManager& manager, const ItemController* spot) {
    const auto& items = manager.Items();
    return std::find(items.begin(), items.end(), spot) != items.end();
}

// The order is the priority: Choose takes the first step here that has a target, so moving an
// entry changes what the player is sent to first.
constexpr GuideStep kGuideSteps[] = {GuideStep::CheckIn, GuideStep::CollectPile, GuideStep::Buy,
                                     GuideStep::Clean, GuideStep::BuyArea};

}  // namespace

GuideModule::GuideModule(GuideView* view) : Module<GuideView>(view) {}

void GuideModule::Initialize() {
    _on = game::GameModel::LoadGuideOn();
    // The mask drops saved bits that belong to no known step; otherwise the comparison with
    // kGuideAllSteps could fail with all steps done.
    _done = game::GameModel::LoadGuideSteps() & kGuideAllSteps;
    PlaceSpot::Collect(*_gameManager, _spots);
    // Counted after the spots are collected and before the first tick, so places bought in an
    // earlier session are not taken for a new purchase.
    _boughtSeen = BoughtCount();
    if (_gameManager->Reception) {
        for (const auto& desk : _gameManager->Reception->Items()) {
            desk->ITEM_FINISHED().Add(this, &GuideModule::OnDeskFinished);
        }
    }
    _gameManager->AREA_PURCHASED().Add(this, &GuideModule::OnAreaPurchased);
    _gameManager->MONEY_CHANGED().Add(this, &GuideModule::OnMoneyChanged);
    _gameManager->GUIDE_SWITCHED().Add(this, &GuideModule::OnGuideSwitched);
    _timer->TICK().Add(this, &GuideModule::OnTick);
    if (_view) {
        _view->HideArrow();
        _view->HidePointer();
        _view->HideReason();
        _view->ShowHighlight(PlayerPosition(), 0.0f);
    }
}

// Removes each handler that Initialize added, then drops the target and the spots, which point at
// item controllers and place models.
void GuideModule::Dispose() {
    _timer->TICK().Remove(this, &GuideModule::OnTick);
    _gameManager->AREA_PURCHASED().Remove(this, &GuideModule::OnAreaPurchased);
    _gameManager->MONEY_CHANGED().Remove(this, &GuideModule::OnMoneyChanged);
    _gameManager->GUIDE_SWITCHED().Remove(this, &GuideModule::OnGuideSwitched);
    if (_gameManager->Reception) {
        for (const auto& desk : _gameManager->Reception->Items()) {
            desk->ITEM_FINISHED().Remove(this, &GuideModule::OnDeskFinished);
        }
    }
    if (_view) {
        _view->HideArrow();
        _view->HidePointer();
        _view->HideReason();
        _view->HideHighlight();
    }
    _target.reset();
    _spots.clear();
}

// Without a player the origin stands in, so distances can still be computed.
glm::vec3 GuideModule::PlayerPosition() const {
    return _gameManager->Player ? _gameManager->Player->View()->Position() : glm::vec3(0.0f);
}

bool GuideModule::PlayerOn(const glm::vec3& position, float radius) const {
    return GuideDistance(PlayerPosition(), position) < radius;
}

void GuideModule::OnTick() {
    _time += _timer->DeltaTime();
    if (_view) {
        // The strength is 0 at the start, 1 at a quarter of the time, 0 at half, 1 at three
        // quarters and 0 at the end, so hiding the highlight afterwards makes no visible jump.
        if (_time < kHighlightSeconds) {
            // Two slow pulses over the start.
            _view->ShowHighlight(
                PlayerPosition(),
                0.5f - 0.5f * std::cos(_time / kHighlightSeconds * 4.0f * 3.14159265f));
        } else {
            _view->HideHighlight();
        }
    }
    if (_time >= _nextEvaluation) {
        // Counted from the present time, not from the time that was due, so a long frame is
        // followed by one evaluation and not by a burst of them.
        _nextEvaluation = _time + kGuideEvaluationRate;
        Evaluate();
    }
    if (_wordsLanguage != platform::Texts::Generation()) {
        // The language changed (in the settings): the words are made again.
        _wordsLanguage = platform::Texts::Generation();
        // Clearing both caches makes ShowTarget and CheckStandingSpot, which run below in this
        // same tick, ask for their texts again.
        _lineStep.reset();
        _reasonShown = {};
    }
    // Every frame: the tag shows the moment the player steps on the spot.
    CheckStandingSpot();
    ShowTarget();
}

void GuideModule::Evaluate() {
    PlaceSpot::Collect(*_gameManager, _spots);
    // Runs before the choice so that a step just finished is not chosen again as undone. It also
    // runs with the guide switched off, so progress made then still counts.
    NoticeDoneSteps();
    if (_on && _done != kGuideAllSteps) {
        Choose();
    } else {
        // Once all steps are done there is no target at all; reminders of done steps appear only
        // while some other step is still open.
        _target.reset();
    }
}

int64_t GuideModule::BoughtCount() const {
    // Purchases and upgrades of the places bought by progress: an area is a
    // step of its own.
    int64_t count = 0;
    for (const PlaceSpot& spot : _spots) {
        if (spot.kind == PlaceSpot::Kind::ByProgress) {
            // A bought place at level 2 counts 3, so both a purchase and an upgrade raise the sum
            // by one.
            count += (spot.place->IsPurchased ? 1 : 0) + spot.place->Lvl;
        }
    }
    return count;
}

void GuideModule::NoticeDoneSteps() {
    const int64_t bought = BoughtCount();
    if (bought > _boughtSeen) {
        MarkDone(GuideStep::Buy);
    }
    // Stored even when the count has not risen, so the next comparison is with the latest state.
    _boughtSeen = bought;
    // The target is tested again here because marking Buy done above may have cleared it.
    if (_target && _target->step == GuideStep::Clean && _target->spot->Model()->Duration <= 0.0f) {
        // The room's spot the arrow showed has been worked.
        MarkDone(GuideStep::Clean);
    }
}

void GuideModule::MarkDone(GuideStep step) {
    // A step already done is not saved again, and a reminder target for it stays until Choose
    // looks at it.
    if (IsDone(step)) {
        return;
    }
    _done |= GuideBit(step);
    game::GameModel::SaveGuideSteps(_done);
    // Dropping the target at once takes the arrow away without waiting for the next evaluation.
    if (_target && _target->step == step) {
        _target.reset();
    }
}

void GuideModule::OnDeskFinished(ItemController* spot) {
    // A guest checked in by the player, not by a receptionist.
    if (spot && PlayerOn(spot->Transform()->position(), spot->Radius() * 1.5f)) {
        MarkDone(GuideStep::CheckIn);
    }
}

void GuideModule::OnMoneyChanged(const MoneyChange& change) {
    if (change.Kind == MoneyChangeKind::PileCollected) {
        MarkDone(GuideStep::CollectPile);
    }
}

void GuideModule::OnAreaPurchased(AreaController* area) {
    (void)area;
    MarkDone(GuideStep::BuyArea);
}

// Switching on sets no target here; the next evaluation finds one.
void GuideModule::OnGuideSwitched(bool on) {
    _on = on;
    if (!on) {
        _target.reset();
    }
}

// Finds the nearest spot for a step, or nothing when the step has none at the moment. CollectPile
// and Buy compare several candidates; the other steps offer at most one.
std::optional<GuideModule::Target> GuideModule::FindTarget(GuideStep step) const {
    const glm::vec3 player = PlayerPosition();
    std::optional<Target> best;
    float bestDistance = 0.0f;
    auto consider = [&](const ItemController* spot) {
        const glm::vec3 at = spot->Transform()->position();
        const float distance = GuideDistance(player, at);
        // The strict comparison keeps the first of two equally near spots. The last field of the
        // target records whether it is a reminder of a done step.
        if (!best || distance < bestDistance) {
            best = Target{step, spot, at, spot->Radius(), IsDone(step)};
            bestDistance = distance;
        }
    };
    switch (step) {
        case GuideStep::CheckIn:
            if (!GuestWaits()) {
                break;
            }
            if (const ItemController* desk =
                    _gameManager->FindUsedItem(-1, ItemType::ReceptionDesk)) {
                consider(desk);
            }
            break;
        case GuideStep::CollectPile: {
            auto pile = [&](const EntityModel* place, const ItemController* spot) {
                // Piles holding less than 1 are passed over, as are places that have no model or
                // collection spot.
                if (place && spot && place->Cash >= 1) {
                    consider(spot);
                }
            };
            if (const ReceptionController* reception = _gameManager->Reception) {
                pile(reception->Model(), reception->ItemCashPile());
            }
            for (const RoomController* room : _gameManager->Rooms) {
                pile(room->Model(), room->ItemCashPile());
            }
            for (const ToiletController* toilet : _gameManager->Toilets) {
                pile(toilet->Model(), toilet->ItemCashPile());
            }
            break;
        }
        case GuideStep::Buy:
            for (const PlaceSpot& spot : _spots) {
                // A place qualifies when it still has a price, its spot is offered and nothing
                // holds it up, a lack of cash included.
                if (spot.kind == PlaceSpot::Kind::ByProgress && spot.Price() > 0 &&
                    GuideOffers(*_gameManager, spot.spot) &&
                    spot.Wait(*_gameManager).Reason == WaitReason::None) {
                    consider(spot.spot);
                }
            }
            break;
        case GuideStep::Clean:
            if (const ItemController* dirty = _gameManager->FindUsedItem(-1, ItemType::Clean)) {
                consider(dirty);
            }
            break;
        case GuideStep::BuyArea:
            // The first area whose level has arrived, in level order.
            for (const PlaceSpot& spot : _spots) {
                if (spot.isArea && !spot.place->IsPurchased && !spot.place->IsLocked &&
                    GuideOffers(*_gameManager, spot.spot)) {
                    consider(spot.spot);
                    break;
                }
            }
            break;
    }
    return best;
}

bool GuideModule::GuestWaits() const {
    // The desk is offered whenever a room is free; a guest waits once one
    // has reached the head of the queue.
    const ReceptionController* reception = _gameManager->Reception;
    const LineController* line = reception ? reception->Line() : nullptr;
    const UnitController* head = line ? line->GetFirstCustomer() : nullptr;
    // The emptiness test must come before front() is read below.
    if (!head || line->PlaceUnitMap().empty()) {
        return false;
    }
    const glm::vec3 place = line->PlaceUnitMap().front().first->position();
    return GuideDistance(head->View()->Position(), place) < kGuestWaitingDistance;
}

// Decides whether the present target is kept. Apart from piles, a nearer candidate does not
// displace it, so the arrow does not jump about as the player walks.
bool GuideModule::StillWorthGoing(const Target& target) const {
    const ItemController* spot = target.spot;
    // The player working on it (the spot is off the list meanwhile).
    if (PlayerOn(target.position, target.radius) && spot->Model()->Duration > 0.0f) {
        return true;
    }
    switch (target.step) {
        case GuideStep::CollectPile: {
            // The search is repeated, so the target is given up when its pile is emptied or
            // another pile has become nearer.
            const std::optional<Target> pile = FindTarget(GuideStep::CollectPile);
            return pile && pile->spot == spot;
        }
        case GuideStep::Buy:
            // The spots were collected again in this evaluation; a spot no longer among them ends
            // the target.
            for (const PlaceSpot& place : _spots) {
                if (place.spot == spot) {
                    return GuideOffers(*_gameManager, spot) &&
                           place.Wait(*_gameManager).Reason == WaitReason::None;
                }
            }
            return false;
        case GuideStep::CheckIn:
            return GuestWaits() && GuideOffers(*_gameManager, spot);
        default:
            return GuideOffers(*_gameManager, spot);
    }
}

void GuideModule::Choose() {
    if (_target && StillWorthGoing(*_target)) {
        if (!_target->reminder) {
            return;
        }
        // A reminder gives way to a step not done yet.
        for (GuideStep step : kGuideSteps) {
            if (!IsDone(step)) {
                if (std::optional<Target> next = FindTarget(step)) {
                    _target = next;
                    return;
                }
            }
        }
        // No open step has a target now, so the reminder stays.
        return;
    }
    _target.reset();
    for (GuideStep step : kGuideSteps) {
        if (!IsDone(step)) {
            if ((_target = FindTarget(step))) {
                return;
            }
        }
    }
    // Nothing new can be done at the moment, so the arrow reminds of a done step. Buying an area
    // is left out and is never shown as a reminder.
    for (GuideStep step : kGuideSteps) {
        if (IsDone(step) && step != GuideStep::BuyArea) {
            if ((_target = FindTarget(step))) {
                return;
            }
        }
    }
}

void GuideModule::ShowTarget() {
    if (!_view) {
        return;
    }
    if (!_target || !_on) {
        _view->HideArrow();
        _view->HidePointer();
        return;
    }
    // Read again each tick so that the arrow and the distance tests follow the spot if it moves.
    _target->position = _target->spot->Transform()->position();
    if (PlayerOn(_target->position, _target->radius)) {
        // There: the spot does the rest.
        _view->HideArrow();
        _view->HidePointer();
        return;
    }
    // The text is fetched only when the step changes, not on each frame.
    if (_lineStep != _target->step) {
        _lineStep = _target->step;
        _line = GuideTexts::StepLine(_target->step);
    }
    _view->ShowArrow(_target->position, _line, _time);
    const glm::vec3 player = PlayerPosition();
    if (GuideDistance(player, _target->position) > kPointerDistance) {
        _view->ShowPointer(player, _target->position);
    } else {
        _view->HidePointer();
    }
}

// Does not look at _on, so the reason and the refusal event also come with the guide switched off.
void GuideModule::CheckStandingSpot() {
    // Points into _spots, which the next evaluation refills; what is remembered between ticks is
    // therefore the item controller.
    const PlaceSpot* standing = nullptr;
    for (const PlaceSpot& spot : _spots) {
        if (PlayerOn(spot.spot->Transform()->position(), spot.spot->Radius())) {
            standing = &spot;
            // Where spots overlap, the first one in the collected order counts.
            break;
        }
    }
    if (!standing) {
        _standingSpot = nullptr;
        _standingWait = {};
        // Forgetting the refusal on leaving lets it be announced again when the player comes back.
        _standingRefused = false;
        if (_view) {
            _view->HideReason();
        }
        return;
    }
    SpotWait wait = standing->Wait(*_gameManager);
    if (standing->kind == PlaceSpot::Kind::ByLevel && wait.Reason == WaitReason::Maxed) {
        // A bought area or elevator: its spot has nothing more to say.
        wait = {};
    }
    if (standing->spot != _standingSpot) {
        _standingSpot = standing->spot;
        // Walking straight from one spot onto another counts as a new arrival, so the second spot
        // can announce its own refusal.
        _standingRefused = false;
    }
    _standingWait = wait;
    // Refused: the spot takes nothing at all from the player now. A step it
    // takes part of the price on is not, until the balance runs out.
    const bool refused =
        wait.Reason != WaitReason::None && (wait.Reason != WaitReason::Cash || wait.Have < 1);
    // Announced on the change into refusal, not on each tick. A wait for cash with 5 in hand is no
    // refusal; when the balance falls to 0 it becomes one and fires once.
    if (refused && !_standingRefused) {
        _gameManager->FireStepRefused(
            StepRefused{wait, standing->spot->Transform()->position(), standing->place->ID});
    }
    _standingRefused = refused;
    if (_view) {
        if (wait.Reason == WaitReason::None) {
            _view->HideReason();
        } else {
            if (wait != _reasonShown) {
                _reasonShown = wait;
                _reason = GuideTexts::WaitLine(wait);
            }
            _view->ShowReason(standing->spot->Transform()->position(), _reason);
        }
    }
}

}  // namespace bellhop::level
