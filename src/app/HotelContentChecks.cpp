/*
 * Builds one hotel's scene in a world of its own, without running it, and appends a message for
 * each rule the hotel breaks. The scene is read in two forms: as JSON, from which the place
 * records it names are gathered into lists, and as live objects, for the views, walls and walkable
 * floor. The area map built from those lists feeds the later place and wall checks, and one
 * counter notes whatever is reported. The simulated play of the hotel's progress comes last and
 * needs that counter at zero. The floor checks change which objects are active, so the order of
 * the steps matters.
 */
#include "app/HotelContentChecks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "level/HotelRules.h"
#include "level/LevelTable.h"
#include "level/LevelView.h"
#include "level/entity/AreaView.h"
#include "level/entity/EntityModuleView.h"
#include "level/entity/HotelWallView.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemUtilityView.h"
#include "level/item/ItemView.h"
#include "level/line/RouteView.h"
#include "level/reception/ReceptionView.h"
#include "level/toilet/ToiletView.h"
#include "level/unit/UnitController.h"
#include "level/unit/UnitStates.h"
#include "level/utility/UtilityView.h"
#include "platform/BellhopError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeInfo.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "records/EntityType.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/CleanerConfig.h"
#include "records/config/ElevatorConfig.h"
#include "records/config/LoaderConfig.h"
#include "records/config/ReceptionConfig.h"
#include "records/config/RoomConfig.h"
#include "records/config/ToiletConfig.h"
#include "records/config/UtilityConfig.h"
#include "utilities/MathUtil.h"

namespace bellhop::app {

namespace {

using platform::Json;
using platform::Resources;

// One place of the hotel as the scene names it.
template <typename TConfig>
struct Placed {
    // Borrowed from Resources::Load and not freed here, so the record has to stay loaded while the
    // checks run.
    const TConfig* config = nullptr;
    // The scene object holding the view, e.g. "Areas/Area2".
    std::string object;
    // The scene file, the object, the component and field naming the record,
    // then the record file: where a message about the record starts.
    std::string where;
};

// Each list has one entry per field that names a record, so a record named by two objects appears
// twice and its number is then reported as a duplicate. The map that CheckAreas returns points at
// elements of areas, so that list must not grow or move while the map is in use.
struct HotelPlaces {
    std::vector<Placed<game::AreaConfig>> areas;
    std::vector<Placed<game::RoomConfig>> rooms;
    std::vector<Placed<game::ToiletConfig>> toilets;
    std::vector<Placed<game::CleanerConfig>> cleaners;
    std::vector<Placed<game::LoaderConfig>> loaders;
    std::vector<Placed<game::ReceptionConfig>> receptions;
    std::vector<Placed<game::UtilityConfig>> utilities;
    std::vector<Placed<game::ElevatorConfig>> elevators;
};

// Gathers the place records that the scene's components name, in
// hierarchy order, from the scene as it would be saved (prefab instances
// and their overrides flattened, record fields as resource paths).
class PlaceCollector {
public:
    PlaceCollector(std::string sceneFile, HotelPlaces& places)
        : _sceneFile(std::move(sceneFile)), _places(places) {}

    // Walks the tree depth first and joins the names into a path, so a child "Area2" of a root
    // "Areas" becomes "Areas/Area2". An object without a name adds an empty part instead of
    // failing.
    void Objects(const Json& objects, const std::string& parent) {
        for (const Json& object : objects) {
            const std::string path =
                (parent.empty() ? "" : parent + "/") + object.value("name", std::string());
            if (auto components = object.find("components"); components != object.end()) {
                for (const Json& component : *components) {
                    Component(component, path);
                }
            }
            // An object's own components come before its children. This fixes which of two
            // duplicates is met first: the later one gets the message and the earlier one is named
            // in it as the other.
            if (auto children = object.find("children"); children != object.end()) {
                Objects(*children, path);
            }
        }
    }

private:
    // Treats each key of the component's JSON as a field, except the two that describe the
    // component itself. The value of "enabled" is not looked at, so records named by a disabled
    // component count too.
    void Component(const Json& component, const std::string& object) {
        const std::string type = component.value("type", std::string());
        for (auto field = component.begin(); field != component.end(); ++field) {
            if (field.key() != "type" && field.key() != "enabled") {
                Field(
                    field.value(), object,
                    _sceneFile + ": " + object + ": component " + type + ": field " + field.key());
            }
        }
    }

    // Record paths anywhere in a field's value: lists and nested values too.
    void Field(const Json& value, const std::string& object, const std::string& where) {
        // Numbers, booleans and nulls match none of the branches and end the recursion. The
        // position grows on the way down, so a record in the third element's member Config of a
        // field Places is reported at "field Places[2].Config".
        if (value.is_string()) {
            Value(value.get<std::string>(), object, where);
        } else if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                Field(value[i], object, where + "[" + std::to_string(i) + "]");
            }
        } else if (value.is_object()) {
            for (auto member = value.begin(); member != value.end(); ++member) {
                Field(member.value(), object, where + "." + member.key());
            }
        }
    }

    // Plain text and record paths are both just strings in the JSON, so each string is tried as a
    // path, and one that names no record is dropped without a message.
    void Value(const std::string& text, const std::string& object, const std::string& field) {
        const platform::TypeInfo* type = RecordTypeAt(text);
        if (!type) {
            return;
        }
        const std::string where = field + ": " + Resources::DisplayName(text, ".json");
        try {
            // The chain stops at the first list whose config type fits, so a record lands in at
            // most one list. A record of some other type fails each test and is ignored.
            Take(*type, text, object, where, _places.areas) ||
                Take(*type, text, object, where, _places.rooms) ||
                Take(*type, text, object, where, _places.toilets) ||
                Take(*type, text, object, where, _places.cleaners) ||
                Take(*type, text, object, where, _places.loaders) ||
                Take(*type, text, object, where, _places.receptions) ||
                Take(*type, text, object, where, _places.utilities) ||
                Take(*type, text, object, where, _places.elevators);
        } catch (const platform::BellhopError&) {
            // A record that does not load is the platform validator's to name.
        }
    }

