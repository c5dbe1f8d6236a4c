/*
 * Converts between JSON values and the field types that the codec templates dispatch to, and turns
 * bad input into errors that name the field. References have two forms, chosen by whether the
 * context has a clone table: saved files use paths and load what they name, while clones use
 * numbers into the table and share what is already loaded. Each number a writer produces is
 * decoded by the matching reader, so the two must change together. Structs and polymorphic records
 * go back to ContentLoader, which handles their fields.
 */
#include "platform/content/FieldIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/FloatText.h"
#include "platform/JsonText.h"
#include "platform/content/CloneTable.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/EnumTable.h"
#include "platform/content/ResourceEntry.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeInfo.h"

namespace bellhop::platform::fieldio {

namespace {

// A short description of a JSON value for "expected ..., got ..." messages.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: {
            std::string text = value.get<std::string>();
            // Text of more than 40 bytes is cut to 37 plus three dots, so what is quoted never
            // exceeds 40.
            if (text.size() > 40) {
                text = text.substr(0, 37) + "...";
            }
            return "the text \"" + text + "\"";
        }
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        // The signed, unsigned and floating-point number types end up here.
        default:
            return "the number " + BriefJson(value);
    }
}

// Returns the error for the caller to throw, so that the end of the path is visible at the call.
ContentError Expected(const ReadContext& context, std::string_view what, const Json& value) {
    return context.Error("expected " + std::string(what) + ", got " + Describe(value));
}

// Adds the index to the location while the number is read, so a bad y in a vector is reported at
// element 1 and not at the whole array. Callers check the array's size first, as the indexing does
// not.
float ComponentOf(const Json& value, ReadContext& context, size_t index) {
    ContentLocation::Step step(context.location(), index);
    return ReadFloat(value[index], context);
}

// Errors of a load done for a field (a missing file, a broken record) are
// reported where the field is, with the underlying message.
template <typename Load>
auto AtField(ReadContext& context, Load load) {
    // Only ContentError is rewrapped; other exceptions pass through unchanged.
    try {
        return load();
    } catch (const ContentError& error) {
        throw context.Error(error.what());
    }
}

std::string ResourcePathOf(const Json& value, ReadContext& context) {
    if (!value.is_string()) {
        throw Expected(context, "a resource path (text) or null", value);
    }
    return AtField(context, [&] { return Resources::CheckPath(value.get<std::string>()); });
}

// Looks up a number that AddClonedResource gave out; the context must have a clone table. The sign
// is tested before the conversion to size_t, where -1 would become a huge index. With three
// resources, 0 to 2 are accepted.
const CloneTable::Resource& ClonedResource(const Json& value, ReadContext& context) {
    const auto& resources = context.cloneTable()->resources;
    if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
        value.get<size_t>() >= resources.size()) {
        throw Expected(context, "a resource number", value);
    }
    return resources[value.get<size_t>()];
}

// Saved files show a float as the shortest decimal that reads back as the
// same float (0.2, not 0.20000000298023224); clones keep the exact value.
double SavedFloat(float value, const WriteContext& context) {
    if (context.cloneTable() || !std::isfinite(value)) {
        return static_cast<double>(value);
    }
    return ShortestFloatValue(value);
}

// Returns the position of the new element, 0 for the first. Nothing is searched for duplicates: a
// resource used by two fields gets two numbers, and both lead to the same thing.
int AddClonedResource(CloneTable& table, const void* pointer, ResourceEntry* entry) {
    table.resources.push_back({pointer, entry});
    return static_cast<int>(table.resources.size() - 1);
}

}  // namespace

bool IsNull(const Json& value) {
    return value.is_null();
}

bool ReadBool(const Json& value, ReadContext& context) {
    if (!value.is_boolean()) {
        throw Expected(context, "true or false", value);
    }
    return value.get<bool>();
}

