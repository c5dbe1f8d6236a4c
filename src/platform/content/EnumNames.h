#pragma once

#include <string_view>

namespace bellhop::platform {

template <typename E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

// Content may name the values of an enumeration instead of giving their
// numbers. Specialise the trait to give the names (TypeName is optional and
// only used in messages):
//
//   template <>
//   struct bellhop::platform::EnumNames<AttributeType> {
//       static constexpr std::string_view TypeName = "AttributeType";
//       static constexpr EnumEntry<AttributeType> Entries[] = {
//           {AttributeType::Capacity, "Capacity"}, {AttributeType::WalkSpeed, "WalkSpeed"}};
//   };
//
// Entries of any type with Value and Name members do. Without names an
// enumeration is read and written by number only.
template <typename E>
struct EnumNames {};

template <typename E>
concept HasEnumNames = requires {
    EnumNames<E>::Entries[0].Value;
    EnumNames<E>::Entries[0].Name;
};

}  // namespace bellhop::platform