    // Returns whether the type fits, not whether an entry was added. A record that fits but loads
    // as null still ends the chain in Value, and no entry with a null config gets into a list, so
    // the checks can dereference config without testing it.
    template <typename TConfig>
    static bool Take(const platform::TypeInfo& type, const std::string& path,
                     const std::string& object, const std::string& where,
                     std::vector<Placed<TConfig>>& list) {
        if (!type.DerivesFrom(typeid(TConfig))) {
            return false;
        }
        if (const TConfig* config = Resources::Load<TConfig>(path)) {
            list.push_back({config, object, where});
        }
        return true;
    }

    // The registered record type of the record file a text names, or
    // nullptr when the text is not a record's path (object paths, sprites,
    // prefabs and plain texts are not).
    const platform::TypeInfo* RecordTypeAt(const std::string& text) {
        // Keyed by the text as written, with misses stored as nullptr. Comparing with end() tells
        // "known not to be a record" from "not seen yet", so a string that repeats across many
        // components is looked up on disk once.
        if (auto known = _recordTypes.find(text); known != _recordTypes.end()) {
            return known->second;
        }
        const platform::TypeInfo* type = nullptr;
        try {
            const std::string path = Resources::CheckPath(text);
            const std::filesystem::path file = Resources::FileOf(path, ".json");
            // rfind with position 0 tests for a prefix. Scene and prefab files hold objects and
            // not a record, and testing the prefix first also spares them the disk lookup and the
            // parse.
            if (path.rfind("scenes/", 0) != 0 && path.rfind("prefabs/", 0) != 0 &&
                std::filesystem::is_regular_file(file)) {
                const std::string display = Resources::DisplayName(path, ".json");
                const Json document = Resources::ParseFile(file, display);
                // Only the address is kept, here and in the cache, so the type has to outlive this
                // collector.
                type =
                    &platform::ContentLoader::RecordType(document, display, Resources::Registry());
            }
        } catch (const platform::BellhopError&) {
            // A text that is refused as a path, a file that does not parse and a type that is not
            // registered all end up as "not a record", and that answer is cached like any other.
            type = nullptr;
        }
        _recordTypes.emplace(text, type);
        return type;
    }

    std::string _sceneFile;
    HotelPlaces& _places;
    std::map<std::string, const platform::TypeInfo*> _recordTypes;
};

// Counts what it reports, so that later checks can tell whether the
// hotel's structure holds.
class Problems {
public:
    // The list may already hold messages from other checks, so its size says nothing about this
    // hotel. The count starts at zero for each Problems object and covers only what went through
    // Add.
    explicit Problems(std::vector<std::string>& errors) : _errors(errors) {}

    void Add(const std::string& where, const std::string& what) {
        _errors.push_back(where + ": " + what);
        ++_count;
    }
    // The minimum itself passes: with a minimum of 0, a value of 0 is accepted and -1 is reported.
    void AtLeast(const std::string& where, const std::string& field, int64_t value,
                 int64_t minimum) {
        if (value < minimum) {
            Add(where, "field " + field + ": " + std::to_string(value) + " is below " +
                           std::to_string(minimum));
        }
    }
    void NotNegative(const std::string& where, const std::string& field, float value) {
        if (value < 0.0f) {
            Add(where, "field " + field + ": " + utilities::MathUtil::FloatToString(value) +
                           " is below 0");
        }
    }
    void Positive(const std::string& where, const std::string& field, float value) {
        // Written as a negated comparison so that NaN is reported as well; value <= 0.0f would be
        // false for NaN and let it pass.
        if (!(value > 0.0f)) {
            Add(where, "field " + field + ": " + utilities::MathUtil::FloatToString(value) +
                           " must be more than 0");
        }
    }
    int count() const { return _count; }

private:
    std::vector<std::string>& _errors;
    int _count = 0;
};

// Names a level entry as the record file counts it, from zero: Lvl(2, "Price") gives
// "Lvls[2].Price".
std::string Lvl(size_t index, const char* field) {
    return "Lvls[" + std::to_string(index) + "]." + field;
}

// The map is sorted and has unique keys, so areas numbered 3, 1 and 1 are listed as "1, 3".
std::string NumberList(const std::map<int32_t, const Placed<game::AreaConfig>*>& areas) {
    std::string list;
    for (const auto& [number, area] : areas) {
        list += (list.empty() ? "" : ", ") + std::to_string(number);
    }
    return list.empty() ? "none" : list;
}

// The level view the game installs: the first root object carrying one.
void CheckLevelView(const platform::Scene& scene, const std::string& sceneFile,
                    Problems& problems) {
    // Only components on the root objects themselves are considered, and the first LevelView ends
    // the search through the return below. Reaching the end of the loop therefore means that no
    // root has one.
    for (const auto& root : scene.roots()) {
        const auto* view = root->GetComponent<level::LevelView>();
        if (!view) {
            continue;
        }
        const std::string where = sceneFile + ": " + root->name() + ": component LevelView";
        if (!view->UnitSpawnPoint()) {
            problems.Add(where, "field _unitSpawnPoint: not set (new guests appear there)");
        }
        if (!view->UnitRemovePoint()) {
            problems.Add(where, "field _unitRemovePoint: not set (leaving guests walk there)");
        }
        if (!root->GetComponent<level::EntityModuleView>()) {
            problems.Add(sceneFile + ": " + root->name(),
                         "no EntityModuleView beside the LevelView (play starts the places "
                         "from it)");
        }
        return;
    }
    problems.Add(sceneFile, "no root object carries a LevelView: the hotel cannot be played");
}

