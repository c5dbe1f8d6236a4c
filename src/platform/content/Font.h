#pragma once

#include <filesystem>

#include "platform/content/ResourceHandle.h"

namespace bellhop::platform {

// A font loaded by resource path ("fonts/Main" is content/fonts/Main.ttf,
// .otf or .ttc). The text renderer opens the file.
class Font : public ResourceHandle {
public:
    Font() = default;
    explicit Font(ResourceEntry* entry) : ResourceHandle(entry) {}

    const std::filesystem::path& file() const;
};

}  // namespace bellhop::platform
