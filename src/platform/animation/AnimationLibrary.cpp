/*
 * Keeps loaded controllers in one process-wide map keyed by resolved file path, so repeated
 * requests for a file return the same object until the map is cleared.
 */
#include "platform/animation/AnimationLibrary.h"

#include <map>
#include <memory>

#include "platform/animation/AnimatorController.h"
#include "platform/content/Resources.h"

namespace bellhop::platform {

namespace {

std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>>& Loaded() {
    static std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> loaded;
    return loaded;
}

}  // namespace

std::filesystem::path AnimationLibrary::Resolve(const std::string& path) {
    return Resources::ContentFile(path);
}

const AnimatorController& AnimationLibrary::Controller(const std::string& path) {
    // Keyed by the file: the same path under another content root is
    // another controller.
    const std::filesystem::path file = Resolve(path);
    auto& loaded = Loaded();
    auto it = loaded.find(file.string());
    if (it == loaded.end()) {
        // Loading finishes before the map is touched, so a file that throws leaves no entry behind
        // and the next request reads it again.
        auto controller = std::make_unique<AnimatorController>(AnimatorController::Load(file));
        it = loaded.emplace(file.string(), std::move(controller)).first;
    }
    return *it->second;
}

void AnimationLibrary::Clear() {
    Loaded().clear();
}

}  // namespace bellhop::platform
