#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <typeindex>

#include "platform/Color.h"
#include "platform/content/ContentJson.h"
#include "platform/content/Font.h"
#include "platform/content/Prefab.h"
#include "platform/content/ReadContext.h"
#include "platform/content/Sprite.h"
#include "platform/content/WriteContext.h"

namespace bellhop::platform {

class GameObject;
class ResourceEntry;
class TypeInfo;
struct EnumTable;

// The JSON side of the field readers and writers. The templates in
// FieldCodec.h call these, so that only a few files include the JSON library.
// Readers throw ContentError at the context's location.
namespace fieldio {

bool IsNull(const Json& value);

bool ReadBool(const Json& value, ReadContext& context);
int64_t ReadInteger(const Json& value, ReadContext& context, int64_t min, int64_t max);
double ReadNumber(const Json& value, ReadContext& context);
// A number within the range of a float.
float ReadFloat(const Json& value, ReadContext& context);
std::string ReadString(const Json& value, ReadContext& context);
glm::vec2 ReadVec2(const Json& value, ReadContext& context);
glm::vec3 ReadVec3(const Json& value, ReadContext& context);
Color ReadColor(const Json& value, ReadContext& context);
int64_t ReadEnum(const Json& value, ReadContext& context, const EnumTable& table);
// Checks that the value is an array and returns its length.
size_t ReadArray(const Json& value, ReadContext& context);
const Json& Element(const Json& array, size_t index);
// Reads a JSON object's members into the fields of an object of the type.
void ReadStruct(const Json& value, void* object, const TypeInfo& type, ReadContext& context);
// {"type": "Name", ...} of a registered record type deriving from base: a
// new object, already cast to base (nullptr for null).
void* ReadPolymorphic(const Json& value, ReadContext& context, std::type_index base);
// A path to a scene object, resolved later into the slot.
void ReadObjectReference(const Json& value, ReadContext& context,
                         const ReadContext::ReferenceSlot& slot);
// A record's resource path: the record, cast to type (nullptr for null).
// pin: the field is a raw pointer, so the record must stay loaded.
const void* ReadRecordReference(const Json& value, ReadContext& context, std::type_index type,
                                bool pin, ResourceEntry** entry);
Prefab ReadPrefab(const Json& value, ReadContext& context);
Sprite ReadSprite(const Json& value, ReadContext& context);
Font ReadFont(const Json& value, ReadContext& context);

void WriteNull(Json& out);
void WriteBool(Json& out, bool value);
void WriteInteger(Json& out, int64_t value);
void WriteNumber(Json& out, double value);
// Saved as the shortest decimal that reads back as the same float.
void WriteFloat(Json& out, float value, WriteContext& context);
void WriteString(Json& out, const std::string& value);
void WriteVec2(Json& out, const glm::vec2& value, WriteContext& context);
void WriteVec3(Json& out, const glm::vec3& value, WriteContext& context);
void WriteColor(Json& out, const Color& value, WriteContext& context);
void WriteEnum(Json& out, int64_t value, const EnumTable& table);
// Makes out an empty array; Append adds a null element and returns it.
void BeginArray(Json& out, size_t size);
Json& Append(Json& array);
void WriteStruct(Json& out, const void* object, const TypeInfo& type, WriteContext& context);
// object is the most derived object (dynamic_cast<const void*>).
void WritePolymorphic(Json& out, const void* object, const std::type_info& dynamicType,
                      WriteContext& context);
void WriteObjectReference(Json& out, const GameObject* target, WriteContext& context);
void WriteRecordReference(Json& out, const void* record, std::type_index type, ResourceEntry* entry,
                          WriteContext& context);
void WriteResource(Json& out, const ResourceHandle& handle, WriteContext& context);

}  // namespace fieldio
}  // namespace bellhop::platform
