/*
 * Answers by-name field lookups, walks declared bases and makes components for one described type.
 * A description is filled through the Add and Set methods first, then queried through const
 * methods. Base queries recurse from one description into the next, so a grandbase is found
 * without being listed on the derived type.
 */
#include "platform/content/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/BellhopError.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

TypeInfo::TypeInfo(const std::type_info& type) : _type(type), _cppName(Demangle(type)) {}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const auto& field : _fields) {
        if (field->name() == name) {
            return field.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return _createComponent ? _createComponent() : nullptr;
}

// Applies one declared cast per level, because a base subobject may sit at a different address
// than the whole object. The first base that leads to the target wins.
void* TypeInfo::UpcastTo(void* object, std::type_index target) const {
    if (target == _type) {
        return object;
    }
    for (const BaseLink& base : _bases) {
        if (void* cast = base.info->UpcastTo(base.upcast(object), target)) {
            return cast;
        }
    }
    return nullptr;
}

bool TypeInfo::DerivesFrom(std::type_index target) const {
    if (target == _type) {
        return true;
    }
    for (const BaseLink& base : _bases) {
        if (base.info->DerivesFrom(target)) {
            return true;
        }
    }
    return false;
}

std::string TypeInfo::Demangle(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it is released with free rather than delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep template arguments whole: cut the namespaces of the outer name only.
    size_t end = name.find('<');
    size_t colon = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    if (colon != std::string::npos) {
        // For "a::Box<b::C>" the search stops at the '<', finds the first "::" and leaves
        // "Box<b::C>".
        name.erase(0, colon + 2);
    }
    return name;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    // Inherited fields are in the same list, so this also catches a clash with a base and keeps
    // FindField unambiguous.
    if (FindField(field->name())) {
        throw BellhopError("type " + _cppName + ": field " + field->name() +
                           " is declared twice (by the type or one of its bases)");
    }
    _fields.push_back(std::move(field));
}

void TypeInfo::AddBase(const TypeInfo& base, Upcast upcast) {
    _bases.push_back({&base, upcast});
}

void TypeInfo::SetFactory(Create create, Destroy destroy) {
    _create = create;
    _destroy = destroy;
}

void TypeInfo::SetComponentFactory(CreateComponentFn create, FromComponentFn fromComponent) {
    _createComponent = create;
    _fromComponent = fromComponent;
}

}  // namespace bellhop::platform
