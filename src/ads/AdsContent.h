#pragma once

namespace bellhop::platform {
class ContentRegistry;
}

namespace bellhop::ads {

// Names the ad components (manager, SDK end, callback object, tip) and the
// identifiers record for content files.
void RegisterAdTypes(platform::ContentRegistry& registry);

}  // namespace bellhop::ads
