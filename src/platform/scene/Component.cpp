/*
 * Guards a component's life-cycle hooks with flags, so each runs when it is due and not twice in a
 * row. RefreshEnabled is the centre: it wakes the component if needed, then compares the wanted
 * state with _onEnableCalled and calls OnEnable or OnDisable on a difference.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/GameObject.h"

namespace bellhop::platform {

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    GameObject::NoteStructureChange();
    if (_gameObject && _gameObject->isLive()) {
        RefreshEnabled(_gameObject->activeInHierarchy());
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->activeInHierarchy() &&
           _gameObject->isLive();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. On failure the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

void Component::RunAwake() {
    if (_awoken || _destroyed) {
        return;
    }
    // Set before the hook, so a RefreshEnabled call made from inside Awake does not run it again.
    _awoken = true;
    Awake();
}

void Component::RefreshEnabled(bool objectActive) {
    if (objectActive && !_awoken) {
        RunAwake();
    }
    // Awake may have disabled the component or deactivated the object.
    bool on = objectActive && _enabled && !_destroyed && _gameObject->activeInHierarchy();
    if (on && !_onEnableCalled) {
        _onEnableCalled = true;
        OnEnable();
    } else if (!on && _onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
}

void Component::RunStart() {
    if (_started) {
        return;
    }
    _started = true;
    Start();
}

void Component::RunDestroy() {
    // OnDisable comes before OnDestroy and is skipped if OnEnable has not run. Clearing both flags
    // makes a second call do nothing.
    if (_onEnableCalled) {
        _onEnableCalled = false;
        OnDisable();
    }
    if (_awoken) {
        _awoken = false;
        OnDestroy();
    }
}

}  // namespace bellhop::platform
