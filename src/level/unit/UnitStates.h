#pragma once

#include <glm/vec3.hpp>

#include "core/Inject.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "level/unit/UnitState.h"

namespace bellhop::level {

class ItemToiletController;
class RoomController;
class ToiletController;

// Walking to a position (a queue place, a room, a cabin, the exit). The
// base arrives within 0.05 and then stands idle.
class UnitWalkState : public UnitState {
public:
    static constexpr float kArriveDistance = 0.05f;

    explicit UnitWalkState(const glm::vec3& endPosition) : _endPosition(endPosition) {}

    void Initialize() override;
    void Dispose() override;
    float SecondsWithoutProgress() const override;

    const glm::vec3& EndPosition() const { return _endPosition; }

protected:
    UnitWalkState() = default;
    // Starts the walk animation and the agent towards _endPosition.
    void StartWalk();
    virtual void OnReachDistance();

    glm::vec3 _endPosition{0.0f};

private:
    void OnTick();

    // The nearest the unit came to its goal, and when.
    float _bestDistance = 0.0f;
    float _bestTime = 0.0f;
};

// Standing still on a queue place.
class UnitIdleState : public UnitState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// A receptionist behind the desk.
class UnitReceptionState : public UnitState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Walking from the queue to the room booked at check-in.
class UnitWalkToRoomState : public UnitWalkState {
public:
    void Initialize() override;

protected:
    void OnReachDistance() override;

private:
    RoomController* _room = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(UnitWalkToRoomState, UnitWalkState, &UnitWalkToRoomState::_gameManager)
};

// Asleep in the room for its stay time; then to a toilet of the room's area
// (a free cabin, else a place in its queue) or out.
class UnitInRoomState : public UnitState {
public:
    // The inner model lies this far along the figure's forward axis.
    static constexpr float _unitSleepDistance = -1.5f;

    void Initialize() override;
    void Dispose() override;

    float StayLeft() const { return _stayDuration; }

private:
    void OnTick();

    float _stayDuration = 0.0f;
    RoomController* _room = nullptr;
    glm::vec3 _initLocalPosition{0.0f};
    LevelView* _levelView = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(UnitInRoomState, UnitState, &UnitInRoomState::_levelView,
                   &UnitInRoomState::_gameManager)
};

// Walking to a toilet cabin, opening its door when close.
class UnitWalkToCabineState : public UnitWalkState {
public:
    static constexpr float _openDoorDistance = 2.0f;

    UnitWalkToCabineState(ToiletController* toilet, ItemController* item);

    void Initialize() override;
    void Dispose() override;

protected:
    void OnReachDistance() override;

private:
    void OnDoorCheck();

    ToiletController* _toilet;
    ItemToiletController* _cabine;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(UnitWalkToCabineState, UnitWalkState, &UnitWalkToCabineState::_gameManager)
};

// Inside a cabin for its stay time; then out of the hotel.
class UnitInToiletCabineState : public UnitState {
public:
    explicit UnitInToiletCabineState(ItemToiletController* cabine) : _cabine(cabine) {}

    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();

    ItemToiletController* _cabine;
    float _toiletDuration = 0.0f;
    LevelView* _levelView = nullptr;
    GameManager* _gameManager = nullptr;
    BELLHOP_INJECT(UnitInToiletCabineState, UnitState, &UnitInToiletCabineState::_levelView,
                   &UnitInToiletCabineState::_gameManager)
};

// Walking to the exit, where the unit is removed.
class UnitWalkToRemoveState : public UnitWalkState {
public:
    using UnitWalkState::UnitWalkState;

    void Initialize() override;

protected:
    void OnReachDistance() override;
};

}  // namespace bellhop::level