int64_t ReadInteger(const Json& value, ReadContext& context, int64_t min, int64_t max) {
    int64_t result = 0;
    // Must come before the signed read below: 9223372036854775808 is one past INT64_MAX and would
    // turn negative there.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        throw context.Error(BriefJson(value) + " is out of range (" + std::to_string(min) + " to " +
                            std::to_string(max) + ")");
    }
    if (value.is_number_integer()) {
        // Whole numbers written as decimals are accepted too: 3.0 reads as 3, while 3.5 is
        // refused. The 9.2e18 limit lies just under 2^63, about 9.223e18, so the cast from double
        // stays defined; infinity fails that limit and NaN fails the comparison with itself.
        result = value.get<int64_t>();
    } else if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>() &&
               std::abs(value.get<double>()) < 9.2e18) {
        result = static_cast<int64_t>(value.get<double>());
    } else {
        throw Expected(context, "a whole number", value);
    }
    if (result < min || result > max) {
        throw context.Error(std::to_string(result) + " is out of range (" + std::to_string(min) +
                            " to " + std::to_string(max) + ")");
    }
    return result;
}

double ReadNumber(const Json& value, ReadContext& context) {
    if (!value.is_number()) {
        throw Expected(context, "a number", value);
    }
    return value.get<double>();
}

float ReadFloat(const Json& value, ReadContext& context) {
    const double number = ReadNumber(value, context);
    // Beyond this a float is infinite, which no length, time or price is.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw context.Error(BriefJson(value) + " is beyond the range of a float (about 3.4e38)");
    }
    // The range is tested before this cast because converting a double outside the float range is
    // undefined; 1e39, for example, is an ordinary double but too large here.
    return static_cast<float>(number);
}

std::string ReadString(const Json& value, ReadContext& context) {
    if (!value.is_string()) {
        throw Expected(context, "text", value);
    }
    return value.get<std::string>();
}

glm::vec2 ReadVec2(const Json& value, ReadContext& context) {
    if (!value.is_array() || value.size() != 2) {
        throw Expected(context, "[x, y]", value);
    }
    // Braces evaluate from left to right, so when both components are wrong, x is the one
    // reported.
    return {ComponentOf(value, context, 0), ComponentOf(value, context, 1)};
}

glm::vec3 ReadVec3(const Json& value, ReadContext& context) {
    if (!value.is_array() || value.size() != 3) {
        throw Expected(context, "[x, y, z]", value);
    }
    return {ComponentOf(value, context, 0), ComponentOf(value, context, 1),
            ComponentOf(value, context, 2)};
}

Color ReadColor(const Json& value, ReadContext& context) {
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Color color;
        color.r = ComponentOf(value, context, 0);
        color.g = ComponentOf(value, context, 1);
        color.b = ComponentOf(value, context, 2);
        // With three numbers, alpha keeps the value a new Color starts with.
        if (value.size() == 4) {
            color.a = ComponentOf(value, context, 3);
        }
        return color;
    }
    if (value.is_string()) {
        // Text that is not a colour falls through to the same error as a value of the wrong kind.
        if (std::optional<Color> color = Color::FromHtml(value.get_ref<const std::string&>())) {
            return *color;
        }
    }
    throw Expected(context, "a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\", \"#rrggbbaa\")",
                   value);
}

// Accepts a name or a number and returns the widened value. Names must match exactly, including
// case. If the enumeration has names, a number must belong to one of them, so with values 1 and 2
// listed, 3 is refused even though it fits the type; without names, whatever the underlying type
// can hold is accepted.
int64_t ReadEnum(const Json& value, ReadContext& context, const EnumTable& table) {
    auto valueList = [&table] {
        std::string list;
        for (const auto& [number, name] : table.names) {
            list += list.empty() ? "" : ", ";
            list += name;
        }
        return list;
    };
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (const auto& [number, name] : table.names) {
            if (name == text) {
                return number;
            }
        }
        // An enumeration without names gets its own message, as there is no list of valid names to
        // show.
        if (table.names.empty()) {
            throw context.Error(table.typeName + " values are given by number, not by name (\"" +
                                text + "\")");
        }
        throw context.Error("\"" + text + "\" is not a " + table.typeName + " (" + valueList() +
                            ")");
    }
    if (!value.is_number()) {
        throw Expected(context, "a " + table.typeName + " name or number", value);
    }
    int64_t number = ReadInteger(value, context, table.min, table.max);
    if (!table.names.empty()) {
        bool known = false;
        for (const auto& entry : table.names) {
            known = known || entry.first == number;
        }
        if (!known) {
            throw context.Error(std::to_string(number) + " is not a " + table.typeName + " (" +
                                valueList() + ")");
        }
    }
    return number;
}

