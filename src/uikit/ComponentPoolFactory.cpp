/*
 * Recycles scene objects between an in-use list and a first-in first-out queue of parked ones.
 * TakeInstance moves an object from the queue to the list, making one first if the queue is empty,
 * and Park puts it back at the end. PutInstancesToPool and HideUnusedInstances offer a second
 * route, which refills a display without switching reused objects off and on.
 */
#include "uikit/ComponentPoolFactory.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "platform/BellhopError.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::ui {

namespace {
bool AcceptsAny(const platform::GameObject&) {
    return true;
}
}  // namespace

void ComponentPoolFactory::Awake() {
    if (!_instances.empty()) {
        return;
    }
    // Everything made stays in use until the loop ends. Releasing inside it would let the next
    // turn take the same object back, and a count of 5 would yield one object.
    for (int32_t i = 0; i < _count; ++i) {
        TakeInstance(CountInstances(), &AcceptsAny);
    }
    ReleaseAllInstances();
}

void ComponentPoolFactory::Describe(platform::TypeBuilder<ComponentPoolFactory>& t) {
    t.Field("_template", &ComponentPoolFactory::_template);
    t.Field("_count", &ComponentPoolFactory::_count);
    t.Field("_content", &ComponentPoolFactory::_content);
    t.Field("_poolStorage", &ComponentPoolFactory::_poolStorage);
}

platform::GameObject* ComponentPoolFactory::MakeInstance() {
    if (_factory) {
        return _factory(_content);
    }
    if (!_template) {
        return nullptr;
    }
    try {
        return platform::Instantiate(_template, _content, false);
    } catch (const platform::BellhopError& error) {
        core::Log::Exception(error);
        return nullptr;
    }
}

platform::GameObject* ComponentPoolFactory::TakeInstance(int32_t sublingIndex, Accepts accepts) {
    bool isNew = false;
    if (_pool.empty()) {
        platform::GameObject* made = MakeInstance();
        if (!made) {
            return nullptr;
        }
        // A new object passes through the queue as well, so both cases share the steps below.
        _pool.push_back(made);
        isNew = true;
    }
    platform::GameObject* object = _pool.front();
    _pool.pop_front();
    if (!accepts(*object)) {
        return nullptr;
    }
    platform::Transform* transform = object->transform();
    if (isNew) {
        if (transform->parent() != _content) {
            transform->SetParent(_content, false);
        }
    } else if (_poolStorage && _poolStorage != _content) {
        // Park moves objects away only when there is a separate storage, so only then must a
        // reused one be brought back.
        transform->SetParent(_content, false);
    }
    _instances.push_back(object);
    _peakInUse = std::max(_peakInUse, CountInstances());
    if (!object->activeSelf()) {
        object->SetActive(true);
    }
    if (transform->GetSiblingIndex() != sublingIndex) {
        transform->SetSiblingIndex(sublingIndex);
    }
    return object;
}

platform::GameObject* ComponentPoolFactory::Park(platform::GameObject* object) {
    object->SetActive(false);
    if (_poolStorage) {
        object->transform()->SetParent(_poolStorage, false);
    }
    _pool.push_back(object);
    return object;
}

void ComponentPoolFactory::ReleaseInstance(platform::GameObject* object) {
    // A second release of the same object stops here; queued twice, it could be handed to two
    // users at once.
    auto inUse = std::find(_instances.begin(), _instances.end(), object);
    if (inUse == _instances.end()) {
        return;
    }
    // Out of the in-use list first, so that a release from the object's own
    // disable hook finds it parked already.
    _instances.erase(inUse);
    Park(object);
}

void ComponentPoolFactory::ReleaseAllInstances() {
    // The list is emptied before any object is deactivated, so a disable hook that releases or
    // takes objects cannot disturb this loop.
    std::vector<platform::GameObject*> releasing = std::exchange(_instances, {});
    for (platform::GameObject* object : releasing) {
        Park(object);
    }
}

void ComponentPoolFactory::Dispose() {
    ReleaseAllInstances();
    for (platform::GameObject* object : _pool) {
        platform::GameObject::Destroy(object);
    }
    _pool.clear();
}

// With A and B in use and C parked, the queue becomes A, B, C. A and B stay active, so
// TakeInstance can hand them out again without running their enable hooks; call
// HideUnusedInstances after the refill to switch off whatever was not taken.
void ComponentPoolFactory::PutInstancesToPool() {
    std::deque<platform::GameObject*> queue(_instances.begin(), _instances.end());
    for (platform::GameObject* object : _pool) {
        if (std::find(_instances.begin(), _instances.end(), object) == _instances.end()) {
            queue.push_back(object);
        }
    }
    _pool = std::move(queue);
    _instances.clear();
}

// Only the active flag changes here: objects queued by PutInstancesToPool keep their parent even
// when there is a separate storage.
void ComponentPoolFactory::HideUnusedInstances() {
    for (platform::GameObject* object : _pool) {
        object->SetActive(false);
    }
}

}  // namespace bellhop::ui
