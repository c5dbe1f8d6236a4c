#pragma once

#include <cstddef>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/TypeMismatchError.h"
#include "core/TypeName.h"
#include "platform/Object.h"

namespace bellhop::core {

// A type-keyed service container: one object per type, keyed by the object's
// most derived type unless installed under an explicit type. Lookups are by
// exact type only (no base-class or parent fallback). The context never owns
// what it holds; it lists itself under Context.
class Context : public platform::Object, public platform::IDisposable {
public:
    Context();
    // A child: a copy of every entry the parent holds now, with the child
    // itself under Context. Later changes to either are not seen by the other.
    explicit Context(const Context& parent);
    Context& operator=(const Context&) = delete;
    ~Context() override = default;

    // Each object under its concrete type, replacing what was there.
    void Install(std::initializer_list<platform::Object*> objects);
    void Install(platform::Object* object);
    void InstallByType(platform::Object* object, std::type_index type);
    template <typename T>
    void InstallByType(platform::Object* object) {
        InstallByType(object, typeid(T));
    }
    // Removes the entry of each object's concrete type, whatever it holds.
    void Uninstall(std::initializer_list<platform::Object*> objects);
    void Uninstall(platform::Object* object);

    // Throws MissingEntryError when nothing is installed for the type.
    platform::Object* Get(std::type_index type) const;
    // Throws MissingEntryError, or TypeMismatchError when the entry is not a T.
    template <typename T>
    T* Get() const {
        platform::Object* object = Get(typeid(T));
        if (T* typed = dynamic_cast<T*>(object)) {
            return typed;
        }
        throw TypeMismatchError("The object installed for " + TypeName::Of<T>() + " is a " +
                                TypeName::Of(typeid(*object)) + ", not a " + TypeName::Of<T>());
    }

    // The entry for T, or nullptr when there is none (for callers outside
    // the wiring, such as reports, that must not fail on a missing entry).
    template <typename T>
    T* Find() const {
        auto entry = _objectsMap.find(typeid(T));
        return entry == _objectsMap.end() ? nullptr : dynamic_cast<T*>(entry->second);
    }

    // Injects every installed object with the installed Injector.
    void ApplyInstall();
    // Disposes every disposable object installed (each once, the context
    // itself excepted) and empties the map.
    void Dispose() override;

    size_t Count() const { return _objectsMap.size(); }

private:
    static std::type_index ConcreteType(platform::Object* object, const char* operation);

    std::unordered_map<std::type_index, platform::Object*> _objectsMap;
};

}  // namespace bellhop::core