// Only checks the kind and returns the size; the caller fetches the elements one by one through
// Element.
size_t ReadArray(const Json& value, ReadContext& context) {
    if (!value.is_array()) {
        throw Expected(context, "an array", value);
    }
    return value.size();
}

// The index is not checked and must be below the size ReadArray returned.
const Json& Element(const Json& array, size_t index) {
    return array[index];
}

// Reads into the existing object, which is how nested values keep the members that the JSON leaves
// out.
void ReadStruct(const Json& value, void* object, const TypeInfo& type, ReadContext& context) {
    ContentLoader::ReadFields(value, object, type, context, {});
}

// Creates the record that "type" names and returns it as a pointer to its base part, hidden behind
// void*. The caller owns the result and must cast it to exactly the type given as base. Null gives
// nullptr; the checks run before anything is created.
void* ReadPolymorphic(const Json& value, ReadContext& context, std::type_index base) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object()) {
        throw Expected(context, "an object with a \"type\" or null", value);
    }
    auto typeMember = value.find("type");
    if (typeMember == value.end() || !typeMember->is_string()) {
        throw context.Error("the object has no \"type\" naming its record type");
    }
    const std::string& name = typeMember->get_ref<const std::string&>();
    const TypeInfo* info = context.registry().FindRecord(name);
    const std::string* baseName = context.registry().NameOf(base);
    // The base serves for messages here and need not be registered; its C++ name stands in when it
    // is not.
    std::string baseText = baseName ? *baseName : TypeInfo::Demangle(base);
    if (!info) {
        throw context.Error("unknown record type " + name);
    }
    if (!info->DerivesFrom(base)) {
        throw context.Error(name + " is not a " + baseText);
    }
    if (!info->canCreate()) {
        throw context.Error("record type " + name + " cannot be created (it is abstract)");
    }
    auto destroy = [info](void* object) { info->DestroyObject(object); };
    // The type is known only at run time, so the deleter goes through the TypeInfo. If ReadFields
    // throws, the half-read object is destroyed instead of leaked.
    std::unique_ptr<void, decltype(destroy)> object(info->CreateObject(), destroy);
    // "type" has been used up here, so it is named to ReadFields apart from the record's fields;
    // ReadStruct has no such member and passes an empty list.
    ContentLoader::ReadFields(value, object.get(), *info, context, {"type"});
    // Ownership is given up only after the fields were read. The address may change in the
    // conversion, since a base part need not lie at the start of the object.
    return info->UpcastTo(object.release(), base);
}

// Clears the field at once for null, but otherwise only queues the reference: the object it names
// may not have been created when this field is read. The slot tells the later step which field to
// set and how.
void ReadObjectReference(const Json& value, ReadContext& context,
                         const ReadContext::ReferenceSlot& slot) {
    if (value.is_null()) {
        slot.assign(slot.field, nullptr);
        return;
    }
    ReadContext::Scope::Pending pending;
    pending.slot = slot;
    if (CloneTable* table = context.cloneTable()) {
        if (!value.is_number_integer()) {
            throw Expected(context, "an object number", value);
        }
        int64_t index = value.get<int64_t>();
        if (index < 0) {
            // Undoes the -index - 1 of WriteObjectReference: -1 is outside[0] and -3 is
            // outside[2]. Such a target is not part of the copied tree, so the clone keeps
            // pointing at the original object.
            size_t outside = static_cast<size_t>(-index - 1);
            if (outside >= table->outside.size()) {
                throw Expected(context, "an object number", value);
            }
            pending.outside = true;
            pending.kept = table->outside[outside];
        } else {
            pending.cloneIndex = static_cast<int>(index);
        }
    } else if (value.is_string()) {
        pending.path = value.get<std::string>();
    } else {
        throw Expected(context, "an object path (text) or null", value);
    }
    // Clones refer within a tree that is known to be whole: no message to prepare.
    if (!context.cloneTable()) {
        // Turned into text now, because the location will have moved on by the time the reference
        // is resolved.
        pending.location = context.location().Describe();
    }
    context.DeferReference(std::move(pending));
}

