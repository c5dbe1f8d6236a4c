/*
 * Builds player models from a test configuration and checks the attribute values, carrying limit
 * and unlock state they report. The tests list a character in the fixture's configuration,
 * initialise it and construct the model from both. Unlock tests also write progress to saved
 * settings first, then build a new model to see its effect. Each test gets its own fixture, so
 * characters and settings start afresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PinnedLanguage.h"
#include "core/Context.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryView.h"
#include "level/player/PlayerModel.h"
#include "level/player/PlayerTestConfig.h"
#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "records/GameModel.h"
#include "records/InventoryType.h"
#include "records/config/FreeConditionConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/WatchAdsConditionConfig.h"

namespace bellhop::level {
namespace {

using game::AttributeType;
using game::PlayerIndex;
using game::UnitSexType;
using ::testing::HasSubstr;

class PlayerModelTest : public ::testing::Test {
protected:
    PlayerModelTest() : store(platform::StoredSettings::Open(folder.Path())) {
        gameModel.Hotel = 2;
    }

    // Must stay declared before the store: members are initialised in declaration order and the
    // store opens this folder's path. Destruction runs in reverse, so the store goes before the
    // folder.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    testing::PlayerTestConfig setup;
    game::GameModel gameModel;
};

TEST_F(PlayerModelTest, AttributesAreTheNominalValuesPlusTheCharactersOwnAdditions) {
    // AddPlayer returns the position in the list, which is what setup.Player takes; it is not the
    // PlayerIndex.
    const size_t plain = setup.AddPlayer(PlayerIndex::Player0, UnitSexType::Male);
    const size_t fast =
        setup.AddPlayer(PlayerIndex::Player1, UnitSexType::Female,
                        {{AttributeType::WalkSpeed, 1.5f}, {AttributeType::Capacity, 1.0f}});
    const game::GameConfig& config = setup.Init();

    PlayerModel none(setup.Player(plain), config, gameModel);
    ASSERT_EQ(none.Attributes().size(), 3u);
    for (const auto& attribute : none.Attributes()) {
        EXPECT_EQ(attribute->AddValue, 0.0f) << attribute->Label;
        EXPECT_EQ(attribute->Value, attribute->NominalValue) << attribute->Label;
    }
    EXPECT_EQ(none.WalkSpeed(), 4.0f);
    // The attribute holds 2.9 and the getter drops the fraction, so rounding to 3 would fail here.
    EXPECT_EQ(none.Capacity(), 2) << "2.9 carries 2";

    PlayerModel own(setup.Player(fast), config, gameModel);
    EXPECT_EQ(own.Index, 1);
    EXPECT_EQ(own.Sex, UnitSexType::Female);
    EXPECT_EQ(own.Label, "Player1");
    // Listed in the configuration's attribute order, whatever order the
    // character lists its additions in.
    EXPECT_EQ(own.Attributes()[0]->Type, AttributeType::Capacity);
    EXPECT_EQ(own.Attributes()[0]->Label, "CAPACITY");
    EXPECT_FLOAT_EQ(own.Attribute(AttributeType::WalkSpeed).NominalValue, 4.0f);
    EXPECT_FLOAT_EQ(own.Attribute(AttributeType::WalkSpeed).AddValue, 1.5f);
    EXPECT_FLOAT_EQ(own.WalkSpeed(), 5.5f);
    // NominalSpeed already includes the character's addition (4.0 + 1.5), unlike the attribute's
    // NominalValue, which stays at 4.0.
    EXPECT_FLOAT_EQ(own.NominalSpeed, 5.5f);
    EXPECT_FLOAT_EQ(own.RotateSpeed(), 10.0f);
    // The addition comes before the truncation: 2.9 + 1.0 = 3.9, which carries 3.
    EXPECT_EQ(own.Capacity(), 3);
    EXPECT_FALSE(own.IsSelected);

    // The setter changes the attribute's current Value only; NominalSpeed keeps the 5.5 from
    // construction.
    own.WalkSpeed(8.0f);
    EXPECT_EQ(own.Attribute(AttributeType::WalkSpeed).Value, 8.0f);
    EXPECT_FLOAT_EQ(own.NominalSpeed, 5.5f);
}

TEST_F(PlayerModelTest, CarriedSuppliesFillTheTruncatedCapacity) {
    const size_t listed = setup.AddPlayer(PlayerIndex::Player0, UnitSexType::Male);
    PlayerModel model(setup.Player(listed), setup.Init(), gameModel);
    // The model only lists supplies; their owner is the utility module.
    core::Context root;
    platform::GameObject object("Paper");
    auto* view = object.AddComponent<InventoryView>();
    InventoryController firstPaper(view, InventoryType::ToiletPaper, root);
    InventoryController secondPaper(view, InventoryType::ToiletPaper, root);
    InventoryController* first = &firstPaper;
    InventoryController* second = &secondPaper;
    EXPECT_FALSE(model.HasInventory());
    EXPECT_TRUE(model.HasInventorySpace());
    model.Inventories.push_back(first);
    EXPECT_TRUE(model.HasInventory());
    EXPECT_TRUE(model.HasInventorySpace());
    model.Inventories.push_back(second);
    // Two supplies fill a capacity of 2.9 because it counts as 2. Compared with the raw value, 2
    // would still be below 2.9 and leave space.
    EXPECT_FALSE(model.HasInventorySpace());
}

TEST_F(PlayerModelTest, AnAttributeTheConfigurationLacksFailsNamingIt) {
    setup.config._attributeConfigs.erase(setup.config._attributeConfigs.begin());  // capacity
    const size_t listed = setup.AddPlayer(PlayerIndex::Player2, UnitSexType::Male);
    // Built outside the try, so construction has to succeed without the capacity entry; the error
    // is expected only when the value is read.
    PlayerModel model(setup.Player(listed), setup.Init(), gameModel);
    try {
        (void)model.Capacity();
        // FAIL records the failure and returns from the test. With its default settings it throws
        // nothing, so the catch below does not hide it.
        FAIL() << "a missing attribute must not read as a value";
    } catch (const platform::BellhopError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Character 2"));
        // The match is case-sensitive, so the error must use this spelling and not the label
        // "CAPACITY".
        EXPECT_THAT(error.what(), HasSubstr("Capacity"));
    }
}

// Makes a condition record of type T and hands it back as a pointer to the base type. The filler
// is a plain function pointer, so lambdas passed to it cannot capture; without one the record
// keeps its defaults.
template <typename T>
std::unique_ptr<game::UnlockConditionConfig> Condition(void (*fill)(T&) = nullptr) {
    auto condition = std::make_unique<T>();
    if (fill) {
        fill(*condition);
    }
    return condition;
}

class UnlockConditionTest : public PlayerModelTest {
protected:
    // Lists a new character on each call and initialises the configuration again, so one test can
    // build several models with the same index. The default index 3 is the suffix of the settings
    // keys the tests read.
    PlayerModel Build(std::unique_ptr<game::UnlockConditionConfig> condition,
                      PlayerIndex index = PlayerIndex::Player3) {
        // The returned position picks the character just added, even when an earlier one has the
        // same index.
        const size_t listed = setup.AddPlayer(index, UnitSexType::Male, {}, std::move(condition));
        return PlayerModel(setup.Player(listed), setup.Init(), gameModel);
    }
};

TEST_F(UnlockConditionTest, FreeAndUnconditionedCharactersAreUnlockedWithoutText) {
    const PlayerModel free = Build(Condition<game::FreeConditionConfig>());
    EXPECT_TRUE(free.UnlockModel.IsUnlocked);
    EXPECT_EQ(free.UnlockModel.Message, "");
    const PlayerModel none = Build(nullptr, PlayerIndex::Player4);
    EXPECT_TRUE(none.UnlockModel.IsUnlocked);
}

TEST_F(UnlockConditionTest, AHotelUnlocksWhenThePreviousHotelsElevatorIsBought) {
    // The expected messages are English text, so the language is held fixed while this object
    // lives.
    const PinnedLanguage pinned(platform::Language::English);
    auto hotel3 = [](game::HotelPurchaseConditionConfig& c) { c.HotelIndex = 3; };
    const PlayerModel locked = Build(Condition<game::HotelPurchaseConditionConfig>(+hotel3));
    EXPECT_FALSE(locked.UnlockModel.IsUnlocked);
    EXPECT_EQ(locked.UnlockModel.Message, "OPEN <color=#00FF00FF>Harbour</color> HOTEL");

    // For hotel 3 the purchase that counts is elevator 3 in hotel 2: the hotel number is one less
    // than HotelIndex, the elevator number equals it. The message still names hotel 3.
    game::GameModel::SavePlaceIsPurchased("Hotel2Elevator3");
    const PlayerModel unlocked = Build(Condition<game::HotelPurchaseConditionConfig>(+hotel3));
    EXPECT_TRUE(unlocked.UnlockModel.IsUnlocked);
    // Unlocking does not clear or change the hotel message.
    EXPECT_EQ(unlocked.UnlockModel.Message, locked.UnlockModel.Message);
}

TEST_F(UnlockConditionTest, HotelTwoReadsTheElevatorOfHotelOne) {
    const PinnedLanguage pinned(platform::Language::English);
    // The same pattern one hotel lower: HotelIndex 2 gives hotel 1 and elevator 2.
    game::GameModel::SavePlaceIsPurchased("Hotel1Elevator2");
    const PlayerModel model = Build(Condition<game::HotelPurchaseConditionConfig>(
        +[](game::HotelPurchaseConditionConfig& c) { c.HotelIndex = 2; }));
    EXPECT_TRUE(model.UnlockModel.IsUnlocked);
    EXPECT_EQ(model.UnlockModel.Message, "OPEN <color=#00FF00FF>Seaside</color> HOTEL");
}

TEST_F(UnlockConditionTest, AHotelTheConfigurationDoesNotListFailsNamingIt) {
    EXPECT_THROW(
        {
            try {
                Build(Condition<game::HotelPurchaseConditionConfig>(
                    +[](game::HotelPurchaseConditionConfig& c) { c.HotelIndex = 9; }));
            } catch (const platform::BellhopError& error) {
                EXPECT_THAT(error.what(), HasSubstr("hotel 9"));
                // Rethrown so that EXPECT_THROW sees the exception; swallowing it here would make
                // the outer check fail.
                throw;
            }
        },
        platform::BellhopError);
}

TEST_F(UnlockConditionTest, LoginDaysFixTheirTargetOnFirstReadAndCountTheDaysLeft) {
    const PinnedLanguage pinned(platform::Language::English);
    auto days5 = [](game::GameLoginConditionConfig& c) { c.DaysCount = 5; };
    const PlayerModel first = Build(Condition<game::GameLoginConditionConfig>(+days5));
    // Building the model is what writes the target, under the key name followed by the character's
    // index.
    EXPECT_EQ(store->GetInt("target_login_days3"), 5);
    EXPECT_FALSE(first.UnlockModel.IsUnlocked);
    // With no login day saved, a target of 5 shows 4 days left: 5 - 0 - 1.
    EXPECT_EQ(first.UnlockModel.Message,
              "LOGIN TO THE GAME <color=#00A8FFFF>5</color> DAYS "
              "<color=#FF0000FF>STRAIGHT</color>\n<color=#00FF00FF>4</color> DAYS LEFT");

    // The configuration changes later: the stored target still applies.
    const PlayerModel later = Build(Condition<game::GameLoginConditionConfig>(
        +[](game::GameLoginConditionConfig& c) { c.DaysCount = 7; }));
    EXPECT_EQ(store->GetInt("target_login_days3"), 5);
    // The brackets tie the 5 to a number standing between colour tags.
    EXPECT_THAT(later.UnlockModel.Message, HasSubstr(">5<"));

    // Enough days: unlocked, and the count of days left is still shown.
    for (int i = 0; i < 5; ++i) {
        game::GameModel::SaveLoginDay();
    }
    const PlayerModel done = Build(Condition<game::GameLoginConditionConfig>(+days5));
    EXPECT_TRUE(done.UnlockModel.IsUnlocked);
    // After five saved days the same sum gives 5 - 5 - 1 = -1; the count is not held at zero.
    EXPECT_THAT(done.UnlockModel.Message, HasSubstr("<color=#00FF00FF>-1</color> DAYS LEFT"));
}

TEST_F(UnlockConditionTest, AStoredLoginTargetOfZeroCountsAsAbsent) {
    store->SetInt("target_login_days3", 0);
    store->Save();
    Build(Condition<game::GameLoginConditionConfig>(
        +[](game::GameLoginConditionConfig& c) { c.DaysCount = 6; }));
    EXPECT_EQ(store->GetInt("target_login_days3"), 6);
    // The stored 6 wins over the fallback 9 for character 3, while character 4 has no entry and
    // gets the fallback.
    EXPECT_EQ(UnlockConditionModel::LoadTargetValue(3, "target_login_days", 9), 6);
    EXPECT_EQ(UnlockConditionModel::LoadTargetValue(4, "target_login_days", 9), 9);
}

TEST_F(UnlockConditionTest, AWatchedUnlockAdCountsForItsOwnCharacterOnly) {
    auto once = [](game::WatchAdsConditionConfig& c) { c.WatchAdsTimes = 1; };
    EXPECT_FALSE(Build(Condition<game::WatchAdsConditionConfig>(+once)).UnlockModel.IsUnlocked);
    // The suffix 4 assigns the watched ad to Player4. Character 3, built next, must stay locked
    // although the same number of ads is required.
    store->SetInt("target_watch_ads_times4", 1);
    store->Save();
    const PlayerModel other = Build(Condition<game::WatchAdsConditionConfig>(+once));
    EXPECT_FALSE(other.UnlockModel.IsUnlocked);
    const PlayerModel watched =
        Build(Condition<game::WatchAdsConditionConfig>(+once), PlayerIndex::Player4);
    EXPECT_TRUE(watched.UnlockModel.IsUnlocked);
    EXPECT_EQ(watched.UnlockModel.Message, "");
}

TEST_F(UnlockConditionTest, ARecordThatDoesNotMatchItsTypeFails) {
    auto condition = std::make_unique<game::FreeConditionConfig>();
    // The type now claims a login condition while the object is still a free one, so building the
    // model must throw instead of reading login fields from it.
    condition->Type = game::UnlockConditionType::GameLogin;
    EXPECT_THROW(Build(std::move(condition)), platform::BellhopError);
}

TEST_F(UnlockConditionTest, AnUnknownConditionTypeStaysLocked) {
    auto condition = std::make_unique<game::FreeConditionConfig>();
    // Unlike the mismatched record above, a type value the model does not know raises no error:
    // the character just stays locked, with an empty message.
    condition->Type = static_cast<game::UnlockConditionType>(9);
    const PlayerModel model = Build(std::move(condition));
    EXPECT_FALSE(model.UnlockModel.IsUnlocked);
    EXPECT_EQ(model.UnlockModel.Message, "");
}

}  // namespace
}  // namespace bellhop::level
