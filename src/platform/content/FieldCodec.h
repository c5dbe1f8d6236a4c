/*
 * Maps the C++ type of a field, at compile time, to the fieldio function that reads or writes it.
 * ReadValue and WriteValue are matching chains of type tests: plain values go straight to fieldio,
 * vectors call back into the same templates for their elements, and described types go through
 * their TypeInfo. A kind of field that is to be both loaded and saved needs a branch in both
 * chains. The context passed along carries the location for messages and, when cloning, the clone
 * table.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/EnumTable.h"
#include "platform/content/FieldIO.h"
#include "platform/content/RecordRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::platform {

// Declarations are enough here, because the definitions are needed only once ReadValue or
// WriteValue is instantiated for a described type.
template <typename T>
const TypeInfo& TypeInfoOf();
template <typename T>
class TypeBuilder;

// The field kinds content can carry, and how each is read and written. A
// field of an unsupported type fails to compile here with a message.
namespace fieldcodec {

// Tells whether T was made from the given template, as std::vector<int> is from std::vector. It
// takes templates whose parameters are all types, so std::array cannot be asked about.
template <typename T, template <typename...> class Template>
struct IsSpecialization : std::false_type {};
template <template <typename...> class Template, typename... Args>
struct IsSpecialization<Template<Args...>, Template> : std::true_type {};

// A plain static_assert(false) may be rejected even in a branch that is never instantiated; a
// value depending on T is judged only when that branch is chosen.
template <typename T>
inline constexpr bool kDependentFalse = false;

// Holds when T::Describe accepts a builder for T itself; one that takes the builder of a base
// class does not count.
template <typename T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

// Scene objects a pointer field may name: the object, its transform or one
// of its components.
template <typename P>
inline constexpr bool kSceneTarget =
    std::is_same_v<P, GameObject> || std::is_same_v<P, Transform> ||
    std::is_base_of_v<Component, P>;

// Sets a P* field from an object once the reference is resolved. The field arrives as void*, so
// that slots for different pointer types share one function signature; it must be the address of a
// P*. A null target clears the field and succeeds, while a target without the wanted component
// returns false and leaves the field as it was.
template <typename P>
bool AssignReference(void* field, GameObject* target) {
    using Field = P*;
    auto& slot = *static_cast<Field*>(field);
    if (!target) {
        slot = nullptr;
    } else if constexpr (std::is_same_v<std::remove_cv_t<P>, GameObject>) {
        slot = target;
    } else if constexpr (std::is_same_v<std::remove_cv_t<P>, Transform>) {
        slot = target->transform();
    } else {
        auto* component = target->GetComponent<std::remove_cv_t<P>>();
        if (!component) {
            return false;
        }
        slot = component;
    }
    return true;
}

// The way back from AssignReference: a transform or component is reduced to the object it sits on.
// Content names objects only, and the field's type decides on reading which part of the object is
// fetched.
template <typename P>
const GameObject* TargetOf(const P* pointer) {
    if (!pointer) {
        return nullptr;
    }
    if constexpr (std::is_same_v<std::remove_cv_t<P>, GameObject>) {
        return pointer;
    } else {
        return pointer->gameObject();
    }
}

}  // namespace fieldcodec

template <typename V>
void ReadValue(const Json& value, V& out, ReadContext& context);
template <typename V>
void WriteValue(const V& value, Json& out, WriteContext& context);

// The order of the tests matters: bool is also an integral type and float also a floating-point
// one, so the special cases come before the general ones. Errors leave as exceptions from fieldio.
// For plain values that happens before the assignment, so the field keeps its old value, while a
// vector or struct may be left partly read.
template <typename V>
void ReadValue(const Json& value, V& out, ReadContext& context) {
    using namespace fieldcodec;
    if constexpr (std::is_same_v<V, bool>) {
        out = fieldio::ReadBool(value, context);
    } else if constexpr (std::is_enum_v<V>) {
        // The cast cannot lose anything: a number is checked against the limits of the underlying
        // type, and a name yields one of the enumeration's own values.
        out = static_cast<V>(fieldio::ReadEnum(value, context, EnumTableOf<V>()));
    } else if constexpr (std::is_integral_v<V>) {
        // Limits travel as int64_t, which cannot hold the largest uint64_t; that of uint32_t,
        // 4294967295, fits.
        static_assert(sizeof(V) < 8 || std::is_signed_v<V>,
                      "unsigned 64-bit fields are not supported");
        // The field's own limits are checked before narrowing: a uint8_t field takes 0 to 255, and
        // 256 is an error instead of wrapping to 0.
        out = static_cast<V>(fieldio::ReadInteger(value, context, std::numeric_limits<V>::min(),
                                                  std::numeric_limits<V>::max()));
    } else if constexpr (std::is_same_v<V, float>) {
        out = fieldio::ReadFloat(value, context);
    } else if constexpr (std::is_floating_point_v<V>) {
        out = static_cast<V>(fieldio::ReadNumber(value, context));
    } else if constexpr (std::is_same_v<V, std::string>) {
        out = fieldio::ReadString(value, context);
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        out = fieldio::ReadVec2(value, context);
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        out = fieldio::ReadVec3(value, context);
    } else if constexpr (std::is_same_v<V, Color>) {
        out = fieldio::ReadColor(value, context);
    } else if constexpr (std::is_same_v<V, Prefab>) {
        out = fieldio::ReadPrefab(value, context);
    } else if constexpr (std::is_same_v<V, Sprite>) {
        out = fieldio::ReadSprite(value, context);
    } else if constexpr (std::is_same_v<V, Font>) {
        out = fieldio::ReadFont(value, context);
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_pointer_t<V>;
        if constexpr (kSceneTarget<std::remove_cv_t<P>>) {
            // The address of the field is kept until the reference is resolved, so the field must
            // not move between this call and then.
            fieldio::ReadObjectReference(value, context,
                                         {&out, &AssignReference<P>, &typeid(std::remove_cv_t<P>)});
        } else {
            static_assert(std::is_const_v<P>,
                          "a record reference field is `const T*` (records are shared and "
                          "read-only); a non-const pointer must name a scene object, transform "
                          "or component");
            // A bare pointer has no room for the entry, so the entry is dropped here and the load
            // is asked to pin the record. RecordRef below keeps the entry and does not ask for
            // that.
            ResourceEntry* entry = nullptr;
            out = static_cast<V>(fieldio::ReadRecordReference(
                value, context, typeid(std::remove_cv_t<P>), true, &entry));
        }
    } else if constexpr (IsSpecialization<V, RecordRef>::value) {
        using R = std::remove_cv_t<std::remove_reference_t<decltype(*out)>>;
        ResourceEntry* entry = nullptr;
        auto* record = static_cast<const R*>(
            fieldio::ReadRecordReference(value, context, typeid(R), false, &entry));
        out = record ? V(entry, record) : V();
    } else if constexpr (IsSpecialization<V, std::vector>::value) {
        using E = typename V::value_type;
        size_t size = fieldio::ReadArray(value, context);
        // Clearing first makes the elements start from their defaults, so an array replaces the
        // old one and is not merged into it: reading [7] over [1, 2, 3] leaves [7].
        out.clear();
        // Sized once before the loop. Growing during it could move elements whose reference fields
        // have already been handed out by address.
        out.resize(size);
        for (size_t i = 0; i < size; ++i) {
            ContentLocation::Step step(context.location(), i);
            // std::vector<bool> yields a proxy, not a bool&, so the element is read into a local
            // and copied in.
            if constexpr (std::is_same_v<E, bool>) {
                bool element = false;
                ReadValue(fieldio::Element(value, i), element, context);
                out[i] = element;
            } else {
                ReadValue(fieldio::Element(value, i), out[i], context);
            }
        }
    } else if constexpr (IsSpecialization<V, std::unique_ptr>::value) {
        using B = typename V::element_type;
        // The object is usually of a derived type but is deleted as a B, which is undefined
        // without a virtual destructor.
        static_assert(std::has_virtual_destructor_v<B>,
                      "a polymorphic record field needs a base with a virtual destructor");
        // The cast from void* is valid because ReadPolymorphic has already converted the pointer
        // to its B part. JSON null empties the field.
        out.reset(static_cast<B*>(fieldio::ReadPolymorphic(value, context, typeid(B))));
    } else if constexpr (IsSpecialization<V, std::map>::value ||
                         IsSpecialization<V, std::unordered_map>::value) {
        static_assert(kDependentFalse<V>,
                      "maps are not loaded: build them in the type's Init from loaded arrays");
    } else if constexpr (Describable<V>) {
        // Read member by member into the value there: members the JSON
        // leaves out keep what they hold (the default, or the prefab's value
        // under an override).
        fieldio::ReadStruct(value, &out, TypeInfoOf<V>(), context);
    } else {
        static_assert(kDependentFalse<V>,
                      "unsupported field type: give the type a static Describe(TypeBuilder<T>&)");
    }
}

// Writes the form ReadValue takes back, testing the types in the same order. Under a clone table,
// references and resources come out as numbers into that table instead of paths, so such JSON can
// be read only together with its table.
template <typename V>
void WriteValue(const V& value, Json& out, WriteContext& context) {
    using namespace fieldcodec;
    if constexpr (std::is_same_v<V, bool>) {
        fieldio::WriteBool(out, value);
    } else if constexpr (std::is_enum_v<V>) {
        fieldio::WriteEnum(out, static_cast<int64_t>(value), EnumTableOf<V>());
    } else if constexpr (std::is_integral_v<V>) {
        fieldio::WriteInteger(out, static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<V, float>) {
        fieldio::WriteFloat(out, value, context);
    } else if constexpr (std::is_floating_point_v<V>) {
        fieldio::WriteNumber(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<V, std::string>) {
        fieldio::WriteString(out, value);
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        fieldio::WriteVec2(out, value, context);
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        fieldio::WriteVec3(out, value, context);
    } else if constexpr (std::is_same_v<V, Color>) {
        fieldio::WriteColor(out, value, context);
    } else if constexpr (std::is_same_v<V, Prefab> || std::is_same_v<V, Sprite> ||
                         std::is_same_v<V, Font>) {
        fieldio::WriteResource(out, value, context);
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_cv_t<std::remove_pointer_t<V>>;
        if constexpr (kSceneTarget<P>) {
            fieldio::WriteObjectReference(out, TargetOf(value), context);
        } else {
            // No entry is known for a bare pointer, so its path has to be looked up from the
            // record's address and type.
            fieldio::WriteRecordReference(out, value, typeid(P), nullptr, context);
        }
    } else if constexpr (IsSpecialization<V, RecordRef>::value) {
        using R = std::remove_cv_t<std::remove_reference_t<decltype(*value)>>;
        fieldio::WriteRecordReference(out, value.get(), typeid(R), value.entry(), context);
    } else if constexpr (IsSpecialization<V, std::vector>::value) {
        fieldio::BeginArray(out, value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            ContentLocation::Step step(context.location(), i);
            if constexpr (std::is_same_v<typename V::value_type, bool>) {
                bool element = value[i];
                // The reference returned by Append is used up before the next element is appended,
                // which could move the elements.
                WriteValue(element, fieldio::Append(out), context);
            } else {
                WriteValue(value[i], fieldio::Append(out), context);
            }
        }
    } else if constexpr (IsSpecialization<V, std::unique_ptr>::value) {
        if (!value) {
            fieldio::WriteNull(out);
        } else {
            const auto& object = *value;
            // The cast to const void* gives the start of the complete object, which may differ
            // from the B address under multiple inheritance. It has to match typeid(object), since
            // the fields are reached through the TypeInfo of that dynamic type.
            fieldio::WritePolymorphic(out, dynamic_cast<const void*>(value.get()), typeid(object),
                                      context);
        }
    } else if constexpr (Describable<V>) {
        fieldio::WriteStruct(out, &value, TypeInfoOf<V>(), context);
    } else {
        static_assert(kDependentFalse<V>, "unsupported field type");
    }
}

}  // namespace bellhop::platform
