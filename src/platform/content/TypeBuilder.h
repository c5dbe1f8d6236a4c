#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/content/FieldCodec.h"
#include "platform/content/FieldInfo.h"
#include "platform/content/TypeInfo.h"

namespace bellhop::platform {

// Collects the loadable fields of T. A type declares them in a public static
// member, so that private members are reachable:
//
//   class RoomView : public EntityView {
//   public:
//       static void Describe(TypeBuilder<RoomView>& t);  // defined in RoomView.cpp
//   private:
//       const RoomConfig* _config = nullptr;
//       Transform* _buySpot = nullptr;
//   };
//
//   void RoomView::Describe(TypeBuilder<RoomView>& t) {
//       t.Base<EntityView>();  // the fields EntityView declares
//       t.Field("_config", &RoomView::_config);
//       t.Field("_buySpot", &RoomView::_buySpot);
//   }
//
// Defining Describe in the .cpp keeps the field types' headers out of the
// class's header.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <typename V, typename C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        _info.AddField(std::make_unique<Member<V, C>>(std::move(name), member));
        return *this;
    }

    // A field read and written through a getter and a setter: for a member
    // whose setter keeps an invariant (a clamp, a cache to drop) or a value
    // that lives in a helper object. Reading starts from what the getter
    // gives, so a nested value keeps the members the JSON leaves out.
    //
    //   t.Property("_fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    template <typename G, typename S>
    TypeBuilder& Property(std::string name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(!std::is_pointer_v<V>,
                      "a reference with a setter is declared with Reference<&T::Setter>");
        static_assert(std::is_invocable_v<S, T&, V>, "the setter does not take the getter's value");
        _info.AddField(std::make_unique<Accessor<V, G, S>>(std::move(name), getter, setter));
        return *this;
    }

    // An object reference stored through a setter (one that registers the
    // object with its target, say), called once the reference is resolved.
    //
    //   t.Reference<&Toggle::SetGroup>("_group", &Toggle::group);
    template <auto Setter, typename G>
    TypeBuilder& Reference(std::string name, G getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_pointer_v<V> &&
                          fieldcodec::kSceneTarget<std::remove_cv_t<std::remove_pointer_t<V>>>,
                      "Reference is for pointers to scene objects, transforms and components");
        static_assert(std::is_invocable_v<decltype(Setter), T&, V>,
                      "the setter does not take the getter's pointer");
        _info.AddField(std::make_unique<SetterReference<Setter, V, G>>(std::move(name), getter));
        return *this;
    }

    // Inherits the fields the base declares in its own Describe, and lets
    // content put a T where a B is expected (polymorphic records, `const B*`
    // record references).
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of the type");
        const TypeInfo& base = TypeInfoOf<B>();
        for (const auto& field : base.fields()) {
            _info.AddField(std::make_unique<Inherited<B>>(*field));
        }
        _info.AddBase(
            base, [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); });
        return *this;
    }

private:
    template <typename V, typename C>
    class Member final : public FieldInfo {
    public:
        Member(std::string name, V C::*member) : FieldInfo(std::move(name)), _member(member) {}
        void Read(const Json& value, void* object, ReadContext& context) const override {
            ReadValue(value, static_cast<T*>(object)->*_member, context);
        }
        void Write(const void* object, Json& out, WriteContext& context) const override {
            WriteValue(static_cast<const T*>(object)->*_member, out, context);
        }

    private:
        V C::*_member;
    };

    template <typename V, typename G, typename S>
    class Accessor final : public FieldInfo {
    public:
        Accessor(std::string name, G getter, S setter)
            : FieldInfo(std::move(name)), _getter(getter), _setter(setter) {}
        void Read(const Json& value, void* object, ReadContext& context) const override {
            T& self = *static_cast<T*>(object);
            V read = std::invoke(_getter, std::as_const(self));
            ReadValue(value, read, context);
            std::invoke(_setter, self, std::move(read));
        }
        void Write(const void* object, Json& out, WriteContext& context) const override {
            const V& value = std::invoke(_getter, *static_cast<const T*>(object));
            WriteValue(value, out, context);
        }

    private:
        G _getter;
        S _setter;
    };

    template <auto Setter, typename V, typename G>
    class SetterReference final : public FieldInfo {
    public:
        SetterReference(std::string name, G getter) : FieldInfo(std::move(name)), _getter(getter) {}
        void Read(const Json& value, void* object, ReadContext& context) const override {
            using P = std::remove_pointer_t<V>;
            fieldio::ReadObjectReference(
                value, context, {static_cast<T*>(object), &Assign, &typeid(std::remove_cv_t<P>)});
        }
        void Write(const void* object, Json& out, WriteContext& context) const override {
            fieldio::WriteObjectReference(
                out, fieldcodec::TargetOf(std::invoke(_getter, *static_cast<const T*>(object))),
                context);
        }

    private:
        // The slot's field is the object itself: the setter stores the target.
        static bool Assign(void* object, GameObject* target) {
            V resolved = nullptr;
            if (!fieldcodec::AssignReference<std::remove_pointer_t<V>>(&resolved, target)) {
                return false;
            }
            std::invoke(Setter, *static_cast<T*>(object), resolved);
            return true;
        }

        G _getter;
    };

    template <typename B>
    class Inherited final : public FieldInfo {
    public:
        explicit Inherited(const FieldInfo& field) : FieldInfo(field.name()), _field(field) {}
        void Read(const Json& value, void* object, ReadContext& context) const override {
            _field.Read(value, static_cast<B*>(static_cast<T*>(object)), context);
        }
        void Write(const void* object, Json& out, WriteContext& context) const override {
            _field.Write(static_cast<const B*>(static_cast<const T*>(object)), out, context);
        }

    private:
        const FieldInfo& _field;
    };

    TypeInfo& _info;
};

namespace fieldcodec {

// A Describe that T only inherits takes a builder of its base: T's own
// fields would be missing, and its base's too.
template <typename T>
concept HasInheritedDescribe = requires {
    &T::Describe;
}
&&!Describable<T>;

}  // namespace fieldcodec

// The description of T, built once from T::Describe.
template <typename T>
const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo built(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            TypeInfo::CreateComponentFn create = nullptr;
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
            }
            built.SetComponentFactory(
                create, [](Component* component) -> void* { return static_cast<T*>(component); });
        } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            built.SetFactory([]() -> void* { return new T(); },
                             [](void* object) { delete static_cast<T*>(object); });
        }
        static_assert(
            !fieldcodec::HasInheritedDescribe<T>,
            "the type inherits Describe: declare its own "
            "`static void Describe(TypeBuilder<T>&)` and chain the base with t.Base<B>()");
        if constexpr (fieldcodec::Describable<T>) {
            TypeBuilder<T> builder(built);
            T::Describe(builder);
        }
        return built;
    }();
    return info;
}

}  // namespace bellhop::platform
