/*
 * Stores what identifies a resource and destroys the record it holds when the entry goes.
 */
#include "platform/content/ResourceEntry.h"

#include <nlohmann/json.hpp>

#include "platform/content/TypeInfo.h"

namespace bellhop::platform {

ResourceEntry::ResourceEntry(Kind kind, std::string path, std::filesystem::path file,
                             std::string display)
    : _kind(kind), _path(std::move(path)), _file(std::move(file)), _display(std::move(display)) {}

ResourceEntry::~ResourceEntry() {
    // record is an untyped pointer, so its destruction has to go through recordType.
    if (record && recordType) {
        recordType->DestroyObject(record);
    }
}

}  // namespace bellhop::platform
