/*
 * Loads the store identifiers from content and lets them through only when well formed. Load
 * fetches the record, FirstProblem runs IsStoreIdentifier over its fields, and the first bad one
 * becomes the text of the error, so a caller gets a complete set or an exception.
 */
#include "ads/AdIdentifiers.h"

#include <filesystem>

#include "platform/BellhopError.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::ads {

void AdIdentifiers::Describe(platform::TypeBuilder<AdIdentifiers>& t) {
    t.Field("MediaID", &AdIdentifiers::MediaID);
    t.Field("BannerID", &AdIdentifiers::BannerID);
    t.Field("RewardID", &AdIdentifiers::RewardID);
    t.Field("FloatIconID", &AdIdentifiers::FloatIconID);
    t.Field("CustomID", &AdIdentifiers::CustomID);
}

// Capitals fail as well: 32 characters from 0-9 and a-f pass, while the same text with one A does
// not. A field left empty fails on its length.
bool IsStoreIdentifier(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = c >= 'a' && c <= 'f';
        if (!digit && !letter) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> AdIdentifiers::FirstProblem() const {
    // Pointers spare copying the texts; the order here decides which of several bad fields is
    // named.
    const std::pair<const char*, const std::string*> fields[] = {
        {"MediaID", &MediaID},         {"BannerID", &BannerID}, {"RewardID", &RewardID},
        {"FloatIconID", &FloatIconID}, {"CustomID", &CustomID},
    };
    for (const auto& [name, value] : fields) {
        if (!IsStoreIdentifier(*value)) {
            return std::string(name) + ": \"" + *value +
                   "\" is not 32 lowercase hexadecimal digits";
        }
    }
    return std::nullopt;
}

AdIdentifiers AdIdentifiers::Load() {
    using platform::Resources;
    const std::string display = Resources::DisplayName(kResourcePath, ".json");
    const auto* loaded = Resources::Load<AdIdentifiers>(kResourcePath);
    if (!loaded) {
        throw platform::ContentError(display +
                                     " does not exist: the store's ad identifiers are missing");
    }
    if (auto problem = loaded->FirstProblem()) {
        throw platform::ContentError(display + ": " + *problem);
    }
    return *loaded;
}

}  // namespace bellhop::ads
