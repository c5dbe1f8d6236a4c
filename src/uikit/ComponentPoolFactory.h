#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/BehaviourComponent.h"
#include "platform/content/Prefab.h"
#include "uikit/IComponentPoolFactory.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ui {

// A pool component for the short-lived objects of a scene (customers, cash
// bundles, supplies, progress sprites, notices). When it wakes it makes _count
// objects in advance and parks them; Get hands out parked objects first,
// oldest first, and makes new ones only when none is parked.
//
// Parked objects are inactive, under _poolStorage when there is one (else
// they stay where they were); objects in use are active under _content.
class ComponentPoolFactory : public core::BehaviourComponent, public IComponentPoolFactory {
public:
    // Makes a new object under the given parent; nullptr when it cannot.
    using InstanceFactory = std::function<platform::GameObject*(platform::Transform* parent)>;

    static void Describe(platform::TypeBuilder<ComponentPoolFactory>& t);

    ComponentPoolFactory() = default;

    platform::Transform* Content() const override { return _content; }
    int32_t CountInstances() const override { return static_cast<int32_t>(_instances.size()); }
    // The pool's books: parked objects, every object it owns (in use and
    // parked), and the most that were in use at once (the objects made in
    // advance count as in use while they are made). A pool that reuses what
    // comes back never owns more than its peak.
    int32_t CountParked() const { return static_cast<int32_t>(_pool.size()); }
    int32_t CountOwned() const { return CountInstances() + CountParked(); }
    int32_t PeakInUse() const { return _peakInUse; }
    void ReleaseAllInstances() override;
    void Dispose() override;

    // Makes the objects in use the oldest parked ones, followed by those
    // already parked; nothing is deactivated or moved.
    void PutInstancesToPool();
    // Deactivates every parked object.
    void HideUnusedInstances();

    // New objects are copies of the template, unless a factory is given.
    void SetTemplate(platform::Prefab prefab) { _template = std::move(prefab); }
    void SetFactory(InstanceFactory factory) { _factory = std::move(factory); }
    void SetCount(int32_t count) { _count = count; }
    void SetContent(platform::Transform* content) { _content = content; }
    void SetPoolStorage(platform::Transform* storage) { _poolStorage = storage; }

    // Parked objects, oldest first.
    const std::deque<platform::GameObject*>& Parked() const { return _pool; }

protected:
    void Awake() override;
    platform::GameObject* TakeInstance(int32_t sublingIndex, Accepts accepts) override;
    void ReleaseInstance(platform::GameObject* object) override;

private:
    platform::GameObject* Park(platform::GameObject* object);
    platform::GameObject* MakeInstance();

    platform::Prefab _template;
    InstanceFactory _factory;
    int32_t _count = 0;
    platform::Transform* _content = nullptr;
    platform::Transform* _poolStorage = nullptr;
    // In use, in the order they were handed out.
    std::vector<platform::GameObject*> _instances;
    std::deque<platform::GameObject*> _pool;
    int32_t _peakInUse = 0;
};

}  // namespace bellhop::ui
