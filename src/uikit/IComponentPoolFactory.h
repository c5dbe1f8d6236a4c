#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::ui {

// A pool of scene objects made from one template, handed out by one of
// their components. Objects in use are active under Content; parked ones
// are inactive and wait in a first-in first-out queue.
class IComponentPoolFactory {
public:
    virtual ~IComponentPoolFactory() = default;

    // The parent of the objects in use.
    virtual platform::Transform* Content() const = 0;
    // Objects in use.
    virtual int32_t CountInstances() const = 0;

    // The component T of a parked object (the oldest), or of a new one when
    // none is parked, now in use, active, at child position sublingIndex of
    // Content. nullptr when no object can be made, or when the object has no
    // T (that object is then dropped from the pool).
    template <typename T>
    T* Get(int32_t sublingIndex) {
        platform::GameObject* object = TakeInstance(sublingIndex, &Carries<T>);
        return object ? ComponentOf<T>(*object) : nullptr;
    }
    // Get at the position after the objects in use.
    template <typename T>
    T* Get() {
        return Get<T>(CountInstances());
    }
    // Parks the component's object; one not in use is ignored.
    template <typename T>
    void Release(T* component) {
        if (!component) {
            return;
        }
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            ReleaseInstance(component);
        } else {
            ReleaseInstance(component->gameObject());
        }
    }
    // Parks every object in use.
    virtual void ReleaseAllInstances() = 0;
    // Parks everything, then destroys every parked object.
    virtual void Dispose() = 0;

protected:
    using Accepts = bool (*)(const platform::GameObject&);

    virtual platform::GameObject* TakeInstance(int32_t sublingIndex, Accepts accepts) = 0;
    virtual void ReleaseInstance(platform::GameObject* object) = 0;

    template <typename T>
    static T* ComponentOf(const platform::GameObject& object) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            return const_cast<platform::GameObject*>(&object);
        } else if constexpr (std::is_same_v<T, platform::Transform>) {
            return const_cast<platform::GameObject&>(object).transform();
        } else {
            return object.GetComponent<T>();
        }
    }

    template <typename T>
    static bool Carries(const platform::GameObject& object) {
        return ComponentOf<T>(object) != nullptr;
    }
};

}  // namespace bellhop::ui
