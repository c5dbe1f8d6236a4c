#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace bellhop::core {

// Readable, namespace-qualified class names ("bellhop::game::InitializeState")
// for log lines and error messages.
class TypeName {
public:
    static std::string Of(const std::type_info& type);
    static std::string Of(std::type_index type);
    template <typename T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace bellhop::core
