/*
 * Runs the desk as a loop driven by the timer's tick. OnTick gives an unbooked spot a free room
 * and its check-in time, and _itemsMap holds that booking until the spot reports that it is
 * finished. OnItemFinished then clears the booking and passes the room to OnCustomerWalkIn, which
 * sends the first customer off, takes the fee and refills the line. Spots found in
 * _receptionistMap are counted down here, the others are handed to the game manager. Initialize
 * has to run first, since it creates the reception that the other methods read.
 */
#include "level/reception/ReceptionModule.h"

#include <algorithm>

#include "core/DeferredRelease.h"
#include "level/cash/CashPileView.h"
#include "level/item/ItemReceptionController.h"
#include "level/line/LineController.h"
#include "level/reception/ReceptionController.h"
#include "level/reception/ReceptionView.h"
#include "level/room/RoomController.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "level/unit/UnitView.h"
#include "platform/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::level {

ReceptionModule::ReceptionModule(ReceptionModuleView* view) : Module<ReceptionModuleView>(view) {}

// Defaulted here and not in the header, which only forward-declares the controllers that the
// unique_ptr members have to delete.
ReceptionModule::~ReceptionModule() = default;

void ReceptionModule::Initialize() {
    _reception = std::make_unique<ReceptionController>(_view->ReceptionView, *_context);
    _gameManager->Reception = _reception.get();
    // Remembered before the model is observed, so that OnObjectChanged reacts to a later level and
    // not to the starting one.
    _receptionLvl = _reception->Model()->Lvl;
    UpdateReceptionistsCount();
    AddCustomerToLine();
    Subscriptions += _reception->Model()->Connect(this);
    Subscriptions += _timer->TICK().Connect(this, &ReceptionModule::OnTick);
}

// Runs at the start and after a level change. With 3 spots, a count of 5 is cut to 3 and shows 3
// spots; a count of 2 shows 2; a count of 0 leaves ItemsToShow as the model has it, so the player
// can work those spots.
void ReceptionModule::UpdateReceptionistsCount() {
    ReceptionModel* model = _reception->Model();
    const auto& spots = _reception->Items();
    const int32_t spotCount = static_cast<int32_t>(spots.size());
    if (model->ReceptionistCount > spotCount) {
        model->ReceptionistCount = spotCount;
        model->ItemsToShow = spotCount;
    } else if (model->ReceptionistCount >= 1) {
        model->ItemsToShow = model->ReceptionistCount;
    }
    for (int32_t i = 0; i < model->ItemsToShow && i < spotCount; ++i) {
        _itemsMap.Add(spots[i].get(), nullptr);
    }
    // The cut above keeps spots[i] in range. Spots that already have a receptionist are skipped,
    // so a repeated run adds just the new ones.
    for (int32_t i = 0; i < model->ReceptionistCount; ++i) {
        ItemController* spot = spots[i].get();
        if (!_receptionistMap.Contains(spot)) {
            _gameManager->RemoveItem(spot);
            CreateReceptionist(spot, spot->Transform()->position());
        }
    }
}

void ReceptionModule::AddCustomerToLine() {
    if (_view->Customers.empty()) {
        // A hotel without guest looks gets no guests.
        return;
    }
    LineController* line = _reception->Line();
    // Ends when the line has no place left, which relies on CreateCustomer filling the place it
    // was given.
    while (platform::Transform* place = line->GetAvailablePlace()) {
        if (!CreateCustomer(place)) {
            return;
        }
    }
}

