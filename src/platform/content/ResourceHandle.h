#pragma once

#include <string>

namespace bellhop::platform {

class ResourceEntry;

// Base of the handles to loaded resources. A handle refers to an entry that
// Resources owns and counts itself as one of its uses; copying is cheap.
class ResourceHandle {
public:
    ResourceHandle() = default;
    ResourceHandle(const ResourceHandle& other);
    ResourceHandle(ResourceHandle&& other) noexcept;
    ResourceHandle& operator=(const ResourceHandle& other);
    ResourceHandle& operator=(ResourceHandle&& other) noexcept;
    ~ResourceHandle();

    explicit operator bool() const { return _entry != nullptr; }
    // The resource path, "" for an empty handle.
    const std::string& path() const;
    // The loader's view of the entry.
    ResourceEntry* entry() const { return _entry; }

    friend bool operator==(const ResourceHandle& a, const ResourceHandle& b) {
        return a._entry == b._entry;
    }

protected:
    explicit ResourceHandle(ResourceEntry* entry);

private:
    ResourceEntry* _entry = nullptr;
};

}  // namespace bellhop::platform
