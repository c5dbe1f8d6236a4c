/*
 * Checks how records declared with BELLHOP_RECORD turn into JSON text and back, and how errors are
 * worded. The declaration names the members that are saved and their order in the text. Reading
 * fills an object the caller already has, so a member absent from the text keeps its value. The
 * name or path given with the text starts the error message, followed by the path of the member at
 * fault. Records also convert to and from nlohmann::json nodes, so they can be part of larger
 * documents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
// A named namespace: the records' JSON friends have external linkage, so a file-by-file
// Clang build does not call the ones no test reaches unused.
namespace json_records_test {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Enums go into the JSON as their numbers, so changing a value here changes what a stored number
// means.
enum class Supply : int32_t { None = 0, ToiletPaper = 1, SodaCan = 2 };

// Shaped like the saved game record: the members are not in alphabetical
// order, so a writer that sorts them shows.
struct SavedGame {
    int32_t Player = 0;
    int64_t Cash = 0;
    int32_t Hotel = 0;
    bool IsNoAds = false;
    std::vector<Supply> InventoryTypes;
    bool JoystickVisibility = false;
    BELLHOP_RECORD(SavedGame, Player, Cash, Hotel, IsNoAds, InventoryTypes, JoystickVisibility)
};

// Serves as a member and as a list element of Place, which gives nested error paths such as
// First.Price and Levels[1].Price.
struct Level {
    int32_t Price = 0;
    float Time = 0.0f;
    BELLHOP_RECORD(Level, Price, Time)
};

class Place {
public:
    std::string Name = "unnamed";
    double Ratio = 0.0;
    uint8_t Small = 0;
    // std::vector<bool> hands out proxies instead of references to its elements, so reading a list
    // has to cope with it apart from other vectors.
    std::vector<bool> Flags;
    std::vector<std::string> Tags;
    Level First;
    std::vector<Level> Levels;
    // Not named in the declaration below, so neither written nor read.
    int32_t Unsaved = 0;

private:
    // The declaration works in any access section of the class.
    BELLHOP_RECORD(Place, Name, Ratio, Small, Flags, Tags, First, Levels)
};

TEST(JsonRecordsTest, WritesMembersInDeclaredOrder) {
    SavedGame fresh;
    fresh.Cash = 100;
    fresh.Hotel = 2;
    EXPECT_EQ(JsonRecords::ToText(fresh),
              "{\"Player\":0,\"Cash\":100,\"Hotel\":2,\"IsNoAds\":false,\"InventoryTypes\":[],"
              "\"JoystickVisibility\":false}");

    // Lists keep their own order: SodaCan (2) stays ahead of ToiletPaper (1).
    fresh.InventoryTypes = {Supply::SodaCan, Supply::ToiletPaper};
    EXPECT_THAT(JsonRecords::ToText(fresh), HasSubstr("\"InventoryTypes\":[2,1]"));
}

TEST(JsonRecordsTest, EveryKindOfMemberSurvivesARoundTrip) {
    Place place;
    // Holds characters beyond ASCII as well as a quote and a line break, which JSON must escape.
    place.Name = "接待处 \"front\"\n";
    // Has no finite decimal form, so the exact comparison below holds only if enough digits are
    // written.
    place.Ratio = 1.0 / 3.0;
    place.Small = 255;
    place.Flags = {true, false, true};
    place.Tags = {"a", ""};
    // Widened to a double, 0.1f would print as 0.10000000149011612; the text is expected to hold
    // 0.1.
    place.First = {7, 0.1f};
    place.Levels = {{10, 1.5f}, {std::numeric_limits<int32_t>::min(), -2.25f}};
    place.Unsaved = 99;

    const std::string text = JsonRecords::ToText(place, 2);
    Place read;
    JsonRecords::FromText(text, read, "place.json");
    EXPECT_EQ(read.Name, place.Name);
    EXPECT_EQ(read.Ratio, place.Ratio);
    EXPECT_EQ(read.Small, 255);
    EXPECT_EQ(read.Flags, place.Flags);
    EXPECT_EQ(read.Tags, place.Tags);
    EXPECT_EQ(read.First.Price, 7);
    EXPECT_EQ(read.First.Time, 0.1f);
    ASSERT_EQ(read.Levels.size(), 2u);
    EXPECT_EQ(read.Levels[1].Price, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(read.Levels[1].Time, -2.25f);
    EXPECT_EQ(read.Unsaved, 0) << "a member left out of the declaration is not saved";
    // Floats are written in their shortest form.
    EXPECT_THAT(text, HasSubstr("\"Time\": 0.1\n"));
    // Writing what was read must give the same text, which also covers members not compared one by
    // one above.
    EXPECT_EQ(JsonRecords::ToText(read, 2), text);
}

// The largest 64-bit value is far above 2^53, up to which a double holds every whole number, so it
// survives only if it never passes through a double.
TEST(JsonRecordsTest, CashBeyond32BitsSurvives) {
    SavedGame game;
    game.Cash = std::numeric_limits<int64_t>::max();
    SavedGame read;
    JsonRecords::FromText(JsonRecords::ToText(game), read, "model");
    EXPECT_EQ(read.Cash, std::numeric_limits<int64_t>::max());
}

// Reads into an object that already holds values, as when a save lacks members that the record
// has.
TEST(JsonRecordsTest, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    SavedGame game;
    game.Player = 3;
    game.Hotel = 4;
    game.InventoryTypes = {Supply::ToiletPaper};
    JsonRecords::FromText(R"({"Cash": 5, "Retired": [1, 2]})", game, "model");
    EXPECT_EQ(game.Cash, 5);
    EXPECT_EQ(game.Player, 3);
    EXPECT_EQ(game.Hotel, 4);
    EXPECT_EQ(game.InventoryTypes, std::vector<Supply>{Supply::ToiletPaper});

    // A list that is there replaces the old one rather than adding to it.
    JsonRecords::FromText(R"({"InventoryTypes": [2]})", game, "model");
    EXPECT_EQ(game.InventoryTypes, std::vector<Supply>{Supply::SodaCan});
}

struct BadText {
    const char* text;
    // Only the start of the error text, so a case can leave its tail open.
    const char* message;
};

class JsonRecordsErrorTest : public ::testing::TestWithParam<BadText> {};

// Only ContentError is caught; an exception of another type fails the test.
TEST_P(JsonRecordsErrorTest, NamesTheSourceAndTheMember) {
    Place place;
    try {
        JsonRecords::FromText(GetParam().text, place, "content/place.json");
        FAIL() << "read " << GetParam().text;
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), StartsWith(GetParam().message));
    }
}

// Several cases sit just past a limit: 256 is one above the 8-bit range and 2147483648 one above
// the 32-bit one, while 1e39 fits a double but not a float, which ends near 3.4e38. List positions
// count from 0, so Levels[1] is the second entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRecordsErrorTest,
    ::testing::Values(
        BadText{R"({"Name": 5})",
                "content/place.json: member \"Name\": expected a string, found a number 5"},
        BadText{R"({"Name": null})",
                "content/place.json: member \"Name\": expected a string, found null"},
        BadText{R"({"Small": 256})",
                "content/place.json: member \"Small\": 256 is out of range for an 8-bit unsigned"},
        BadText{R"({"Small": -1})",
                "content/place.json: member \"Small\": -1 is out of range for an 8-bit unsigned"},
        BadText{R"({"First": {"Price": 2147483648}})",
                "content/place.json: member \"First.Price\": 2147483648 is out of range for a "
                "32-bit integer"},
        BadText{R"({"First": {"Price": 1.5}})",
                "content/place.json: member \"First.Price\": expected a 32-bit integer, found a "
                "number 1.5"},
        BadText{R"({"First": {"Time": "soon"}})",
                "content/place.json: member \"First.Time\": expected a number (float), found a "
                "string \"soon\""},
        BadText{R"({"First": {"Time": 1e39}})",
                "content/place.json: member \"First.Time\": 1e+39 is out of range for a number "
                "(float)"},
        BadText{R"({"Levels": [{"Price": 1}, {"Price": "x"}]})",
                "content/place.json: member \"Levels[1].Price\": expected a 32-bit integer"},
        BadText{R"({"Flags": [true, 1]})",
                "content/place.json: member \"Flags[1]\": expected true or false, found a number"},
        BadText{R"({"Levels": {"Price": 1}})",
                "content/place.json: member \"Levels\": expected an array, found an object"},
        BadText{R"({"First": [1]})",
                "content/place.json: member \"First\": expected an object, found an array"},
        BadText{R"([1, 2])", "content/place.json: expected an object, found an array"},
        BadText{R"({"Name": "x",)", "content/place.json: malformed JSON: parse error at line 1"},
        BadText{"", "content/place.json: malformed JSON: parse error"},
        // Found by fuzzing: a number beyond a double's range is malformed
        // JSON too, not an error of another kind that nobody catches.
        BadText{R"({"Price": 3e590055900})",
                "content/place.json: malformed JSON: number overflow parsing '3e590055900'"}));

TEST(JsonRecordsTest, ErrorsAreContentErrorsAndTheFoundValueIsShortened) {
    SavedGame game;
    // 500 digits in quotes: the message has to say what was found, but stay under 150 characters.
    const std::string longText = "{\"Cash\": \"" + std::string(500, '9') + "\"}";
    try {
        JsonRecords::FromText(longText, game, "model");
        FAIL() << "read a string as cash";
    } catch (const BellhopError& error) {
        // The base class is caught so that a wrong error type shows up here as a failed check, not
        // as an exception leaving the test.
        EXPECT_NE(dynamic_cast<const ContentError*>(&error), nullptr);
        EXPECT_LT(std::string(error.what()).size(), 150u);
        EXPECT_THAT(error.what(), StartsWith("model: member \"Cash\": expected a 64-bit integer"));
    }
}

// JSON has no NaN, and nlohmann::json would write null for it, which a float member could not read
// back. ToText has to throw instead and name the member.
TEST(JsonRecordsTest, FloatsWithoutAJsonFormAreRefusedWhenWriting) {
    Place place;
    place.Levels = {{1, 1.0f}, {2, std::numeric_limits<float>::quiet_NaN()}};
    try {
        JsonRecords::ToText(place);
        FAIL() << "wrote NaN";
    } catch (const BellhopError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Levels[1].Time\""));
    }
}

TEST(JsonRecordsTest, ReadsAFileNamingItsPath) {
    testing::TempFolder folder;
    const auto path = folder / "game.json";
    testing::TempFolder::WriteFile(path, R"({"Cash": 12, "Hotel": "two"})");
    SavedGame game;
    try {
        JsonRecords::FromFile(path, game);
        FAIL() << "read a text hotel";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), StartsWith(path.string() + ": member \"Hotel\""));
    }
    // Cash was stored before Hotel failed. A failed read does not roll back, so the object may be
    // left half filled and a caller should not go on using it as if unchanged.
    EXPECT_EQ(game.Cash, 12);

    EXPECT_THROW(JsonRecords::FromFile(folder / "missing.json", game), ContentError);
    // Read once more because EXPECT_THROW checks only the type and gives no access to the message.
    try {
        JsonRecords::FromFile(folder / "missing.json", game);
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr((folder / "missing.json").string()));
    }
}

TEST(JsonRecordsTest, RecordsSitInsideLargerDocuments) {
    Level level{5, 2.5f};
    // ordered_json keeps the order of insertion; plain nlohmann::json would sort the keys and put
    // config ahead of type. The level converts by itself through the functions its declaration
    // provides.
    nlohmann::ordered_json document = {{"type", "RoomView"}, {"config", level}};
    EXPECT_EQ(document.dump(), R"({"type":"RoomView","config":{"Price":5,"Time":2.5}})");

    // get needs a type with a default constructor, so members the node lacks would keep their
    // initial values.
    const Level read = document["config"].get<Level>();
    EXPECT_EQ(read.Price, 5);
    EXPECT_EQ(read.Time, 2.5f);

    Level fromNode;
    document["config"]["Price"] = "five";
    // The node has no file of its own, so the caller passes a label that says where in the
    // document it sits.
    EXPECT_THROW(JsonRecords::FromJson(document["config"], fromNode, "scene.json: Room0"),
                 ContentError);
}

}  // namespace json_records_test
}  // namespace bellhop::platform
