#pragma once

#include "core/Event.h"
#include "core/OneListener.h"
#include "platform/Object.h"

namespace bellhop::core {

// The game's frame timer. The start-up component forwards the platform's
// per-frame, late-frame and fixed-step callbacks to Tick, PostTick and
// FixedTick; the timer fans them out to subscribers and adds a tick on every
// whole second of its clock. Lives for the whole run.
class Timer : public platform::Object {
public:
    Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Event<OneListener<>> TICK() { return Event<OneListener<>>(_tickListener); }
    Event<OneListener<>> POST_TICK() { return Event<OneListener<>>(_postTickListener); }
    Event<OneListener<>> FIXED_TICK() { return Event<OneListener<>>(_fixedTickListener); }
    Event<OneListener<>> ONE_SECOND_TICK() { return Event<OneListener<>>(_oneSecondTickListener); }

    // The frame step: advances the times, raises TICK, then ONE_SECOND_TICK
    // in the first frame after each whole second of the clock (once per frame
    // at most, however many seconds went by).
    void Tick();
    // The late step, after every frame update: raises POST_TICK, then frees
    // what was parked during the frame (DeferredRelease).
    void PostTick();
    // The fixed step: raises FIXED_TICK.
    void FixedTick();

    // Sum of the scaled frame deltas, in seconds.
    float Time() const { return _time; }
    // Scaled delta of the last frame, in seconds.
    float DeltaTime() const { return _deltaTime; }
    float TimeScale() const { return _scaleTime; }
    // Negative scales are stored as 0.
    void TimeScale(float value);
    // Sum of the unscaled frame deltas, in seconds.
    float UnscaladeTime() const { return _unscaledTime; }
    // The clock: the platform's millisecond up-time counter, in seconds. It
    // does not stop while the game is paused and ignores the time scale.
    static float GetTime();

private:
    OneListener<> _tickListener;
    OneListener<> _postTickListener;
    OneListener<> _fixedTickListener;
    OneListener<> _oneSecondTickListener;
    float _unscaledTime = 0.0f;
    float _lastTime;
    float _deltaTime = 0.0f;
    float _scaleTime = 1.0f;
    float _time = 0.0f;
};

}  // namespace bellhop::core
