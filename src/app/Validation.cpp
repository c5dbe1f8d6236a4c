/*
 * Checks a content folder and gathers the failures as lines of text, which Run prints and turns
 * into an exit code. The shorter Check fills a registry with the game's types and passes it on;
 * the longer one points the static Resources at the folder and that registry, runs its checks one
 * after another into a single list, then unloads and puts the old root back. Because Resources is
 * shared, a run must not overlap other use of it.
 */
#include "app/Validation.h"

#include <algorithm>
#include <ostream>

#include "app/ContentTypes.h"
#include "app/GameContentChecks.h"
#include "app/GameRuntime.h"
#include "app/render/Texture.h"
#include "platform/BellhopError.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/Resources.h"

namespace bellhop::app {

std::vector<std::string> Validation::Check(const std::filesystem::path& contentRoot) {
    platform::ContentRegistry registry;
    RegisterContentTypes(registry);
    return Check(contentRoot, registry);
}

namespace {

// Every picture decodes through the texture loader play draws it with (the
// platform reads only the size from the header).
void DecodePictures(std::vector<std::string>& errors) {
    const std::filesystem::path& root = platform::Resources::Root();
    std::vector<std::filesystem::path> pictures;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".png") {
            pictures.push_back(it->path());
        }
    }
    // Directory order is unspecified, so sorting keeps the failure lines in the same order from
    // run to run.
    std::sort(pictures.begin(), pictures.end());
    for (const std::filesystem::path& picture : pictures) {
        try {
            // The decoded picture is dropped; only whether decoding throws matters.
            Texture::DecodePngFile(picture.string());
        } catch (const platform::ContentError&) {
            // For root /data, /data/ui/icon.png becomes ui/icon, since the extension is passed to
            // DisplayName separately.
            const std::string path =
                picture.lexically_relative(root).replace_extension().generic_string();
            errors.push_back(platform::Resources::DisplayName(path, ".png") +
                             ": the picture cannot be decoded");
        }
    }
}

}  // namespace

std::vector<std::string> Validation::Check(const std::filesystem::path& contentRoot,
                                           const platform::ContentRegistry& registry) {
    const std::filesystem::path previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(contentRoot);
    platform::Resources::SetRegistry(&registry);
    std::vector<std::string> errors = platform::ContentValidator::Validate();
    // Whatever the start refuses, validate refuses too (once).
    try {
        GameRuntime::CheckContentStarts();
    } catch (const platform::BellhopError& error) {
        if (std::find(errors.begin(), errors.end(), error.what()) == errors.end()) {
            // Goes in front of the other failures, unless exactly the same text is already listed.
            errors.insert(errors.begin(), error.what());
        }
    }
    DecodePictures(errors);
    // The game's rules, on whatever loads.
    GameContentChecks::Check(errors);
    platform::Resources::UnloadAll();
    // The registry may be a local of the caller, as in the shorter Check, so the pointer must not
    // outlast this call.
    platform::Resources::SetRegistry(nullptr);
    platform::Resources::SetRoot(previousRoot);
    return errors;
}

int Validation::Run(const std::filesystem::path& root, std::ostream& out) {
    if (!std::filesystem::is_directory(root)) {
        out << "bellhop validate: " << root.string() << " is not a folder\n";
        // 2 tells a wrong folder argument apart from content with failures, which gives 1.
        return 2;
    }
    const std::vector<std::string> errors = Check(root);
    for (const std::string& error : errors) {
        out << error << "\n";
    }
    out << (errors.empty() ? "content OK: " : std::to_string(errors.size()) + " problems in ")
        << root.string() << "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace bellhop::app