// Returns the shared record and, through entry, the resource it belongs to; both are null for JSON
// null. A clone takes the two from the table without loading, so pin has no effect there, and
// entry may be null for a record that was written from a bare pointer.
const void* ReadRecordReference(const Json& value, ReadContext& context, std::type_index type,
                                bool pin, ResourceEntry** entry) {
    *entry = nullptr;
    if (value.is_null()) {
        return nullptr;
    }
    if (context.cloneTable()) {
        const CloneTable::Resource& resource = ClonedResource(value, context);
        *entry = resource.entry;
        return resource.pointer;
    }
    std::string path = ResourcePathOf(value, context);
    // The expected type goes along with the path, since the result comes back as an untyped
    // pointer that the caller casts.
    Resources::LoadedRecord loaded =
        AtField(context, [&] { return Resources::LoadRecord(path, type, true, pin); });
    *entry = loaded.entry;
    return loaded.pointer;
}

// Hands back a handle to the loaded document; no object is built from it here. A wrong kind of
// file is therefore reported at the field that names it, not when the prefab is first used.
Prefab ReadPrefab(const Json& value, ReadContext& context) {
    if (value.is_null()) {
        return {};
    }
    if (context.cloneTable()) {
        return Prefab(ClonedResource(value, context).entry);
    }
    std::string path = ResourcePathOf(value, context);
    return AtField(context, [&] {
        ResourceEntry* entry = Resources::LoadDocument(path, false);
        // A missing file comes back as a null entry from this call, so the message is made here.
        if (!entry) {
            throw ContentError("no prefab " + path + " (" + Resources::DisplayName(path, ".json") +
                               " does not exist)");
        }
        // Records name their type and scenes list their objects; a prefab
        // is one object.
        const Json& document = *entry->document;
        // The first match wins, and null means the document passes as a prefab. Testing for an
        // object first gives an array or a number its own wording.
        const char* other = !document.is_object()          ? "not an object"
                            : document.contains("type")    ? "a record"
                            : document.contains("objects") ? "a scene"
                                                           : nullptr;
        if (other) {
            throw ContentError(entry->display() + " is " + other + ", not a prefab");
        }
        return Prefab(entry);
    });
}

Sprite ReadSprite(const Json& value, ReadContext& context) {
    if (value.is_null()) {
        return {};
    }
    if (context.cloneTable()) {
        // The clone shares the entry of the original, so no path is checked and no file is read.
        return Sprite(ClonedResource(value, context).entry);
    }
    std::string path = ResourcePathOf(value, context);
    return AtField(context, [&] { return Sprite(Resources::LoadSpriteEntry(path, true)); });
}

Font ReadFont(const Json& value, ReadContext& context) {
    if (value.is_null()) {
        return {};
    }
    if (context.cloneTable()) {
        return Font(ClonedResource(value, context).entry);
    }
    std::string path = ResourcePathOf(value, context);
    return AtField(context, [&] { return Font(Resources::LoadFontEntry(path, true)); });
}

void WriteNull(Json& out) {
    out = nullptr;
}

void WriteBool(Json& out, bool value) {
    out = value;
}

void WriteInteger(Json& out, int64_t value) {
    out = value;
}

void WriteNumber(Json& out, double value) {
    out = value;
}

void WriteFloat(Json& out, float value, WriteContext& context) {
    // Saved in its short form but cloned exactly, so that copying an object does not alter its
    // values.
    out = SavedFloat(value, context);
}

void WriteString(Json& out, const std::string& value) {
    out = value;
}

void WriteVec2(Json& out, const glm::vec2& value, WriteContext& context) {
    out = Json::array({SavedFloat(value.x, context), SavedFloat(value.y, context)});
}

void WriteVec3(Json& out, const glm::vec3& value, WriteContext& context) {
    out = Json::array(
        {SavedFloat(value.x, context), SavedFloat(value.y, context), SavedFloat(value.z, context)});
}

void WriteColor(Json& out, const Color& value, WriteContext& context) {
    // Writes four numbers even for a colour that was read from three or from text, so alpha is
    // explicit in saved files.
    out = Json::array({SavedFloat(value.r, context), SavedFloat(value.g, context),
                       SavedFloat(value.b, context), SavedFloat(value.a, context)});
}

