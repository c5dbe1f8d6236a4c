/*
 * Takes one well-formed set of identifiers, spoils a single field per case and checks that
 * AdIdentifiers::FirstProblem returns a text beginning with that field's name. The untouched set
 * must give no problem at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdIdentifiers.h"

namespace bellhop::ads {
namespace {

AdIdentifiers WellFormed() {
    AdIdentifiers ids;
    ids.MediaID = "4f1c9a2e7b3d45e08a6c1f2b9d7e0a53";
    ids.BannerID = "b82e61d4c09f4a7e93d5a1c6e2f80b47";
    ids.RewardID = "e3a7c5f190b24d68a1e9c7b3f5d20846";
    ids.FloatIconID = "7d2b9e4a1c6f48b3905e2a7d1c8f3b60";
    ids.CustomID = "c61f08a3d5e947b2b7a4e0c9f2d16e85";
    return ids;
}

TEST(AdIdentifiers, TheFirstMalformedIdentifierIsNamed) {
    EXPECT_FALSE(WellFormed().FirstProblem().has_value());
    struct Case {
        std::string AdIdentifiers::*field;
        const char* value;
        const char* named;
    };
    // A different fault in each field: empty, upper-case hex digits, 31 digits instead of 32, a
    // trailing blank, and letters beyond f.
    const Case cases[] = {
        {&AdIdentifiers::MediaID, "", "MediaID"},
        {&AdIdentifiers::BannerID, "B82E61D4C09F4A7E93D5A1C6E2F80B47", "BannerID"},
        {&AdIdentifiers::RewardID, "e3a7c5f190b24d68a1e9c7b3f5d2084", "RewardID"},
        {&AdIdentifiers::CustomID, "c61f08a3d5e947b2b7a4e0c9f2d16e85 ", "CustomID"},
        {&AdIdentifiers::FloatIconID, "7d2b9e4a1c6f48b3905e2a7d1c8f3bzz", "FloatIconID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        AdIdentifiers ids = WellFormed();
        ids.*c.field = c.value;
        const auto problem = ids.FirstProblem();
        ASSERT_TRUE(problem.has_value());
        // rfind from position 0 can match only at the very start, so a name further into the text
        // fails.
        EXPECT_EQ(problem->rfind(c.named, 0), 0u) << *problem;
    }
}

}  // namespace
}  // namespace bellhop::ads
