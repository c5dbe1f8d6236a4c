#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentJson.h"

namespace bellhop::platform {

class ContentRegistry;
class GameObject;
class Prefab;
class ReadContext;
class Scene;
class TypeInfo;
class WriteContext;

// Builds object trees from scene and prefab files and writes live trees back
// to JSON. Trees are built detached from the running game: every object and
// component exists and every field is set (object references in a second
// pass, once the whole tree is there) before anything wakes. The caller
// attaches the result to a scene. The types come from Resources::Registry().
class ContentLoader {
public:
    // The roots of the scene file scenes/<name>.json (parsed once, cached).
    static std::vector<std::unique_ptr<GameObject>> BuildScene(std::string_view name);
    static std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab);
    // A copy of a live tree through the field writers and readers.
    // References inside the tree point at the copies; references outside it
    // and resources stay as they are.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);

    // The same loads, collecting every error instead of stopping at the first.
    static void ValidateScene(std::string_view name, std::vector<std::string>& errors);
    static void ValidatePrefab(std::string_view path, std::vector<std::string>& errors);
    static void ValidateRecord(std::string_view path, std::vector<std::string>& errors);

    // A tree in the prefab format (references relative to root); a scene in
    // the scene format. Prefab instances are written out as plain objects.
    static Json SaveObject(const GameObject& root);
    static Json SaveScene(const Scene& scene);

    // Records (Resources): the registered type a record file names, and its
    // fields.
    static const TypeInfo& RecordType(const Json& document, const std::string& display,
                                      const ContentRegistry& registry);
    static void ReadRecord(const Json& document, void* record, const TypeInfo& type,
                           const std::string& display, const ContentRegistry& registry);

    // Field readers and writers of one object (FieldIO). reserved: members
    // that are not fields ("type", "enabled").
    static void ReadFields(const Json& object, void* target, const TypeInfo& type,
                           ReadContext& context, std::initializer_list<std::string_view> reserved);
    static void WriteFields(Json& out, const void* source, const TypeInfo& type,
                            WriteContext& context);
    // The path naming target in the saved tree or scene of the context.
    static std::string PathForReference(const GameObject& target, WriteContext& context);
};

}  // namespace bellhop::platform
