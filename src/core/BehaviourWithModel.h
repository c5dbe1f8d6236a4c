#pragma once

#include <type_traits>

#include "core/BehaviourComponent.h"
#include "core/IBehaviourWithModel.h"
#include "core/IObserver.h"
#include "core/Observable.h"

namespace bellhop::core {

// A scene component bound to one observable model, redrawn (OnModelChanged)
// whenever the model changes. A model may be given before the view has
// started: it is bound and drawn once when the view starts. Destroying the
// view unbinds it. The view does not own its model; a model that goes away
// first must be unbound (Model(nullptr)) before.
//
// A view that overrides the Model setter adds
// `using BehaviourWithModel<T>::Model;` to keep the getter visible.
template <typename T>
class BehaviourWithModel : public BehaviourComponent,
                           public IBehaviourWithModel<T>,
                           public IObserver {
    static_assert(std::is_base_of_v<Observable, T>, "a view's model is an Observable");

public:
    ~BehaviourWithModel() override {
        if (_model && _isStarted) {
            _model->RemoveObserver(this);
        }
    }

    T* Model() const override { return _model; }

    void Model(T* model) override {
        // Only a started view is registered with its model.
        if (_model && _isStarted) {
            _model->RemoveObserver(this);
        }
        if (!_isStarted) {
            _model = model;
            return;
        }
        OnApplyModel(model);
        _model = model;
        if (_model) {
            _model->AddObserver(this);
            OnModelChanged(_model);
        }
    }

    void OnObjectChanged(Observable* observable) override {
        if (auto* model = dynamic_cast<T*>(observable)) {
            OnModelChanged(model);
        } else {
            OnModelChanged(_model);
        }
    }

protected:
    // The redraw.
    virtual void OnModelChanged(T* model) = 0;
    // Just before a started view stores a new model (nullptr included).
    virtual void OnApplyModel(T* model) { (void)model; }

    // Views that override OnStart call this first.
    void OnStart() override {
        BehaviourComponent::OnStart();
        _isStarted = true;
        if (_model) {
            Model(_model);
        }
    }

    void OnDestroy() final {
        BehaviourComponent::OnDestroy();
        Model(nullptr);
    }

private:
    bool _isStarted = false;
    T* _model = nullptr;
};

}  // namespace bellhop::core
