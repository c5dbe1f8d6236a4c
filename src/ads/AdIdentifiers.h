#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Object.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}

namespace bellhop::ads {

// The store's identifiers of this app and of its four ad positions: a
// deployment setting (content/ads.json), not part of the code. Each is the
// 32-character lowercase hexadecimal text the store issued.
class AdIdentifiers : public platform::Object {
public:
    static constexpr std::string_view kResourcePath = "ads";

    static void Describe(platform::TypeBuilder<AdIdentifiers>& t);

    std::string MediaID;
    std::string BannerID;
    std::string RewardID;
    std::string FloatIconID;
    std::string CustomID;

    // The first identifier that is not 32 lowercase hexadecimal digits, as
    // "BannerID: \"xyz\" is not ..."; nothing when all five are well formed.
    std::optional<std::string> FirstProblem() const;

    // Loads content/ads.json. A missing, broken or malformed file throws
    // ContentError naming the file and what is wrong.
    static AdIdentifiers Load();
};

bool IsStoreIdentifier(std::string_view text);

}  // namespace bellhop::ads
