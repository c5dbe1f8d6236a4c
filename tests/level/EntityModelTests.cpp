/*
 * Builds the place and staff models from config records and a saved level, then checks the fields
 * their constructors fill in. For models with a level table, working values come from the entry of
 * the current level, while the upgrade price and target come from the entry after it. At the last
 * entry the next level stays equal to the current one and IsMaxed is set. The rule runs during
 * construction and again on UpdateModel, so a changed Lvl has to be followed by that call. Models
 * without a level table are checked for the fixed state they start in, and the closing test covers
 * the two static checks that compare progress with a target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "level/entity/AreaModel.h"
#include "level/entity/CleanerModel.h"
#include "level/entity/ElevatorModel.h"
#include "level/entity/EntityUpdatableController.h"
#include "level/entity/LoaderModel.h"
#include "level/entity/ReceptionModel.h"
#include "level/entity/RoomModel.h"
#include "level/entity/ToiletModel.h"
#include "level/entity/UtilityModel.h"
#include "platform/LogSink.h"
#include "records/config/AreaConfig.h"
#include "records/config/CleanerConfig.h"
#include "records/config/ElevatorConfig.h"
#include "records/config/LoaderConfig.h"
#include "records/config/ReceptionConfig.h"
#include "records/config/RoomConfig.h"
#include "records/config/ToiletConfig.h"
#include "records/config/UtilityConfig.h"

namespace bellhop::level {
namespace {

using core::testing::LogCapture;

// Sets the fields in table order, so a level reads as one row: upgrade price, upgrade target,
// cleaning time, entrance fee, stay fee.
game::RoomLvlConfig RoomLvl(int32_t price, int32_t target, float cleaning, int32_t entrance,
                            int32_t stay) {
    game::RoomLvlConfig lvl;
    lvl.PriceUpdate = price;
    lvl.TargetUpdateProgress = target;
    lvl.CleaningTime = cleaning;
    lvl.EntranceFee = entrance;
    lvl.StayFee = stay;
    return lvl;
}

// A room of area 2 with a three-entry level table whose entries differ in
// every value.
game::RoomConfig ThreeLevelRoom() {
    game::RoomConfig config;
    config.Number = 4;
    config.Area = 2;
    config.PricePurchase = 150;
    config.TargetPurchaseProgress = 6;
    config.PurchaseProgressReward = 2;
    config.UpdateProgressReward = 3;
    config.StayDuration = 7.5f;
    // Entry 0 can leave its price and target at zero because a room at level 0 already takes both
    // from entry 1.
    config.Lvls = {RoomLvl(0, 0, 4.0f, 10, 20), RoomLvl(100, 8, 3.0f, 12, 25),
                   RoomLvl(250, 14, 2.0f, 15, 30)};
    return config;
}

// The last constructor argument becomes VisualIndex, and GetLvlLength is the number of table
// entries. StayDuration belongs to the room as a whole, so it does not vary with the level.
TEST(RoomModelTest, TakesItsConfigurationAndLook) {
    RoomModel model("Hotel2Room4", 0, EntityType::Room, ThreeLevelRoom(), 1);
    EXPECT_EQ(model.ID, "Hotel2Room4");
    EXPECT_EQ(model.Type, EntityType::Room);
    EXPECT_EQ(model.PricePurchase, 150);
    EXPECT_EQ(model.TargetPurchaseValue, 6);
    EXPECT_EQ(model.PurchaseProgressReward, 2);
    EXPECT_EQ(model.UpdateProgressReward, 3);
    EXPECT_EQ(model.Area, 2);
    EXPECT_FLOAT_EQ(model.StayDuration, 7.5f);
    EXPECT_EQ(model.VisualIndex, 1);
    EXPECT_EQ(model.GetLvlLength(), 3);
    EXPECT_FALSE(model.IsPurchased);
    EXPECT_FALSE(model.IsLocked);
}

TEST(RoomModelTest, UpgradeValuesComeFromTheNextLevelAndWorkingValuesFromTheCurrent) {
    struct Case {
        int32_t lvl;
        int32_t lvlNext;
        bool maxed;
        int32_t priceUpdate;
        int32_t targetUpdate;
        float cleaning;
        int32_t entrance;
        int32_t stay;
    };
    // At level 1, for example, the price 250 and target 14 come from entry 2, while cleaning time
    // 3.0 and the fees 12 and 25 come from entry 1.
    const Case cases[] = {
        {0, 1, false, 100, 8, 4.0f, 10, 20},
        {1, 2, false, 250, 14, 3.0f, 12, 25},
        // The last level: maxed, and the "next" entry is the current one.
        {2, 2, true, 250, 14, 2.0f, 15, 30},
    };
    for (const Case& c : cases) {
        RoomModel model("Hotel2Room4", c.lvl, EntityType::Room, ThreeLevelRoom(), 0);
        SCOPED_TRACE("level " + std::to_string(c.lvl));
        EXPECT_EQ(model.Lvl, c.lvl);
        EXPECT_EQ(model.LvlNext, c.lvlNext);
        EXPECT_EQ(model.IsMaxed, c.maxed);
        EXPECT_EQ(model.PriceUpdate, c.priceUpdate);
        EXPECT_EQ(model.TargetUpdateProgress, c.targetUpdate);
        EXPECT_FLOAT_EQ(model.CleaningTime, c.cleaning);
        EXPECT_EQ(model.EntranceFee, c.entrance);
        EXPECT_EQ(model.StayFee, c.stay);
    }
}

// Lvl is a plain field, so UpdateModel is what brings the derived values in line with it. Moving
// from 1 to 2 leaves LvlNext at 2 and only then sets IsMaxed.
TEST(RoomModelTest, AnUpgradeRerunsTheLevelRule) {
    RoomModel model("Hotel2Room4", 0, EntityType::Room, ThreeLevelRoom(), 0);
    model.Lvl = 1;
    model.UpdateModel();
    EXPECT_EQ(model.LvlNext, 2);
    EXPECT_EQ(model.PriceUpdate, 250);
    EXPECT_EQ(model.StayFee, 25);
    EXPECT_FALSE(model.IsMaxed);
    model.Lvl = 2;
    model.UpdateModel();
    EXPECT_TRUE(model.IsMaxed);
    EXPECT_EQ(model.LvlNext, 2);
}

TEST(RoomModelTest, ASavedLevelBeyondAShortenedTableIsPlayedAtTheLastLevelWithAWarning) {
    // The capture has to exist before the model, since the warning is logged while the constructor
    // runs.
    LogCapture capture;
    // Three entries make 2 the highest valid index, so a saved 7 becomes 2 and earns the stay fee
    // 30 of the last entry. The warning names both the room and the rejected level.
    RoomModel model("Hotel2Room4", 7, EntityType::Room, ThreeLevelRoom(), 0);
    EXPECT_EQ(model.Lvl, 2);
    EXPECT_EQ(model.LvlNext, 2);
    EXPECT_TRUE(model.IsMaxed);
    EXPECT_EQ(model.StayFee, 30);
    // A fatal assertion, so the test stops here instead of indexing an empty vector.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, platform::LogLevel::Warning);
    EXPECT_NE(capture.lines[0].text.find("Hotel2Room4"), std::string::npos);
    EXPECT_NE(capture.lines[0].text.find("7"), std::string::npos);

    // The lower end is clamped too: -3 becomes 0, and the next level is then 1 as for a new room.
    RoomModel negative("Hotel2Room5", -3, EntityType::Room, ThreeLevelRoom(), 0);
    EXPECT_EQ(negative.Lvl, 0);
    EXPECT_EQ(negative.LvlNext, 1);
}

// With no entry to clamp to, the model counts as maxed, which leaves nothing to upgrade to. Fees
// and prices stay zero, and the single log line carries the room's ID.
TEST(RoomModelTest, AnEmptyLevelTableLeavesTheStartingValuesAndIsNamed) {
    game::RoomConfig config = ThreeLevelRoom();
    config.Lvls.clear();
    LogCapture capture;
    RoomModel model("Hotel2Room4", 0, EntityType::Room, config, 0);
    EXPECT_TRUE(model.IsMaxed);
    EXPECT_EQ(model.StayFee, 0);
    EXPECT_EQ(model.PriceUpdate, 0);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].text.find("Hotel2Room4"), std::string::npos);
}

// Works for any level record that has these three fields. TLvl appears only as the return type, so
// callers have to name it explicitly.
template <typename TLvl>
TLvl StaffLvl(int32_t target, int32_t price, float speed) {
    TLvl lvl;
    lvl.TargetUpdateProgress = target;
    lvl.Price = price;
    lvl.Speed = speed;
    return lvl;
}

// Two entries are the smallest table that shows both states: level 0 can still be upgraded, level
// 1 is the last. Entry 1 differs from entry 0 in target, price and speed, so reading the wrong
// entry is noticed.
template <typename TConfig, typename TLvl>
TConfig StaffConfig() {
    TConfig config;
    config.Number = 1;
    config.Area = 3;
    config.PricePurchase = 80;
    config.TargetPurchaseProgress = 12;
    config.Lvls = {StaffLvl<TLvl>(0, 0, 2.0f), StaffLvl<TLvl>(20, 60, 2.5f)};
    return config;
}

// Holds no state. Its parameter is one of the kind structs below, which the test body reaches as
// TypeParam, rather than a model class.
template <typename TModel>
class StaffModelTest : public ::testing::Test {};

// Bundles the model, config and level types with the matching entity type, so that one test body
// can build either kind of staff.
struct CleanerKind {
    using Model = CleanerModel;
    using Config = game::CleanerConfig;
    using Lvl = game::CleanerLvlConfig;
    static constexpr EntityType kType = EntityType::Cleaner;
};
struct LoaderKind {
    using Model = LoaderModel;
    using Config = game::LoaderConfig;
    using Lvl = game::LoaderLvlConfig;
    static constexpr EntityType kType = EntityType::Loader;
};
using StaffKinds = ::testing::Types<CleanerKind, LoaderKind>;
// Registers the suite once per listed kind and has to come before the TYPED_TEST that uses it. A
// further kind needs its own struct and a place in this list.
TYPED_TEST_SUITE(StaffModelTest, StaffKinds);

// At level 0 the speed 2.0 comes from entry 0, and the price 60 and target 20 from entry 1. At
// level 1 the table ends, so LvlNext stays at 1 and the speed is 2.5.
TYPED_TEST(StaffModelTest, SpeedOfTheCurrentLevelPriceAndTargetOfTheNext) {
    using Kind = TypeParam;
    const auto config = StaffConfig<typename Kind::Config, typename Kind::Lvl>();
    typename Kind::Model fresh("Hotel2X1", 0, Kind::kType, config);
    EXPECT_EQ(fresh.PricePurchase, 80);
    EXPECT_EQ(fresh.TargetPurchaseValue, 12);
    EXPECT_EQ(fresh.Area, 3);
    EXPECT_EQ(fresh.LvlNext, 1);
    EXPECT_FALSE(fresh.IsMaxed);
    EXPECT_EQ(fresh.PriceUpdate, 60);
    EXPECT_EQ(fresh.TargetUpdateProgress, 20);
    EXPECT_FLOAT_EQ(fresh.Speed, 2.0f);

    typename Kind::Model top("Hotel2X1", 1, Kind::kType, config);
    EXPECT_TRUE(top.IsMaxed);
    EXPECT_EQ(top.LvlNext, 1);
    EXPECT_FLOAT_EQ(top.Speed, 2.5f);
}

// The receptionist count follows the current level, while price 300 and target 9 come from the
// next one. UnitProceedTime and ItemsToShow are not set in this config and are expected to be one.
TEST(ReceptionModelTest, ReceptionistsOfTheCurrentLevelAndFixedStartingValues) {
    game::ReceptionConfig config;
    game::ReceptionLvlConfig a;
    a.ReceptionistCount = 1;
    game::ReceptionLvlConfig b;
    b.ReceptionistCount = 2;
    b.Price = 300;
    b.TargetUpdateProgress = 9;
    config.Lvls = {a, b};
    ReceptionModel model("Hotel2Reception0", 0, EntityType::Reception, config);
    EXPECT_EQ(model.ReceptionistCount, 1);
    EXPECT_EQ(model.PriceUpdate, 300);
    EXPECT_EQ(model.TargetUpdateProgress, 9);
    EXPECT_FLOAT_EQ(model.UnitProceedTime, 1.0f);
    EXPECT_EQ(model.ItemsToShow, 1);
    EXPECT_FALSE(model.IsMaxed);
}

// Neither config has a level table, so there is nothing to upgrade and LvlNext stays 0 for the
// toilet. An area's purchase target is taken from TargetLvl, where the toilet uses its purchase
// progress.
TEST(PlacesWithoutLevelsTest, ToiletAndAreaAreMaxedFromConstruction) {
    game::ToiletConfig toiletConfig;
    toiletConfig.Area = 2;
    toiletConfig.PricePurchase = 90;
    toiletConfig.TargetPurchaseProgress = 4;
    toiletConfig.PurchaseProgressReward = 5;
    toiletConfig.StayFee = 3;
    ToiletModel toilet("Hotel2WC0", 0, EntityType::WC, toiletConfig, 2);
    EXPECT_TRUE(toilet.IsMaxed);
    EXPECT_EQ(toilet.LvlNext, 0);
    EXPECT_EQ(toilet.PricePurchase, 90);
    EXPECT_EQ(toilet.TargetPurchaseValue, 4);
    EXPECT_EQ(toilet.PurchaseProgressReward, 5);
    EXPECT_EQ(toilet.StayFee, 3);
    EXPECT_FLOAT_EQ(toilet.StayDuration, 3.0f);
    EXPECT_EQ(toilet.Area, 2);
    EXPECT_EQ(toilet.VisualIndex, 2);

    game::AreaConfig areaConfig;
    areaConfig.Number = 2;
    areaConfig.TargetLvl = 3;
    areaConfig.PricePurchase = 500;
    AreaModel area("Hotel2Area2", 0, EntityType::Area, areaConfig);
    EXPECT_TRUE(area.IsMaxed);
    EXPECT_EQ(area.PricePurchase, 500);
    EXPECT_EQ(area.TargetPurchaseValue, 3);
}

// IsMaxed stays false here, unlike for the toilet and the area, so it cannot be read as "has no
// levels". The elevator's last two arguments are NextHotel and the purchase target, 3 and 5.
TEST(PlacesWithoutLevelsTest, ElevatorAndUtilityRoomNeverRunTheLevelRule) {
    game::ElevatorConfig elevatorConfig;
    elevatorConfig.Area = 4;
    elevatorConfig.PricePurchase = 5000;
    ElevatorModel elevator("Hotel2Elevator3", 0, EntityType::Elevator, elevatorConfig, 3, 5);
    EXPECT_EQ(elevator.TargetPurchaseValue, 5) << "a hotel level, not progress";
    EXPECT_EQ(elevator.NextHotel, 3);
    EXPECT_EQ(elevator.Area, 4);
    EXPECT_EQ(elevator.PricePurchase, 5000);
    EXPECT_FALSE(elevator.IsMaxed);

    game::UtilityConfig utilityConfig;
    utilityConfig.Area = 2;
    utilityConfig.TargetPurchaseProgress = 15;
    UtilityModel utility("Hotel2Utility0", 0, EntityType::Utility, utilityConfig);
    EXPECT_EQ(utility.TargetPurchaseValue, 15);
    EXPECT_EQ(utility.Area, 2);
    EXPECT_EQ(utility.PricePurchase, 0);
    EXPECT_FALSE(utility.IsMaxed);
}

// Both checks accept progress equal to the target: 10 of 10 buys and 9 of 10 does not. The leading
// flag overrides the numbers, so an unbought area or a maxed entity is refused even at 100 of 0.
TEST(EntityUpdatableControllerTest, PurchaseAndUpgradeTests) {
    struct Purchase {
        bool areaBought;
        int32_t current;
        int32_t target;
        bool result;
    };
    const Purchase purchases[] = {
        {false, 100, 0, false}, {true, 9, 10, false}, {true, 10, 10, true}, {true, 11, 10, true}};
    for (const Purchase& c : purchases) {
        EXPECT_EQ(EntityUpdatableController::IsPurchasable(c.areaBought, c.current, c.target),
                  c.result)
            << c.areaBought << " " << c.current << " " << c.target;
    }
    struct Update {
        bool maxed;
        int32_t current;
        int32_t target;
        bool result;
    };
    const Update updates[] = {
        {true, 100, 0, false}, {false, 7, 8, false}, {false, 8, 8, true}, {false, 20, 8, true}};
    for (const Update& c : updates) {
        EXPECT_EQ(EntityUpdatableController::IsUpdatable(c.maxed, c.current, c.target), c.result)
            << c.maxed << " " << c.current << " " << c.target;
    }
}

}  // namespace
}  // namespace bellhop::level
