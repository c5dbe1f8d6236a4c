/*
 * Checks the rules that tie a game's content together: shop products, start scenes, the game
 * configuration, hotels, characters, attributes and sounds. Breaches become message strings in one
 * list that the caller owns, so a single pass can report many of them. Shop products come first
 * and need no configuration; the build list and then the configuration must be usable before the
 * rest runs. The hotel step returns the scene names it accepted, and those are handed on to the
 * per-hotel scene checks. Content that fails to load with a platform error is skipped without a
 * message here.
 */
#include "app/GameContentChecks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "ads/AdCallBackPanel.h"
#include "app/HotelContentChecks.h"
#include "game/GameStartBehaviour.h"
#include "level/GameView.h"
#include "platform/BellhopError.h"
#include "platform/audio/SoundTable.h"
#include "platform/content/ContentJson.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "records/config/AttributeConfig.h"
#include "records/config/GameConfig.h"
#include "records/config/GameLoginConditionConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/HotelPurchaseConditionConfig.h"
#include "records/config/PlayerConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "records/config/WatchAdsConditionConfig.h"
#include "ui/sound/PlaySounds.h"
#include "utilities/EnumUtils.h"
#include "utilities/MathUtil.h"

namespace bellhop::app {

namespace {

using game::GameConfig;
using utilities::EnumUtils;

// Longest splash screen, in seconds.
constexpr float kLongestSplash = 30.0f;

// Collects the messages of one record file: "<file>: field <field>: <what>".
class RecordProblems {
public:
    // Keeps a reference to the list, not a copy, so the list must outlive this object. Several
    // reporters, one per record file, can append to the same list.
    RecordProblems(std::string file, std::vector<std::string>& errors)
        : _file(std::move(file)), _errors(errors) {}

    void Add(const std::string& field, const std::string& what) {
        _errors.push_back(_file + ": field " + field + ": " + what);
    }

    // The minimum itself passes. Both numbers share the type V, so a float field needs a float
    // bound such as 0.0f; a plain 0 would not compile. A DefaultCash of -5 yields "-5 is below 0
    // (a fresh game's cash)".
    template <typename V>
    void AtLeast(const std::string& field, V value, V minimum, const std::string& why) {
        if (value < minimum) {
            Add(field, Text(value) + " is below " + Text(minimum) + " (" + why + ")");
        }
    }

    // The maximum itself passes, and as with AtLeast both numbers must have the same type.
    template <typename V>
    void AtMost(const std::string& field, V value, V maximum, const std::string& why) {
        if (value > maximum) {
            Add(field, Text(value) + " is above " + Text(maximum) + " (" + why + ")");
        }
    }

    // Written as a negated comparison so that NaN is reported too: NaN > 0 is false, whereas a
    // test for value <= 0 would let it through.
    void Positive(const std::string& field, float value) {
        if (!(value > 0.0f)) {
            Add(field, Text(value) + " must be more than 0");
        }
    }

private:
    template <typename V>
    static std::string Text(V value) {
        // Chosen at compile time per type. std::to_string would print a float with six decimals,
        // 0.5 as "0.500000", so floats take the other route.
        if constexpr (std::is_floating_point_v<V>) {
            return utilities::MathUtil::FloatToString(value);
        } else {
            return std::to_string(value);
        }
    }

