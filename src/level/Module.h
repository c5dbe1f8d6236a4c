#pragma once

#include "core/IInjectable.h"
#include "platform/Connection.h"
#include "platform/Object.h"

namespace bellhop::level {

// A level module: one part of a hotel's play (reception, entities, toilets,
// utility, cash, progress sprites, notifications). The play state constructs
// each with its scene view, injects it, calls Initialize once, and Dispose
// once when the hotel's play ends, in the order the modules were added
// (through End, which first releases what the module keeps in
// Subscriptions).
//
// Module<> is the untyped contract the play state keeps its list of;
// Module<TView> is the base of a concrete module and holds its view.
template <typename TView = void>
class Module;

template <>
class Module<void>
    : public platform::Object, public platform::IDisposable, public core::IInjectable {
public:
    Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual void Initialize() = 0;
    void Dispose() override = 0;

    // How a module is ended: its subscriptions released, then Dispose.
    void End() {
        Subscriptions.Release();
        Dispose();
    }

    platform::Connections Subscriptions;
};

template <typename TView>
class Module : public Module<void> {
public:
    explicit Module(TView* view) : _view(view) {}

    TView* View() const { return _view; }

protected:
    // The module's scene view component; not owned.
    TView* _view;
};

}  // namespace bellhop::level
