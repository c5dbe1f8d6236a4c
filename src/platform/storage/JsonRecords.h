#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/storage/JsonRecordIo.h"

// Declares the saved members of a record, in the order they are written:
//
//     struct RoomSave {
//         int32_t Level = 0;
//         std::vector<InventoryType> Items;
//         BELLHOP_RECORD(RoomSave, Level, Items)
//     };
//
// Place it inside the class body; it does not change the access of what
// follows. Members may be 8- to 64-bit integers, float, double, bool,
// std::string, enums (written as their integer value), std::vector of any of
// these, and other records. It also gives nlohmann's to_json/from_json for
// nlohmann::ordered_json, so a record can sit inside a larger document.
#define BELLHOP_RECORD(Type, ...)                                                \
    friend class ::bellhop::platform::JsonRecords;                               \
    using BellhopRecordType = Type;                                              \
    template <class BellhopSelf, class BellhopVisitor>                           \
    static void BellhopVisitFields(BellhopSelf& self, BellhopVisitor& visitor) { \
        BELLHOP_RECORD_FOR_EACH(BELLHOP_RECORD_VISIT_FIELD, __VA_ARGS__)         \
    }                                                                            \
    friend void to_json(::nlohmann::ordered_json& json, const Type& record) {    \
        ::bellhop::platform::JsonRecords::ToJson(record, json);                  \
    }                                                                            \
    friend void from_json(const ::nlohmann::ordered_json& json, Type& record) {  \
        ::bellhop::platform::JsonRecords::FromJson(json, record, "JSON " #Type); \
    }

#define BELLHOP_RECORD_VISIT_FIELD(field) visitor(#field, self.field);

// Applies macro to every further argument (up to 250 of them).
#define BELLHOP_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(BELLHOP_RECORD_EXPAND(BELLHOP_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define BELLHOP_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(BELLHOP_RECORD_FOR_EACH_AGAIN BELLHOP_RECORD_PARENS(macro, __VA_ARGS__))
#define BELLHOP_RECORD_FOR_EACH_AGAIN() BELLHOP_RECORD_FOR_EACH_STEP
#define BELLHOP_RECORD_PARENS ()
#define BELLHOP_RECORD_EXPAND(...) \
    BELLHOP_RECORD_EXPAND3(        \
        BELLHOP_RECORD_EXPAND3(BELLHOP_RECORD_EXPAND3(BELLHOP_RECORD_EXPAND3(__VA_ARGS__))))
#define BELLHOP_RECORD_EXPAND3(...) \
    BELLHOP_RECORD_EXPAND2(         \
        BELLHOP_RECORD_EXPAND2(BELLHOP_RECORD_EXPAND2(BELLHOP_RECORD_EXPAND2(__VA_ARGS__))))
#define BELLHOP_RECORD_EXPAND2(...) \
    BELLHOP_RECORD_EXPAND1(         \
        BELLHOP_RECORD_EXPAND1(BELLHOP_RECORD_EXPAND1(BELLHOP_RECORD_EXPAND1(__VA_ARGS__))))
#define BELLHOP_RECORD_EXPAND1(...) \
    BELLHOP_RECORD_EXPAND0(         \
        BELLHOP_RECORD_EXPAND0(BELLHOP_RECORD_EXPAND0(BELLHOP_RECORD_EXPAND0(__VA_ARGS__))))
#define BELLHOP_RECORD_EXPAND0(...) __VA_ARGS__

namespace bellhop::platform {

// Plain records to and from JSON text, members in declared order.
//
// Reading is lenient about what is missing and strict about what is there: an
// absent member keeps the value the record already holds, while a member of
// the wrong JSON type, an integer out of range or malformed text throws a
// ContentError naming the source ("model", a file path) and the member. After
// such an error the record may be partly filled: read into a fresh record
// when the old values must survive. A list that is present replaces the list
// in the record.
class JsonRecords {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    static std::string ToText(const T& record, int indent = -1) {
        return JsonRecordIo::Dump([&](Json& root) { ToJson(record, root); }, indent);
    }

    template <class T>
    static void FromText(std::string_view text, T& record, std::string_view source) {
        JsonRecordIo::Parse(text, source,
                            [&](const Json& root) { FromJson(root, record, source); });
    }

    // Reads a record from a JSON file; the path is the source in messages.
    template <class T>
    static void FromFile(const std::filesystem::path& path, T& record) {
        const std::string source = path.string();
        FromText(JsonRecordIo::ReadFile(source), record, source);
    }

    template <class T>
    static void ToJson(const T& record, Json& json) {
        static_assert(IsRecord<T>(), "JsonRecords writes records declared with BELLHOP_RECORD");
        std::string path;
        Write(json, record, path);
    }

    template <class T>
    static void FromJson(const Json& json, T& record, std::string_view source) {
        static_assert(IsRecord<T>(), "JsonRecords reads records declared with BELLHOP_RECORD");
        std::string path;
        Read(json, record, path, source);
    }

private:
    template <class T>
    static constexpr bool IsRecord() {
        // The alias must name T itself: a class derived from a record without
        // its own declaration would otherwise lose its members silently.
        if constexpr (requires { typename T::BellhopRecordType; }) {
            return std::is_same_v<typename T::BellhopRecordType, T>;
        } else {
            return false;
        }
    }

    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    template <class T>
    static constexpr bool kUnsupported = false;

    // Appends one step to the member path and takes it off again.
    class PathStep {
    public:
        PathStep(std::string& path, std::string_view member) : _path(path), _size(path.size()) {
            if (!path.empty()) {
                path += '.';
            }
            path += member;
        }
        PathStep(std::string& path, std::size_t index) : _path(path), _size(path.size()) {
            path += '[';
            path += std::to_string(index);
            path += ']';
        }
        ~PathStep() { _path.resize(_size); }
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;

    private:
        std::string& _path;
        std::size_t _size;
    };

    template <class T>
    static void CheckInteger() {
        static_assert(sizeof(T) < sizeof(int64_t) || std::is_signed_v<T>,
                      "64-bit unsigned members do not fit a JSON integer here");
    }

    template <class T>
    static const char* IntegerName() {
        switch (sizeof(T)) {
            case 1:
                return std::is_signed_v<T> ? "an 8-bit integer" : "an 8-bit unsigned integer";
            case 2:
                return std::is_signed_v<T> ? "a 16-bit integer" : "a 16-bit unsigned integer";
            case 4:
                return std::is_signed_v<T> ? "a 32-bit integer" : "a 32-bit unsigned integer";
            default:
                return "a 64-bit integer";
        }
    }

    template <class T>
    static void Write(Json& node, const T& value, std::string& path) {
        if constexpr (IsRecord<T>()) {
            JsonRecordIo::MakeObject(node);
            auto visit = [&](const char* name, const auto& field) {
                PathStep step(path, name);
                Write(JsonRecordIo::AddMember(node, name), field, path);
            };
            T::BellhopVisitFields(value, visit);
        } else if constexpr (std::is_same_v<T, bool>) {
            JsonRecordIo::WriteBool(node, value);
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            CheckInteger<U>();
            JsonRecordIo::WriteInteger(node, static_cast<int64_t>(static_cast<U>(value)));
        } else if constexpr (std::is_integral_v<T>) {
            CheckInteger<T>();
            JsonRecordIo::WriteInteger(node, static_cast<int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            JsonRecordIo::WriteFloat(node, value, path);
        } else if constexpr (std::is_same_v<T, double>) {
            JsonRecordIo::WriteDouble(node, value, path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            JsonRecordIo::WriteString(node, value);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            JsonRecordIo::MakeArray(node);
            for (std::size_t i = 0; i < value.size(); ++i) {
                PathStep step(path, i);
                // Explicit E: std::vector<bool> hands out proxies.
                Write<E>(JsonRecordIo::AddElement(node), value[i], path);
            }
        } else {
            static_assert(kUnsupported<T>, "this member type cannot be part of a JSON record");
        }
    }

    template <class T>
    static void Read(const Json& node, T& value, std::string& path, std::string_view source) {
        if constexpr (IsRecord<T>()) {
            JsonRecordIo::RequireObject(node, path, source);
            auto visit = [&](const char* name, auto& field) {
                if (const Json* member = JsonRecordIo::FindMember(node, name)) {
                    PathStep step(path, name);
                    Read(*member, field, path, source);
                }
            };
            T::BellhopVisitFields(value, visit);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = JsonRecordIo::ReadBool(node, path, source);
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            CheckInteger<U>();
            value = static_cast<T>(static_cast<U>(JsonRecordIo::ReadInteger(
                node, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(),
                IntegerName<U>(), path, source)));
        } else if constexpr (std::is_integral_v<T>) {
            CheckInteger<T>();
            value = static_cast<T>(
                JsonRecordIo::ReadInteger(node, std::numeric_limits<T>::min(),
                                          static_cast<int64_t>(std::numeric_limits<T>::max()),
                                          IntegerName<T>(), path, source));
        } else if constexpr (std::is_same_v<T, float>) {
            value = static_cast<float>(JsonRecordIo::ReadNumber(
                node, std::numeric_limits<float>::max(), "a number (float)", path, source));
        } else if constexpr (std::is_same_v<T, double>) {
            value = JsonRecordIo::ReadNumber(node, std::numeric_limits<double>::max(), "a number",
                                             path, source);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = JsonRecordIo::ReadString(node, path, source);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            const std::size_t size = JsonRecordIo::RequireArray(node, path, source);
            T list;
            list.reserve(size);
            for (std::size_t i = 0; i < size; ++i) {
                PathStep step(path, i);
                E element{};
                Read(JsonRecordIo::Element(node, i), element, path, source);
                list.push_back(std::move(element));
            }
            value = std::move(list);
        } else {
            static_assert(kUnsupported<T>, "this member type cannot be part of a JSON record");
        }
    }
};

}  // namespace bellhop::platform
