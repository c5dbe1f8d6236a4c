/*
 * Links the type names used in content files to their type descriptions, in both directions. Add
 * runs its checks before storing anything, so a rejected type leaves both maps as they were. One
 * map holds the entries by name, the other points at those same entries by C++ type, and the
 * lookups answer null when nothing matches.
 */
#include "platform/content/ContentRegistry.h"

#include <string_view>

#include "platform/BellhopError.h"

namespace bellhop::platform {

namespace {

const char* KindName(ContentRegistry::Kind kind) {
    return kind == ContentRegistry::Kind::Component ? "component" : "record";
}

}  // namespace

void ContentRegistry::Add(std::string name, Kind kind, const TypeInfo& info) {
    if (name.empty()) {
        throw BellhopError("ContentRegistry: type " + info.cppName() +
                           " registered without a name");
    }
    // Content files use these members themselves: a field so named could
    // never be read.
    for (const char* reserved : {"type", "enabled"}) {
        // "type" is barred for both kinds, "enabled" only for components, so a record may have a
        // field named "enabled".
        if ((kind == Kind::Component || std::string_view(reserved) == "type") &&
            info.FindField(reserved)) {
            throw BellhopError("ContentRegistry: " + std::string(KindName(kind)) + " type " +
                               info.cppName() + " has a field named \"" + reserved +
                               "\", which content files use for themselves");
        }
    }
    if (auto it = _byName.find(name); it != _byName.end()) {
        // Repeating a registration with the same TypeInfo object and kind is accepted. This must
        // come before the type check below, which would reject the repeat.
        if (it->second.info == &info && it->second.kind == kind) {
            return;
        }
        throw BellhopError("ContentRegistry: the name " + name + " is taken by " + KindName(kind) +
                           " type " + it->second.info->cppName());
    }
    // A C++ type gets one name only, which keeps NameOf unambiguous.
    if (auto it = _byType.find(info.type()); it != _byType.end()) {
        throw BellhopError("ContentRegistry: type " + info.cppName() +
                           " is already registered as " + it->second->name);
    }
    // The entry stores the address of info, so the TypeInfo must outlive its use here. _byType
    // points into _byName, whose entries must therefore stay in place.
    auto [it, added] = _byName.emplace(name, Entry{name, kind, &info});
    _byType.emplace(info.type(), &it->second);
}

const ContentRegistry::Entry* ContentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &it->second;
}

const ContentRegistry::Entry* ContentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* ContentRegistry::FindComponent(std::string_view name) const {
    const Entry* entry = Find(name);
    // A name registered as a record gives null here, just like an unknown name.
    return entry && entry->kind == Kind::Component ? entry->info : nullptr;
}

const TypeInfo* ContentRegistry::FindRecord(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->kind == Kind::Record ? entry->info : nullptr;
}

const std::string* ContentRegistry::NameOf(std::type_index type) const {
    const Entry* entry = Find(type);
    return entry ? &entry->name : nullptr;
}

std::vector<std::string> ContentRegistry::Names(Kind kind) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _byName) {
        if (entry.kind == kind) {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace bellhop::platform
