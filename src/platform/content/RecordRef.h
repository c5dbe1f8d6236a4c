#pragma once

#include <utility>

#include "platform/content/ResourceHandle.h"

namespace bellhop::platform {

// A record loaded by resource path, as a counted handle (a plain `const T*`
// field works too, but pins the record until it is unloaded by path).
template <typename T>
class RecordRef : public ResourceHandle {
public:
    RecordRef() = default;
    RecordRef(ResourceEntry* entry, const T* record) : ResourceHandle(entry), _record(record) {}
    RecordRef(const RecordRef&) = default;
    RecordRef& operator=(const RecordRef&) = default;
    RecordRef(RecordRef&& other) noexcept
        : ResourceHandle(std::move(other)), _record(std::exchange(other._record, nullptr)) {}
    RecordRef& operator=(RecordRef&& other) noexcept {
        ResourceHandle::operator=(std::move(other));
        _record = std::exchange(other._record, nullptr);
        return *this;
    }
    ~RecordRef() = default;

    const T* get() const { return _record; }
    const T* operator->() const { return _record; }
    const T& operator*() const { return *_record; }

private:
    const T* _record = nullptr;
};

}  // namespace bellhop::platform
