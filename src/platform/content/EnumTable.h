#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/content/TypeInfo.h"

namespace bellhop::platform {

// The names of an enumeration's values, with the values widened, so that
// reading and writing them is not a template.
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<int64_t, std::string>> names;  // empty: by number only
    int64_t min = 0;
    int64_t max = 0;
};

template <typename E>
const EnumTable& EnumTableOf() {
    static const EnumTable table = [] {
        EnumTable t;
        t.typeName = TypeInfo::Demangle(typeid(E));
        if constexpr (requires { std::string_view(EnumNames<E>::TypeName); }) {
            std::string_view name = EnumNames<E>::TypeName;
            t.typeName = std::string(name.substr(name.rfind(':') + 1));
        }
        using U = std::underlying_type_t<E>;
        t.min = static_cast<int64_t>(std::numeric_limits<U>::min());
        t.max = static_cast<int64_t>(std::numeric_limits<U>::max());
        if constexpr (HasEnumNames<E>) {
            for (const auto& entry : EnumNames<E>::Entries) {
                t.names.emplace_back(static_cast<int64_t>(entry.Value), std::string(entry.Name));
            }
        }
        return t;
    }();
    return table;
}

}  // namespace bellhop::platform
