#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/content/FieldInfo.h"

namespace bellhop::platform {

class Component;

// What the content loader knows about one C++ type: its loadable fields (its
// own and those of the bases it declares), its declared bases, and how to
// make one. Built once per type from the type's Describe (TypeInfoOf<T>).
class TypeInfo {
public:
    using Create = void* (*)();
    using Destroy = void (*)(void*);
    using CreateComponentFn = std::unique_ptr<Component> (*)();
    using FromComponentFn = void* (*)(Component*);
    using Upcast = void* (*)(void*);

    explicit TypeInfo(const std::type_info& type);
    TypeInfo(TypeInfo&&) = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::type_index type() const { return _type; }
    // The C++ name without namespaces, for messages.
    const std::string& cppName() const { return _cppName; }

    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;

    bool isComponent() const { return _createComponent != nullptr || _fromComponent != nullptr; }
    // Records and nested values: a new default object, or nullptr for
    // abstract types.
    bool canCreate() const { return _create != nullptr || _createComponent != nullptr; }
    void* CreateObject() const { return _create ? _create() : nullptr; }
    void DestroyObject(void* object) const { _destroy(object); }
    std::unique_ptr<Component> CreateComponent() const;
    // The component as the type this info describes (what its fields expect).
    void* FromComponent(Component* component) const { return _fromComponent(component); }
    const void* FromComponent(const Component* component) const {
        return _fromComponent(const_cast<Component*>(component));
    }

    // Casts a pointer to this type to the given type: itself or one of the
    // bases declared with TypeBuilder::Base, at any depth. nullptr when the
    // type is neither.
    void* UpcastTo(void* object, std::type_index target) const;
    bool DerivesFrom(std::type_index target) const;

    // Readable name of any type (demangled, without namespaces).
    static std::string Demangle(std::type_index type);

    // Building (TypeBuilder and TypeInfoOf only).
    void AddField(std::unique_ptr<FieldInfo> field);
    void AddBase(const TypeInfo& base, Upcast upcast);
    void SetFactory(Create create, Destroy destroy);
    void SetComponentFactory(CreateComponentFn create, FromComponentFn fromComponent);

private:
    struct BaseLink {
        const TypeInfo* info;
        Upcast upcast;
    };

    std::type_index _type;
    std::string _cppName;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
    std::vector<BaseLink> _bases;
    Create _create = nullptr;
    Destroy _destroy = nullptr;
    CreateComponentFn _createComponent = nullptr;
    FromComponentFn _fromComponent = nullptr;
};

}  // namespace bellhop::platform
