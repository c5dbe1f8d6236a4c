/*
 * Loads game configurations and shop products through Resources, from the authored content as well
 * as from small texts written for one test. The fixture points the global Resources at its own
 * registry and at a temporary content folder, and TearDown undoes both. A test writes its files
 * first and then calls GameConfig::Load, which reads GameConfig.json below the current root. The
 * authored files are checked for the ranges and links between records that they must keep, the
 * small ones for defaults, duplicates and error messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "game/GameContent.h"
#include "platform/BellhopError.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/storage/TempFolder.h"
#include "records/config/GameConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "records/config/WatchAdsConditionConfig.h"

namespace bellhop::game {
namespace {

using platform::Resources;
using platform::testing::TempFolder;

// A 1 x 1 PNG, for the sprites a configuration names.
const std::string kPixel(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f"
    "\x04\x00\x09\xfb\x03\xfd\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    68);

// Owns the folder and the registry that Resources uses during a test.
class GameConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameRecords(registry);
        Resources::SetRegistry(&registry);
        Resources::SetRoot(Root());
    }
    // Runs before the members are destroyed, so Resources does not keep a pointer to a dead
    // registry or a root that is gone.
    void TearDown() override {
        Resources::SetRoot(Resources::DefaultRoot());
        Resources::SetRegistry(nullptr);
    }

    std::filesystem::path Root() const { return folder.Path() / "content"; }

    // Creates the parent folders first, since the root does not exist until something is written
    // and resource names contain folders of their own.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = Root() / relative;
        std::filesystem::create_directories(file.parent_path());
        TempFolder::WriteFile(file, text);
    }

    // Writes a configuration and a stand-in for every sprite and prefab it
    // names.
    void WriteConfig(const std::string& text) const {
        Write("GameConfig.json", text);
        // Group 1 is the whole path between the quotes, group 2 just the kind. "sprites/a/b" in
        // the text therefore leads to sprites/a/b.png below the root, and a prefab path to a .json
        // file.
        const std::regex resource("\"((sprites|prefabs)/[^\"]+)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), resource);
             it != std::sregex_iterator(); ++it) {
            const std::string path = (*it)[1];
            if (path.starts_with("sprites/")) {
                Write(path + ".png", kPixel);
            } else {
                Write(path + ".json", "{\"name\": \"Body\"}");
            }
        }
    }

    TempFolder folder;
    platform::ContentRegistry registry;
};

TEST_F(GameConfigLoadTest, AuthoredConfigurationHasEveryCharacterConditionAndHotel) {
    // Copies the authored text into the temporary root, where WriteConfig supplies the sprites and
    // prefabs. The test thus checks the configuration without needing the real art.
    WriteConfig(TempFolder::ReadFile(Resources::DefaultRoot() / "GameConfig.json"));
    std::unique_ptr<GameConfig> config = GameConfig::Load();

    EXPECT_EQ(config->DefaultHotel, 2);
    EXPECT_GE(config->DefaultCash, 0);
    EXPECT_LE(config->DefaultCash, 50);
    EXPECT_GE(config->ToiletVisitsCountMax, 1);
    EXPECT_GE(config->PlayerInventoriesMax, 1);
    EXPECT_GE(config->AllScenariosDurationHrs, 1);
    EXPECT_GE(config->NoScenarioDurationMinutes, 1);

    ASSERT_EQ(config->HotelConfigMap.Size(), 3u);
    // Together with the size of 3 this demands the scene indexes 2, 3 and 4, in that order and
    // without gaps.
    int32_t expectedScene = 2;
    for (const auto& [sceneIndex, hotel] : config->HotelConfigMap) {
        EXPECT_EQ(sceneIndex, expectedScene++);
        EXPECT_FALSE(hotel->Label.empty());
        EXPECT_TRUE(hotel->Icon);
    }

    // Three entries and three types that must be found leave no room for another attribute.
    ASSERT_EQ(config->AttributesMap.Size(), 3u);
    for (AttributeType type :
         {AttributeType::Capacity, AttributeType::WalkSpeed, AttributeType::RotateSpeed}) {
        const AttributeConfig* attribute = config->AttributesMap.Get(type);
        ASSERT_NE(attribute, nullptr);
        EXPECT_GT(attribute->NominalValue, 0.0f);
        EXPECT_FALSE(attribute->LabelKey.empty());
    }

    ASSERT_EQ(config->PlayersMap.Size(), 5u);
    // Both sets collect over the five characters: the kinds of unlock condition in use, and one
    // text for the attributes of each character.
    std::set<UnlockConditionType> conditions;
    std::set<std::string> looks;
    for (int32_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const PlayerConfig* player = config->PlayersMap.Get(index);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->UnlockConditionConfig, nullptr);
        EXPECT_TRUE(player->Body);
        EXPECT_TRUE(player->Icon);
        conditions.insert(player->UnlockConditionConfig->Type);
        // The condition is held through its base type, so each cast picks out one kind and yields
        // null for the others. A hotel condition must name a hotel that exists, or its character
        // could not be unlocked by buying it.
        if (auto* hotel = dynamic_cast<const HotelPurchaseConditionConfig*>(
                player->UnlockConditionConfig.get())) {
            EXPECT_TRUE(config->HotelConfigMap.Contains(hotel->HotelIndex));
        }
        if (auto* login = dynamic_cast<const GameLoginConditionConfig*>(
                player->UnlockConditionConfig.get())) {
            EXPECT_GE(login->DaysCount, 1);
        }
        if (auto* ads =
                dynamic_cast<const WatchAdsConditionConfig*>(player->UnlockConditionConfig.get())) {
            EXPECT_GE(ads->WatchAdsTimes, 1);
        }
        // Joins the attribute types and added values into one text that can be compared, with a
        // value of 1.5 written as 1.500000. Two characters with the same attributes would give the
        // same text and shrink the set below five.
        std::string look;
        for (const auto& [type, info] : player->InfoMap) {
            look +=
                std::to_string(static_cast<int>(type)) + ":" + std::to_string(info.AddValue) + ";";
        }
        looks.insert(look);
    }
    // Four kinds over five characters mean that one kind is used twice.
    EXPECT_EQ(conditions.size(), 4u);
    // A fresh saved game starts with Player 0, so this character must need no unlocking.
    EXPECT_EQ(config->PlayersMap.Get(0)->UnlockConditionConfig->Type, UnlockConditionType::Free);
    EXPECT_EQ(looks.size(), 5u) << "every character has attributes of its own";
}

TEST_F(GameConfigLoadTest, AuthoredShopProductsLoad) {
    // The products are read where they were authored, so the temporary root from SetUp is
    // replaced. TearDown sets the root again in either case.
    Resources::SetRoot(Resources::DefaultRoot());
    std::set<std::string> ids;
    int cash = 0;
    int noAds = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(Resources::DefaultRoot() / "records/shop")) {
        // Resources takes names relative to the root and without extension, so the stem is used: a
        // file x.json becomes records/shop/x.
        const std::string path = "records/shop/" + file.path().stem().string();
        SCOPED_TRACE(path);
        const ShopProductConfig* product = Resources::Load<ShopProductConfig>(path);
        ASSERT_NE(product, nullptr);
        // insert reports false in second when the ID was already there, which catches two files
        // sharing one.
        EXPECT_TRUE(ids.insert(product->ID).second) << "IDs are unique";
        EXPECT_FALSE(product->Title.empty());
        if (product->Reward == ShopProductReward::Cash) {
            // A cash reward must come as the derived type with an amount and scenarios. The
            // assertion stops the test before a null pointer is used.
            auto* scenario = dynamic_cast<const ShopProductWithScenarioConfig*>(product);
            ASSERT_NE(scenario, nullptr);
            EXPECT_GT(scenario->Amount, 0);
            EXPECT_FALSE(scenario->Scenario.empty());
            EXPECT_FALSE(scenario->ScenarioDebug.empty());
            ++cash;
        } else {
            ++noAds;
        }
    }
    EXPECT_GE(cash, 2);
    EXPECT_EQ(noAds, 1);
    // Comes after the last use of the products, which belong to Resources and are not deleted
    // here.
    Resources::UnloadAll();
}

TEST_F(GameConfigLoadTest, EachLoadIsAFreshObjectWithItsMapsBuilt) {
    // Both hotels share scene 3, so the later one, "b", must be the one in the map. Player1 is
    // given by name and found below under the key 1.
    WriteConfig(R"({"type": "GameConfig", "DefaultHotel": 3,
        "_hotels": [{"SceneIndex": 3, "Label": "a"}, {"SceneIndex": 3, "Label": "b"}],
        "_playerConfigs": [{"Index": "Player1", "Infos": [{"Type": "WalkSpeed", "AddValue": 1.5}],
                            "UnlockConditionConfig": {"type": "GameLoginConditionConfig",
                                                      "DaysCount": 4}}]})");
    std::unique_ptr<GameConfig> first = GameConfig::Load();
    std::unique_ptr<GameConfig> second = GameConfig::Load();
    // Both objects are alive here, so different addresses prove that the second load did not hand
    // out the first again.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->DefaultHotel, 3);
    EXPECT_EQ(first->HotelConfigMap.Get(3)->Label, "b");
    const PlayerConfig* player = first->PlayersMap.Get(1);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->InfoMap.At(AttributeType::WalkSpeed).AddValue, 1.5f);
    auto* login =
        dynamic_cast<const GameLoginConditionConfig*>(player->UnlockConditionConfig.get());
    ASSERT_NE(login, nullptr);
    // The file gives no Type value. The "type" name selects the class, and the class sets its own
    // kind.
    EXPECT_EQ(login->Type, UnlockConditionType::GameLogin);
    EXPECT_EQ(login->DaysCount, 4);
    // Defaults for what the file leaves out.
    EXPECT_FLOAT_EQ(first->EntityRadius, 3.0f);
    EXPECT_EQ(first->PlayerInventoriesMax, 3);
}

TEST_F(GameConfigLoadTest, BrokenConfigurationIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* expected;
    };
    // In order: no file, text for a number, a fraction for a whole number, a record type that does
    // not fit the field, a wrong root type, and text that breaks off. List entries are named with
    // their index, as in _hotels[0].
    const Case cases[] = {
        {nullptr, "GameConfig.json does not exist"},
        {R"({"type": "GameConfig", "DefaultCash": "lots"})", "DefaultCash"},
        {R"({"type": "GameConfig", "_hotels": [{"SceneIndex": 2.5}]})", "_hotels[0].SceneIndex"},
        {R"({"type": "GameConfig", "_playerConfigs": [{"UnlockConditionConfig": {"type": "RoomConfig"}}]})",
         "UnlockConditionConfig"},
        {R"({"type": "HotelConfig"})", "not a GameConfig"},
        {R"({"type": "GameConfig", "DefaultCash": )", "GameConfig.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Removes what the previous case wrote, so that a case without text really finds no file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(Root() / "GameConfig.json");
        if (c.text) {
            Write("GameConfig.json", c.text);
        }
        try {
            GameConfig::Load();
            // Records the failure without leaving the test, so the remaining cases still run. An
            // exception of another type is not caught and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const platform::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // Whatever the fault, the message must also lead back to the configuration it came
            // from.
            EXPECT_NE(message.find("GameConfig"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace bellhop::game