bool ReceptionModule::CreateCustomer(platform::Transform* place) {
    const glm::vec3 spawn = _levelView->UnitSpawnPoint()->position();
    const auto& pools = _view->Customers;
    // The upper bound is the last valid index, so the list must not be empty; AddCustomerToLine
    // checks that. The index matters later too: OnCustomerRemove returns the figure to the pool at
    // figure->Index.
    const int32_t k = platform::Random::Global().NextInt(0, static_cast<int32_t>(pools.size()) - 1);
    auto* figure = pools[static_cast<size_t>(k)]->Get<UnitView>();
    if (figure == nullptr) {
        return false;
    }
    auto customer = std::make_unique<UnitController>(figure, k, *_context);
    customer->Handle = _gameManager->AddUnit(customer.get());
    if (platform::NavMeshAgent* agent = figure->NavAgent()) {
        agent->SetEnabled(true);
        agent->Warp(spawn);
    } else {
        figure->Position(spawn);
    }
    customer->SwitchToState(std::make_unique<UnitWalkState>(place->position()));
    customer->ON_REMOVE().Add(this, &ReceptionModule::OnCustomerRemove);
    _reception->Line()->SetCustomer(place, customer.get());
    _gameManager->Stats.GuestsSpawned += 1;
    // Moving the unique_ptr leaves the controller at its address, so the raw pointers given to the
    // line and the game manager stay valid.
    _customers.push_back(std::move(customer));
    return true;
}

void ReceptionModule::CreateReceptionist(ItemController* item, const glm::vec3& startPosition) {
    auto* figure = _view->Receptionist->Get<UnitView>();
    if (figure == nullptr) {
        return;  // a broken prefab: the load logged why
    }
    auto receptionist = std::make_unique<UnitController>(figure, 0, *_context);
    receptionist->Handle = _gameManager->AddUnit(receptionist.get());
    // A receptionist stands at its spot, so the agent is switched off before the figure is placed.
    if (platform::NavMeshAgent* agent = figure->NavAgent()) {
        agent->SetEnabled(false);
    }
    figure->Position(startPosition);
    receptionist->SwitchToState(std::make_unique<UnitReceptionState>());
    _receptionistMap.Set(item, receptionist.get());
    _receptionists.push_back(std::move(receptionist));
}

// Books first, then counts down, so a spot booked in this tick already loses its first deltaTime.
// Both loops walk a snapshot because the work inside them changes _itemsMap, directly or through
// OnItemFinished.
void ReceptionModule::OnTick() {
    _spotsSnapshot.clear();
    for (const auto& [spot, room] : _itemsMap) {
        _spotsSnapshot.push_back(spot);
    }
    const float proceedTime = _reception->Model()->UnitProceedTime;
    for (ItemController* spot : _spotsSnapshot) {
        if (_itemsMap.Get(spot)) {
            continue;
        }
        RoomController* room = _gameManager->FindAvailableRoom();
        if (!room) {
            continue;
        }
        // Taken off offer at once, so that the next spot in this loop isn't booked into the same
        // room.
        room->IsAvailable = false;
        _itemsMap.Set(spot, room);
        spot->Model()->Duration = proceedTime;
        spot->Model()->DurationNominal = proceedTime;
        spot->Model()->SetChanged();
        spot->ITEM_FINISHED().Add(this, &ReceptionModule::OnItemFinished);
        if (!_receptionistMap.Contains(spot)) {
            _gameManager->AddItem(spot);
        }
    }
    const float deltaTime = _timer->DeltaTime();
    for (ItemController* spot : _spotsSnapshot) {
        if (!_receptionistMap.Contains(spot) || !_itemsMap.Get(spot)) {
            continue;
        }
        spot->Model()->Duration -= deltaTime;
        spot->Model()->SetChanged();
        // With 2.0 seconds to go and ticks of 0.5, the fourth tick reaches 0 and fires.
        // OnItemFinished then clears the booking, so the spot isn't counted down again until it
        // has a new room.
        if (spot->Model()->Duration <= 0.0f) {
            spot->FireItemFinished();
        }
    }
}

void ReceptionModule::OnItemFinished(ItemController* item) {
    // Disconnected for each check-in because OnTick connects again at the next booking; a handler
    // left behind would run twice.
    item->ITEM_FINISHED().Remove(this, &ReceptionModule::OnItemFinished);
    RoomController* room = _itemsMap.Get(item);
    _itemsMap.Set(item, nullptr);
    if (room) {
        OnCustomerWalkIn(room);
    }
}

