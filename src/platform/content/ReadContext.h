#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/content/ContentLocation.h"

namespace bellhop::platform {

class ContentRegistry;
class GameObject;
struct CloneTable;

// State of one load: where in which file the reader is (for messages), the
// registry that names the types, the object references waiting for the
// second pass, and, for the validator, the list that collects errors
// instead of stopping at the first.
class ReadContext {
public:
    // Where a resolved object reference goes: the field and how to store the
    // target in it (false: the target lacks the component the field wants).
    struct ReferenceSlot {
        void* field = nullptr;
        bool (*assign)(void* field, GameObject* target) = nullptr;
        const std::type_info* wanted = nullptr;  // the field's pointee type
    };

    // The objects a path is looked up in: the root of a prefab instance
    // ("" is the root itself) or the roots of a scene.
    struct Scope {
        GameObject* root = nullptr;
        const std::vector<std::unique_ptr<GameObject>>* roots = nullptr;
        struct Pending {
            std::string path;
            int cloneIndex = -1;         // clones: preorder index in the clone
            GameObject* kept = nullptr;  // clones: a target outside the clone
            bool outside = false;
            ReferenceSlot slot;
            std::string location;  // ContentLocation::Describe() at the field
        };
        std::vector<Pending> pending;
    };

    ReadContext(const ContentRegistry& registry, std::string file);

    const ContentRegistry& registry() const { return *_registry; }
    ContentLocation& location() { return _location; }
    const ContentLocation& location() const { return _location; }

    // A content error at the current location.
    ContentError Error(std::string_view what) const { return ContentError(_location.Format(what)); }

    // Collecting mode: errors are added to the list and loading goes on.
    void CollectErrorsInto(std::vector<std::string>* errors) { _errors = errors; }
    bool collecting() const { return _errors != nullptr; }
    // Adds the error when collecting and returns true; false means rethrow.
    bool Collect(const ContentError& error);

    // Clones read references as numbers from this table.
    void SetCloneTable(CloneTable* table) { _clone = table; }
    CloneTable* cloneTable() const { return _clone; }

    Scope* scope() const { return _scope; }
    void SetScope(Scope* scope) { _scope = scope; }
    // Queues an object reference for the second pass.
    void DeferReference(Scope::Pending pending);

private:
    const ContentRegistry* _registry;
    ContentLocation _location;
    std::vector<std::string>* _errors = nullptr;
    CloneTable* _clone = nullptr;
    Scope* _scope = nullptr;
};

}  // namespace bellhop::platform
