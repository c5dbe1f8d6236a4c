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
    std::filesystem::path file(path);
    return file.is_absolute() ? file : Resources::DefaultRoot() / file;
}

const AnimatorController& AnimationLibrary::Controller(const std::string& path) {
    auto& loaded = Loaded();
    auto it = loaded.find(path);
    if (it == loaded.end()) {
        auto controller =
            std::make_unique<AnimatorController>(AnimatorController::Load(Resolve(path)));
        it = loaded.emplace(path, std::move(controller)).first;
    }
    return *it->second;
}

void AnimationLibrary::Clear() {
    Loaded().clear();
}

}  // namespace bellhop::platform
