/*
 * Checks how the game's progress is kept in the settings store: one JSON record under "model", and
 * separate keys for hotel levels, bought places, pile cash and login days. The tests work from
 * both ends, saving through GameModel and reading the raw keys, or planting raw values and loading
 * them through GameModel. GameConfig supplies the starting cash and hotel when there is no usable
 * record. A large part deals with bad data: a record that cannot be read gives a fresh game with
 * the old value kept under another key, numbers out of range are brought into it, and each such
 * case is logged once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/CapturedLog.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"

namespace bellhop::game {
namespace {

using level::EntityType;
using level::InventoryType;
using platform::LogLevel;
using platform::StoredSettings;
using platform::testing::CapturedLog;
using platform::testing::TempFolder;

// Gives each test a store of its own in a temporary folder. GameModel is never passed the store,
// so it has to be open before a test loads or saves.
class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = StoredSettings::Open(folder.Path());
        // Cash 40 and hotel 2 differ from the zeros of a fresh GameConfig, so a test can tell a
        // configured default from a member that was merely left at zero.
        config.DefaultCash = 40;
        config.DefaultHotel = 2;
    }

    // Follows the pointer on each call, so it reaches the new store after a test reopens it, but
    // must not be called while the pointer is empty.
    StoredSettings& Store() { return *store; }

    // Declared before the store so that it is destroyed after it.
    TempFolder folder;
    std::unique_ptr<StoredSettings> store;
    GameConfig config;
};

// Loading alone must not create the "model" key; only Save() does. The level and the login days
// start at 1 although nothing is stored, while progress starts at 0.
TEST_F(SavedGameTest, FirstStartGivesAFreshRecordWithoutWritingIt) {
    auto model = GameModel::Load(config);
    EXPECT_EQ(model->Player, 0);
    EXPECT_EQ(model->Cash, 40);
    EXPECT_EQ(model->Hotel, 2);
    EXPECT_FALSE(model->IsNoAds);
    EXPECT_TRUE(model->InventoryTypes.empty());
    EXPECT_FALSE(model->JoystickVisibility);
    EXPECT_FALSE(Store().HasKey("model"));
    EXPECT_EQ(GameModel::LoadLoginDays(), 1);
    EXPECT_EQ(model->LoadLvl(), 1);
    EXPECT_EQ(model->LoadProgress(), 0);
}

// Compares the whole text, so renaming or reordering a member, which would change the stored
// format, fails here.
TEST_F(SavedGameTest, RecordIsWrittenMemberByMemberInItsOrder) {
    config.DefaultCash = 100;
    auto model = GameModel::Load(config);
    model->Save();
    EXPECT_EQ(Store().GetString("model"),
              R"({"Player":0,"Cash":100,"Hotel":2,"IsNoAds":false,"InventoryTypes":[],)"
              R"("JoystickVisibility":false})");

    model->Player = 3;
    // Above 2147483647, the largest 32-bit value, so the cash has to stay 64 bits wide through
    // both writing and reading.
    model->Cash = 5'000'000'000;
    model->IsNoAds = true;
    model->InventoryTypes = {InventoryType::ToiletPaper, InventoryType::SodaCan};
    model->JoystickVisibility = true;
    model->Save();
    auto back = GameModel::Load(config);
    EXPECT_EQ(back->Player, 3);
    EXPECT_EQ(back->Cash, 5'000'000'000);
    EXPECT_TRUE(back->IsNoAds);
    EXPECT_EQ(back->InventoryTypes, model->InventoryTypes);
    EXPECT_TRUE(back->JoystickVisibility);
    // Inventory types are stored as numbers, here 1 and 2. Giving those enumerators other values
    // would change the meaning of records already saved.
    EXPECT_NE(Store().GetString("model").find(R"("InventoryTypes":[1,2])"), std::string::npos);
}

// The defaults apply only when there is no usable record. This one is readable, so its missing
// hotel reads as 0 and not as the configured 2, and the unknown member is ignored.
TEST_F(SavedGameTest, MembersMissingFromAStoredRecordReadAsZeroNotAsDefaults) {
    Store().SetString("model", R"({"Cash":5,"Unknown":1})");
    auto model = GameModel::Load(config);
    EXPECT_EQ(model->Cash, 5);
    EXPECT_EQ(model->Hotel, 0);
}

TEST_F(SavedGameTest, CorruptRecordGivesAFreshGameAndLeavesEveryOtherKeyAlone) {
    // Each text fails in its own way: cut short, text in place of a number, an array in place of
    // an object, a wrong element inside a list, a hotel beyond 32 bits, a number too large for a
    // double, and brackets nested 5000 deep.
    const std::vector<std::string> corrupt = {"{\"Player\":0,\"Cash\":",
                                              R"({"Cash":"lots"})",
                                              "[1,2]",
                                              R"({"InventoryTypes":[1,"x"]})",
                                              R"({"Hotel":3000000000})",
                                              R"({"Cash":1e400})",
                                              std::string(5000, '[') + std::string(5000, ']')};
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text);
        // Also removes the copy kept in the round before, so the one found below must come from
        // this round.
        Store().DeleteAll();
        Store().SetString("model", text);
        Store().SetInt("HotelLvl2", 4);
        Store().SetInt("IsPurchasedHotel2Room3", 1);
        Store().SetInt("login_days", 6);
        Store().SetString("cash1scenarioDate", "638000000000000000");
        // Commits the planted values. Otherwise the later check for unsaved changes would be
        // looking at the test's own writes as well as those of Load().
        Store().Save();

        CapturedLog log;
        auto model = GameModel::Load(config);
        EXPECT_EQ(model->Cash, 40);
        EXPECT_EQ(model->Hotel, 2);
        EXPECT_EQ(model->Player, 0);
        EXPECT_TRUE(model->InventoryTypes.empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("\"model\" cannot be read (model: "), std::string::npos)
            << log.Lines()[0].text;
        // The broken copy is kept at once, before the game can save over it.
        EXPECT_EQ(Store().GetString(GameModel::kBrokenModelKey), text);
        // The copy must be committed by Load() itself; if it were only set in memory, a crash
        // before the next save would lose it.
        EXPECT_FALSE(Store().HasUnsavedChanges());

        // The fresh record falls back to hotel 2, so it finds the level planted under "HotelLvl2".
        EXPECT_EQ(model->LoadLvl(), 4);
        EXPECT_TRUE(model->LoadPlaceIsPurchased("Hotel2Room3"));
        EXPECT_EQ(GameModel::LoadLoginDays(), 6);
        EXPECT_EQ(Store().GetString("cash1scenarioDate"), "638000000000000000");
        // The unreadable text stays where it was until the next save, and a
        // copy survives that save.
        EXPECT_EQ(Store().GetString("model"), text);
        // Replaces the broken text under "model", after which the copy is the only place that
        // still holds it.
        model->Save();
        EXPECT_EQ(Store().GetString(GameModel::kBrokenModelKey), text);
    }
}

// A record stored as another kind of value (by hand, by another program) is
// as unreadable as broken text: logged, kept aside as it was, replaced.
TEST_F(SavedGameTest, ARecordThatIsNotTextIsKeptAsideAndReplaced) {
    // The key exists but holds an integer, so reading it as text is not enough to notice that
    // something is stored there.
    Store().SetInt("model", 5);
    Store().Save();
    CapturedLog log;
    auto model = GameModel::Load(config);
    EXPECT_EQ(model->Cash, 40);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("the value is an integer, not the record's text"),
              std::string::npos)
        << log.Lines()[0].text;
    // The copy keeps the type of the value as well, so 5 stays an integer and does not become the
    // text "5".
    EXPECT_EQ(Store().TypeOf(GameModel::kBrokenModelKey), StoredSettings::ValueType::Integer);
    EXPECT_EQ(Store().GetInt(GameModel::kBrokenModelKey), 5);
}

// Level and progress keys end in the hotel number the record has at the moment of the call.
// Assigning Hotel is enough to switch between them: hotel 3 starts at level 1, and going back to 2
// finds 3 and 120 again.
TEST_F(SavedGameTest, HotelKeysBelongToTheRecordsCurrentHotel) {
    auto model = GameModel::Load(config);
    model->SaveLvl(3);
    model->SaveProgress(120);
    model->Hotel = 3;
    EXPECT_EQ(model->LoadLvl(), 1);
    EXPECT_EQ(model->LoadProgress(), 0);
    model->Hotel = 2;
    EXPECT_EQ(model->LoadLvl(), 3);
    EXPECT_EQ(model->LoadProgress(), 120);
    EXPECT_EQ(Store().GetInt("HotelLvl2"), 3);
    EXPECT_EQ(Store().GetInt("HotelProgress2"), 120);
}

// Room 0 and area 1 count as bought only in the hotel the record is currently in, so the answer
// for the same identifier changes with Hotel. Other places need a stored key.
TEST_F(SavedGameTest, FirstAreaAndRoomZeroOfTheCurrentHotelAreAlwaysBought) {
    auto model = GameModel::Load(config);
    EXPECT_TRUE(model->LoadPlaceIsPurchased("Hotel2Room0"));
    EXPECT_TRUE(model->LoadPlaceIsPurchased("Hotel2Area1"));
    EXPECT_FALSE(model->LoadPlaceIsPurchased("Hotel3Room0"));
    EXPECT_FALSE(model->LoadPlaceIsPurchased("Hotel2Room1"));
    EXPECT_FALSE(model->LoadPlaceIsPurchased("Hotel2Area2"));
    // The free places are worked out on each call and never written to the store.
    EXPECT_FALSE(Store().HasKey("IsPurchasedHotel2Room0"));

    GameModel::SavePlaceIsPurchased("Hotel2Room1");
    EXPECT_TRUE(model->LoadPlaceIsPurchased("Hotel2Room1"));
    EXPECT_EQ(Store().GetInt("IsPurchasedHotel2Room1"), 1);
    model->Hotel = 3;
    EXPECT_TRUE(model->LoadPlaceIsPurchased("Hotel3Room0"));
    // Area 1 of hotel 2 has no key of its own, so it stops counting as bought once the current
    // hotel is 3.
    EXPECT_FALSE(model->LoadPlaceIsPurchased("Hotel2Area1"));
}

// The parts are joined without separators. The results serve as the endings of stored keys, so a
// change in this format would cut the game off from places already saved.
TEST_F(SavedGameTest, EntityIdentifiersJoinHotelKindAndNumber) {
    EXPECT_EQ(GameModel::GenerateEntityID(2, EntityType::Room, 0), "Hotel2Room0");
    EXPECT_EQ(GameModel::GenerateEntityID(2, EntityType::Area, 1), "Hotel2Area1");
    EXPECT_EQ(GameModel::GenerateEntityID(1, EntityType::Elevator, 2), "Hotel1Elevator2");
    EXPECT_EQ(GameModel::GenerateEntityID(12, EntityType::WC, 10), "Hotel12WC10");
}

// The four kinds of key follow one pattern, a prefix and then the identifier, so a table drives
// them. Each case reads the default before saving, then checks both the loaded value and the raw
// key.
TEST_F(SavedGameTest, PlaceKeysHaveTheirDefaultsAndRoundTrip) {
    struct Case {
        const char* prefix;
        int32_t defaultValue;
        std::function<int32_t()> load;
        std::function<void(int32_t)> save;
        int32_t saved;
        int32_t readBack;
    };
    const std::string id = "Hotel2Room4";
    const std::vector<Case> cases = {
        {"Lvl", 0, [&] { return GameModel::LoadPlaceLvl(id); },
         [&](int32_t v) { GameModel::SavePlaceLvl(id, v); }, 3, 3},
        {"IsUsed", 0, [&] { return static_cast<int32_t>(GameModel::LoadPlaceIsUsed(id)); },
         [&](int32_t v) { GameModel::SavePlaceIsUsed(id, v); }, 1, 1},
        {"VisualIndex", 0, [&] { return GameModel::LoadPlaceVisualIndex(id); },
         [&](int32_t v) { GameModel::SavePlaceVisualIndex(id, v); }, 2, 2},
        {"VisitsCount", 0, [&] { return GameModel::LoadVisitsCount(id); },
         [&](int32_t v) { GameModel::SaveVisitsCount(id, v); }, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(c.load(), c.defaultValue);
        c.save(c.saved);
        EXPECT_EQ(c.load(), c.readBack);
        // The fallback of -1 makes a missing key differ from any value saved here, which pins the
        // exact name of the key.
        EXPECT_EQ(Store().GetInt(std::string(c.prefix) + id, -1), c.saved);
        EXPECT_FALSE(Store().HasUnsavedChanges());
    }
    // Only 1 counts as in use.
    GameModel::SavePlaceIsUsed(id, 2);
    // The saved 2 is not zero, so a plain conversion to bool would wrongly give true.
    EXPECT_FALSE(GameModel::LoadPlaceIsUsed(id));
}

// Checked after each write, because one later commit would hide an earlier write that had been
// left pending. Remove() is among the writes and deletes the record, which is why it is saved
// again before the store is reopened.
TEST_F(SavedGameTest, EveryWriteIsCommittedAtOnce) {
    auto model = GameModel::Load(config);
    const std::vector<std::function<void()>> writes = {
        [&] { model->Save(); },
        [&] { GameModel::Remove(); },
        [&] { model->SaveLvl(2); },
        [&] { model->SaveProgress(7); },
        [&] { GameModel::SavePlaceIsPurchased("Hotel2Room1"); },
        [&] { GameModel::SavePlaceCash("Hotel2Room1", 9); },
        [&] { GameModel::SaveLoginDay(); },
        [&] { GameModel::ResetLoginDays(); },
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        writes[i]();
        EXPECT_FALSE(Store().HasUnsavedChanges());
    }
    // What was committed survives reopening the store.
    model->Save();
    GameModel::SavePlaceCash("Hotel2Room1", 11);
    // The old store is destroyed before the new one opens. Assigning directly would open the
    // second while the first still held the same folder.
    store.reset();
    store = StoredSettings::Open(folder.Path());
    EXPECT_TRUE(Store().HasKey("model"));
    EXPECT_EQ(GameModel::LoadPlaceCash("Hotel2Room1"), 11);
    GameModel::Remove();
    EXPECT_FALSE(Store().HasKey("model"));
}

// Pile cash is stored as decimal text. The values include 2147483648, one more than a 32-bit
// integer holds, and the largest 64-bit value. A pile that was never saved reads as 0.
TEST_F(SavedGameTest, PileCashBeyond32BitsSurvivesAsText) {
    for (int64_t cash : {int64_t{0}, int64_t{2147483648}, int64_t{5'000'000'000},
                         std::numeric_limits<int64_t>::max()}) {
        SCOPED_TRACE(cash);
        GameModel::SavePlaceCash("Hotel2Room0", cash);
        EXPECT_EQ(Store().GetString("CashHotel2Room0"), std::to_string(cash));
        EXPECT_EQ(GameModel::LoadPlaceCash("Hotel2Room0"), cash);
    }
    EXPECT_EQ(GameModel::LoadPlaceCash("Hotel2Room9"), 0);
}

// Stored numbers the game cannot play (written by hand, by another program
// or by an older build) are read into their ranges; the stored value is kept
// under "<key>.broken" and what is played is saved in its place.
TEST_F(SavedGameTest, StoredValuesOutsideTheirRangesAreKeptAsideAndReadIntoThem) {
    // `write` plants a raw value, `read` loads it through GameModel, and `played` is the value
    // expected after it is brought into range.
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<int64_t()> read;
        int64_t played;
    };
    // Built directly and not through Load(), since only its hotel number matters: it selects the
    // keys ending in 2.
    GameModel model;
    model.Hotel = 2;
    // Levels are held between 1 and 100, so 1'000'000'000 becomes 100 and -5 becomes 1. Progress,
    // visits and cash go no lower than 0, and login days no lower than 1. "HotelLvl2" comes twice,
    // so the second round also shows that a newer broken value replaces the one kept before.
    const Case cases[] = {
        {"HotelLvl2", [this] { Store().SetInt("HotelLvl2", 1'000'000'000); },
         [&] { return model.LoadLvl(); }, 100},
        {"HotelLvl2", [this] { Store().SetInt("HotelLvl2", -5); }, [&] { return model.LoadLvl(); },
         1},
        {"HotelProgress2", [this] { Store().SetInt("HotelProgress2", -1); },
         [&] { return model.LoadProgress(); }, 0},
        {"LvlHotel2Room0", [this] { Store().SetInt("LvlHotel2Room0", 1'000'000'000); },
         [] { return GameModel::LoadPlaceLvl("Hotel2Room0"); }, 100},
        {"VisitsCountHotel2WC0", [this] { Store().SetInt("VisitsCountHotel2WC0", -3); },
         [] { return GameModel::LoadVisitsCount("Hotel2WC0"); }, 0},
        {"login_days", [this] { Store().SetInt("login_days", 0); },
         [] { return GameModel::LoadLoginDays(); }, 1},
        {"CashHotel2Room0", [this] { Store().SetString("CashHotel2Room0", "-12"); },
         [] { return GameModel::LoadPlaceCash("Hotel2Room0"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        // Taken before the read, which overwrites the key. Comparing dumped values keeps the type
        // in view: the text "-12" is dumped with its quotes, a number without.
        const std::string stored = Store().Dump()[c.key].dump();
        CapturedLog log;
        EXPECT_EQ(c.read(), c.played);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.key), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(Store().Dump()[std::string(c.key) + ".broken"].dump(), stored);
        // The first read saved the corrected value, so the second finds nothing wrong and adds no
        // line to the log.
        EXPECT_EQ(c.read(), c.played) << "read again, quietly";
        EXPECT_EQ(log.Lines().size(), 1u) << "what is played was saved";
    }
    // A negative balance in the record itself.
    Store().SetString("model", R"({"Player": 0, "Cash": -40, "Hotel": 2})");
    // This record parses without trouble and only its cash is out of range, yet the whole original
    // text is kept, down to its spacing.
    CapturedLog log;
    const auto loaded = GameModel::Load(config);
    EXPECT_EQ(loaded->Cash, 0);
    EXPECT_EQ(Store().GetString("model.broken"), R"({"Player": 0, "Cash": -40, "Hotel": 2})");
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Unlike a number out of range, such text is not replaced: it reads as 0 and stays stored. The
// whole text must be a number that fits 64 bits, so "12x", a leading space, a lone sign and twenty
// nines all fail. The "?" fallback at the end tells a kept empty text from a missing key.
TEST_F(SavedGameTest, PileCashThatIsNotAWholeNumberCountsAsZeroAndIsReported) {
    for (const char* text : {"abc", "12x", "", " 12", "1.5", "99999999999999999999", "+"}) {
        SCOPED_TRACE(text);
        Store().SetString("CashHotel2Room1", text);
        CapturedLog log;
        EXPECT_EQ(GameModel::LoadPlaceCash("Hotel2Room1"), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("\"CashHotel2Room1\""), std::string::npos);
        // Nothing is written over the stored text.
        EXPECT_EQ(Store().GetString("CashHotel2Room1", "?"), text);
    }
}

// With nothing stored the count is already 1, so two saves give 3, and a reset goes back to 1 and
// not to 0.
TEST_F(SavedGameTest, LoginAndUnlockCounters) {
    EXPECT_EQ(GameModel::LoadLoginDays(), 1);
    GameModel::SaveLoginDay();
    GameModel::SaveLoginDay();
    EXPECT_EQ(GameModel::LoadLoginDays(), 3);
    GameModel::ResetLoginDays();
    EXPECT_EQ(GameModel::LoadLoginDays(), 1);

    EXPECT_EQ(GameModel::LoadWatchAdsTimes(3), 0);
    // The number at the end of the key keeps the counters apart: setting the one for 3 leaves the
    // one for 2 at zero.
    Store().SetInt("target_watch_ads_times3", 1);
    EXPECT_EQ(GameModel::LoadWatchAdsTimes(3), 1);
    EXPECT_EQ(GameModel::LoadWatchAdsTimes(2), 0);
}

// Kinds without a caption give an empty text, and so does a value cast from 42, so the lookup must
// cope with numbers outside its table.
TEST(GameConstantsTest, CaptionsOfPlaceKinds) {
    const std::vector<std::pair<EntityType, std::string>> captions = {
        {EntityType::None, ""},     {EntityType::Reception, "接待处"}, {EntityType::Room, "房间"},
        {EntityType::WC, ""},       {EntityType::Cleaner, "清洁工"},   {EntityType::Utility, ""},
        {EntityType::Area, "空间"}, {EntityType::Elevator, "电梯"},    {EntityType::Loader, ""},
        {EntityType::Soda, ""},     {static_cast<EntityType>(42), ""}};
    for (const auto& [type, caption] : captions) {
        EXPECT_EQ(GameConstants::GetName(type), caption) << static_cast<int>(type);
    }
    // These are complete markup tags, quotes included, and are compared character for character.
    EXPECT_EQ(GameConstants::CashIcon, "<sprite=\"CashIcon\" index=0>");
    EXPECT_EQ(GameConstants::ClockIcon, "<sprite=\"ClockIcon\" index=0>");
    EXPECT_EQ(GameConstants::AdsIcon, "<sprite=\"AdsIcon\" index=0>");
    // This desktop build never runs on an iPad.
    EXPECT_FALSE(GameConstants::IsDeveloperIPad());
}

}  // namespace
}  // namespace bellhop::game
