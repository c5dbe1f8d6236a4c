#pragma once

namespace bellhop::core {

// A view that shows one model.
template <typename T>
class IBehaviourWithModel {
public:
    virtual ~IBehaviourWithModel() = default;
    virtual T* Model() const = 0;
    virtual void Model(T* model) = 0;
};

}  // namespace bellhop::core