// The first entry with the value decides the name, so of two names for one value the earlier is
// saved; reading either gives the same number. A value without a name is written as a number.
void WriteEnum(Json& out, int64_t value, const EnumTable& table) {
    for (const auto& [number, name] : table.names) {
        if (number == value) {
            out = name;
            return;
        }
    }
    out = value;
}

void BeginArray(Json& out, size_t size) {
    out = Json::array();
    // Reserving up front spares the array from being moved as Append adds the elements.
    out.get_ref<Json::array_t&>().reserve(size);
}

// Adds a null placeholder and returns it for the caller to fill. The reference is good until the
// array grows again, so an element should be finished before the next one is appended.
Json& Append(Json& array) {
    array.push_back(nullptr);
    return array.back();
}

// Starting from an empty object makes a type without fields come out as {} and not as null.
void WriteStruct(Json& out, const void* object, const TypeInfo& type, WriteContext& context) {
    out = Json::object();
    ContentLoader::WriteFields(out, object, type, context);
}

// The object must be the start of the complete object of dynamicType, not of a base part, because
// the registered TypeInfo is applied to it directly.
void WritePolymorphic(Json& out, const void* object, const std::type_info& dynamicType,
                      WriteContext& context) {
    const ContentRegistry::Entry* entry = context.registry().Find(dynamicType);
    // A component may be registered too, but "type" is looked up among the records on reading, so
    // only a record's name will do.
    if (!entry || entry->kind != ContentRegistry::Kind::Record) {
        throw context.Error("record type " + TypeInfo::Demangle(dynamicType) +
                            " is not registered");
    }
    out = Json::object();
    out["type"] = entry->name;
    ContentLoader::WriteFields(out, object, *entry->info, context);
}

// Inside a clone, an object of the copied tree is written as its number from the table, and one
// outside it as a negative number. A saved file gets a path instead.
void WriteObjectReference(Json& out, const GameObject* target, WriteContext& context) {
    if (!target) {
        out = nullptr;
        return;
    }
    if (CloneTable* table = context.cloneTable()) {
        if (auto it = table->inside.find(target); it != table->inside.end()) {
            out = it->second;
            return;
        }
        auto& outside = table->outside;
        auto it = std::find(outside.begin(), outside.end(), target);
        // Taken before the push_back, which may invalidate the iterator. For a new target it
        // equals the old size, which is the position the target is about to get.
        int64_t index = it - outside.begin();
        if (it == outside.end()) {
            // The table holds non-const pointers because the reader assigns them to fields that
            // may be non-const; the object is not changed here.
            outside.push_back(const_cast<GameObject*>(target));
        }
        // The extra 1 keeps the first outside object apart from number 0 of the tree: index 0
        // becomes -1 and index 1 becomes -2.
        out = -index - 1;
        return;
    }
    out = ContentLoader::PathForReference(*target, context);
}

void WriteRecordReference(Json& out, const void* record, std::type_index type, ResourceEntry* entry,
                          WriteContext& context) {
    if (!record) {
        out = nullptr;
        return;
    }
    if (CloneTable* table = context.cloneTable()) {
        // The pointer is stored along with the entry because a record held by a bare pointer comes
        // without one.
        out = AddClonedResource(*table, record, entry);
        return;
    }
    // The entry knows its path directly; without one, the record is searched for by address and
    // type. A record made in code has no path and cannot be saved as a reference.
    std::string path = entry ? entry->path() : Resources::PathOf(record, type);
    if (path.empty()) {
        throw context.Error("the record was not loaded from a file, so it has no path to save");
    }
    out = path;
}

void WriteResource(Json& out, const ResourceHandle& handle, WriteContext& context) {
    if (!handle) {
        out = nullptr;
    } else if (CloneTable* table = context.cloneTable()) {
        // Only the entry is stored: the prefab, sprite and font readers build their handles from
        // it and do not look at the pointer.
        out = AddClonedResource(*table, nullptr, handle.entry());
    } else {
        out = handle.path();
    }
}

}  // namespace bellhop::platform::fieldio