// Area numbers key the level table (one level per area, numbered 1 to n) and
// target levels key the reward of each completed level.
std::map<int32_t, const Placed<game::AreaConfig>*> CheckAreas(const HotelPlaces& places,
                                                              const std::string& sceneFile,
                                                              Problems& problems) {
    // Both maps keep the first area met for a key, since emplace leaves an existing entry alone
    // and hands it back for the message.
    std::map<int32_t, const Placed<game::AreaConfig>*> byNumber;
    std::map<int32_t, const Placed<game::AreaConfig>*> byTarget;
    const int32_t count = static_cast<int32_t>(places.areas.size());
    // With no areas the returned map is empty, so each place checked against it afterwards is also
    // reported, with "none" as the list of areas.
    if (count == 0) {
        problems.Add(sceneFile, "no areas: the hotel has no levels");
        return byNumber;
    }
    for (const auto& area : places.areas) {
        const game::AreaConfig& config = *area.config;
        problems.AtLeast(area.where, "PricePurchase", config.PricePurchase, 0);
        problems.AtLeast(area.where, "Reward", config.Reward, 0);
        // No separate search for gaps is needed: n areas with different numbers between 1 and n
        // use each number exactly once. Areas 1, 2 and 4 make a count of 3, so 4 is reported,
        // which also stands for the missing 3. A number out of range still enters the map, so
        // places that refer to it are not reported on top.
        if (auto [other, added] = byNumber.emplace(config.Number, &area); !added) {
            problems.Add(area.where, "field Number: " + std::to_string(config.Number) +
                                         " is also the number of the area at " +
                                         other->second->object);
        } else if (config.Number < 1 || config.Number > count) {
            problems.Add(area.where, "field Number: " + std::to_string(config.Number) +
                                         " is not between 1 and " + std::to_string(count) +
                                         " (a hotel's areas are numbered from 1, one level "
                                         "each)");
        }
        // A target level outside 1 to count gets no message of its own. It leaves some level
        // without an area, which the loop below reports: targets 1, 2 and 5 among three areas show
        // up as level 3 having none.
        if (auto [other, added] = byTarget.emplace(config.TargetLvl, &area); !added) {
            problems.Add(area.where, "field TargetLvl: " + std::to_string(config.TargetLvl) +
                                         " is also the target level of the area at " +
                                         other->second->object);
        }
    }
    // Completing level L pays the Reward of the area whose target level is L.
    for (int32_t lvl = 1; lvl <= count; ++lvl) {
        if (!byTarget.count(lvl)) {
            problems.Add(sceneFile, "level " + std::to_string(lvl) +
                                        " has no area with TargetLvl " + std::to_string(lvl) +
                                        " to pay its level-up reward");
        }
    }
    // The values point into places.areas, so the result is valid only as long as that list is
    // unchanged.
    return byNumber;
}

// Places of one kind: numbers of their own (the number is part of their
// saved keys) and an area of this hotel.
template <typename TConfig>
void CheckPlaces(const std::vector<Placed<TConfig>>& list, const char* kind,
                 const std::map<int32_t, const Placed<game::AreaConfig>*>& areas,
                 Problems& problems) {
    // The map is local to the call and each kind is checked by its own call, so room 3 and toilet
    // block 3 do not clash. Two rooms numbered 3 do, even when they belong to different areas.
    std::map<int32_t, const Placed<TConfig>*> byNumber;
    for (const auto& place : list) {
        const TConfig& config = *place.config;
        // This check is what later allows Play to look up a room's or toilet block's area with
        // at(), which throws on an unknown number.
        if (!areas.count(config.Area)) {
            problems.Add(place.where, "field Area: no area numbered " +
                                          std::to_string(config.Area) +
                                          " in this hotel (its areas: " + NumberList(areas) + ")");
        }
        // For a config type that does not derive from EntityConfig this branch is discarded at
        // compile time, so such a type needs an Area but no Number.
        if constexpr (std::is_base_of_v<game::EntityConfig, TConfig>) {
            problems.AtLeast(place.where, "Number", config.Number, 0);
            if (auto [other, added] = byNumber.emplace(config.Number, &place); !added) {
                problems.Add(place.where, "field Number: " + std::string(kind) + " " +
                                              std::to_string(config.Number) +
                                              " is also the number of the " + kind + " at " +
                                              other->second->object);
            }
        }
    }
}

// Shared by cleaners and loaders, whose level entries have the same three fields. The first entry
// is held to the same ranges as the rest, although CheckReachableLevels later ignores its progress
// target.
template <typename TLvl>
void CheckStaffLevels(const std::string& where, const std::vector<TLvl>& lvls, Problems& problems) {
    if (lvls.empty()) {
        problems.Add(where, "field Lvls: empty (level 0 needs an entry)");
    }
    for (size_t i = 0; i < lvls.size(); ++i) {
        problems.AtLeast(where, Lvl(i, "TargetUpdateProgress"), lvls[i].TargetUpdateProgress, 0);
        problems.AtLeast(where, Lvl(i, "Price"), lvls[i].Price, 0);
        // A staff member of speed 0 never gets anywhere.
        problems.Positive(where, Lvl(i, "Speed"), lvls[i].Speed);
    }
}

