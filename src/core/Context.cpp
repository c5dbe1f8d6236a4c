/*
 * Maps types to object pointers, refusing null on every install path, so a lookup either finds an
 * object or throws. Objects are installed first, ApplyInstall then has the installed Injector fill
 * their fields, and Dispose ends the cycle with an empty map that no longer holds even the
 * context's own entry.
 */
#include "core/Context.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Injector.h"
#include "core/MissingEntryError.h"
#include "platform/BellhopError.h"

namespace bellhop::core {

namespace {
constexpr size_t kInitialTypeCapacity = 100;
}

Context::Context() : Object() {
    _objectsMap.reserve(kInitialTypeCapacity);
    _objectsMap[typeid(Context)] = this;
}

Context::Context(const Context& parent) : Object(), IDisposable(), _objectsMap(parent._objectsMap) {
    _objectsMap.reserve(kInitialTypeCapacity);
    // Replaces the copied entry, which still points at the parent. Left as it was, Get<Context>()
    // on the child would return the parent, and disposing the child would dispose the parent too.
    _objectsMap[typeid(Context)] = this;
}

std::type_index Context::ConcreteType(platform::Object* object, const char* operation) {
    if (!object) {
        throw platform::BellhopError(std::string("Context::") + operation +
                                     ": an object to install or uninstall is null");
    }
    // Dereferencing makes typeid report the dynamic type: a Timer passed as an Object pointer is
    // keyed under Timer.
    return typeid(*object);
}

void Context::Install(std::initializer_list<platform::Object*> objects) {
    for (platform::Object* object : objects) {
        Install(object);
    }
}

void Context::Install(platform::Object* object) {
    _objectsMap[ConcreteType(object, "Install")] = object;
}

void Context::InstallByType(platform::Object* object, std::type_index type) {
    if (!object) {
        throw platform::BellhopError("Context::InstallByType: the object for " +
                                     TypeName::Of(type) + " is null");
    }
    _objectsMap[type] = object;
}

void Context::Uninstall(std::initializer_list<platform::Object*> objects) {
    for (platform::Object* object : objects) {
        Uninstall(object);
    }
}

void Context::Uninstall(platform::Object* object) {
    // An entry made by InstallByType under a different type stays; erasing an absent key does
    // nothing.
    _objectsMap.erase(ConcreteType(object, "Uninstall"));
}

platform::Object* Context::Get(std::type_index type) const {
    auto entry = _objectsMap.find(type);
    if (entry == _objectsMap.end()) {
        throw MissingEntryError(type, "No object is installed for " + TypeName::Of(type));
    }
    return entry->second;
}

void Context::ApplyInstall() {
    // Throws before anything is injected if no Injector is installed. A failure inside the loop
    // leaves the objects already visited injected, and the map's iteration order is unspecified.
    Injector* injector = Get<Injector>();
    for (const auto& [type, object] : _objectsMap) {
        injector->Inject(object);
    }
}

void Context::Dispose() {
    // A snapshot: disposing one object may install or uninstall others. An
    // entry that is gone (or replaced) by its turn is skipped, since its
    // owner may already have freed it.
    std::vector<std::pair<std::type_index, platform::Object*>> entries(_objectsMap.begin(),
                                                                       _objectsMap.end());
    std::vector<platform::IDisposable*> disposed;
    disposed.reserve(entries.size());
    for (const auto& [type, object] : entries) {
        auto entry = _objectsMap.find(type);
        // The context is in its own map, so without the last test Dispose would call itself
        // endlessly.
        if (entry == _objectsMap.end() || entry->second != object || object == this) {
            continue;
        }
        auto* disposable = dynamic_cast<platform::IDisposable*>(object);
        // An object installed under two types is disposed once.
        if (!disposable ||
            std::find(disposed.begin(), disposed.end(), disposable) != disposed.end()) {
            continue;
        }
        disposed.push_back(disposable);
        disposable->Dispose();
    }
    _objectsMap.clear();
}

}  // namespace bellhop::core
