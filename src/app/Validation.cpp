#include "app/Validation.h"

#include <ostream>

#include "app/ContentTypes.h"
#include "app/GameContentChecks.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/Resources.h"

namespace bellhop::app {

std::vector<std::string> Validation::Check(const std::filesystem::path& contentRoot) {
    platform::ContentRegistry registry;
    RegisterContentTypes(registry);
    return Check(contentRoot, registry);
}

std::vector<std::string> Validation::Check(const std::filesystem::path& contentRoot,
                                           const platform::ContentRegistry& registry) {
    const std::filesystem::path previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(contentRoot);
    platform::Resources::SetRegistry(&registry);
    std::vector<std::string> errors = platform::ContentValidator::Validate();
    // The game's rules, on whatever loads.
    GameContentChecks::Check(errors);
    platform::Resources::UnloadAll();
    platform::Resources::SetRegistry(nullptr);
    platform::Resources::SetRoot(previousRoot);
    return errors;
}

int Validation::Run(const std::filesystem::path& root, std::ostream& out) {
    if (!std::filesystem::is_directory(root)) {
        out << "bellhop validate: " << root.string() << " is not a folder\n";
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