// Checks the numbers of each record by themselves, without regard to other records. The progress
// simulation leans on the result: with no negative reward, progress can only grow, and that is
// what makes a single greedy play conclusive.
void CheckValues(const HotelPlaces& places, Problems& problems) {
    for (const auto& room : places.rooms) {
        const game::RoomConfig& config = *room.config;
        problems.AtLeast(room.where, "PricePurchase", config.PricePurchase, 0);
        problems.AtLeast(room.where, "TargetPurchaseProgress", config.TargetPurchaseProgress, 0);
        problems.AtLeast(room.where, "PurchaseProgressReward", config.PurchaseProgressReward, 0);
        problems.AtLeast(room.where, "UpdateProgressReward", config.UpdateProgressReward, 0);
        problems.NotNegative(room.where, "StayDuration", config.StayDuration);
        if (config.Lvls.empty()) {
            problems.Add(room.where, "field Lvls: empty (level 0 needs an entry)");
        }
        for (size_t i = 0; i < config.Lvls.size(); ++i) {
            const game::RoomLvlConfig& lvl = config.Lvls[i];
            problems.AtLeast(room.where, Lvl(i, "PriceUpdate"), lvl.PriceUpdate, 0);
            problems.AtLeast(room.where, Lvl(i, "TargetUpdateProgress"), lvl.TargetUpdateProgress,
                             0);
            problems.NotNegative(room.where, Lvl(i, "CleaningTime"), lvl.CleaningTime);
            problems.AtLeast(room.where, Lvl(i, "EntranceFee"), lvl.EntranceFee, 0);
            problems.AtLeast(room.where, Lvl(i, "StayFee"), lvl.StayFee, 0);
        }
        // A room bought from the start never earns its purchase progress;
        // the level table counts it all the same.
        if (game::GameModel::IsBoughtFromStart(level::EntityType::Room, config.Number) &&
            config.PurchaseProgressReward != 0) {
            // Play marks such a room as bought before its loop starts, so its reward never goes
            // through grant. A reward of 5 would put 5 points into its area's level that no play
            // can earn from that room.
            problems.Add(room.where, "field PurchaseProgressReward: room " +
                                         std::to_string(config.Number) +
                                         " is bought from the start, so its " +
                                         std::to_string(config.PurchaseProgressReward) +
                                         " purchase progress is never granted; it must be 0");
        }
    }
    for (const auto& toilet : places.toilets) {
        const game::ToiletConfig& config = *toilet.config;
        problems.AtLeast(toilet.where, "PricePurchase", config.PricePurchase, 0);
        problems.AtLeast(toilet.where, "TargetPurchaseProgress", config.TargetPurchaseProgress, 0);
        problems.AtLeast(toilet.where, "PurchaseProgressReward", config.PurchaseProgressReward, 0);
        problems.AtLeast(toilet.where, "StayFee", config.StayFee, 0);
        problems.NotNegative(toilet.where, "StayDuration", config.StayDuration);
    }
    for (const auto& cleaner : places.cleaners) {
        problems.AtLeast(cleaner.where, "PricePurchase", cleaner.config->PricePurchase, 0);
        problems.AtLeast(cleaner.where, "TargetPurchaseProgress",
                         cleaner.config->TargetPurchaseProgress, 0);
        CheckStaffLevels(cleaner.where, cleaner.config->Lvls, problems);
    }
    for (const auto& loader : places.loaders) {
        problems.AtLeast(loader.where, "PricePurchase", loader.config->PricePurchase, 0);
        problems.AtLeast(loader.where, "TargetPurchaseProgress",
                         loader.config->TargetPurchaseProgress, 0);
        CheckStaffLevels(loader.where, loader.config->Lvls, problems);
    }
    for (const auto& reception : places.receptions) {
        const auto& lvls = reception.config->Lvls;
        if (lvls.empty()) {
            problems.Add(reception.where, "field Lvls: empty (level 0 needs an entry)");
        }
        for (size_t i = 0; i < lvls.size(); ++i) {
            problems.AtLeast(reception.where, Lvl(i, "TargetUpdateProgress"),
                             lvls[i].TargetUpdateProgress, 0);
            problems.AtLeast(reception.where, Lvl(i, "ReceptionistCount"),
                             lvls[i].ReceptionistCount, 0);
            problems.AtLeast(reception.where, Lvl(i, "Price"), lvls[i].Price, 0);
        }
    }
    for (const auto& utility : places.utilities) {
        problems.AtLeast(utility.where, "TargetPurchaseProgress",
                         utility.config->TargetPurchaseProgress, 0);
    }
    for (const auto& elevator : places.elevators) {
        problems.AtLeast(elevator.where, "PricePurchase", elevator.config->PricePurchase, 0);
    }
}

// The hotel's level table as play builds it: one level per area number,
// and per level the progress that buying the area's rooms and toilet blocks
// and upgrading the rooms to their last level grants.
level::LevelTable BuildLevelTable(const HotelPlaces& places) {
    // The levels are added before the rewards, because a reward is credited to a level by the
    // number of the place's area. That is the area's Number and not its TargetLvl: a room with
    // Area 2 counts toward level 2, whatever level opens area 2.
    level::LevelTable table;
    for (const auto& area : places.areas) {
        table.AddLvl(area.config->Number);
    }
    for (const auto& room : places.rooms) {
        table.AddReward(room.config->Area, level::HotelRules::RoomProgressTotal(*room.config));
    }
    for (const auto& toilet : places.toilets) {
        table.AddReward(toilet.config->Area,
                        level::HotelRules::ToiletProgressTotal(*toilet.config));
    }
    return table;
}

// A play of the hotel that buys and upgrades whatever its area, the hotel
// level and the progress allow, as soon as they allow it (cash aside: it
// can always be earned). Progress only grows, so if this play gets stuck
// every play does.
struct ProgressRun {
    int32_t lvl = 1;
    // Runs on across levels and is not reset by a level-up, so it is compared directly with the
    // progress targets in the records.
    int64_t progress = 0;
    // The three vectors run parallel to places.rooms and places.toilets: index i is the same place
    // in both.
    std::vector<bool> roomBought;
    // Index into the room's Lvls, so 0 is the level a room has when it is bought.
    std::vector<size_t> roomLvl;
    std::vector<bool> toiletBought;
};

