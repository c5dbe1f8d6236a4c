#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace bellhop::platform {

// The untyped half of JsonRecords: every operation that needs the full JSON
// library lives behind these functions, so record headers only see the
// forward declarations. Readers throw ContentError with the text's source and
// the member path ("Rooms[2].Price") in the message.
class JsonRecordIo {
public:
    using Json = nlohmann::ordered_json;

    // Parses text and hands the root to read; a syntax error names source.
    static void Parse(std::string_view text, std::string_view source,
                      const std::function<void(const Json&)>& read);
    // Builds a document with write and returns its text; indent < 0 is compact.
    static std::string Dump(const std::function<void(Json&)>& write, int indent);
    // Reads a whole file as text; a missing or unreadable file names the path.
    static std::string ReadFile(const std::string& path);

    // Writing: the node starts as null and becomes what is written into it.
    static void MakeObject(Json& node);
    static Json& AddMember(Json& object, std::string_view name);
    static void MakeArray(Json& node);
    static Json& AddElement(Json& array);
    static void WriteInteger(Json& node, int64_t value);
    static void WriteFloat(Json& node, float value, const std::string& path);
    static void WriteDouble(Json& node, double value, const std::string& path);
    static void WriteBool(Json& node, bool value);
    static void WriteString(Json& node, std::string_view value);

    // Reading: each checks the JSON type and throws on a mismatch.
    static void RequireObject(const Json& node, const std::string& path, std::string_view source);
    // The member, or nullptr when the object has none of that name.
    static const Json* FindMember(const Json& object, std::string_view name);
    static std::size_t RequireArray(const Json& node, const std::string& path,
                                    std::string_view source);
    static const Json& Element(const Json& array, std::size_t index);
    static int64_t ReadInteger(const Json& node, int64_t min, int64_t max, const char* typeName,
                               const std::string& path, std::string_view source);
    static double ReadNumber(const Json& node, double maxMagnitude, const char* typeName,
                             const std::string& path, std::string_view source);
    static bool ReadBool(const Json& node, const std::string& path, std::string_view source);
    static std::string ReadString(const Json& node, const std::string& path,
                                  std::string_view source);
};

}  // namespace bellhop::platform
