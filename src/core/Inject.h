#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/IInjectable.h"
#include "core/InjectField.h"
#include "core/TypeMismatchError.h"
#include "core/TypeName.h"
#include "platform/Object.h"

// Declaring injected dependencies.
//
// A dependency is a non-owning pointer field; its pointee type is the type the
// injector looks up. A class lists its injected fields once, right after
// declaring them, with member pointers, and names its base class so the list
// chains to the base's protected fields:
//
//     class RoomState : public core::State {
//     protected:
//         RoomController* _controller = nullptr;
//         core::Timer* _timer = nullptr;
//         BELLHOP_INJECT_PROTECTED(RoomState, core::State, &RoomState::_controller,
//                                  &RoomState::_timer)
//     };
//
//     class RoomUsedState : public RoomState {
//     private:
//         GameManager* _gameManager = nullptr;
//         BELLHOP_INJECT(RoomUsedState, RoomState, &RoomUsedState::_gameManager)
//     };
//
// An object of a concrete class gets that class's own fields (protected and
// private) and the protected fields of all its bases; a base's private fields
// are left alone. BELLHOP_INJECT lists private fields, BELLHOP_INJECT_PROTECTED
// protected ones, and BELLHOP_INJECT_FIELDS(Self, Base, (protected...),
// (private...)) both. The class must derive from platform::Object and, through
// some base, from core::IInjectable. The macros change no access section.

#define BELLHOP_INJECT_UNPAREN(...) __VA_ARGS__

#define BELLHOP_INJECT_FIELDS(Self, Base, protectedFields, privateFields)                        \
    friend struct ::bellhop::core::InjectAccess;                                                 \
    static void BellhopProtectedInjections(::bellhop::core::InjectFieldList& fields) {           \
        ::bellhop::core::InjectAccess::AddProtectedOf<Base>(fields);                             \
        ::bellhop::core::InjectAccess::Add<BELLHOP_INJECT_UNPAREN protectedFields>(fields);      \
    }                                                                                            \
    void CollectInjectFields(std::type_index concrete, ::bellhop::core::InjectFieldList& fields) \
        const override {                                                                         \
        static_assert(std::is_base_of_v<Base, Self>, "the base named is not a base class");      \
        static_assert(std::is_base_of_v<::bellhop::platform::Object, Self>,                      \
                      "injectable classes derive from platform::Object");                        \
        BellhopProtectedInjections(fields);                                                      \
        if (concrete == std::type_index(typeid(Self))) {                                         \
            ::bellhop::core::InjectAccess::Add<BELLHOP_INJECT_UNPAREN privateFields>(fields);    \
        }                                                                                        \
    }

#define BELLHOP_INJECT(Self, Base, ...) BELLHOP_INJECT_FIELDS(Self, Base, (), (__VA_ARGS__))

#define BELLHOP_INJECT_PROTECTED(Self, Base, ...) \
    BELLHOP_INJECT_FIELDS(Self, Base, (__VA_ARGS__), ())

namespace bellhop::core {

// What the macros expand to. A friend of every class that declares injected
// fields, so the lists may sit in any access section.
struct InjectAccess {
    template <typename M>
    struct Member {
        static_assert(sizeof(M) == 0, "an injected field is a pointer to its dependency");
    };
    template <typename C, typename T>
    struct Member<T * C::*> {
        using Owner = C;
        using Target = std::remove_const_t<T>;
    };

    // Converts what a context holds to the field's declared type.
    template <typename T>
    static T* Cast(platform::Object* value) {
        if (!value) {
            return nullptr;
        }
        if constexpr (requires { static_cast<T*>(value); }) {
            // Entries are keyed by concrete type, so this is the usual case.
            if (typeid(*value) == typeid(T)) {
                return static_cast<T*>(value);
            }
        }
        if (T* typed = dynamic_cast<T*>(value)) {
            return typed;
        }
        throw TypeMismatchError("The object installed for " + TypeName::Of<T>() + " is a " +
                                TypeName::Of(typeid(*value)) + ", not a " + TypeName::Of<T>());
    }

    template <auto Field>
    static void Assign(platform::Object* target, platform::Object* value) {
        using Traits = Member<decltype(Field)>;
        static_cast<typename Traits::Owner*>(target)->*Field = Cast<typename Traits::Target>(value);
    }

    template <auto... Fields>
    static void Add(InjectFieldList& fields) {
        (fields.push_back(InjectField{
             std::type_index(typeid(typename Member<decltype(Fields)>::Target)), &Assign<Fields>}),
         ...);
    }

    // The protected fields of Base and of its own bases; nothing for a base
    // that declares none.
    template <typename Base>
    static void AddProtectedOf(InjectFieldList& fields) {
        if constexpr (requires { Base::BellhopProtectedInjections(fields); }) {
            Base::BellhopProtectedInjections(fields);
        }
    }
};

}  // namespace bellhop::core
