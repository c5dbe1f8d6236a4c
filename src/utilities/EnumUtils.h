#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "utilities/EnumNames.h"

namespace bellhop::utilities {

// Counting, listing, naming and parsing the values of a registered
// enumeration (see EnumNames.h for how to register one). Everything comes
// from the registration, at compile time where it can.
class EnumUtils {
public:
    template <RegisteredEnum E>
    static constexpr int32_t GetCount() {
        return static_cast<int32_t>(std::size(EnumNames<E>::Entries));
    }

    // The values in the order they were registered.
    template <RegisteredEnum E>
    static constexpr const auto& GetValues() {
        return kValues<E>;
    }

    // The registered name; empty for a value that is not registered.
    template <RegisteredEnum E>
    static constexpr std::string_view GetName(E value) {
        for (const auto& entry : EnumNames<E>::Entries) {
            if (entry.Value == value) {
                return entry.Name;
            }
        }
        return {};
    }

    // The name, or the number for a value that is not registered.
    template <RegisteredEnum E>
    static std::string ToString(E value) {
        const std::string_view name = GetName(value);
        if (!name.empty()) {
            return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<E>>(value));
    }

    // The value with the given name (surrounding blanks ignored). Only names
    // are read, not numbers.
    template <RegisteredEnum E>
    static bool TryParse(std::string_view text, E& result, bool ignoreCase = false) {
        text = TrimBlanks(text);
        for (const auto& entry : EnumNames<E>::Entries) {
            if (NamesEqual(entry.Name, text, ignoreCase)) {
                result = entry.Value;
                return true;
            }
        }
        return false;
    }

    // As TryParse; throws BellhopError naming the text, the enumeration and
    // its names when the text is none of them.
    template <RegisteredEnum E>
    static E Parse(std::string_view text, bool ignoreCase = false) {
        E result{};
        if (!TryParse(text, result, ignoreCase)) {
            std::string names;
            for (const auto& entry : EnumNames<E>::Entries) {
                names += names.empty() ? "" : ", ";
                names += entry.Name;
            }
            ThrowParseError(TypeName<E>(), text, names);
        }
        return result;
    }

    // The enumeration's name without its namespaces: "EntityType".
    template <RegisteredEnum E>
    static constexpr std::string_view TypeName() {
        constexpr std::string_view full = EnumNames<E>::TypeName;
        constexpr size_t colons = full.rfind("::");
        return colons == std::string_view::npos ? full : full.substr(colons + 2);
    }

private:
    template <typename E>
    static constexpr auto kValues = [] {
        std::array<E, std::size(EnumNames<E>::Entries)> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = EnumNames<E>::Entries[i].Value;
        }
        return values;
    }();

    static std::string_view TrimBlanks(std::string_view text);
    static bool NamesEqual(std::string_view name, std::string_view text, bool ignoreCase);
    [[noreturn]] static void ThrowParseError(std::string_view typeName, std::string_view text,
                                             const std::string& names);
};

}  // namespace bellhop::utilities
