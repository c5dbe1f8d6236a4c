#pragma once

#include "core/BehaviourComponent.h"
#include "records/EntityType.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::level {

// The scene view of a place; the base of every place view.
class EntityView : public core::BehaviourComponent {
public:
    static void Describe(platform::TypeBuilder<EntityView>& t);

    EntityType Type() const { return _type; }

private:
    EntityType _type = EntityType::None;
};

}  // namespace bellhop::level
