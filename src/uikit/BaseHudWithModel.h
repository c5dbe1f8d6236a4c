#pragma once

#include <type_traits>

#include "core/IObserver.h"
#include "core/Observable.h"
#include "platform/content/Signal.h"
#include "platform/content/Texts.h"
#include "uikit/BaseHud.h"

namespace bellhop::ui {

// A screen or world-space label bound to one observable model and redrawn
// whenever it changes. Unlike the scene views of the core, the binding takes
// effect at once, started or not: giving a model draws it immediately. The
// view does not own its model; a model that goes away first must be unbound
// (Model(nullptr)) before. Destroying the view unbinds it.
template <typename T>
class BaseHudWithModel : public BaseHud, public core::IObserver {
    static_assert(std::is_base_of_v<core::Observable, T>, "a view's model is an Observable");

public:
    ~BaseHudWithModel() override {
        if (_model) {
            _model->RemoveObserver(this);
        }
        platform::Texts::Changed().Remove(_languageListener);
    }

    T* Model() const { return _model; }

    // Unbinds the old model, announces the new one (OnApplyModel, also for
    // none), stores it, then binds and draws it.
    void Model(T* model) {
        if (_model) {
            _model->RemoveObserver(this);
        }
        OnApplyModel(model);
        _model = model;
        if (!_model) {
            platform::Texts::Changed().Remove(_languageListener);
            _languageListener = 0;
        }
        if (_model) {
            _model->AddObserver(this);
            // Texts the redraw writes follow a change of language too.
            if (_languageListener == 0) {
                _languageListener = platform::Texts::Changed().Add([this] {
                    if (_model) {
                        OnModelChanged(_model);
                    }
                });
            }
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(core::Observable* observable) override {
        if (auto* model = dynamic_cast<T*>(observable)) {
            OnModelChanged(model);
        } else {
            OnModelChanged(_model);
        }
    }

protected:
    // The redraw.
    virtual void OnModelChanged(T* model) = 0;
    // Just before a new model (or none) is stored.
    virtual void OnApplyModel(T* model) { (void)model; }

    void OnDestroy() final {
        BaseHud::OnDestroy();
        if (_model) {
            _model->RemoveObserver(this);
            _model = nullptr;
        }
        platform::Texts::Changed().Remove(_languageListener);
        _languageListener = 0;
    }

private:
    T* _model = nullptr;
    platform::Signal<>::Id _languageListener = 0;
};

}  // namespace bellhop::ui
