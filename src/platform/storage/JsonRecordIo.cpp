/*
 * Turns records into JSON text and back through callbacks that work on a node tree. For writing,
 * Dump hands an empty root to the callback, which shapes it with the Make, Add and Write methods,
 * then prints it. For reading, Parse builds the tree, and the callback checks a node with the
 * Require methods before looking inside and takes values with the Read methods. Unusable input
 * throws ContentError naming the source and, for a member, its path; values that cannot be written
 * throw BellhopError.
 */
#include "platform/storage/JsonRecordIo.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/BellhopError.h"
#include "platform/FloatText.h"
#include "platform/JsonText.h"

namespace bellhop::platform {

namespace {

using Json = nlohmann::ordered_json;

// "model: member "Rooms[2].Price": " or "model: " for the document itself.
std::string Where(const std::string& path, std::string_view source) {
    std::string where(source);
    where += ": ";
    if (!path.empty()) {
        where += "member \"";
        where += path;
        where += "\": ";
    }
    return where;
}

// A short picture of the value that was found, for the message.
std::string Found(const Json& node) {
    std::string text;
    switch (node.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            text = "a string ";
            break;
        case Json::value_t::boolean:
            text = "a boolean ";
            break;
        default:
            text = "a number ";
            break;
    }
    return text + BriefJson(node);
}

[[noreturn]] void WrongType(const Json& node, const char* expected, const std::string& path,
                            std::string_view source) {
    throw ContentError(Where(path, source) + "expected " + expected + ", found " + Found(node));
}

// Parse errors read "[json.exception.parse_error.101] parse error at line 1, ...": the
// bracketed tag means nothing to whoever fixes the file.
std::string WithoutTag(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        const std::size_t end = text.find("] ");
        if (end != std::string_view::npos) {
            text.remove_prefix(end + 2);
        }
    }
    return std::string(text);
}

}  // namespace

void JsonRecordIo::Parse(std::string_view text, std::string_view source,
                         const std::function<void(const Json&)>& read) {
    // Lives until read returns, so the callback must not keep nodes or pointers into it.
    Json root;
    try {
        root = ParseJsonText<Json>(text);
    } catch (const JsonTextError& error) {
        // Numbers beyond range (1e400) and nesting too deep are as unreadable
        // as bad syntax.
        throw ContentError(std::string(source) + ": malformed JSON: " + error.what());
    }
    // Outside the try block, so an error thrown by read keeps its own message instead of being
    // reported as malformed JSON.
    read(root);
}

std::string JsonRecordIo::Dump(const std::function<void(Json&)>& write, int indent) {
    // Starts as null: a callback that writes nothing yields the text null.
    Json root;
    write(root);
    try {
        return root.dump(indent);
    } catch (const Json::exception& error) {
        // Text members that are not UTF-8 end up here.
        throw BellhopError("cannot write a JSON record: " + WithoutTag(error.what()));
    }
}

std::string JsonRecordIo::ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ContentError(path + ": cannot be read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file gives an empty string: copying no characters sets the fail state of text, not
    // of file.
    if (file.bad()) {
        throw ContentError(path + ": cannot be read: " + std::strerror(errno));
    }
    return text.str();
}

void JsonRecordIo::MakeObject(Json& node) {
    node = Json::object();
}

// Adds a null member, or returns the one already there. ordered_json keeps members in a vector, so
// adding another may move them: fill the returned node before the next AddMember on the same
// object.
Json& JsonRecordIo::AddMember(Json& object, std::string_view name) {
    return object[std::string(name)];
}

void JsonRecordIo::MakeArray(Json& node) {
    node = Json::array();
}

Json& JsonRecordIo::AddElement(Json& array) {
    // The null is a placeholder for the caller to overwrite. As with members, the returned
    // reference holds until the next element is added.
    array.push_back(nullptr);
    return array.back();
}

void JsonRecordIo::WriteInteger(Json& node, int64_t value) {
    // Stored as signed even when positive, while the parser makes such numbers unsigned;
    // ReadInteger takes both.
    node = value;
}

