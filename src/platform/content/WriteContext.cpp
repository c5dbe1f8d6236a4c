/*
 * Each constructor sets one of root, scene or clone table and leaves the others null, which tells
 * the kinds of write apart.
 */
#include "platform/content/WriteContext.h"

namespace bellhop::platform {

WriteContext::WriteContext(const ContentRegistry& registry, const GameObject& root)
    : _registry(&registry), _root(&root) {}

WriteContext::WriteContext(const ContentRegistry& registry, const Scene& scene)
    : _registry(&registry), _scene(&scene) {}

WriteContext::WriteContext(const ContentRegistry& registry, CloneTable& table)
    : _registry(&registry), _clone(&table) {}

}  // namespace bellhop::platform
