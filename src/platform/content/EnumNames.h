#pragma once

#include <string_view>

namespace bellhop::platform {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Content may name the values of an enumeration instead of giving their
// numbers. Specialise the trait to give the names:
//
//   template <>
//   struct EnumNames<AttributeType> {
//       static constexpr EnumEntry<AttributeType> entries[] = {
//           {AttributeType::Capacity, "Capacity"}, {AttributeType::WalkSpeed, "WalkSpeed"}};
//   };
//
// Without names an enumeration is read and written by number only.
template <typename E>
struct EnumNames {};

template <typename E>
concept HasEnumNames = requires {
    EnumNames<E>::entries[0].name;
};

}  // namespace bellhop::platform
