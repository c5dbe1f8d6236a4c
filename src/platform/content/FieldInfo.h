#pragma once

#include <string>
#include <utility>

#include "platform/content/ContentJson.h"

namespace bellhop::platform {

class ReadContext;
class WriteContext;

// One loadable field of a registered type: its name in content files and how
// to read it from JSON into an object and write it back.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;
    virtual ~FieldInfo() = default;

    const std::string& name() const { return _name; }

    // object points at the type that declared (or inherited) the field.
    virtual void Read(const Json& value, void* object, ReadContext& context) const = 0;
    virtual void Write(const void* object, Json& out, WriteContext& context) const = 0;

private:
    std::string _name;
};

}  // namespace bellhop::platform
