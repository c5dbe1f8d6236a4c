/*
 * Sends errors and unresolved object references to lists that the context only points to. Without
 * an error list the caller keeps the error; without a scope a reference is refused.
 */
#include "platform/content/ReadContext.h"

namespace bellhop::platform {

ReadContext::ReadContext(const ContentRegistry& registry, std::string file) : _registry(&registry) {
    _location.SetFile(std::move(file));
}

bool ReadContext::Collect(const ContentError& error) {
    if (!_errors) {
        return false;
    }
    _errors->push_back(error.what());
    return true;
}

void ReadContext::DeferReference(Scope::Pending pending) {
    if (!_scope) {
        throw Error("object references are only allowed in scenes and prefabs");
    }
    _scope->pending.push_back(std::move(pending));
}

}  // namespace bellhop::platform