// Buys and upgrades greedily until a whole pass changes nothing. Each change buys a place or
// raises a room by one level, and both are finite, so the loop ends. Areas, rooms and toilet
// blocks take part; staff, utility rooms and elevators do not, as this play takes no progress from
// them.
ProgressRun Play(const HotelPlaces& places, const level::LevelTable& table) {
    using level::HotelRules;
    ProgressRun run;
    run.roomBought.assign(places.rooms.size(), false);
    run.roomLvl.assign(places.rooms.size(), 0);
    run.toiletBought.assign(places.toilets.size(), false);

    std::map<int32_t, int32_t> targetLvlOfArea;
    for (const auto& area : places.areas) {
        targetLvlOfArea[area.config->Number] = area.config->TargetLvl;
    }
    // Cash aside, an area is bought as soon as it opens.
    auto areaBought = [&](int32_t number) {
        // Reads run.lvl at the time of the call, so an area can open in the middle of a pass,
        // right after a grant raises the level. The at() call needs each room's and toilet block's
        // Area to exist; CheckPlaces has made sure of that by the time this runs.
        return game::GameModel::IsBoughtFromStart(level::EntityType::Area, number) ||
               HotelRules::IsOpenAtLvl(run.lvl, targetLvlOfArea.at(number));
    };
    // Points arrive one at a time, and the level-up rule runs after each;
    // the run jumps to the point that reaches the level's target.
    auto grant = [&](int64_t points) {
        // Spends the points in steps that stop at the current level's target, so the level-up rule
        // sees the same totals as it would point by point. With 8 progress, a target of 10 and 5
        // points to grant, the first step is 2; if that completes the level, the other 3 are
        // measured against the next level's target.
        while (points > 0) {
            // No level-up can follow here, so the remaining points are added at once without
            // asking for a target.
            if (table.IsLastLvl(run.lvl)) {
                run.progress += points;
                return;
            }
            // The target may already be met when a level is entered, which would make the distance
            // zero or negative. Such a step would loop forever or take progress away, so the step
            // is at least one point: at 10 progress with a target of 10, one point is added and
            // the rule runs at 11.
            const int64_t toTarget =
                std::max<int64_t>(table.MaxProgress(run.lvl) - run.progress, 1);
            const int64_t step = std::min(points, toTarget);
            run.progress += step;
            points -= step;
            if (table.Completes(run.lvl, run.progress)) {
                ++run.lvl;
            }
        }
    };

    for (size_t i = 0; i < places.rooms.size(); ++i) {
        // Set directly and without a grant, because a room owned from the start earns no purchase
        // reward. Its upgrades still pay, through the loop below.
        run.roomBought[i] = game::GameModel::IsBoughtFromStart(level::EntityType::Room,
                                                               places.rooms[i].config->Number);
    }
    // A place may be unlocked by one that comes later in the lists, so one pass is not enough. If
    // the first room needs 5 progress and the second needs 0 and grants 5, pass one skips the
    // first and buys the second, pass two buys the first, and the pass that finds nothing left to
    // do ends the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < places.rooms.size(); ++i) {
            const game::RoomConfig& room = *places.rooms[i].config;
            if (!run.roomBought[i] && HotelRules::IsPurchasable(areaBought(room.Area), run.progress,
                                                                room.TargetPurchaseProgress)) {
                run.roomBought[i] = true;
                grant(room.PurchaseProgressReward);
                changed = true;
            }
            // Takes as many upgrades as progress allows before moving on, since each may pay for
            // the next one's target. A room with three entries goes to level 1, then 2; then next
            // is 3, which is past the end, and the room is maxed. A room that was not bought skips
            // the loop.
            while (run.roomBought[i]) {
                // The level an upgrade leads to is the next entry; past the
                // last one the room is maxed.
                const size_t next = run.roomLvl[i] + 1;
                const bool maxed = next >= room.Lvls.size();
                // The 0 stands in for a maxed room because Lvls[next] would then read past the
                // end. The loop relies on IsUpdatable refusing a maxed room.
                if (!HotelRules::IsUpdatable(maxed, run.progress,
                                             maxed ? 0 : room.Lvls[next].TargetUpdateProgress)) {
                    break;
                }
                run.roomLvl[i] = next;
                grant(room.UpdateProgressReward);
                changed = true;
            }
        }
        for (size_t i = 0; i < places.toilets.size(); ++i) {
            const game::ToiletConfig& toilet = *places.toilets[i].config;
            if (!run.toiletBought[i] &&
                HotelRules::IsPurchasable(areaBought(toilet.Area), run.progress,
                                          toilet.TargetPurchaseProgress)) {
                run.toiletBought[i] = true;
                grant(toilet.PurchaseProgressReward);
                changed = true;
            }
        }
    }
    return run;
}

// The first part is put directly after a field name or a phrase, so callers pass text that starts
// with ": " or is empty. An empty one with 40 needed and 35 granted gives ": it needs 40 progress,
// and the hotel grants at most 35".
std::string NeverText(const char* what, int64_t needed, int64_t total) {
    return std::string(what) + ": it needs " + std::to_string(needed) +
           " progress, and the hotel grants at most " + std::to_string(total);
}

template <typename TLvl>
void CheckReachableLevels(const std::string& where, const std::vector<TLvl>& lvls, int64_t total,
                          Problems& problems) {
    // Starts at 1 because entry 0 is the level held from the beginning and is not upgraded to. A
    // target equal to the total can still be met: with a total of 35, 35 passes and 36 is
    // reported.
    for (size_t i = 1; i < lvls.size(); ++i) {
        if (lvls[i].TargetUpdateProgress > total) {
            problems.Add(where, "field " + Lvl(i, "TargetUpdateProgress") + ": level " +
                                    std::to_string(i) + " can never be reached" +
                                    NeverText("", lvls[i].TargetUpdateProgress, total));
        }
    }
}

