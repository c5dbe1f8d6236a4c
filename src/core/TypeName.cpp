/*
 * Turns the compiler's type names into readable ones through the C++ ABI demangler.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace bellhop::core {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // A failed demangle falls back to the raw name.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

std::string TypeName::Of(const std::type_info& type) {
    return Demangle(type.name());
}

std::string TypeName::Of(std::type_index type) {
    return Demangle(type.name());
}

}  // namespace bellhop::core
