#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {

// The types content files may name: components (in scenes and prefabs) and
// records (record files, polymorphic inline records, nested values). Types
// are registered by explicit calls at start-up:
//
//   registry.RegisterComponent<RoomView>("RoomView");
//   registry.RegisterRecord<RoomConfig>("RoomConfig");
//
// Registering the same type under the same name again does nothing; a name
// or a type registered twice differently is an error.
class ContentRegistry {
public:
    enum class Kind { Component, Record };

    struct Entry {
        std::string name;
        Kind kind;
        const TypeInfo* info;
    };

    template <typename T>
    void RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
        static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "a registered component must be default-constructible");
        Add(std::move(name), Kind::Component, TypeInfoOf<T>());
    }

    template <typename T>
    void RegisterRecord(std::string name) {
        static_assert(!std::is_base_of_v<Component, T>, "components register as components");
        Add(std::move(name), Kind::Record, TypeInfoOf<T>());
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    const TypeInfo* FindComponent(std::string_view name) const;
    const TypeInfo* FindRecord(std::string_view name) const;
    // The registered name of a type, or nullptr.
    const std::string* NameOf(std::type_index type) const;
    std::vector<std::string> Names(Kind kind) const;

private:
    void Add(std::string name, Kind kind, const TypeInfo& info);

    std::map<std::string, Entry, std::less<>> _byName;
    std::unordered_map<std::type_index, const Entry*> _byType;
};

}  // namespace bellhop::platform
