#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bellhop::platform {
class World;
}  // namespace bellhop::platform

namespace bellhop::ui {
class ComponentPoolFactory;
}  // namespace bellhop::ui

namespace bellhop::core {
class Context;
}  // namespace bellhop::core

namespace bellhop::app {

// What one object pool of the world holds now. held is the number of its
// objects the game itself keeps track of (guests and receptionists of the
// reception, supplies of the utility room), or -1 where nobody counts them.
struct PoolAudit {
    std::string name;  // the pool's object path, scene first
    int32_t inUse = 0;
    int32_t owned = 0;
    int32_t peakInUse = 0;
    int32_t held = -1;
};

// Every pool in the world's scenes, inactive ones included, with what the
// hotel being played (if any) holds of each.
std::vector<PoolAudit> AuditPools(const platform::World& world, const core::Context* game);

// One audit line of a single pool; held as in PoolAudit.
PoolAudit AuditPool(const ui::ComponentPoolFactory& pool, int32_t held = -1);

// What is wrong with the pools, one line each (empty when nothing is):
//  - a pool that owns more objects than it ever had in use at once made
//    objects while parked ones were waiting (created instead of reused);
//  - a pool with more objects in use than the game holds lent out objects
//    that never came back.
std::vector<std::string> PoolFaults(const std::vector<PoolAudit>& pools);

// Listener lists shrink back: every time a hotel scene has just been loaded
// (before its play starts) the process holds exactly as many listeners as it
// did the first time that hotel was loaded. The old play, its screens, units
// and states are gone by then, so what is left over is a subscription that
// outlived its subscriber.
//
// It hears every scene load while it lives: make it before the game starts,
// so it counts each hotel load before the loading state starts its play.
class ListenerCycles {
public:
    ListenerCycles();
    ListenerCycles(const ListenerCycles&) = delete;
    ListenerCycles& operator=(const ListenerCycles&) = delete;
    ~ListenerCycles();

    // Counts the listeners now, at the load of the named hotel scene; a
    // fault line when a later load of it finds another number.
    void HotelLoaded(const std::string& scene);
    int32_t Loads() const { return _loads; }
    const std::vector<std::string>& Faults() const { return _faults; }

private:
    uint64_t _hook = 0;
    std::map<std::string, int64_t> _baseline;
    std::vector<std::string> _faults;
    int32_t _loads = 0;
};

// The listeners of the process now, by kind ("events 92, observers 23, ...").
std::string ListenerCensusText();

}  // namespace bellhop::app