// Needs a hotel whose structure passed the earlier checks. It plays the hotel once and reads the
// result in two stages: first whether the last level was reached, then, with the final progress as
// the upper limit, what stays out of reach even so.
void CheckProgress(const HotelPlaces& places, const std::string& sceneFile, Problems& problems) {
    const level::LevelTable table = BuildLevelTable(places);
    const ProgressRun run = Play(places, table);
    if (run.lvl < table.MaxLevels()) {
        const std::string lvl = std::to_string(run.lvl);
        const int64_t target = table.MaxProgress(run.lvl);
        // Two ways to be stuck. With a target of 30 and 24 earned, the points ran out before the
        // target. With 30 or more earned, the target was already met on entering the level, but
        // the level-up rule runs only when a point arrives, and none came.
        if (run.progress < target) {
            problems.Add(sceneFile, "level " + lvl + " can never be completed: it needs " +
                                        std::to_string(target) +
                                        " progress, and the places open by then grant only " +
                                        std::to_string(run.progress));
        } else {
            problems.Add(sceneFile, "level " + lvl + " is never left: its target " +
                                        std::to_string(target) +
                                        " is met on arrival, and no progress is left to earn "
                                        "for the point that raises it");
        }
        // In a stuck play the progress is not what the hotel can grant in full, so comparing other
        // targets with it would only repeat the same cause in many messages.
        return;
    }
    // Every level is completed; whatever is still out of reach now always is.
    const int64_t total = run.progress;
    for (size_t i = 0; i < places.rooms.size(); ++i) {
        const auto& room = places.rooms[i];
        // A room that was never bought gets this one message; its upgrade targets are left out
        // because the purchase has to be solved first.
        if (!run.roomBought[i]) {
            problems.Add(room.where, "field TargetPurchaseProgress" +
                                         NeverText(": the room can never be bought",
                                                   room.config->TargetPurchaseProgress, total));
        } else {
            CheckReachableLevels(room.where, room.config->Lvls, total, problems);
        }
    }
    for (size_t i = 0; i < places.toilets.size(); ++i) {
        if (!run.toiletBought[i]) {
            const auto& toilet = places.toilets[i];
            problems.Add(toilet.where, "field TargetPurchaseProgress" +
                                           NeverText(": the toilet block can never be bought",
                                                     toilet.config->TargetPurchaseProgress, total));
        }
    }
    // Staff and utility rooms are not part of the simulated play, so their targets are compared
    // with the final progress directly. This is enough because nothing in that play depends on
    // having them.
    auto staff = [&](const auto& list, const char* what) {
        for (const auto& place : list) {
            if (place.config->TargetPurchaseProgress > total) {
                problems.Add(place.where,
                             "field TargetPurchaseProgress" +
                                 NeverText(what, place.config->TargetPurchaseProgress, total));
            }
        }
    };
    staff(places.cleaners, ": the cleaner can never be hired");
    staff(places.loaders, ": the loader can never be hired");
    staff(places.utilities, ": the utility room can never be bought");
    for (const auto& cleaner : places.cleaners) {
        CheckReachableLevels(cleaner.where, cleaner.config->Lvls, total, problems);
    }
    for (const auto& loader : places.loaders) {
        CheckReachableLevels(loader.where, loader.config->Lvls, total, problems);
    }
    for (const auto& reception : places.receptions) {
        CheckReachableLevels(reception.where, reception.config->Lvls, total, problems);
    }
}

// Every hiding wall gives way to an area of this hotel, and an area holds
// at most one wall toward each neighbour (its purchased state keeps one wall
// per neighbour).
void CheckHidingWalls(const platform::Scene& scene, const std::string& sceneFile,
                      const std::map<int32_t, const Placed<game::AreaConfig>*>& areas,
                      Problems& problems) {
    // Keyed by the area that holds the wall together with the area it gives way to. Two walls in
    // area 1 that both hide on area 2 clash, while one in area 1 and one in area 3 may both hide
    // on area 2.
    std::map<std::pair<const level::AreaView*, int32_t>, const level::HotelWallView*> toward;
    for (const auto& root : scene.roots()) {
        for (const level::HotelWallView* wall :
             root->GetComponentsInChildren<level::HotelWallView>(true)) {
            const level::AreaView* area =
                wall->gameObject()->GetComponentInParent<level::AreaView>();
            {
                const std::string where =
                    sceneFile + ": " + wall->gameObject()->Path() + ": component HotelWallView";
                const int32_t number = wall->HideOnArea();
                // A wall with an unknown area number is reported here and not entered in the map,
                // so a second wall with the same wrong number gets this message and not one about
                // a duplicate.
                if (!areas.count(number)) {
                    problems.Add(where,
                                 "field _hideOnArea: no area numbered " + std::to_string(number) +
                                     " in this hotel (its areas: " + NumberList(areas) + ")");
                } else if (auto [other, added] = toward.emplace(std::pair(area, number), wall);
                           !added) {
                    problems.Add(where, "field _hideOnArea: " + std::to_string(number) +
                                            " is also the area of the hiding wall at " +
                                            other->second->gameObject()->Path() +
                                            " in the same area (one wall per neighbour)");
                }
            }
        }
    }
}

