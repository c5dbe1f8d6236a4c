/*
 * Checks the configuration records: their default values, the lookup maps that Init() builds from
 * the authored lists, the kind each condition or product variant starts with, and the cash that a
 * card pays. Small builders make list entries with just the fields a test needs. The map tests
 * fill the lists of a GameConfig, call Init(), and then look entries up by key. The hotel and
 * player maps hand back pointers into those lists, so the tests compare addresses as well as
 * values, and Init() has to run again after a list changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "records/config/GameConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "records/config/ToiletConfig.h"
#include "records/config/WatchAdsConditionConfig.h"

namespace bellhop::game {
namespace {

// The label plays no part in the lookup; it tells apart two hotels that share a scene index.
HotelConfig Hotel(int32_t sceneIndex, std::string label) {
    HotelConfig hotel;
    hotel.SceneIndex = sceneIndex;
    hotel.Label = std::move(label);
    return hotel;
}

AttributeConfig Attribute(AttributeType type, float nominal) {
    AttributeConfig attribute;
    attribute.Type = type;
    attribute.NominalValue = nominal;
    return attribute;
}

// Without infos the player stands for a character that has no attribute bonuses, which Init() must
// accept too.
PlayerConfig Player(PlayerIndex index, std::vector<AttributeInfo> infos = {}) {
    PlayerConfig player;
    player.Index = index;
    player.Infos = std::move(infos);
    return player;
}

AttributeInfo Info(AttributeType type, float add) {
    AttributeInfo info;
    info.Type = type;
    info.AddValue = add;
    return info;
}

// Pins what a record holds when no authored value has been set. The maps are empty here because
// only Init() fills them, even if the lists have entries.
TEST(GameConfigTest, FreshRootRecordHasTheAuthoringDefaults) {
    GameConfig config;
    EXPECT_EQ(config.DefaultCash, 0);
    EXPECT_EQ(config.DefaultHotel, 0);
    EXPECT_FLOAT_EQ(config.CashPileRadius, 1.0f);
    EXPECT_FLOAT_EQ(config.ReceptionItemRadius, 0.75f);
    EXPECT_FLOAT_EQ(config.BuyUpdateRadius, 1.0f);
    EXPECT_FLOAT_EQ(config.RoomItemRadius, 0.75f);
    EXPECT_FLOAT_EQ(config.ToiletItemRadius, 0.5f);
    EXPECT_FLOAT_EQ(config.ToiletPaperFlyTime, 0.3f);
    EXPECT_EQ(config.ToiletVisitsCountMax, 0);
    EXPECT_FLOAT_EQ(config.UtilityItemRadius, 0.5f);
    EXPECT_EQ(config.PlayerInventoriesMax, 3);
    EXPECT_FLOAT_EQ(config.ElevatorItemRadius, 1.0f);
    EXPECT_FLOAT_EQ(config.EntityRadius, 3.0f);
    EXPECT_FLOAT_EQ(config.CustomerRotationSpeed, 10.0f);
    EXPECT_FLOAT_EQ(config.CustomerWalkSpeed, 3.0f);
    EXPECT_FLOAT_EQ(config.SplashScreenDuration, 1.0f);
    EXPECT_EQ(config.AllScenariosDurationHrs, 0);
    EXPECT_EQ(config.NoScenarioDurationMinutes, 0);
    EXPECT_TRUE(config.HotelConfigMap.Empty());
    EXPECT_TRUE(config.PlayersMap.Empty());
    EXPECT_TRUE(config.AttributesMap.Empty());
    // The stay duration belongs to the toilet's own record, so it is checked on a fresh one of
    // those.
    EXPECT_FLOAT_EQ(ToiletConfig().StayDuration, 3.0f);
}

// Duplicate keys do not fail. Hotels listed as 3, 2, 3 give two entries: key 3 keeps its first
// place in the order but points to the third list element.
TEST(GameConfigTest, LaterEntryWinsAndKeepsTheFirstPosition) {
    GameConfig config;
    config._hotels.push_back(Hotel(3, "first three"));
    config._hotels.push_back(Hotel(2, "two"));
    config._hotels.push_back(Hotel(3, "second three"));
    config._attributeConfigs.push_back(Attribute(AttributeType::WalkSpeed, 4.0f));
    config._attributeConfigs.push_back(Attribute(AttributeType::WalkSpeed, 5.0f));
    config._playerConfigs.push_back(Player(PlayerIndex::Player1));
    config._playerConfigs.push_back(Player(PlayerIndex::Player1));
    config.Init();

    ASSERT_EQ(config.HotelConfigMap.Size(), 2u);
    // Comparing addresses proves that the map refers to the list element itself and not to a copy
    // of it.
    EXPECT_EQ(config.HotelConfigMap.Get(3), &config._hotels[2]);
    EXPECT_EQ(config.HotelConfigMap.Get(3)->Label, "second three");
    // Walking the map gives the keys in the order they first appeared.
    auto entry = config.HotelConfigMap.begin();
    EXPECT_EQ(entry->first, 3);
    EXPECT_EQ((++entry)->first, 2);
    // Get() answers an unknown key with null, so a caller has to check before using the result.
    EXPECT_EQ(config.HotelConfigMap.Get(4), nullptr);

    ASSERT_EQ(config.AttributesMap.Size(), 1u);
    EXPECT_FLOAT_EQ(config.AttributesMap.Get(AttributeType::WalkSpeed)->NominalValue, 5.0f);
    ASSERT_EQ(config.PlayersMap.Size(), 1u);
    // Players are looked up by the number of their index: Player1 is found under 1.
    EXPECT_EQ(config.PlayersMap.Get(1), &config._playerConfigs[1]);
}

// Init() also builds the attribute map inside each player, and a second call must drop whatever
// the first one put in the maps.
TEST(GameConfigTest, InitInitialisesEveryCharacterAndStartsFromEmptyMaps) {
    GameConfig config;
    config._hotels.push_back(Hotel(2, "two"));
    config._playerConfigs.push_back(Player(PlayerIndex::Player0));
    config._playerConfigs.push_back(
        Player(PlayerIndex::Player2,
               {Info(AttributeType::Capacity, 1.0f), Info(AttributeType::WalkSpeed, 0.5f),
                Info(AttributeType::Capacity, 2.0f)}));
    config.Init();
    // Clearing the list destroys the hotel that the map still points to, so nothing may read the
    // map until Init() has rebuilt it.
    config._hotels.clear();
    config.Init();

    EXPECT_TRUE(config.HotelConfigMap.Empty());
    const PlayerConfig* plain = config.PlayersMap.Get(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->InfoMap.Empty());
    EXPECT_EQ(plain->InfoMap.Find(AttributeType::Capacity), nullptr);

    const PlayerConfig* strong = config.PlayersMap.Get(2);
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->InfoMap.Size(), 2u);
    // Capacity is listed twice, with 1 and then 2. The later value replaces the earlier one; they
    // are not added up to 3.
    EXPECT_FLOAT_EQ(strong->InfoMap.At(AttributeType::Capacity).AddValue, 2.0f);
    EXPECT_FLOAT_EQ(strong->InfoMap.At(AttributeType::WalkSpeed).AddValue, 0.5f);
    // At() throws for a missing attribute, where Find() above returns null.
    EXPECT_THROW(strong->InfoMap.At(AttributeType::RotateSpeed), platform::BellhopError);
}

// Moving a vector hands over its buffer, so the elements keep their addresses and the map pointers
// stay good. A move that copied the elements would leave the maps pointing at the old ones.
TEST(GameConfigTest, MapsStillPointIntoTheListsAfterAMove) {
    GameConfig config;
    config._hotels.push_back(Hotel(2, "two"));
    config._playerConfigs.push_back(Player(PlayerIndex::Player0));
    config.Init();
    auto moved = std::make_unique<GameConfig>(std::move(config));
    EXPECT_EQ(moved->HotelConfigMap.Get(2), &moved->_hotels[0]);
    EXPECT_EQ(moved->PlayersMap.Get(0), &moved->_playerConfigs[0]);
}

// Each variant must set its kind when constructed, since nothing else is assigned here. The plain
// product starts as NoAds and the scenario one as Cash.
TEST(GameConfigTest, ConditionVariantsAndCashProductsStartWithTheirOwnKind) {
    EXPECT_EQ(HotelPurchaseConditionConfig().Type, UnlockConditionType::HotelPurchase);
    EXPECT_EQ(GameLoginConditionConfig().Type, UnlockConditionType::GameLogin);
    EXPECT_EQ(WatchAdsConditionConfig().Type, UnlockConditionType::WatchAds);
    EXPECT_EQ(ShopProductWithScenarioConfig().Reward, ShopProductReward::Cash);
    EXPECT_EQ(ShopProductConfig().Reward, ShopProductReward::NoAds);
}

// The payout is the minutes times the table entry for the level, counted from 1 and held inside
// the table: 5 minutes at level 3 pay 5 * 700 = 3500, level 9 uses the last entry, 700, and level
// 0 the first, 100.
TEST(GameConfigTest, CashCardPaysMinutesOfTheHotelsIncomeAtTheLevelReached) {
    HotelConfig hotel;
    hotel.IncomePerMinute = {100, 300, 700};
    HotelConfig untabled;
    struct Case {
        const char* what;
        int32_t minutes;
        const HotelConfig* hotel;
        int32_t level;
        int64_t cash;
    };
    const Case cases[] = {
        {"level 1", 2, &hotel, 1, 200},
        {"level 3", 5, &hotel, 3, 3500},
        {"past the table: its last entry", 1, &hotel, 9, 700},
        {"level 0 counts as level 1", 3, &hotel, 0, 300},
        {"no income minutes: the fixed amount", 0, &hotel, 2, 150},
        {"a hotel without a table: the fixed amount", 2, &untabled, 2, 150},
        {"no hotel: the fixed amount", 2, nullptr, 2, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopProductWithScenarioConfig card;
        // No product of minutes and income in the table gives 150, so a case that returns it must
        // have taken the fixed amount.
        card.Amount = 150;
        card.IncomeMinutes = c.minutes;
        EXPECT_EQ(card.CashFor(c.hotel, c.level), c.cash);
    }
}

}  // namespace
}  // namespace bellhop::game
