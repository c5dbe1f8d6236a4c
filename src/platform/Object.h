#pragma once

namespace bellhop::platform {

// Common polymorphic base of everything that can be installed in a context,
// injected or kept in a type-keyed map: the concrete type is typeid(*object).
class Object {
public:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    Object(Object&&) = default;
    Object& operator=(Object&&) = default;
    virtual ~Object() = default;
};

// Objects with a Dispose step (unsubscribe, release children). Dispose is not
// delete: memory stays with the owner.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace bellhop::platform
