/*
 * Keeps the use count of a resource entry in step with the handles pointing at it: a handle made
 * or copied from an entry retains it, a destroyed one releases it, and a move passes the use on
 * without a new count. The Prefab, Sprite and Font getters read through the entry.
 */
#include "platform/content/ResourceHandle.h"

#include <utility>

#include "platform/content/Font.h"
#include "platform/content/Prefab.h"
#include "platform/content/ResourceEntry.h"
#include "platform/content/Resources.h"
#include "platform/content/Sprite.h"

namespace bellhop::platform {

namespace {

// Getters that return references need an object that outlives the call when the handle is empty.
const std::string kEmpty;
const std::filesystem::path kNoFile;

}  // namespace

ResourceHandle::ResourceHandle(ResourceEntry* entry) : _entry(entry) {
    if (_entry) {
        Resources::Retain(_entry);
    }
}

ResourceHandle::ResourceHandle(const ResourceHandle& other) : ResourceHandle(other._entry) {}

ResourceHandle::ResourceHandle(ResourceHandle&& other) noexcept
    : _entry(std::exchange(other._entry, nullptr)) {}

ResourceHandle& ResourceHandle::operator=(const ResourceHandle& other) {
    if (_entry != other._entry) {
        // copy retains the new entry; after the swap its destructor releases the old one.
        ResourceHandle copy(other);
        std::swap(_entry, copy._entry);
    }
    return *this;
}

ResourceHandle& ResourceHandle::operator=(ResourceHandle&& other) noexcept {
    if (this != &other) {
        // old releases the previous entry at the end of the block, once the new one is in place.
        ResourceHandle old(std::move(*this));
        _entry = std::exchange(other._entry, nullptr);
    }
    return *this;
}

ResourceHandle::~ResourceHandle() {
    if (_entry) {
        Resources::Release(_entry);
    }
}

const std::string& ResourceHandle::path() const {
    return _entry ? _entry->path() : kEmpty;
}

std::string Prefab::name() const {
    return entry() ? entry()->name : std::string();
}

const std::string& Prefab::display() const {
    return entry() ? entry()->display() : kEmpty;
}

// Has no fallback for an empty handle: call it only when the entry exists and holds a parsed
// document.
const Json& Prefab::data() const {
    return *entry()->document;
}

std::string Sprite::name() const {
    return entry() ? entry()->name : std::string();
}

const std::filesystem::path& Sprite::file() const {
    return entry() ? entry()->file() : kNoFile;
}

int Sprite::width() const {
    return entry() ? entry()->width : 0;
}

int Sprite::height() const {
    return entry() ? entry()->height : 0;
}

const std::filesystem::path& Font::file() const {
    return entry() ? entry()->file() : kNoFile;
}

}  // namespace bellhop::platform