// Spots of the utility room: the room keys its spots by their supply kind,
// so two with one kind would leave one unreachable.
void CheckUtilitySpots(const platform::Scene& scene, const std::string& sceneFile,
                       Problems& problems) {
    for (const auto& root : scene.roots()) {
        for (const level::UtilityView* room :
             root->GetComponentsInChildren<level::UtilityView>(true)) {
            // Made anew for each utility room, so two rooms may offer the same supply kind; only
            // spots within one room are compared.
            std::map<level::InventoryType, const level::ItemUtilityView*> byKind;
            for (const level::ItemUtilityView* spot : room->Items()) {
                // An empty slot in the list has no supply kind to compare and is passed over
                // without a message.
                if (spot == nullptr) {
                    continue;
                }
                auto [other, added] = byKind.emplace(spot->Inventory(), spot);
                if (!added) {
                    problems.Add(
                        sceneFile + ": " + spot->gameObject()->Path() +
                            ": component ItemUtilityView",
                        "field _inventory: " + std::to_string(static_cast<int>(spot->Inventory())) +
                            " is also the supply of " + other->second->gameObject()->Path() +
                            " in the utility room " + room->gameObject()->Path() +
                            " (one spot per supply kind)");
                }
            }
        }
    }
}

// Guests walk to each of these points and arrive only within 0.05 of it, so
// each must lie on the walkable floor: the queue places, where a guest
// sleeps, where it stands in a cabin (at height 0), the spawn and exit
// points, and the player's start. Whether a point is in reach is left to play: the areas' walls
// give way only when an area is bought.
class GuestSpots {
public:
    // Keeps references to the mesh, the file name and the problem list, so it must not outlive
    // them. CheckGuestSpots has all three in scope for as long as it uses this object.
    GuestSpots(const platform::NavMesh& mesh, const std::string& sceneFile, Problems& problems)
        : _mesh(mesh), _sceneFile(sceneFile), _problems(problems) {}

    // Called once per root object. The level view is looked for on the root itself, the other
    // views anywhere below it and on inactive objects too, so places of areas not yet opened are
    // covered.
    void Check(const platform::GameObject& root) {
        if (const auto* level = root.GetComponent<level::LevelView>()) {
            // An unset spawn or exit point is passed over by Point, because CheckLevelView reports
            // the missing field.
            Point("_unitSpawnPoint", level->UnitSpawnPoint());
            Point("_unitRemovePoint", level->UnitRemovePoint());
            // Optional: without it the player starts at the origin.
            Point("_playerStartPoint", level->PlayerStartPoint());
        }
        for (const auto* reception : root.GetComponentsInChildren<level::ReceptionView>(true)) {
            Route(reception->Line());
        }
        for (const auto* room : root.GetComponentsInChildren<level::RoomView>(true)) {
            Point("_customerPosition", room->CustomerPosition());
        }
        for (const auto* toilet : root.GetComponentsInChildren<level::ToiletView>(true)) {
            Route(toilet->Line());
            for (const auto* cabin : toilet->Items()) {
                if (cabin) {
                    // Only x and z are kept, so a cabin position of (2, 0.4, 5) is tested as (2,
                    // 0, 5). The other points are tested at their own height.
                    const glm::vec3 at = cabin->CustomerPosition();
                    At(*cabin->gameObject(), "_customerPosition", glm::vec3(at.x, 0.0f, at.z));
                }
            }
        }
    }

private:
    void Route(const level::RouteView* route) {
        if (!route) {
            return;
        }
        // The places are the route's children (the view gathers them when it
        // wakes; the validator's scene never wakes).
        const platform::Transform* routeTransform = route->transform();
        // Each child counts as a queue place, whatever its name or components, so a helper object
        // put under a route is held to the same rule.
        for (int i = 0; i < routeTransform->childCount(); ++i) {
            const platform::Transform* place = routeTransform->GetChild(i);
            At(*place->gameObject(), "queue place", place->position());
        }
    }
    // A point named by a field: reported at the point's own object.
    void Point(const char* field, const platform::Transform* point) {
        if (point) {
            At(*point->gameObject(), field, point->position());
        }
    }
    void At(const platform::GameObject& owner, const char* what, const glm::vec3& point) {
        // Guests walk the streets too.
        constexpr auto kGuest = platform::NavMesh::Walker::Street;
        // Uses the arrival distance of the walking state itself, so this check and play agree on
        // what counts as arriving, even if that distance is changed.
        if (_mesh.IsOnMesh(point, level::UnitWalkState::kArriveDistance, kGuest)) {
            return;
        }
        // Looked up only for the message, with the same kind of walker as the test, so the
        // suggested point is one a guest can stand on. It may be missing, in which case the
        // message says "none".
        const auto closest = _mesh.ClosestPoint(point, kGuest);
        _problems.Add(_sceneFile + ": " + owner.Path(),
                      std::string(what) + " " + Vec(point) +
                          " is off the walkable floor (nearest walkable point " +
                          (closest ? Vec(*closest) : std::string("none")) +
                          "): a guest sent there never arrives");
    }
    static std::string Vec(const glm::vec3& v) {
        using utilities::MathUtil;
        return "(" + MathUtil::FloatToString(v.x, 2) + ", " + MathUtil::FloatToString(v.y, 2) +
               ", " + MathUtil::FloatToString(v.z, 2) + ")";
    }

    const platform::NavMesh& _mesh;
    const std::string& _sceneFile;
    Problems& _problems;
};

void CheckGuestSpots(const platform::Scene& scene, const std::string& sceneFile,
                     Problems& problems) {
    std::vector<platform::GameObject*> roots;
    const platform::NavMeshBuilder* builder = nullptr;
    // Goes through all roots even after a builder is found, because the mesh is built from the
    // complete list. The first builder met supplies the settings.
    for (const auto& root : scene.roots()) {
        roots.push_back(root.get());
        if (!builder) {
            builder = root->GetComponent<platform::NavMeshBuilder>();
        }
    }
    if (!builder) {
        return;  // a hotel without a floor to walk on has no guests to check
    }
    std::unique_ptr<platform::NavMesh> mesh;
    try {
        mesh = platform::NavMeshBuilder::Build(roots, builder->settings(), sceneFile);
    } catch (const platform::BellhopError& error) {
        // A floor that cannot be built becomes a message of its own, and the spots are left
        // unchecked because there is nothing to hold them against.
        problems.Add(sceneFile, error.what());
        return;
    }
    GuestSpots spots(*mesh, sceneFile, problems);
    for (platform::GameObject* root : roots) {
        spots.Check(*root);
    }
}

