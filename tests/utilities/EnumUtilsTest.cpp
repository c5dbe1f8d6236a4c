/*
 * Registers two small enumerations and checks the text helpers built on that registration:
 * counting, listing, naming and parsing. Some checks are static_asserts, so those helpers must
 * stay usable at compile time and a mistake there stops the build. The rest run as tests,
 * including values that have no name and text that matches none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/BellhopError.h"
#include "utilities/EnumUtils.h"

namespace bellhop::testing_enums {
// Banana = 5 leaves a gap and makes Cherry 6, so values differ from positions. A helper that used
// the value as an index would fail.
enum class Fruit { Apple, Banana = 5, Cherry };
enum Plain : unsigned char { First, Second };
}  // namespace bellhop::testing_enums

// The order of names given here is the order GetValues returns. The type is written with its full
// path, yet TypeName yields just "Fruit".
BELLHOP_ENUM_NAMES(bellhop::testing_enums::Fruit, Apple, Banana, Cherry)
BELLHOP_ENUM_NAMES(bellhop::testing_enums::Plain, First, Second)

// One registration names an enumeration for the text helpers and for content files.
static_assert(bellhop::platform::HasEnumNames<bellhop::testing_enums::Fruit>);

namespace bellhop::utilities {
namespace {

using testing_enums::Fruit;
using testing_enums::Plain;

static_assert(EnumUtils::GetCount<Fruit>() == 3);
static_assert(EnumUtils::GetName(Fruit::Banana) == "Banana");
static_assert(EnumUtils::TypeName<Fruit>() == "Fruit");

TEST(EnumUtilsTest, ListsValuesInRegisteredOrder) {
    const auto& values = EnumUtils::GetValues<Fruit>();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], Fruit::Apple);
    EXPECT_EQ(values[1], Fruit::Banana);
    EXPECT_EQ(values[2], Fruit::Cherry);
    EXPECT_EQ(EnumUtils::GetCount<Plain>(), 2);
    EXPECT_EQ(EnumUtils::GetValues<Plain>()[1], Plain::Second);
}

TEST(EnumUtilsTest, NamesUnregisteredValuesByNumber) {
    EXPECT_EQ(EnumUtils::ToString(Fruit::Cherry), "Cherry");
    // GetName answers an unregistered value with empty text, while ToString falls back to the
    // number.
    EXPECT_EQ(EnumUtils::GetName(static_cast<Fruit>(42)), "");
    EXPECT_EQ(EnumUtils::ToString(static_cast<Fruit>(42)), "42");
    // The underlying type is unsigned char, so the number has to be widened before printing.
    // Streamed as it is, 7 would come out as a control character.
    EXPECT_EQ(EnumUtils::ToString(static_cast<Plain>(7)), "7");
}

TEST(EnumUtilsTest, TryParseMatchesNames) {
    struct Case {
        const char* text;
        bool ignoreCase;
        bool found;
        Fruit value;
    };
    // Surrounding blanks are ignored, and case matters unless ignoreCase is set. A mere prefix is
    // refused, and so is "5", although that is Banana's value. After a failed parse the variable
    // must still read Apple, which it held before the call.
    for (const Case& c :
         {Case{"Banana", false, true, Fruit::Banana},
          Case{"  Cherry\t", false, true, Fruit::Cherry}, Case{"apple", false, false, Fruit::Apple},
          Case{"apple", true, true, Fruit::Apple}, Case{"CHERRY", true, true, Fruit::Cherry},
          Case{"Banan", true, false, Fruit::Apple}, Case{"5", false, false, Fruit::Apple},
          Case{"", false, false, Fruit::Apple}}) {
        Fruit value = Fruit::Apple;
        EXPECT_EQ(EnumUtils::TryParse(c.text, value, c.ignoreCase), c.found) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(EnumUtilsTest, ParseNamesTheBadTextAndTheChoices) {
    EXPECT_EQ(EnumUtils::Parse<Fruit>("Cherry"), Fruit::Cherry);
    try {
        EnumUtils::Parse<Fruit>("Durian");
        FAIL() << "an unknown name was accepted";
    } catch (const platform::BellhopError& error) {
        EXPECT_STREQ(error.what(),
                     "\"Durian\" is not a Fruit (known names: Apple, Banana, Cherry)");
    }
}

}  // namespace
}  // namespace bellhop::utilities
