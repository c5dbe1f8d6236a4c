/*
 * Turns JSON documents into trees of game objects and back. Building takes two passes: Builder
 * creates objects, components and fields while references wait in the current scope, then Resolve
 * fills them in once the whole tree exists. A prefab instance has a nested scope, resolved before
 * the instance's own settings are applied. Cloning writes the original to JSON in memory and reads
 * it back, with one CloneTable shared by both sides. Validation runs the same build but collects
 * errors, so the context's location must be kept right at every step for the messages to point at
 * the right place.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/BellhopError.h"
#include "platform/JsonText.h"
#include "platform/content/CloneTable.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/FieldIO.h"
#include "platform/content/Prefab.h"
#include "platform/content/ReadContext.h"
#include "platform/content/ResourceEntry.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeInfo.h"
#include "platform/content/WriteContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

// The object format: scenes, prefabs, clones and records, read and written.
// Sections, in file order (each starts with a "// --" line):
//   -- Load steps and paths       Guarded, SavedLocation, JoinPath, FindUnique,
//                                 Resolve (references, the second pass), ReadField
//   -- Builder                    BuildObject and the object's own members: name,
//                                 active, position, rotation, scale
//        -- Components and children   AddComponents, BuildComponent, AddChildren
//        -- Prefab instances           BuildInstance: the prefab's tree in a scope
//                                      of its own, then the instance's settings
//        -- Overrides of a prefab instance   ApplyOverrides, ApplyOverride
//   -- Documents                  BuildSceneRoots, BuildPrefabRoot
//   -- Writer                     clones and saves (Writer, Number)
//   then, after the file's own namespace, the ContentLoader members: build,
//   clone, validate, save, records, fields, reference paths.

namespace bellhop::platform {

namespace {

using Scope = ReadContext::Scope;

// -- Load steps and paths

// Runs one step of a load; when the validator collects errors, a failed step
// is noted and the load goes on with the next one.
template <typename Step>
void Guarded(ReadContext& context, Step step) {
    // Only ContentError counts as a failed step; any other exception ends the load. When Collect
    // returns false the error goes on to the caller, so a normal load stops at its first error.
    // Whatever the step changed before failing stays changed.
    try {
        step();
    } catch (const ContentError& error) {
        if (!context.Collect(error)) {
            throw;
        }
    }
}

// Restores the file, object path and component of the location on exit.
class SavedLocation {
public:
    // Takes copies, because the nested load overwrites the location in place.
    explicit SavedLocation(ContentLocation& location)
        : _location(location),
          _file(location.file()),
          _object(location.objectPath()),
          _component(location.component()) {}
    SavedLocation(const SavedLocation&) = delete;
    SavedLocation& operator=(const SavedLocation&) = delete;
    // Open field steps are cleared rather than restored, so this guard belongs where no field is
    // being read. BuildInstance meets that by calling At first.
    ~SavedLocation() {
        _location.SetFile(std::move(_file));
        _location.SetObjectPath(std::move(_object));
        _location.SetComponent(std::move(_component));
        _location.ClearFields();
    }

private:
    ContentLocation& _location;
    std::string _file;
    std::string _object;
    std::string _component;
};

// An empty parent stands for the top level, so no leading slash appears: "" and "Door" give
// "Door", and "Door" and "Knob" give "Door/Knob".
std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The one object a path names: every name on the way must be unique among
// its siblings, so that a reference cannot silently pick the wrong one.
// Returns nullptr and says why otherwise.
GameObject* FindUnique(const Scope& scope, const std::string& path, std::string& why) {
    // Splits at slashes: "Door/Knob" gives two parts and an empty path gives none. "Door//Knob"
    // and "Door/" each give an empty part, which is refused below. The parts are views into path
    // and must not outlive it.
    std::vector<std::string_view> parts;
    if (!path.empty()) {
        std::string_view rest = path;
        while (true) {
            size_t slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) {
                break;
            }
            rest = rest.substr(slash + 1);
        }
    }
    if (std::any_of(parts.begin(), parts.end(), [](auto part) { return part.empty(); })) {
        why = "bad object path \"" + path + "\"";
        return nullptr;
    }
    // A scope has either one root or a list of roots. With one root the path is relative to it, so
    // an empty path is the root itself; with a list, the first part has to pick the root.
    GameObject* node = scope.root;
    size_t first = 0;
    if (scope.roots) {
        if (parts.empty()) {
            why = "an empty path names no object in a scene";
            return nullptr;
        }
        int matches = 0;
        // The loop runs on after a hit, because the count is what reveals a second root of the
        // same name.
        for (const auto& root : *scope.roots) {
            if (root->name() == parts[0]) {
                node = root.get();
                ++matches;
            }
        }
        if (matches != 1) {
            why = matches == 0 ? "no object at path " + path
                               : "more than one object at path " + path + " (" +
                                     std::string(parts[0]) + " is not unique)";
            return nullptr;
        }
        // The first part has been used up to choose the root, so the descent starts at the second.
        first = 1;
    }
    // Goes down one level per part, with the same exactly-one rule. In a tree with two children
    // called "Lamp", "Lamp/Bulb" fails at "Lamp" even if only one of them has a "Bulb".
    for (size_t i = first; i < parts.size(); ++i) {
        GameObject* next = nullptr;
        int matches = 0;
        for (const auto& child : node->children()) {
            if (child->name() == parts[i]) {
                next = child.get();
                ++matches;
            }
        }
        if (matches != 1) {
            why = matches == 0 ? "no object at path " + path
                               : "more than one object at path " + path + " (" +
                                     std::string(parts[i]) + " is not unique)";
            return nullptr;
        }
        node = next;
    }
    return node;
}

// Prefers the name content files use and falls back to the C++ name for a type without a
// registration.
std::string TypeNameOf(const ContentRegistry& registry, const std::type_info& type) {
    const std::string* name = registry.NameOf(type);
    return name ? *name : TypeInfo::Demangle(type);
}

// Second pass: every reference of the scope, now that its tree exists.
void Resolve(Scope& scope, ReadContext& context) {
    CloneTable* table = context.cloneTable();
    for (Scope::Pending& pending : scope.pending) {
        // Each reference is its own step, so validation reports every broken one instead of the
        // first only.
        Guarded(context, [&] {
            GameObject* target = nullptr;
            // Three kinds of reference: an object outside the cloned tree keeps its original
            // pointer, one inside is looked up by number, and one read from a file is found by its
            // path.
            if (pending.outside) {
                target = pending.kept;
            } else if (pending.cloneIndex >= 0) {
                // Number handed out the indices in preorder and BuildObject filled clones in the
                // same order, so index 2 is the copy of the third object numbered.
                target = table->clones.at(static_cast<size_t>(pending.cloneIndex));
            } else {
                std::string why;
                target = FindUnique(scope, pending.path, why);
                if (!target) {
                    throw ContentError(pending.location + ": " + why);
                }
            }
            // assign returns false when the target lacks the wanted component. The message uses
            // the location stored with the reference, since the context has moved on since the
            // field was read.
            if (!pending.slot.assign(pending.slot.field, target)) {
                throw ContentError(
                    pending.location + ": the object at " +
                    (pending.path.empty() ? target->name() : pending.path) + " has no " +
                    TypeNameOf(context.registry(), *pending.slot.wanted) + " component");
            }
        });
    }
    // The slots point into the fields of built objects, so they are dropped once used and a second
    // pass over the scope assigns nothing.
    scope.pending.clear();
}

void ReadField(const std::string& key, const Json& value, void* target, const TypeInfo& type,
               ReadContext& context) {
    const FieldInfo* field = type.FindField(key);
    if (!field) {
        throw context.Error("unknown field " + key);
    }
    // The step adds the field's name to the location while the value is read, so errors from deep
    // inside a nested value still name the field.
    ContentLocation::Step step(context.location(), key);
    field->Read(value, target, context);
}

bool Has(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// -- Builder: one object of a scene or prefab file, with its subtree

class Builder {
public:
    // One Builder serves a whole document, because its list of open prefabs has to span all
    // nesting levels.
    explicit Builder(ReadContext& context) : _context(context) {}

    // Builds one object (plain or prefab instance) with its subtree.
    std::unique_ptr<GameObject> BuildObject(const Json& json, const std::string& parentPath) {
        if (!json.is_object()) {
            throw _context.Error("expected an object, got " + BriefJson(json));
        }
        // This comes before the name check because an instance may leave its name out. Clones
        // don't come this way: Writer spells out each object in full, so recording in the clone
        // table is needed only on the plain path below.
        if (json.contains("prefab")) {
            return BuildInstance(json, parentPath);
        }
        std::string name = NameOf(json, parentPath);
        auto object = std::make_unique<GameObject>(name);
        if (CloneTable* table = _context.cloneTable()) {
            // Recorded before the children are built, which gives the preorder that clone
            // references count on. Moving this below AddChildren would make them point at the
            // wrong objects.
            table->clones.push_back(object.get());
        }
        std::string path = JoinPath(parentPath, name);
        At(path);
        CheckMembers(json, {"name", "active", "position", "rotation", "quaternion", "scale",
                            "components", "children"});
        ReadActive(json, *object);
        ReadTransform(json, *object);
        if (auto it = json.find("components"); it != json.end()) {
            AddComponents(*it, *object, path);
        }
        if (auto it = json.find("children"); it != json.end()) {
            AddChildren(*it, *object, path);
        }
        return object;
    }

private:
    // Clears the component and fields as well, or an error about this object would carry leftovers
    // from the one handled before it.
    void At(const std::string& objectPath) {
        ContentLocation& location = _context.location();
        location.SetObjectPath(objectPath);
        location.SetComponent({});
        location.ClearFields();
    }

    // Errors are placed at the parent, since an object without a usable name has no path of its
    // own. They are thrown unguarded, so a plain object with a bad name is not built at all. A
    // slash is refused because paths use it as separator: "a/b" would read as child b of a.
    std::string NameOf(const Json& json, const std::string& parentPath) {
        auto it = json.find("name");
        if (it == json.end()) {
            At(parentPath);
            throw _context.Error("an object has no name");
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
            it->get_ref<const std::string&>().find('/') != std::string::npos) {
            At(parentPath);
            throw _context.Error("bad object name " + BriefJson(*it) +
                                 " (a non-empty text without '/')");
        }
        return it->get<std::string>();
    }

    void CheckMembers(const Json& json, std::initializer_list<std::string_view> allowed) {
        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            if (!Has(allowed, key)) {
                // Each unknown member is a separate step, so validation lists them all and still
                // reads the known ones.
                Guarded(_context, [&] { throw _context.Error("unknown member \"" + key + "\""); });
            }
        }
    }

    // Without an "active" member the object keeps its state. That matters for instances and
    // overrides, where the prefab's setting then stands.
    void ReadActive(const Json& json, GameObject& object) {
        if (auto it = json.find("active"); it != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "active");
                object.SetActive(fieldio::ReadBool(*it, _context));
            });
        }
    }

    // Each member is optional and guarded on its own. An instance that gives only a position keeps
    // the prefab's rotation and scale, and a bad position doesn't stop the scale from being read.
    void ReadTransform(const Json& json, GameObject& object) {
        Transform& transform = *object.transform();
        if (auto it = json.find("position"); it != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "position");
                transform.SetLocalPosition(fieldio::ReadVec3(*it, _context));
            });
        }
        auto euler = json.find("rotation");
        auto quaternion = json.find("quaternion");
        // With both given, neither is applied, and the object keeps the rotation it had.
        if (euler != json.end() && quaternion != json.end()) {
            Guarded(_context,
                    [&] { throw _context.Error("give either rotation or quaternion, not both"); });
        } else if (euler != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "rotation");
                transform.SetLocalEulerAngles(fieldio::ReadVec3(*euler, _context));
            });
        } else if (quaternion != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "quaternion");
                const Json& q = *quaternion;
                if (!q.is_array() || q.size() != 4) {
                    throw _context.Error("expected [x, y, z, w]");
                }
                // The four numbers are gathered first, so a bad element leaves the rotation
                // untouched instead of half set.
                float c[4];
                for (size_t i = 0; i < 4; ++i) {
                    ContentLocation::Step element(_context.location(), i);
                    c[i] = fieldio::ReadFloat(q[i], _context);
                }
                // The file's order is x, y, z, w, but glm's constructor takes w first: [0, 0, 0,
                // 1] becomes quat(1, 0, 0, 0), which is no rotation.
                transform.SetLocalRotation(glm::quat(c[3], c[0], c[1], c[2]));
            });
        }
        if (auto it = json.find("scale"); it != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "scale");
                // A single number scales all axes alike: 2 means (2, 2, 2).
                if (it->is_number()) {
                    transform.SetLocalScale(glm::vec3(static_cast<float>(it->get<double>())));
                } else {
                    transform.SetLocalScale(fieldio::ReadVec3(*it, _context));
                }
            });
        }
    }

    // -- Components and children

    void AddComponents(const Json& list, GameObject& object, const std::string& path) {
        if (!list.is_array()) {
            Guarded(_context, [&] {
                At(path);
                throw _context.Error("components: expected an array");
            });
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Guarded(_context, [&] {
                // Repeated for each entry, because the previous component left its own name in the
                // location.
                At(path);
                // The component is attached only after its fields are read. If BuildComponent
                // throws under validation, that component is left out and the next one is tried.
                object.AddComponent(BuildComponent(list[i], i));
            });
        }
        // Takes the last component's name off the location before the caller goes on with this
        // object's other members.
        At(path);
    }

    std::unique_ptr<Component> BuildComponent(const Json& json, size_t index) {
        if (!json.is_object()) {
            // Until the type is known, the position in the list is the only way to tell the
            // component apart in a message.
            throw _context.Error("component " + std::to_string(index) + ": expected an object");
        }
        auto type = json.find("type");
        if (type == json.end() || !type->is_string()) {
            throw _context.Error("component " + std::to_string(index) + " has no \"type\"");
        }
        const std::string& name = type->get_ref<const std::string&>();
        const TypeInfo* info = _context.registry().FindComponent(name);
        if (!info) {
            throw _context.Error("unknown component type " + name);
        }
        _context.location().SetComponent(name);
        std::unique_ptr<Component> component = info->CreateComponent();
        if (auto enabled = json.find("enabled"); enabled != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "enabled");
                component->SetEnabled(fieldio::ReadBool(*enabled, _context));
            });
        }
        // "type" and "enabled" belong to the loader, so a described field with either name would
        // never be read from a file. FromComponent supplies the pointer the field accessors
        // expect, which for a class with several bases need not equal the Component pointer.
        ContentLoader::ReadFields(json, info->FromComponent(component.get()), *info, _context,
                                  {"type", "enabled"});
        return component;
    }

    void AddChildren(const Json& list, GameObject& object, const std::string& path) {
        if (!list.is_array()) {
            Guarded(_context, [&] {
                At(path);
                throw _context.Error("children: expected an array");
            });
            return;
        }
        for (const Json& child : list) {
            // A child that fails is dropped with its whole subtree, and its siblings are still
            // built. Under validation, references to the dropped objects are then reported as
            // well.
            Guarded(_context, [&] { object.AddChild(BuildObject(child, path)); });
        }
        // The recursion left the location at the last descendant visited.
        At(path);
    }

    // -- Prefab instances

    // A prefab instance: the prefab's tree, built in a scope of its own, then
    // the instance's own settings, overrides, components and children, which
    // are written in the terms of this file.
    std::unique_ptr<GameObject> BuildInstance(const Json& json, const std::string& parentPath) {
        // The instance's name isn't known yet, since it may come from the prefab, so early errors
        // are placed at the parent.
        At(parentPath);
        // Reading a const JSON object with [] requires the key to exist; BuildObject has already
        // checked that.
        const Json& prefabMember = json["prefab"];
        if (!prefabMember.is_string()) {
            throw _context.Error("prefab: expected a resource path, got " +
                                 BriefJson(prefabMember));
        }
        std::string prefabPath;
        ResourceEntry* prefab = nullptr;
        try {
            prefabPath = Resources::CheckPath(prefabMember.get<std::string>());
            // With false, a missing document comes back as nullptr, and the check below reports it
            // at the place that refers to it.
            prefab = Resources::LoadDocument(prefabPath, false);
        } catch (const ContentError& error) {
            // Rewrapped, so that the message also carries the location of the instance that asked
            // for the prefab.
            throw _context.Error(std::string("prefab: ") + error.what());
        }
        if (!prefab) {
            throw _context.Error("prefab: no prefab " + prefabPath + " (" +
                                 Resources::DisplayName(prefabPath, ".json") + " does not exist)");
        }
        // Checked before going deeper, as the recursion would otherwise never end. If a holds b
        // and b holds a, the list is [a, b] when a comes up again. Two instances side by side are
        // fine, because the first is taken off the list before the second starts.
        if (std::find(_prefabs.begin(), _prefabs.end(), prefabPath) != _prefabs.end()) {
            throw _context.Error("prefab: " + prefabPath + " contains itself");
        }

        std::unique_ptr<GameObject> root;
        {
            // Lives only in this block, so the location names the referring file again by the time
            // the instance's own settings are read.
            SavedLocation saved(_context.location());
            Scope* outer = _context.scope();
            Scope scope;
            _context.location().SetFile(prefab->display());
            _context.SetScope(&scope);
            _prefabs.push_back(prefabPath);
            try {
                // The empty parent path makes locations inside the prefab start at its own root.
                // If that root is itself an instance of another prefab, this call comes back to
                // BuildInstance.
                root = BuildObject(*prefab->document, "");
                scope.root = root.get();
                // Must run before the instance is renamed or given children. If the prefab refers
                // to its child "Lamp" and the instance adds a second "Lamp", the reference has
                // already found the only one there was.
                Resolve(scope, _context);
            } catch (...) {
                // The scope is a local of this block and validation carries on after the error, so
                // the context must not be left pointing at it, nor the prefab be left marked as
                // open.
                _prefabs.pop_back();
                _context.SetScope(outer);
                throw;
            }
            _prefabs.pop_back();
            // From here on, references read from the instance's settings wait in the outer scope.
            // They are resolved when the outer tree is complete, so they can name objects that
            // come later in that file.
            _context.SetScope(outer);
        }

        if (auto name = json.find("name"); name != json.end()) {
            // An instance without a name of its own keeps the one of the prefab's root.
            root->SetName(NameOf(json, parentPath));
        }
        std::string path = JoinPath(parentPath, root->name());
        At(path);
        CheckMembers(json, {"prefab", "name", "active", "position", "rotation", "quaternion",
                            "scale", "overrides", "components", "children"});
        ReadActive(json, *root);
        ReadTransform(json, *root);
        // Overrides come before the added components and children, so their paths and component
        // lookups see only what the prefab brought. Applied later, an added child could make a
        // path ambiguous.
        if (auto it = json.find("overrides"); it != json.end()) {
            ApplyOverrides(*it, *root, path);
        }
        if (auto it = json.find("components"); it != json.end()) {
            AddComponents(*it, *root, path);
        }
        if (auto it = json.find("children"); it != json.end()) {
            AddChildren(*it, *root, path);
        }
        return root;
    }

    // -- Overrides of a prefab instance

    void ApplyOverrides(const Json& list, GameObject& root, const std::string& instancePath) {
        if (!list.is_array()) {
            Guarded(_context, [&] { throw _context.Error("overrides: expected an array"); });
            return;
        }
        // A field set twice would leave the first value's references
        // pointing into a replaced value.
        std::set<std::pair<const Component*, std::string>> overridden;
        for (size_t i = 0; i < list.size(); ++i) {
            // Until an override's target is found, its errors belong to the instance as a whole.
            At(instancePath);
            Guarded(_context, [&] { ApplyOverride(list[i], i, root, instancePath, overridden); });
        }
        At(instancePath);
    }

    void ApplyOverride(const Json& json, size_t index, GameObject& root,
                       const std::string& instancePath,
                       std::set<std::pair<const Component*, std::string>>& overridden) {
        std::string label = "override " + std::to_string(index);
        if (!json.is_object()) {
            throw _context.Error(label + ": expected an object");
        }
        auto pathMember = json.find("path");
        if (pathMember == json.end() || !pathMember->is_string()) {
            throw _context.Error(label + ": no \"path\" (\"\" is the instance's root)");
        }
        const std::string& path = pathMember->get_ref<const std::string&>();
        // A throwaway scope limits the lookup to this instance: "" is its root and "Door/Knob"
        // starts among the root's children.
        Scope instance;
        instance.root = &root;
        std::string why;
        GameObject* target = FindUnique(instance, path, why);
        if (!target) {
            throw _context.Error(label + ": " + why + " in the prefab instance");
        }
        At(path.empty() ? instancePath : instancePath + "/" + path);
        CheckMembers(json, {"path", "active", "position", "rotation", "quaternion", "scale",
                            "component", "enabled", "fields"});
        // Active state and transform belong to the object itself, so they need no "component"
        // member.
        ReadActive(json, *target);
        ReadTransform(json, *target);

        auto componentMember = json.find("component");
        if (componentMember == json.end()) {
            // By now the object's own members have been applied; the error concerns only settings
            // that have no component to go to.
            if (json.contains("fields") || json.contains("enabled")) {
                throw _context.Error(label + ": fields and enabled need a \"component\"");
            }
            return;
        }
        if (!componentMember->is_string()) {
            throw _context.Error(label + ": component: expected a component type name");
        }
        const std::string& typeName = componentMember->get_ref<const std::string&>();
        const TypeInfo* info = _context.registry().FindComponent(typeName);
        if (!info) {
            throw _context.Error(label + ": unknown component type " + typeName);
        }
        Component* component = nullptr;
        for (const auto& candidate : target->components()) {
            const Component& present = *candidate;
            // Compares exact types, so a component of a derived class doesn't match its base's
            // name. When the object has several of the type, the first one is taken. The
            // dereference above makes typeid see the dynamic type.
            if (std::type_index(typeid(present)) == info->type()) {
                component = candidate.get();
                break;
            }
        }
        if (!component) {
            throw _context.Error(label + ": the object has no " + typeName + " component");
        }
        _context.location().SetComponent(typeName);
        if (auto enabled = json.find("enabled"); enabled != json.end()) {
            Guarded(_context, [&] {
                ContentLocation::Step step(_context.location(), "enabled");
                component->SetEnabled(fieldio::ReadBool(*enabled, _context));
            });
        }
        auto fields = json.find("fields");
        if (fields == json.end()) {
            return;
        }
        if (!fields->is_object()) {
            throw _context.Error("fields: expected an object of field values");
        }
        void* fieldsOf = info->FromComponent(component);
        for (const auto& item : fields->items()) {
            const std::string& key = item.key();
            const Json& value = item.value();
            Guarded(_context, [&] {
                // The pair is the key, so several overrides may share a component as long as they
                // set different fields: "speed" and then "range" pass, while a second "speed"
                // fails. The pair is entered before the value is read, so a field whose value was
                // bad counts as set too.
                if (!overridden.emplace(component, key).second) {
                    throw _context.Error("field " + key + " is overridden twice");
                }
                ReadField(key, value, fieldsOf, *info, _context);
            });
        }
    }

    ReadContext& _context;
    // Prefabs being built, innermost last: a prefab must not contain itself.
    std::vector<std::string> _prefabs;
};

// -- Documents: scene and prefab files

// Scene files: {"objects": [ ... ]}.
std::vector<std::unique_ptr<GameObject>> BuildSceneRoots(const ResourceEntry& document,
                                                         ReadContext& context) {
    std::vector<std::unique_ptr<GameObject>> roots;
    const Json& json = *document.document;
    // The order of the tests matters: [] on a const object may only be used once contains has
    // confirmed the key.
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        throw context.Error("a scene file is {\"objects\": [ ... ]}");
    }
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "objects") {
            Guarded(context, [&] { throw context.Error("unknown member \"" + key + "\""); });
        }
    }
    Scope scope;
    // Points at the vector while it is still being filled, which is fine because the roots are not
    // searched before Resolve.
    scope.roots = &roots;
    context.SetScope(&scope);
    Builder builder(context);
    for (const Json& object : json["objects"]) {
        // Under validation a failed root is skipped, and the remaining ones are still built and
        // checked.
        Guarded(context, [&] { roots.push_back(builder.BuildObject(object, "")); });
    }
    // Waits until every root is there, so an object may refer to one further down the file.
    Resolve(scope, context);
    // The scope dies with this function while the context belongs to the caller.
    context.SetScope(nullptr);
    return roots;
}

std::unique_ptr<GameObject> BuildPrefabRoot(const ResourceEntry& document, ReadContext& context) {
    // A prefab is built like an instance of itself, so that nesting,
    // self-containment and scopes follow the same rules.
    Json instance = Json::object({{"prefab", document.path()}});
    // No outer scope is set: BuildInstance makes its own, and this instance has nothing but its
    // prefab member, so no reference is read outside that scope.
    Builder builder(context);
    return builder.BuildObject(instance, "");
}

// -- Writer: clones and saves

// Clones and saves: one object in the object format.
class Writer {
public:
    explicit Writer(WriteContext& context) : _context(context) {}

    // Leaves out whatever a fresh object has anyway: active, zero position, no rotation, scale 1.
    // The reader keeps those values when a member is absent, so the two sides must agree on the
    // defaults; changing one means changing the other.
    void WriteObject(const GameObject& object, Json& out) {
        ContentLocation& location = _context.location();
        location.SetObjectPath(object.Path());
        location.SetComponent({});
        out = Json::object();
        out["name"] = object.name();
        if (!object.activeSelf()) {
            out["active"] = false;
        }
        const Transform& transform = *object.transform();
        if (transform.localPosition() != glm::vec3(0.0f)) {
            fieldio::WriteVec3(out["position"], transform.localPosition(), _context);
        }
        if (transform.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            const glm::quat& q = transform.localRotation();
            // A clone passes the quaternion's four numbers on directly, in the x, y, z, w order
            // that ReadTransform expects. A save goes through Euler angles and writes them as
            // "rotation".
            if (_context.cloneTable()) {
                out["quaternion"] = Json::array({q.x, q.y, q.z, q.w});
            } else {
                Json& euler = out["rotation"];
                euler = Json::array();
                for (int i = 0; i < 3; ++i) {
                    fieldio::WriteFloat(fieldio::Append(euler), transform.localEulerAngles()[i],
                                        _context);
                }
            }
        }
        if (transform.localScale() != glm::vec3(1.0f)) {
            fieldio::WriteVec3(out["scale"], transform.localScale(), _context);
        }
        // Destroyed components are skipped, and the member is left out altogether when no others
        // remain.
        bool anyComponent = std::any_of(object.components().begin(), object.components().end(),
                                        [](const auto& c) { return !c->isDestroyed(); });
        if (anyComponent) {
            // Ordered JSON keeps its members in a vector, so this reference holds only until
            // another member is added to out. The loop is done with it before "children" is added.
            Json& components = out["components"];
            components = Json::array();
            for (const auto& component : object.components()) {
                if (!component->isDestroyed()) {
                    WriteComponent(*component, fieldio::Append(components));
                }
            }
        }
        bool anyChild = std::any_of(object.children().begin(), object.children().end(),
                                    [](const auto& c) { return !c->isDestroyed(); });
        if (anyChild) {
            Json& children = out["children"];
            children = Json::array();
            for (const auto& child : object.children()) {
                // Must skip the same objects as Number does. If only one of them left out
                // destroyed children, the numbers of later clones would shift.
                if (!child->isDestroyed()) {
                    // This moves the location to the child, which does no harm here because
                    // nothing more of the parent is written afterwards.
                    WriteObject(*child, fieldio::Append(children));
                }
            }
        }
    }

private:
    void WriteComponent(const Component& component, Json& out) {
        // Looks up the dynamic type, so the entry describes the component's real class and not its
        // base. An unregistered type fails the whole clone or save instead of dropping the
        // component silently.
        const ContentRegistry::Entry* entry = _context.registry().Find(typeid(component));
        if (!entry || entry->kind != ContentRegistry::Kind::Component) {
            throw _context.Error("component " + component.TypeName() +
                                 " is not registered, so the object cannot be saved or cloned");
        }
        _context.location().SetComponent(entry->name);
        out = Json::object();
        out["type"] = entry->name;
        if (!component.enabled()) {
            out["enabled"] = false;
        }
        ContentLoader::WriteFields(out, entry->info->FromComponent(&component), *entry->info,
                                   _context);
        // Keeps errors about the next component, before it is identified, from naming this one.
        _context.location().SetComponent({});
    }

    WriteContext& _context;
};

void Number(const GameObject& object, CloneTable& table) {
    if (object.isDestroyed()) {
        return;
    }
    // The table's size before the insertion is the next free number. A root gets 0, its first
    // child 1, that child's child 2 and the root's second child 3. A destroyed object is skipped
    // along with everything below it.
    int index = static_cast<int>(table.inside.size());
    table.inside.emplace(&object, index);
    for (const auto& child : object.children()) {
        Number(*child, table);
    }
}

// Every component of the tree loads what it would load when it wakes.
void CheckComponents(const GameObject& object, std::span<GameObject* const> sceneRoots,
                     const std::string& display, std::vector<std::string>& errors) {
    for (const auto& component : object.components()) {
        // Each component is tried separately, so one failure doesn't hide those after it.
        try {
            component->CheckContent(sceneRoots);
        } catch (const BellhopError& error) {
            errors.push_back(display + ": " + object.Path() + ": component " +
                             component->TypeName() + ": " + error.what());
        }
    }
    for (const auto& child : object.children()) {
        CheckComponents(*child, sceneRoots, display, errors);
    }
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ContentLoader::BuildScene(std::string_view name) {
    // Scene names are relative to the scenes folder: "lobby" loads "scenes/lobby". The result is
    // used without a null check, so a missing scene has to fail inside LoadDocument, which the
    // true argument asks for.
    ResourceEntry* document = Resources::LoadDocument("scenes/" + std::string(name), true);
    ReadContext context(Resources::Registry(), document->display());
    return BuildSceneRoots(*document, context);
}

std::unique_ptr<GameObject> ContentLoader::BuildPrefab(const Prefab& prefab) {
    // Stops an empty handle before entry() is dereferenced below.
    if (!prefab) {
        throw BellhopError("ContentLoader::BuildPrefab: the prefab handle is empty");
    }
    ReadContext context(Resources::Registry(), prefab.display());
    return BuildPrefabRoot(*prefab.entry(), context);
}

std::unique_ptr<GameObject> ContentLoader::Clone(const GameObject& original) {
    const ContentRegistry& registry = Resources::Registry();
    CloneTable table;
    // Numbering has to come first: while writing, the table decides whether a referenced object is
    // inside the tree, and so becomes a number, or outside, and so keeps its pointer.
    Number(original, table);
    Json json;
    WriteContext writeContext(registry, table);
    Writer(writeContext).WriteObject(original, json);

    ReadContext context(registry, "clone of " + original.Path());
    // Makes BuildObject record each new object in the table. Without it, Resolve would have no
    // clones to look the numbers up in.
    context.SetCloneTable(&table);
    Scope scope;
    context.SetScope(&scope);
    table.clones.reserve(table.inside.size());
    std::unique_ptr<GameObject> clone = Builder(context).BuildObject(json, "");
    scope.root = clone.get();
    // References inside the tree can point forwards or back up to the root, so they are set only
    // now that all clones exist.
    Resolve(scope, context);
    return clone;
}

void ContentLoader::ValidateScene(std::string_view name, std::vector<std::string>& errors) {
    try {
        ResourceEntry* document = Resources::LoadDocument("scenes/" + std::string(name), true);
        ReadContext context(Resources::Registry(), document->display());
        // From here on, guarded steps add to the list instead of throwing, so one run can report
        // many errors.
        context.CollectErrorsInto(&errors);
        std::vector<std::unique_ptr<GameObject>> roots = BuildSceneRoots(*document, context);
        // The full list of roots is gathered first, because every component check receives all of
        // them, not just its own.
        std::vector<GameObject*> sceneRoots;
        for (const auto& root : roots) {
            sceneRoots.push_back(root.get());
        }
        for (const auto& root : roots) {
            CheckComponents(*root, sceneRoots, document->display(), errors);
        }
    } catch (const ContentError& error) {
        // Errors raised outside any guarded step end up here, such as a document that isn't shaped
        // like a scene. They end this scene's check but not the caller's run.
        errors.push_back(error.what());
    }
}

void ContentLoader::ValidatePrefab(std::string_view path, std::vector<std::string>& errors) {
    try {
        ResourceEntry* document = Resources::LoadDocument(path, true);
        ReadContext context(Resources::Registry(), document->display());
        context.CollectErrorsInto(&errors);
        if (std::unique_ptr<GameObject> root = BuildPrefabRoot(*document, context)) {
            // A prefab is checked apart from any scene, so the list of scene roots is empty.
            CheckComponents(*root, {}, document->display(), errors);
        }
    } catch (const ContentError& error) {
        errors.push_back(error.what());
    }
}

void ContentLoader::ValidateRecord(std::string_view path, std::vector<std::string>& errors) {
    try {
        std::string checked = Resources::CheckPath(path);
        std::string display = Resources::DisplayName(checked, ".json");
        Json document = Resources::ParseFile(Resources::FileOf(checked, ".json"), display);
        const ContentRegistry& registry = Resources::Registry();
        const TypeInfo& type = RecordType(document, display, registry);
        // A scratch object: the cache keeps only records that load cleanly.
        auto destroy = [&type](void* object) { type.DestroyObject(object); };
        // A void pointer can't be deleted directly, so the type that created the object also
        // destroys it, even when reading throws.
        std::unique_ptr<void, decltype(destroy)> record(type.CreateObject(), destroy);
        ReadContext context(registry, display);
        context.CollectErrorsInto(&errors);
        ReadFields(document, record.get(), type, context, {"type"});
    } catch (const ContentError& error) {
        errors.push_back(error.what());
    }
}

Json ContentLoader::SaveObject(const GameObject& root) {
    // Giving the context a root makes saved reference paths relative to it and rules out
    // references to anything beyond it.
    WriteContext context(Resources::Registry(), root);
    Json json;
    Writer(context).WriteObject(root, json);
    return json;
}

Json ContentLoader::SaveScene(const Scene& scene) {
    WriteContext context(Resources::Registry(), scene);
    Json json = Json::object();
    // The reference stays good because "objects" is the only member added to json.
    Json& objects = json["objects"];
    objects = Json::array();
    Writer writer(context);
    for (const auto& root : scene.roots()) {
        if (!root->isDestroyed()) {
            writer.WriteObject(*root, fieldio::Append(objects));
        }
    }
    return json;
}

const TypeInfo& ContentLoader::RecordType(const Json& document, const std::string& display,
                                          const ContentRegistry& registry) {
    if (!document.is_object()) {
        throw ContentError(display + ": a record file holds one object");
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        throw ContentError(display + ": the record has no \"type\" naming its record type");
    }
    const std::string& name = type->get_ref<const std::string&>();
    const TypeInfo* info = registry.FindRecord(name);
    if (!info) {
        throw ContentError(display + ": unknown record type " + name);
    }
    // Abstract types can be registered too, so this is tested before anyone calls CreateObject on
    // the result.
    if (!info->canCreate()) {
        throw ContentError(display + ": record type " + name +
                           " cannot be created (it is abstract)");
    }
    return *info;
}

void ContentLoader::ReadRecord(const Json& document, void* record, const TypeInfo& type,
                               const std::string& display, const ContentRegistry& registry) {
    // This context collects no errors: the first bad field throws and leaves the record partly
    // filled, so the caller should discard it.
    ReadContext context(registry, display);
    ReadFields(document, record, type, context, {"type"});
}

void ContentLoader::ReadFields(const Json& object, void* target, const TypeInfo& type,
                               ReadContext& context,
                               std::initializer_list<std::string_view> reserved) {
    if (!object.is_object()) {
        throw context.Error("expected an object of " + type.cppName() + " fields, got " +
                            BriefJson(object));
    }
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        // Reserved members are handled by the caller; without this skip they would be reported as
        // unknown fields.
        if (Has(reserved, key)) {
            continue;
        }
        // Fields the file doesn't mention keep the value the target already has, and under
        // validation one bad field doesn't stop the others.
        Guarded(context, [&] { ReadField(key, value, target, type, context); });
    }
}

void ContentLoader::WriteFields(Json& out, const void* source, const TypeInfo& type,
                                WriteContext& context) {
    for (const auto& field : type.fields()) {
        ContentLocation::Step step(context.location(), field->name());
        // Each described field gets a member, whether or not it holds its default, in the order
        // the type lists them.
        field->Write(source, out[field->name()], context);
    }
}

std::string ContentLoader::PathForReference(const GameObject& target, WriteContext& context) {
    const GameObject* root = context.root();
    std::vector<const GameObject*> chain;
    // Collects the target and its ancestors from the bottom up, stopping below the saved root. A
    // reference to the root itself leaves the chain empty and gives the path "", which FindUnique
    // reads as the root.
    for (const GameObject* node = &target; node && node != root; node = node->parent()) {
        chain.push_back(node);
    }
    // With a root, the climb either stopped just below it or ran past the top, and then the last
    // parent is null and the target lies outside. Without one, the topmost ancestor must belong to
    // the scene being saved.
    bool inside = root ? (chain.empty() || chain.back()->parent() == root)
                       : (!chain.empty() && chain.back()->scene() == context.scene());
    if (!inside) {
        throw context.Error("refers to " + target.Path() + ", which is outside what is saved");
    }
    std::string path;
    // Walks from the top down. For a bell on a desk in a lobby, saving the scene gives
    // "Lobby/Desk/Bell", while saving the lobby object gives "Desk/Bell".
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject* node = *it;
        const GameObject* parent = node->parent();
        int sameName = 0;
        if (parent) {
            for (const auto& sibling : parent->children()) {
                // The node counts itself, so a unique name gives exactly 1.
                sameName += sibling->name() == node->name();
            }
        } else {
            // Only a scene save gets here: when there is a root, each node in the chain has a
            // parent.
            for (const auto& sibling : context.scene()->roots()) {
                sameName += sibling->name() == node->name();
            }
        }
        // Applies the rule FindUnique enforces on reading, so an ambiguous reference fails at save
        // time and not when the file is next loaded.
        if (sameName != 1) {
            throw context.Error("refers to " + target.Path() +
                                ", which no path names alone (siblings share the name " +
                                node->name() + ")");
        }
        path = JoinPath(path, node->name());
    }
    return path;
}

}  // namespace bellhop::platform