void ReceptionModule::OnCustomerWalkIn(RoomController* room) {
    LineController* line = _reception->Line();
    UnitController* customer = line->GetFirstCustomer();
    if (!customer) {
        // Nobody to send: the room goes back on offer.
        room->IsAvailable = true;
        return;
    }
    customer->Area = room->Model()->Area;
    // Stored under the customer's handle before the switch, so the booking is in place when the
    // new state starts.
    _gameManager->CustomerRoomMap.Set(customer->Handle, room);
    customer->SwitchToState(std::make_unique<UnitWalkToRoomState>());
    line->RearrangeCustomersLine();
    _gameManager->Money().Run(MoneyCommand::Fee(
        MoneyChangeKind::EntranceFee, *_reception->Model(), room->Model()->EntranceFee,
        PilePosition(_reception->View()->CashPileView(), *_reception->View())));
    // Comes after the line has moved up, so new customers take the places left free.
    AddCustomerToLine();
}

// The figure goes back to its pool only after the customer has been disposed and taken out of the
// line and the game manager. The customer pointer stays usable throughout, since its owner lets go
// of it last.
void ReceptionModule::OnCustomerRemove(UnitController* customer) {
    customer->ON_REMOVE().Remove(this, &ReceptionModule::OnCustomerRemove);
    customer->Dispose();
    _reception->Line()->RemoveCustomer(customer);
    _gameManager->RemoveUnit(customer->Handle);
    UnitView* figure = customer->View();
    _view->Customers[static_cast<size_t>(figure->Index)]->Release(figure);
    _gameManager->Stats.GuestsServed += 1;
    auto it = std::find_if(_customers.begin(), _customers.end(),
                           [customer](const auto& owned) { return owned.get() == customer; });
    if (it != _customers.end()) {
        // Its own state is still running: freed at the end of the frame.
        core::DeferredRelease::Park(std::move(*it));
        _customers.erase(it);
    }
}

// The limit itself counts as stuck: for 5 seconds, a unit at 5.0 is counted and one at 4.9 is not.
// Units without a state are skipped.
int32_t ReceptionModule::CountStuck(float seconds) const {
    int32_t stuck = 0;
    for (const auto* units : {&_customers, &_receptionists}) {
        for (const auto& unit : *units) {
            const UnitState* state = unit->CurrentState();
            if (state && state->SecondsWithoutProgress() >= seconds) {
                ++stuck;
            }
        }
    }
    return stuck;
}

void ReceptionModule::OnObjectChanged(core::Observable* observable) {
    (void)observable;
    if (_reception->Model()->Lvl != _receptionLvl) {
        // Updated before the call, so a notification raised during the update finds the level
        // unchanged and doesn't start it again.
        _receptionLvl = _reception->Model()->Lvl;
        UpdateReceptionistsCount();
    }
}

// Units are disposed while they still have their figures, then the pools take the figures back.
// The reception goes last because its spots are needed for the clean-up before it.
void ReceptionModule::Dispose() {
    for (const auto& receptionist : _receptionists) {
        receptionist->Dispose();
    }
    if (_view->Receptionist) {
        _view->Receptionist->ReleaseAllInstances();
    }
    for (const auto& customer : _customers) {
        customer->Dispose();
    }
    for (ui::ComponentPoolFactory* pool : _view->Customers) {
        pool->ReleaseAllInstances();
    }
    for (auto& unit : _receptionists) {
        _gameManager->RemoveUnit(unit->Handle);
        core::DeferredRelease::Park(std::move(unit));
    }
    for (auto& unit : _customers) {
        _gameManager->RemoveUnit(unit->Handle);
        core::DeferredRelease::Park(std::move(unit));
    }
    _receptionists.clear();
    _customers.clear();
    // Both maps hold plain pointers to spots, rooms and units, so they are emptied along with the
    // owners.
    _receptionistMap.Clear();
    _itemsMap.Clear();
    for (const auto& spot : _reception->Items()) {
        // A spot that was booked but not finished still has the handler connected by OnTick.
        spot->ITEM_FINISHED().Remove(this, &ReceptionModule::OnItemFinished);
        _gameManager->RemoveItem(spot.get());
    }
    _gameManager->CustomerRoomMap.Clear();
    _reception->Dispose();
    _gameManager->Reception = nullptr;
    core::DeferredRelease::Park(std::move(_reception));
}

}  // namespace bellhop::level
