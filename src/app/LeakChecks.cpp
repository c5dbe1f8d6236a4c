/*
 * Compares the objects lent out by pools, and the live listeners, with the numbers expected, and
 * words each mismatch as a line of text. AuditPools first collects what the current play holds,
 * then walks the scenes and takes one PoolAudit snapshot per pool; PoolFaults judges those
 * snapshots alone and needs neither world nor game. ListenerCycles works apart from the pools: its
 * sceneLoaded hook calls HotelLoaded, which keeps a first count per scene name to compare later
 * loads with.
 */
#include "app/LeakChecks.h"

#include <algorithm>
#include <memory>

#include "core/Context.h"
#include "game/GamePlayState.h"
#include "level/inventory/InventoryController.h"
#include "level/reception/ReceptionModule.h"
#include "level/reception/ReceptionModuleView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitView.h"
#include "level/utility/UtilityModule.h"
#include "level/utility/UtilityModuleView.h"
#include "platform/ListenerCensus.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::app {

namespace {

using Holds = std::map<const ui::ComponentPoolFactory*, int32_t>;

// What the modules of the play hold from each pool they draw on: each guest
// its figure from the pool of its look, each receptionist one, each supply
// its object from the pool of its kind.
Holds HeldByPlay(const core::Context* game) {
    Holds holds;
    const game::GamePlayState* play = game::GamePlayState::Current(game);
    // Without a play the map stays empty, so AuditPools gives each pool a held of -1 and
    // PoolFaults skips its in-use check.
    if (!play) {
        return holds;
    }
    if (const auto* reception = play->FindModule<level::ReceptionModule>()) {
        const level::ReceptionModuleView* view = reception->View();
        for (const ui::ComponentPoolFactory* pool : view->Customers) {
            // Adding zero enters the pool even when no guest uses it. One object in use is then a
            // fault against 0 held, while a pool missing from the map would count as -1 and go
            // unchecked.
            holds[pool] += 0;
        }
        for (const auto& customer : reception->Customers()) {
            const auto look = static_cast<size_t>(customer->View()->Index);
            // The cast turns a negative index into a huge size_t, so this one comparison rejects
            // both ends of the range.
            if (look < view->Customers.size()) {
                holds[view->Customers[look]] += 1;
            }
        }
        if (view->Receptionist) {
            // Adds instead of assigning, so the count survives if the same pool also serves
            // guests.
            holds[view->Receptionist] += static_cast<int32_t>(reception->Receptionists().size());
        }
    }
    if (const auto* utility = play->FindModule<level::UtilityModule>()) {
        const auto& pools = utility->View()->InventoryMap();
        for (const auto& [type, pool] : pools) {
            holds[pool] += 0;
        }
        for (const auto& supply : utility->Inventories()) {
            // Find yields a pointer to the map's value, itself a pool pointer, or null for a type
            // that has no pool; such a supply is not counted.
            if (ui::ComponentPoolFactory* const* pool = pools.Find(supply->Type())) {
                holds[*pool] += 1;
            }
        }
    }
    return holds;
}

}  // namespace

PoolAudit AuditPool(const ui::ComponentPoolFactory& pool, int32_t held) {
    PoolAudit audit;
    const platform::GameObject* object = pool.gameObject();
    const platform::Scene* scene = object ? object->scene() : nullptr;
    audit.name = (scene ? scene->name() + ":" : std::string()) + (object ? object->Path() : "");
    audit.inUse = pool.CountInstances();
    audit.owned = pool.CountOwned();
    audit.peakInUse = pool.PeakInUse();
    audit.held = held;
    return audit;
}

std::vector<PoolAudit> AuditPools(const platform::World& world, const core::Context* game) {
    const Holds holds = HeldByPlay(game);
    std::vector<PoolAudit> audits;
    for (const auto& scene : world.scenes()) {
        for (const auto& root : scene->roots()) {
            for (const ui::ComponentPoolFactory* pool :
                 root->GetComponentsInChildren<ui::ComponentPoolFactory>(true)) {
                auto held = holds.find(pool);
                audits.push_back(AuditPool(*pool, held == holds.end() ? -1 : held->second));
            }
        }
    }
    return audits;
}

std::vector<std::string> PoolFaults(const std::vector<PoolAudit>& pools) {
    std::vector<std::string> faults;
    for (const PoolAudit& pool : pools) {
        // Example: 5 owned with a peak of 3 means at least two objects were made beyond what was
        // needed at once.
        if (pool.owned > pool.peakInUse) {
            faults.push_back(pool.name + " owns " + std::to_string(pool.owned) +
                             " objects but never had more than " + std::to_string(pool.peakInUse) +
                             " in use: it made objects while parked ones waited");
        }
        // Only a surplus counts: 4 in use against 3 held is a fault, 2 against 3 is not. A held of
        // -1 leaves the pool out.
        if (pool.held >= 0 && pool.inUse > pool.held) {
            faults.push_back(pool.name + " has " + std::to_string(pool.inUse) +
                             " objects in use but the game holds " + std::to_string(pool.held) +
                             ": the rest were never returned");
        }
    }
    return faults;
}

ListenerCycles::ListenerCycles()
    : _hook(platform::SceneManager::sceneLoaded.Add(
          [this](platform::Scene* scene, platform::LoadSceneMode) {
              // The launch and gameplay scenes come first in the build list;
              // the hotels follow.
              if (scene->buildIndex() >= 2) {
                  HotelLoaded(scene->name());
              }
          })) {}

ListenerCycles::~ListenerCycles() {
    // The handler captured this, so it must be gone before the object is; otherwise the next scene
    // load would call into a destroyed object.
    platform::SceneManager::sceneLoaded.Remove(_hook);
}

void ListenerCycles::HotelLoaded(const std::string& scene) {
    ++_loads;
    const int64_t now = platform::ListenerCensus::Live();
    // emplace leaves an existing entry alone, so the baseline stays that of the first load. With
    // counts 100, 103, 103 the second and third loads each add a fault; a lower count than the
    // first is a fault too.
    auto [first, isNew] = _baseline.emplace(scene, now);
    if (!isNew && now != first->second) {
        _faults.push_back("loading " + scene + " again found " + std::to_string(now) +
                          " listeners where its first load found " + std::to_string(first->second) +
                          " (" + ListenerCensusText() + ")");
    }
}

std::string ListenerCensusText() {
    using Census = platform::ListenerCensus;
    std::string text;
    for (size_t i = 0; i < Census::kKinds; ++i) {
        const auto kind = static_cast<Census::Kind>(i);
        text += std::string(i ? ", " : "") + Census::Name(kind) + " " +
                std::to_string(Census::Live(kind));
    }
    return text;
}

}  // namespace bellhop::app
