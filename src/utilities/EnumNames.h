#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "platform/content/EnumNames.h"

namespace bellhop::utilities {

// The name of one value of an enumeration.
template <typename E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

// C++ cannot list an enumeration's values, so every enumeration that
// EnumUtils works on registers its names once, right after its declaration,
// at global scope:
//
//     BELLHOP_ENUM_NAMES(bellhop::level::EntityType, Reception, Room, Toilet)
//
// List the values in declaration order; each name must be a value of the
// enumeration (the compiler checks), and its text is the value's name. The
// macro writes this specialisation, which can also be written by hand:
//
//     template <>
//     struct bellhop::utilities::EnumNames<bellhop::level::EntityType> {
//         static constexpr std::string_view TypeName = "EntityType";
//         static constexpr EnumEntry<bellhop::level::EntityType> Entries[] = {
//             {bellhop::level::EntityType::Reception, "Reception"}, ...};
//     };
template <typename E>
struct EnumNames;

template <typename E>
concept RegisteredEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::TypeName } -> std::convertible_to<std::string_view>;
    EnumNames<E>::Entries[0].Value;
};

}  // namespace bellhop::utilities

#define BELLHOP_ENUM_NAMES(Type, ...)                                                           \
    template <>                                                                                 \
    struct bellhop::utilities::EnumNames<Type> {                                                \
        static constexpr std::string_view TypeName = #Type;                                     \
        static constexpr EnumEntry<Type> Entries[] = {BELLHOP_ENUM_ENTRIES(Type, __VA_ARGS__)}; \
    };                                                                                          \
    /* The same names read and write the enumeration in content files. */                       \
    template <>                                                                                 \
    struct bellhop::platform::EnumNames<Type> : bellhop::utilities::EnumNames<Type> {};

// One {Type::name, "name"} per listed name: the usual recursive expansion,
// good for up to 256 names.
#define BELLHOP_ENUM_ENTRIES(Type, ...) \
    __VA_OPT__(BELLHOP_ENUM_EXPAND(BELLHOP_ENUM_ENTRY(Type, __VA_ARGS__)))
#define BELLHOP_ENUM_ENTRY(Type, name, ...) \
    {Type::name, #name}, __VA_OPT__(BELLHOP_ENUM_ENTRY_AGAIN BELLHOP_ENUM_PARENS(Type, __VA_ARGS__))
#define BELLHOP_ENUM_ENTRY_AGAIN() BELLHOP_ENUM_ENTRY
#define BELLHOP_ENUM_PARENS ()
#define BELLHOP_ENUM_EXPAND(...) \
    BELLHOP_ENUM_EXPAND3(        \
        BELLHOP_ENUM_EXPAND3(BELLHOP_ENUM_EXPAND3(BELLHOP_ENUM_EXPAND3(__VA_ARGS__))))
#define BELLHOP_ENUM_EXPAND3(...) \
    BELLHOP_ENUM_EXPAND2(         \
        BELLHOP_ENUM_EXPAND2(BELLHOP_ENUM_EXPAND2(BELLHOP_ENUM_EXPAND2(__VA_ARGS__))))
#define BELLHOP_ENUM_EXPAND2(...) \
    BELLHOP_ENUM_EXPAND1(         \
        BELLHOP_ENUM_EXPAND1(BELLHOP_ENUM_EXPAND1(BELLHOP_ENUM_EXPAND1(__VA_ARGS__))))
#define BELLHOP_ENUM_EXPAND1(...) __VA_ARGS__