// Sets the flag on each object down the tree, since an object shows only when its parents are
// active as well. The change is not undone; it touches only the scene that Check built for itself.
void ActivateAll(platform::GameObject& object) {
    object.SetActive(true);
    for (const auto& child : object.children()) {
        ActivateAll(*child);
    }
}

// With every area bought (every object shown, every hiding wall gone), each
// interaction spot must lie on the walkable floor, or nobody can reach it.
void CheckSpotsOnFloor(platform::Scene& scene, const std::string& sceneFile, Problems& problems) {
    std::vector<platform::GameObject*> roots = scene.GetRootGameObjects();
    const platform::NavMeshBuilder* builder = nullptr;
    for (platform::GameObject* root : roots) {
        ActivateAll(*root);
        if (!builder) {
            builder = root->GetComponentInChildren<platform::NavMeshBuilder>(true);
        }
    }
    if (!builder) {
        return;  // no floor plan to hold the spots against
    }
    // Has to follow the activation above, which would switch the walls on again. Hiding a wall
    // also hides what is below it, and the spot loop relies on that to skip such objects.
    for (platform::GameObject* root : roots) {
        for (level::HotelWallView* wall :
             root->GetComponentsInChildren<level::HotelWallView>(true)) {
            wall->gameObject()->SetActive(false);
        }
    }
    // Built only now, after objects were shown and walls hidden, so that it describes the hotel
    // with its areas open.
    std::unique_ptr<platform::NavMesh> mesh;
    try {
        mesh = platform::NavMeshBuilder::Build(roots, builder->settings(), sceneFile);
    } catch (const platform::BellhopError& error) {
        problems.Add(sceneFile, std::string("with every area open: ") + error.what());
        return;
    }
    // How far a spot may lie from the walkable floor: figures stop that
    // close to walls and furniture.
    constexpr float kReach = 0.5f;
    for (platform::GameObject* root : roots) {
        for (const level::ItemView* spot : root->GetComponentsInChildren<level::ItemView>(true)) {
            if (!spot->gameObject()->activeInHierarchy()) {
                continue;  // under a hiding wall
            }
            const glm::vec3 p = spot->transform()->position();
            // Unlike GuestSpots::At, this names no kind of walker and takes the default one.
            const std::optional<glm::vec3> floor = mesh->ClosestPoint(p);
            // The distance includes height, although the message prints only x and z. A spot 0.4
            // above its nearest floor point and 0.4 to the side is about 0.57 away and is
            // reported, while one exactly 0.5 away passes.
            if (!floor || glm::distance(*floor, p) > kReach) {
                problems.Add(sceneFile + ": " + spot->gameObject()->Path() + ": component ItemView",
                             "the spot at (" + utilities::MathUtil::FloatToString(p.x) + ", " +
                                 utilities::MathUtil::FloatToString(p.z) +
                                 ") is not on the walkable floor once its area is open");
            }
        }
    }
}

}  // namespace

// Appends to errors and never clears it, so one list can gather the messages of several hotels.
void HotelContentChecks::Check(const std::string& sceneName, std::vector<std::string>& errors) {
    const std::string sceneFile = Resources::DisplayName("scenes/" + sceneName, ".json");
    // Owns the scene and its objects, which the checks use through plain pointers. They go away on
    // return, and only the texts in errors remain.
    platform::World world;
    platform::Scene* scene = world.CreateScene(sceneName);
    Json saved;
    try {
        for (auto& root : platform::ContentLoader::BuildScene(sceneName)) {
            scene->AddRoot(std::move(root));
        }
        // Taken before any check runs, so the JSON shows the scene as it was built and not with
        // the objects that CheckSpotsOnFloor switches on or off.
        saved = platform::ContentLoader::SaveScene(*scene);
    } catch (const platform::BellhopError&) {
        return;  // the platform's validator names what does not load
    }

    // One object for the whole hotel, so that a problem from any of the steps below holds back the
    // progress check, while errors already in the list from elsewhere do not.
    Problems problems(errors);
    CheckLevelView(*scene, sceneFile, problems);

    HotelPlaces places;
    // The collector is a temporary and its cache of record types ends with this statement; what
    // stays is places, which has to be complete before CheckAreas takes pointers into it.
    PlaceCollector(sceneFile, places).Objects(saved["objects"], "");
    const auto areas = CheckAreas(places, sceneFile, problems);
    CheckPlaces(places.rooms, "room", areas, problems);
    CheckPlaces(places.toilets, "toilet block", areas, problems);
    CheckPlaces(places.cleaners, "cleaner", areas, problems);
    CheckPlaces(places.loaders, "loader", areas, problems);
    CheckPlaces(places.utilities, "utility room", areas, problems);
    CheckPlaces(places.elevators, "elevator", areas, problems);
    CheckValues(places, problems);
    CheckHidingWalls(*scene, sceneFile, areas, problems);
    CheckUtilitySpots(*scene, sceneFile, problems);
    // Leaves the objects active and, where there is a floor, the hiding walls inactive.
    // CheckGuestSpots builds its own mesh from the scene in that state, so swapping the two calls
    // would change which floor it tests.
    CheckSpotsOnFloor(*scene, sceneFile, problems);
    CheckGuestSpots(*scene, sceneFile, problems);
    // The level table is only meaningful when its structure holds.
    if (problems.count() == 0) {
        // A count of zero means, among other things, that area numbers run from 1 without gaps and
        // that each room and toilet block has an existing area, both of which the simulated play
        // takes for granted.
        CheckProgress(places, sceneFile, problems);
    }
}

}  // namespace bellhop::app