    std::string _file;
    std::vector<std::string>& _errors;
};

// Builds the field paths used in messages: Item("_hotels", 2) gives "_hotels[2]". Callers join the
// pieces with dots for nested fields, as in "_hotels[2].IncomePerMinute[0]".
std::string Item(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// The checks are independent and none returns early, so one run lists every bad number in the
// record.
void CheckNumbers(const GameConfig& config, RecordProblems& problems) {
    problems.AtLeast("DefaultCash", config.DefaultCash, 0, "a fresh game's cash");
    problems.AtLeast("ToiletVisitsCountMax", config.ToiletVisitsCountMax, 1,
                     "a cabin serves at least one visit");
    problems.AtLeast("PlayerInventoriesMax", config.PlayerInventoriesMax, 1,
                     "the player carries at least one supply");
    problems.AtLeast("AllScenariosDurationHrs", config.AllScenariosDurationHrs, 1,
                     "a shop schedule lasts at least an hour");
    problems.AtLeast("NoScenarioDurationMinutes", config.NoScenarioDurationMinutes, 1,
                     "a shop cooldown lasts at least a minute");
    // A spot of radius 0 can never be stepped on; a walker of speed 0 never
    // arrives.
    problems.Positive("CashPileRadius", config.CashPileRadius);
    problems.Positive("ReceptionItemRadius", config.ReceptionItemRadius);
    problems.Positive("BuyUpdateRadius", config.BuyUpdateRadius);
    problems.Positive("RoomItemRadius", config.RoomItemRadius);
    problems.Positive("ToiletItemRadius", config.ToiletItemRadius);
    problems.Positive("UtilityItemRadius", config.UtilityItemRadius);
    problems.Positive("ElevatorItemRadius", config.ElevatorItemRadius);
    problems.Positive("EntityRadius", config.EntityRadius);
    problems.Positive("CustomerWalkSpeed", config.CustomerWalkSpeed);
    problems.Positive("CustomerRotationSpeed", config.CustomerRotationSpeed);
    // Zero is allowed for the two durations, unlike the radii and speeds above.
    problems.AtLeast("ToiletPaperFlyTime", config.ToiletPaperFlyTime, 0.0f, "a time");
    problems.AtLeast("SplashScreenDuration", config.SplashScreenDuration, 0.0f, "a time");
    problems.AtMost("SplashScreenDuration", config.SplashScreenDuration, kLongestSplash,
                    "the splash screen must give way to play");
}

// The first two scenes start the game: the launch scene opens Gameplay
// through its loader, and Gameplay's start-up object builds the game.
void CheckStartScenes(const std::vector<std::string>& buildScenes,
                      std::vector<std::string>& errors) {
    // One requirement: a position in the build list, the text that completes "no object carries
    // ...", and a test applied to one root object of that scene.
    struct Need {
        size_t index;
        const char* what;
        std::function<bool(const platform::GameObject&)> found;
    };
    const Need needs[] = {
        {0, "an AdCallBackPanel (the launch scene opens the game through it)",
         [](const platform::GameObject& root) {
             return root.GetComponentInChildren<ads::AdCallBackPanel>(true) != nullptr;
         }},
        {1, "a GameStartBehaviour with a GameView beside it (the game starts from it)",
         [](const platform::GameObject& root) {
             // The GameView has to sit on the very object that carries the start-up component; one
             // elsewhere in the scene does not satisfy the test. The null check comes first
             // because start is dereferenced right after it.
             const auto* start = root.GetComponentInChildren<game::GameStartBehaviour>(true);
             return start && start->gameObject()->GetComponent<ui::GameView>();
         }},
    };
    for (const Need& need : needs) {
        if (need.index >= buildScenes.size()) {
            continue;  // a short build list is the platform's to report
        }
        const std::string& scene = buildScenes[need.index];
        // The built objects are owned here and destroyed at the end of each pass, so one start
        // scene is gone before the next is built.
        std::vector<std::unique_ptr<platform::GameObject>> roots;
        try {
            roots = platform::ContentLoader::BuildScene(scene);
        } catch (const platform::BellhopError&) {
            continue;  // the platform's validator names what does not load
        }
        // One matching root is enough. A scene without roots gives false and is therefore
        // reported.
        const bool found = std::any_of(roots.begin(), roots.end(),
                                       [&](const auto& root) { return need.found(*root); });
        if (!found) {
            errors.push_back(platform::Resources::DisplayName("scenes/" + scene, ".json") +
                             ": no object carries " + need.what);
        }
    }
}

// The hotels' scenes, checked against the build list; returns the scene
// names of the hotels that have one, in list order.
std::vector<std::string> CheckHotels(const GameConfig& config,
                                     const std::vector<std::string>* buildScenes,
                                     RecordProblems& problems) {
    std::vector<std::string> hotelScenes;
    // Returning here also avoids a second message about DefaultHotel, which could not match
    // anything in an empty list.
    if (config._hotels.empty()) {
        problems.Add("_hotels", "no hotels: the game has nothing to play");
        return hotelScenes;
    }
    const std::string buildFile = platform::Resources::DisplayName("build", ".json");
    // Maps a scene index to the list position of the first hotel that uses it, so a duplicate can
    // name the earlier entry.
    std::map<int32_t, size_t> firstWithIndex;
    for (size_t i = 0; i < config._hotels.size(); ++i) {
        const int32_t index = config._hotels[i].SceneIndex;
        const std::string field = Item("_hotels", i) + ".SceneIndex";
        const std::vector<int32_t>& income = config._hotels[i].IncomePerMinute;
        for (size_t level = 0; level < income.size(); ++level) {
            // Runs before the index tests, so the income of a hotel with a duplicate or
            // out-of-range index is still checked.
            problems.AtLeast(Item("_hotels", i) + "." + Item("IncomePerMinute", level),
                             income[level], 0, "cash per minute");
        }
        // emplace leaves an existing entry alone and returns it. If hotels 0 and 3 both use scene
        // 2, the message for _hotels[3].SceneIndex points to _hotels[0]. Skipping the rest keeps
        // the scene from being returned, and so checked, twice.
        if (auto [first, added] = firstWithIndex.emplace(index, i); !added) {
            problems.Add(field, std::to_string(index) + " is also the scene index of " +
                                    Item("_hotels", first->second));
            continue;
        }
        // A null list means the build list could not be read. Income, duplicates and DefaultHotel
        // are still checked, but no scene names are returned.
        if (!buildScenes) {
            continue;
        }
        // Scenes 0 and 1 are the launch and gameplay scenes.
        const int32_t count = static_cast<int32_t>(buildScenes->size());
        // With five scenes in the build, 2 to 4 are accepted. Negative indexes are rejected here
        // as well, which the cast to size_t below relies on.
        if (index < 2 || index >= count) {
            // With exactly two scenes the range would read "2 to 1", hence the separate wording.
            const std::string range = count > 2
                                          ? "its hotel scenes are 2 to " + std::to_string(count - 1)
                                          : "it lists no hotel scenes";
            problems.Add(field, std::to_string(index) + " is not a hotel scene of " + buildFile +
                                    " (" + range + ")");
            continue;
        }
        hotelScenes.push_back((*buildScenes)[static_cast<size_t>(index)]);
    }
    // DefaultHotel holds a scene index, not a position in the list. An index that was rejected as
    // out of range still counts as listed, so that mistake is not reported a second time here.
    if (!firstWithIndex.count(config.DefaultHotel)) {
        problems.Add("DefaultHotel", std::to_string(config.DefaultHotel) +
                                         " is not the scene index of a listed hotel (a fresh "
                                         "game starts there)");
    }
    return hotelScenes;
}

void CheckUnlockCondition(const GameConfig& config, const game::UnlockConditionConfig& condition,
                          const std::string& field, RecordProblems& problems) {
    using game::UnlockConditionType;
    // Stays Free for a condition that is none of the three kinds tested below, so such a record
    // must carry the type Free.
    UnlockConditionType expected = UnlockConditionType::Free;
    if (auto* hotel = dynamic_cast<const game::HotelPurchaseConditionConfig*>(&condition)) {
        expected = UnlockConditionType::HotelPurchase;
        // The character unlocks when the elevator of the hotel before it is
        // bought, so both hotels must be listed.
        const int32_t h = hotel->HotelIndex;
        // If the listed hotels have indexes 2 and 3, a HotelIndex of 3 passes, 2 fails because
        // hotel 1 does not exist, and 7 is simply not listed. The else keeps it to one message per
        // condition.
        if (!config.HotelConfigMap.Contains(h)) {
            problems.Add(field + ".HotelIndex", std::to_string(h) + " is not a listed hotel");
        } else if (!config.HotelConfigMap.Contains(h - 1)) {
            problems.Add(field + ".HotelIndex",
                         std::to_string(h) +
                             " is the first hotel: the character unlocks when "
                             "the elevator of hotel " +
                             std::to_string(h - 1) + " is bought, and there is no such hotel");
        }
    } else if (auto* login = dynamic_cast<const game::GameLoginConditionConfig*>(&condition)) {
        expected = UnlockConditionType::GameLogin;
        problems.AtLeast(field + ".DaysCount", login->DaysCount, 1, "login days needed");
    } else if (auto* ads = dynamic_cast<const game::WatchAdsConditionConfig*>(&condition)) {
        expected = UnlockConditionType::WatchAds;
        problems.AtLeast(field + ".WatchAdsTimes", ads->WatchAdsTimes, 1, "ads to watch");
    }
    // The kind is stored twice, as the object's class and as its Type field, and the two must
    // agree. A login condition whose Type is WatchAds is reported here.
    if (condition.Type != expected) {
        problems.Add(field + ".Type", EnumUtils::ToString(condition.Type) +
                                          " does not match the condition's kind (" +
                                          EnumUtils::ToString(expected) + ")");
    }
}

void CheckCharacters(const GameConfig& config, RecordProblems& problems) {
    // With no characters the Player0 check at the end would only repeat the problem, so it is
    // skipped.
    if (config._playerConfigs.empty()) {
        problems.Add("_playerConfigs", "no characters to play");
        return;
    }
    std::map<game::PlayerIndex, size_t> firstWithIndex;
    for (size_t i = 0; i < config._playerConfigs.size(); ++i) {
        const game::PlayerConfig& player = config._playerConfigs[i];
        const std::string field = Item("_playerConfigs", i);
        // Unlike a duplicate hotel, a duplicate character is not skipped: its attributes and
        // unlock condition are checked as well.
        if (auto [first, added] = firstWithIndex.emplace(player.Index, i); !added) {
            problems.Add(field + ".Index", EnumUtils::ToString(player.Index) +
                                               " is also the index of " +
                                               Item("_playerConfigs", first->second));
        }
        // Fresh for each character, since different characters may list the same attribute type.
        std::set<game::AttributeType> types;
        for (size_t j = 0; j < player.Infos.size(); ++j) {
            if (!types.insert(player.Infos[j].Type).second) {
                problems.Add(field + "." + Item("Infos", j) + ".Type",
                             EnumUtils::ToString(player.Infos[j].Type) +
                                 " is listed twice (the later entry would replace the earlier)");
            }
        }
        // The condition may be null, in which case there is nothing to check.
        if (player.UnlockConditionConfig) {
            CheckUnlockCondition(config, *player.UnlockConditionConfig,
                                 field + ".UnlockConditionConfig", problems);
        }
    }
    if (!firstWithIndex.count(game::PlayerIndex::Player0)) {
        problems.Add("_playerConfigs", "no character with index Player0 (a fresh game plays it)");
    }
}

void CheckAttributes(const GameConfig& config, RecordProblems& problems) {
    std::set<game::AttributeType> types;
    for (size_t i = 0; i < config._attributeConfigs.size(); ++i) {
        const game::AttributeType type = config._attributeConfigs[i].Type;
        // insert returns false in second when the type is already there, so the later entry is the
        // one reported.
        if (!types.insert(type).second) {
            problems.Add(Item("_attributeConfigs", i) + ".Type",
                         EnumUtils::ToString(type) + " is defined twice");
        }
    }
    // Every character has all three attributes.
    for (game::AttributeType type : EnumUtils::GetValues<game::AttributeType>()) {
        // Goes through the values of the enum, so a newly added attribute type also needs a config
        // entry before the content passes.
        if (!types.count(type)) {
            problems.Add("_attributeConfigs", "no attribute " + EnumUtils::ToString(type) +
                                                  " (every character has one)");
        }
    }
}

// Shop products are records of their own under the content folder; their
// IDs prefix their saved cooldown keys, so no two may share one.
void CheckShopProducts(std::vector<std::string>& errors) {
    using platform::Resources;
    const std::filesystem::path& root = Resources::Root();
    // Maps a product ID to the display name of the first file that used it.
    std::map<std::string, std::string> fileOfId;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error_code forms report a failure through error instead of throwing, and the loop then
    // ends. If the folder cannot be opened, no files are collected.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified. Sorting keeps the messages in a stable order and settles
    // which of two files with the same ID counts as the first.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        std::filesystem::path relative = file.lexically_relative(root);
        // Turns <root>/shop/card.json into "shop/card", the form Load takes below. generic_string
        // uses forward slashes on every platform, which the prefix tests rely on.
        const std::string path = relative.replace_extension().generic_string();
        // rfind with position 0 looks only at the start of the string, so this is a prefix test:
        // "scenes/a" is skipped, "shop/scenes/a" is not.
        if (path.rfind("scenes/", 0) == 0 || path.rfind("prefabs/", 0) == 0) {
            continue;
        }
        const std::string display = Resources::DisplayName(path, ".json");
        const game::ShopProductConfig* product = nullptr;
        try {
            const platform::Json document = Resources::ParseFile(file, display);
            const platform::TypeInfo& type =
                platform::ContentLoader::RecordType(document, display, Resources::Registry());
            // The type is read from the parsed document first, so records of other kinds are
            // passed over without being loaded as products.
            if (!type.DerivesFrom(typeid(game::ShopProductConfig))) {
                continue;
            }
            product = Resources::Load<game::ShopProductConfig>(path);
        } catch (const platform::BellhopError&) {
            continue;  // not a record, or one the platform reports
        }
        if (!product) {
            continue;
        }
        RecordProblems problems(display, errors);
        // An empty ID is not entered in the map, so two products without IDs are each reported as
        // empty, not as duplicates of one another.
        if (product->ID.empty()) {
            problems.Add("ID", "empty (it names the product's saved keys)");
        } else if (auto [other, added] = fileOfId.emplace(product->ID, display); !added) {
            problems.Add("ID", "\"" + product->ID + "\" is also the ID of " + other->second);
        }
        // The amounts and schedules belong to this derived kind; for other products the ID is the
        // only thing checked.
        if (auto* cash = dynamic_cast<const game::ShopProductWithScenarioConfig*>(product)) {
            problems.AtLeast("Amount", cash->Amount, 0, "cash granted");
            problems.AtLeast("IncomeMinutes", cash->IncomeMinutes, 0, "minutes of income");
            // Together with the line above this allows 0 to 5 inclusive; 6 is reported.
            problems.AtMost("IncomeMinutes", cash->IncomeMinutes, 5,
                            "a card pays at most five minutes of income");
            for (size_t i = 0; i < cash->Scenario.size(); ++i) {
                problems.AtLeast(Item("Scenario", i), cash->Scenario[i], 0, "minutes");
            }
            for (size_t i = 0; i < cash->ScenarioDebug.size(); ++i) {
                problems.AtLeast(Item("ScenarioDebug", i), cash->ScenarioDebug[i], 0, "minutes");
            }
        }
    }
}

}  // namespace

namespace {

// The sound table gives every event the game cues a sound, within range.
void CheckSounds(std::vector<std::string>& errors) {
    const std::string file = platform::Resources::DisplayName(platform::SoundTable::kPath, ".json");
    // Tested before loading because the catch below stays silent: a missing table has to be
    // reported here.
    if (!std::filesystem::is_regular_file(
            platform::Resources::FileOf(platform::SoundTable::kPath, ".json"))) {
        errors.push_back(file + ": the game's sound table is missing");
        return;
    }
    const platform::SoundTable* table = nullptr;
    try {
        table = platform::Resources::Load<platform::SoundTable>(platform::SoundTable::kPath);
    } catch (const platform::BellhopError&) {
        return;  // a broken record is reported by the platform
    }
    if (table) {
        // Problems gets the list of events the game cues and returns finished messages, which are
        // passed on with no file name added here.
        for (std::string& problem : table->Problems(ui::PlaySounds::Events())) {
            errors.push_back(std::move(problem));
        }
    }
}

}  // namespace

// Appends to the list without clearing it, so messages already there are kept. An early return
// below also skips the sound check, which comes last.
void GameContentChecks::Check(std::vector<std::string>& errors) {
    // Placed before the early returns, so products are checked even for a one-scene build list or
    // a missing configuration.
    CheckShopProducts(errors);
    std::vector<std::string> buildScenes;
    // Tells an unreadable build list from a short one. Both leave fewer than two names, but only a
    // list that was read and is short ends the checks; after a failed read the configuration is
    // still examined.
    bool haveBuildList = true;
    try {
        buildScenes = platform::SceneManager::ReadBuildList();
    } catch (const platform::BellhopError&) {
        haveBuildList = false;
    }
    // A build list of one scene is a scene to look at (the window tests'
    // content), not a game: only the platform's checks apply to it.
    if (haveBuildList && buildScenes.size() < 2) {
        return;
    }
    const std::string configFile =
        platform::Resources::DisplayName(GameConfig::kResourcePath, ".json");
    if (!std::filesystem::is_regular_file(
            platform::Resources::FileOf(GameConfig::kResourcePath, ".json"))) {
        errors.push_back(configFile + ": the game's configuration is missing");
        return;
    }
    std::unique_ptr<GameConfig> config;
    try {
        config = GameConfig::Load();
    } catch (const platform::BellhopError&) {
        return;  // a broken root record is reported by the platform
    }
    if (haveBuildList) {
        CheckStartScenes(buildScenes, errors);
    }
    RecordProblems problems(platform::Resources::DisplayName(GameConfig::kResourcePath, ".json"),
                            errors);
    CheckNumbers(*config, problems);
    // Passes null when the build list could not be read, which turns off the range test for scene
    // indexes and leaves hotelScenes empty.
    const std::vector<std::string> hotelScenes =
        CheckHotels(*config, haveBuildList ? &buildScenes : nullptr, problems);
    CheckCharacters(*config, problems);
    CheckAttributes(*config, problems);

    for (const std::string& scene : hotelScenes) {
        HotelContentChecks::Check(scene, errors);
    }
    CheckSounds(errors);
}

}  // namespace bellhop::app
