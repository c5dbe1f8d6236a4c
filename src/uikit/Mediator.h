#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/IInjectable.h"
#include "core/TypeName.h"
#include "platform/BellhopError.h"
#include "platform/Connection.h"
#include "platform/Object.h"
#include "uikit/BaseHud.h"
#include "uikit/IHud.h"

namespace bellhop::ui {

template <typename T = void>
class Mediator;

// The logic of one screen, over its view: created each time the screen is
// shown (by the HUD manager, which injects it), mediated with the view, shown,
// hidden, unmediated. Mediator<> is the untyped side the manager works with;
// screens derive from Mediator<TheirView>.
//
// A screen may close itself by calling its own InternalHide (its close
// button): it stays registered with the manager until the manager releases
// it, which hides it once more, so Hide must tolerate running twice.
template <>
class Mediator<void> : public platform::Object, public core::IInjectable {
public:
    Mediator() = default;
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;
    ~Mediator() override = default;

    // The class of view this mediator drives (exactly).
    virtual std::type_index ViewType() const = 0;
    // Takes the view (which must be of ViewType, or none).
    virtual void Mediate(IHud* view) = 0;
    // Lets go of the view; does not hide it.
    virtual void Unmediate() = 0;
    // Activates the view, then Show.
    virtual void InternalShow() = 0;
    // Deactivates the view, releases what Show kept in Subscriptions, then
    // Hide.
    virtual void InternalHide() = 0;

    // What the screen listens to while shown: Show adds, InternalHide
    // releases, so Hide need not undo Show's subscriptions one by one.
    platform::Connections Subscriptions;
};

template <typename T>
class Mediator : public Mediator<> {
    static_assert(std::is_base_of_v<BaseHud, T>, "a mediator drives a BaseHud view");

public:
    T* View() const { return _view; }

    std::type_index ViewType() const override { return typeid(T); }

    void Mediate(IHud* view) override {
        if (!view) {
            _view = nullptr;
            return;
        }
        T* typed = dynamic_cast<T*>(view);
        if (!typed) {
            throw platform::BellhopError(core::TypeName::Of(typeid(*this)) + " drives a " +
                                         core::TypeName::Of<T>() + ", not a " +
                                         core::TypeName::Of(typeid(*view)));
        }
        _view = typed;
    }

    void Unmediate() override { _view = nullptr; }

    void InternalShow() override {
        if (_view) {
            _view->IsActive(true);
        }
        Show();
    }

    void InternalHide() override {
        if (_view) {
            _view->IsActive(false);
        }
        Subscriptions.Release();
        Hide();
    }

    // Attach handlers and fill the widgets.
    virtual void Show() = 0;
    // Undo what Show did beyond its Subscriptions; may run twice in a row.
    virtual void Hide() = 0;

protected:
    T* _view = nullptr;
};

}  // namespace bellhop::ui
