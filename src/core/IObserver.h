#pragma once

namespace bellhop::core {

class Observable;

// Told when an observed model changes.
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnObjectChanged(Observable* observable) = 0;
};

}  // namespace bellhop::core