void JsonRecordIo::WriteFloat(Json& node, float value, const std::string& path) {
    // The library would print NaN or infinity as null, which ReadNumber would then refuse as a
    // wrong type.
    if (!std::isfinite(value)) {
        throw BellhopError("cannot write member \"" + path + "\": " + std::to_string(value) +
                           " has no JSON form");
    }
    // Go through the shortest text that reads back as the same float, so 0.1f
    // is saved as 0.1 rather than 0.10000000149011612.
    node = ShortestFloatValue(value);
}

void JsonRecordIo::WriteDouble(Json& node, double value, const std::string& path) {
    if (!std::isfinite(value)) {
        throw BellhopError("cannot write member \"" + path + "\": " + std::to_string(value) +
                           " has no JSON form");
    }
    node = value;
}

void JsonRecordIo::WriteBool(Json& node, bool value) {
    node = value;
}

void JsonRecordIo::WriteString(Json& node, std::string_view value) {
    node = std::string(value);
}

void JsonRecordIo::RequireObject(const Json& node, const std::string& path,
                                 std::string_view source) {
    if (!node.is_object()) {
        WrongType(node, "an object", path, source);
    }
}

// Returns null for an absent member and also for a node that is not an object, so RequireObject
// must come first to tell the two apart. The pointer reaches into object and is good while that
// node stays unchanged.
const Json* JsonRecordIo::FindMember(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

std::size_t JsonRecordIo::RequireArray(const Json& node, const std::string& path,
                                       std::string_view source) {
    if (!node.is_array()) {
        WrongType(node, "an array", path, source);
    }
    return node.size();
}

const Json& JsonRecordIo::Element(const Json& array, std::size_t index) {
    // No bounds check here: index must be below the size RequireArray returned.
    return array[index];
}

int64_t JsonRecordIo::ReadInteger(const Json& node, int64_t min, int64_t max, const char* typeName,
                                  const std::string& path, std::string_view source) {
    // A value written as 2.0 is a floating number and fails here, though it is whole.
    if (!node.is_number_integer()) {
        WrongType(node, typeName, path, source);
    }
    bool inRange = false;
    int64_t value = 0;
    if (node.is_number_unsigned()) {
        const auto unsignedValue = node.get<uint64_t>();
        // Compared as unsigned, so 9223372036854775808 is refused rather than wrapping to a
        // negative. With max 127, 127 passes and 128 fails. min is not tested on this branch, so
        // it must be zero or less.
        inRange = unsignedValue <= static_cast<uint64_t>(max);
        value = static_cast<int64_t>(unsignedValue);
    } else {
        value = node.get<int64_t>();
        inRange = value >= min && value <= max;
    }
    if (!inRange) {
        throw ContentError(Where(path, source) + BriefJson(node) + " is out of range for " +
                           typeName);
    }
    return value;
}

double JsonRecordIo::ReadNumber(const Json& node, double maxMagnitude, const char* typeName,
                                const std::string& path, std::string_view source) {
    if (!node.is_number()) {
        WrongType(node, typeName, path, source);
    }
    // Integers are accepted too: 3 reads as 3.0. A magnitude equal to maxMagnitude passes.
    const double value = node.get<double>();
    if (std::fabs(value) > maxMagnitude) {
        throw ContentError(Where(path, source) + BriefJson(node) + " is out of range for " +
                           typeName);
    }
    return value;
}

bool JsonRecordIo::ReadBool(const Json& node, const std::string& path, std::string_view source) {
    // The numbers 0 and 1 and the string "true" are refused; nothing is converted.
    if (!node.is_boolean()) {
        WrongType(node, "true or false", path, source);
    }
    return node.get<bool>();
}

std::string JsonRecordIo::ReadString(const Json& node, const std::string& path,
                                     std::string_view source) {
    if (!node.is_string()) {
        WrongType(node, "a string", path, source);
    }
    return node.get<std::string>();
}

}  // namespace bellhop::platform
