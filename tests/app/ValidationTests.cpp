#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCopy.h"
#include "app/ContentTypes.h"
#include "app/Validation.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Component.h"
#include "records/config/AreaConfig.h"
#include "records/config/CleanerConfig.h"
#include "records/config/ElevatorConfig.h"
#include "records/config/LoaderConfig.h"
#include "records/config/ReceptionConfig.h"
#include "records/config/RoomConfig.h"
#include "records/config/ToiletConfig.h"
#include "records/config/UtilityConfig.h"

namespace bellhop::app {
namespace {

using Json = nlohmann::ordered_json;

// A place view that holds its record, as every place view of a hotel does.
// The checks find places through the records the scene names, whatever
// view names them.
template <typename TConfig>
class PlaceStandIn : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<PlaceStandIn>& t) {
        t.Field("_config", &PlaceStandIn::_config);
    }
    // Stays null until a record is filled in through the described field. The view only points at
    // the record and does not free it.
    const TConfig* _config = nullptr;
};

// Built on the first call and then shared for the rest of the run, so the types are registered
// once. The reference is not const, so a type registered by one test would still be there for the
// tests after it.
platform::ContentRegistry& Registry() {
    static platform::ContentRegistry registry = [] {
        platform::ContentRegistry types;
        RegisterContentTypes(types);
        // Each instantiation of the template is a type of its own, so each needs its own
        // registration and name. These names are part of the expected messages: renaming
        // RoomStandIn, for example, breaks the "room outside every area" case.
        types.RegisterComponent<PlaceStandIn<game::AreaConfig>>("AreaStandIn");
        types.RegisterComponent<PlaceStandIn<game::RoomConfig>>("RoomStandIn");
        types.RegisterComponent<PlaceStandIn<game::ToiletConfig>>("ToiletStandIn");
        types.RegisterComponent<PlaceStandIn<game::CleanerConfig>>("CleanerStandIn");
        types.RegisterComponent<PlaceStandIn<game::LoaderConfig>>("LoaderStandIn");
        types.RegisterComponent<PlaceStandIn<game::ReceptionConfig>>("ReceptionStandIn");
        types.RegisterComponent<PlaceStandIn<game::UtilityConfig>>("UtilityStandIn");
        types.RegisterComponent<PlaceStandIn<game::ElevatorConfig>>("ElevatorStandIn");
        return types;
    }();
    return registry;
}

// The build must define BELLHOP_FIXTURES_DIR as something a path can be made from. Tests that need
// broken content patch a copy and leave this folder alone, since the other cases start from it.
const std::filesystem::path kValid = std::filesystem::path(BELLHOP_FIXTURES_DIR) / "validate/valid";

using Patch = app::testing::ContentCopy::Patch;

// A copy of the valid folder.
class ContentCopy : public app::testing::ContentCopy {
public:
    // The base class has the same name, so it is spelled out in full here; the bare name would
    // mean this class. Tests can then write "ContentCopy copy;" and start from the valid content.
    ContentCopy() : app::testing::ContentCopy(kValid) {}
};

// Puts each error on its own indented line for failure output, so "a" and "b" become "  a\n  b\n".
// An empty list prints "(none)", which keeps a failure readable when problems were expected and
// none came.
std::string Listing(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) {
        text += "  " + error + "\n";
    }
    return text.empty() ? "  (none)\n" : text;
}

TEST(Validation, TheValidFolderHasNoProblems) {
    const std::vector<std::string> errors = Validation::Check(kValid, Registry());
    EXPECT_TRUE(errors.empty()) << Listing(errors);
}

// Each broken copy reports exactly its problems, in order.
TEST(Validation, BrokenContentNamesFileFieldAndProblem) {
    // The prefixes stop at different points on purpose. Messages about the root configuration go
    // on with a field name, those about the hotel go on with ": " and an object path or a
    // sentence, and those about records still need the record's file name.
    const std::string config = "content/GameConfig.json: field ";
    const std::string hotel1 = "content/scenes/Hotel1.json";
    const std::string records = "content/records/hotel1/";
    struct Case {
        const char* name;
        // A patch gives a file inside the content folder, a JSON pointer and a new value. In the
        // cases below a pointer ending in "/-" appends to an array, std::nullopt takes the value
        // out, and nullptr stores a JSON null, which the checks report as "not set".
        std::vector<Patch> patches;
        // Pieces of the messages, in the order the checks report them. The floor cases show how a
        // value is derived: a surface 12 deep centred at z -6 spans z -12 to 0, and the exit is
        // moved to z 30. The nearest walkable point keeps x 5 but has z -0.40, a little inside the
        // edge and not on it.
        std::vector<std::string> expected;
    };
    // One change can cause several problems, and the list must hold each of them. Numbering Area2
    // as 1 gives three: the clash with Level/Area1, then Room2 and the elevator, which still name
    // area 2. The progress cases rest on sums over the fixture: the places open by level 2 grant 5
    // and the whole hotel 9, so a need of 9 at level 2, or of 50 for the cleaner, is out of reach.
    // A new reward in the valid folder can therefore change several messages here.
    const Case cases[] = {
        // The root configuration.
        {"no hotels",
         {{"GameConfig.json", "/_hotels", Json::array()}},
         {config + "_hotels: no hotels",
          config + "_playerConfigs[1].UnlockConditionConfig.HotelIndex: 3 is not a listed hotel"}},
        {"hotel outside the build list",
         {{"GameConfig.json", "/_hotels/-", Json::parse(R"({"SceneIndex": 4})")}},
         {config + "_hotels[2].SceneIndex: 4 is not a hotel scene of content/build.json (its "
                   "hotel scenes are 2 to 3)"}},
        {"two hotels on one scene",
         {{"GameConfig.json", "/_hotels/-", Json::parse(R"({"SceneIndex": 2})")}},
         {config + "_hotels[2].SceneIndex: 2 is also the scene index of _hotels[0]"}},
        {"fresh game in no hotel",
         {{"GameConfig.json", "/DefaultHotel", 1}},
         {config + "DefaultHotel: 1 is not the scene index of a listed hotel"}},
        {"minimums",
         {{"GameConfig.json", "/ToiletVisitsCountMax", 0},
          {"GameConfig.json", "/BuyUpdateRadius", 0}},
         {config + "ToiletVisitsCountMax: 0 is below 1",
          config + "BuyUpdateRadius: 0 must be more than 0"}},
        {"two characters with one index",
         {{"GameConfig.json", "/_playerConfigs/2/Index", "Player1"}},
         {config + "_playerConfigs[2].Index: Player1 is also the index of _playerConfigs[1]"}},
        {"no first character",
         {{"GameConfig.json", "/_playerConfigs/0/Index", "Player3"}},
         {config + "_playerConfigs: no character with index Player0"}},
        {"condition of the wrong kind",
         {{"GameConfig.json", "/_playerConfigs/1/UnlockConditionConfig/Type", "WatchAds"}},
         {config + "_playerConfigs[1].UnlockConditionConfig.Type: WatchAds does not match the "
                   "condition's kind (HotelPurchase)"}},
        {"unlocked by the first hotel",
         {{"GameConfig.json", "/_playerConfigs/1/UnlockConditionConfig/HotelIndex", 2}},
         {config + "_playerConfigs[1].UnlockConditionConfig.HotelIndex: 2 is the first hotel"}},
        {"no login days",
         {{"GameConfig.json", "/_playerConfigs/2/UnlockConditionConfig/DaysCount", 0}},
         {config + "_playerConfigs[2].UnlockConditionConfig.DaysCount: 0 is below 1"}},
        {"attribute given twice to a character",
         {{"GameConfig.json", "/_playerConfigs/1/Infos/1/Type", "Capacity"}},
         {config + "_playerConfigs[1].Infos[1].Type: Capacity is listed twice"}},
        {"two shop products with one ID",
         {{"records/shop/NoAds.json", "/ID", "cash"}},
         {"content/records/shop/NoAds.json: field ID: \"cash\" is also the ID of "
          "content/records/shop/Cash.json"}},
        {"negative cooldown",
         {{"records/shop/Cash.json", "/Scenario/1", -5}},
         {"content/records/shop/Cash.json: field Scenario[1]: -5 is below 0"}},
        {"missing attribute",
         {{"GameConfig.json", "/_attributeConfigs/2", std::nullopt}},
         {config + "_attributeConfigs: no attribute RotateSpeed"}},

        // A hotel's level view.
        {"no level view",
         {{"scenes/Hotel1.json", "/objects/0/components/0", std::nullopt}},
         {hotel1 + ": no root object carries a LevelView"}},
        {"no spawn point",
         {{"scenes/Hotel1.json", "/objects/0/components/0/_unitSpawnPoint", nullptr}},
         {hotel1 + ": Level: component LevelView: field _unitSpawnPoint: not set"}},
        {"exit off the floor",
         {{"scenes/Hotel1.json", "/objects/-", Json::parse(R"({"name": "Navigation", "components": [
               {"type": "NavMeshBuilder"},
               {"type": "NavMeshSurface", "_size": [40, 0, 12], "_center": [0, 0, -6]}]})")},
          {"scenes/Hotel1.json", "/objects/0/children/1/position", Json::parse("[5, 0, 30]")}},
         {hotel1 + ": Level/Exit: _unitRemovePoint (5.00, 0.00, 30.00) is off the walkable "
                   "floor (nearest walkable point (5.00, 0.00, -0.40))"}},
        {"player's start off the floor",
         {{"scenes/Hotel1.json", "/objects/-", Json::parse(R"({"name": "Navigation", "components": [
               {"type": "NavMeshBuilder"},
               {"type": "NavMeshSurface", "_size": [40, 0, 12], "_center": [0, 0, -6]}]})")},
          {"scenes/Hotel1.json", "/objects/0/components/0/_playerStartPoint", Json("Level/Exit")},
          {"scenes/Hotel1.json", "/objects/0/children/1/position", Json::parse("[5, 0, 30]")}},
         {hotel1 + ": Level/Exit: _unitRemovePoint (5.00, 0.00, 30.00) is off the walkable "
                   "floor (nearest walkable point (5.00, 0.00, -0.40))",
          hotel1 + ": Level/Exit: _playerStartPoint (5.00, 0.00, 30.00) is off the walkable "
                   "floor (nearest walkable point (5.00, 0.00, -0.40))"}},
        {"no entity module view",
         {{"scenes/Hotel1.json", "/objects/0/components/1", std::nullopt}},
         {hotel1 + ": Level: no EntityModuleView beside the LevelView"}},

        // Areas and the places in them.
        {"two areas with one number",
         {{"records/hotel1/Area2.json", "/Number", 1}},
         {hotel1 + ": Level/Area2: component AreaStandIn: field _config: " + records +
              "Area2.json: field Number: 1 is also the number of the area at Level/Area1",
          records + "Room2.json: field Area: no area numbered 2 in this hotel (its areas: 1)",
          records + "Elevator.json: field Area: no area numbered 2"}},
        {"area numbers with a gap",
         {{"records/hotel1/Area2.json", "/Number", 3}},
         {records + "Area2.json: field Number: 3 is not between 1 and 2",
          records + "Room2.json: field Area: no area numbered 2 in this hotel (its areas: 1, 3)",
          records + "Elevator.json: field Area: no area numbered 2"}},
        {"two areas with one target level",
         {{"records/hotel1/Area2.json", "/TargetLvl", 1}},
         {records + "Area2.json: field TargetLvl: 1 is also the target level of the area at "
                    "Level/Area1",
          hotel1 + ": level 2 has no area with TargetLvl 2 to pay its level-up reward"}},
        {"room outside every area",
         {{"records/hotel1/Room1.json", "/Area", 5}},
         {hotel1 + ": Level/Room1: component RoomStandIn: field _config: " + records +
          "Room1.json: field Area: no area numbered 5 in this hotel (its areas: 1, 2)"}},
        {"two rooms with one number",
         {{"records/hotel1/Room2.json", "/Number", 1}},
         {records + "Room2.json: field Number: room 1 is also the number of the room at "
                    "Level/Room1"}},
        {"first room grants purchase progress",
         {{"records/hotel1/Room0.json", "/PurchaseProgressReward", 3}},
         {records + "Room0.json: field PurchaseProgressReward: room 0 is bought from the start, "
                    "so its 3 purchase progress is never granted; it must be 0"}},

        // Level tables and values.
        {"cleaner without levels",
         {{"records/hotel1/Cleaner1.json", "/Lvls", Json::array()}},
         {records + "Cleaner1.json: field Lvls: empty"}},
        {"reception without levels",
         {{"records/hotel1/Reception.json", "/Lvls", Json::array()}},
         {records + "Reception.json: field Lvls: empty"}},
        {"negative upgrade price",
         {{"records/hotel1/Room1.json", "/Lvls/1/PriceUpdate", -5}},
         {records + "Room1.json: field Lvls[1].PriceUpdate: -5 is below 0"}},
        {"loader that cannot walk",
         {{"records/hotel1/Loader1.json", "/Lvls/0/Speed", 0}},
         {records + "Loader1.json: field Lvls[0].Speed: 0 must be more than 0"}},
        {"negative area reward",
         {{"records/hotel1/Area1.json", "/Reward", -1}},
         {records + "Area1.json: field Reward: -1 is below 0"}},

        // Progress: every level can be completed in turn.
        {"level target out of reach",
         {{"records/hotel1/Room2.json", "/TargetPurchaseProgress", 8}},
         {hotel1 + ": level 2 can never be completed: it needs 9 progress, and the places open "
                   "by then grant only 5"}},
        {"level with no progress of its own",
         {{"records/hotel1/Room2.json", "/PurchaseProgressReward", 0},
          {"records/hotel1/Room2.json", "/UpdateProgressReward", 0}},
         {hotel1 + ": level 2 is never left: its target 5 is met on arrival"}},
        {"cleaner out of reach",
         {{"records/hotel1/Cleaner1.json", "/TargetPurchaseProgress", 50}},
         {records + "Cleaner1.json: field TargetPurchaseProgress: the cleaner can never be "
                    "hired: it needs 50 progress, and the hotel grants at most 9"}},
        {"two utility spots for one supply",
         {{"scenes/Hotel1.json", "/objects/0/children/11", Json::parse(R"({"name": "Utility",
             "components": [{"type": "UtilityView", "_type": "Utility",
               "_config": "records/hotel1/Utility",
               "_items": ["Level/Utility/Shelf", "Level/Utility/Other"]}],
             "children": [
               {"name": "Shelf", "components": [{"type": "ItemUtilityView",
                 "_type": "GetInventory", "_inventory": "ToiletPaper"}]},
               {"name": "Other", "components": [{"type": "ItemUtilityView",
                 "_type": "GetInventory", "_inventory": "ToiletPaper"}]}]})")}},
         {hotel1 + ": Level/Utility/Other: component ItemUtilityView: field _inventory: 1 is "
                   "also the supply of Level/Utility/Shelf in the utility room Level/Utility"}},
        {"a sound the game cannot make",
         {{"sounds.json", "/Cues/0/Sound", "kazoo"}},
         {"content/sounds.json: Cues[0] (ButtonPress) field Sound: no sound \"kazoo\""}},
        {"an event without its sound",
         {{"sounds.json", "/Cues/0/Event", "Sneeze"}},
         {"content/sounds.json: Cues[0] (Sneeze): the game raises no event \"Sneeze\"",
          "content/sounds.json: field Cues: the event \"ButtonPress\" has no sound"}},
        {"reception level out of reach",
         {{"records/hotel1/Reception.json", "/Lvls/1/TargetUpdateProgress", 20}},
         {records + "Reception.json: field Lvls[1].TargetUpdateProgress: level 1 can never be "
                    "reached: it needs 20 progress, and the hotel grants at most 9"}},
    };
    for (const Case& c : cases) {
        // The cases share the same assertion lines, so the name in the trace is what tells which
        // one failed.
        SCOPED_TRACE(c.name);
        // Made inside the loop so that each case starts from valid content; a copy shared by the
        // cases would pile up their faults.
        ContentCopy copy;
        // Patches are applied in the listed order, and several cases patch one file more than
        // once. The floor cases append a Navigation object to Hotel1.json and then move the exit
        // in that same file.
        for (const Patch& patch : c.patches) {
            copy.Apply(patch);
        }
        const std::vector<std::string> errors = Validation::Check(copy.Root(), Registry());
        // Must be fatal: the loop below uses the index of an error to read the expected list, and
        // would run past its end if there were more errors than expected. It also ends the whole
        // test, so the cases after a wrong count do not run.
        ASSERT_EQ(errors.size(), c.expected.size()) << Listing(errors);
        for (size_t i = 0; i < errors.size(); ++i) {
            // Looks for the piece anywhere in the message, so an expected text may leave out the
            // end, as the elevator's does by omitting the list of areas. Order still counts,
            // because error i is compared only with piece i.
            EXPECT_NE(errors[i].find(c.expected[i]), std::string::npos)
                << "expected \"" << c.expected[i] << "\" in:\n"
                << Listing(errors);
        }
    }
}

// A record that does not load is the platform's to report; the game's
// checks skip the hotel instead of guessing.
TEST(Validation, ContentThatDoesNotLoadIsReportedOnce) {
    ContentCopy copy;
    // Area is a number in this record, so a string makes the load itself fail, unlike the value 5
    // in the cases above, which loads and is then refused by a check.
    copy.Apply({"records/hotel1/Room1.json", "/Area", "one"});
    const std::vector<std::string> errors = Validation::Check(copy.Root(), Registry());
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(errors.empty());
    for (const std::string& error : errors) {
        // Holds for each message, so a game check that still ran on the hotel and complained about
        // something else would fail here. The number of messages is left open.
        EXPECT_NE(error.find("Room1.json: field Area: expected"), std::string::npos)
            << Listing(errors);
    }
}

TEST(Validation, RunPrintsTheProblemsAndExitsWithOne) {
    // Used only for its root: the path below it that is passed to Run does not exist.
    ContentCopy copy;
    std::ostringstream fine;
    // The command line's own registry knows no stand-in views: the places of
    // the fixture do not load, which is itself reported.
    EXPECT_EQ(Validation::Run(kValid.string(), fine), 1);
    EXPECT_NE(fine.str().find("unknown component type"), std::string::npos) << fine.str();

    std::ostringstream missing;
    // A path that is not a folder gives 2, which a caller can tell apart from the 1 for content
    // with problems. The explanation goes to the same stream as the problems do.
    EXPECT_EQ(Validation::Run((copy.Root() / "nothing").string(), missing), 2);
    EXPECT_NE(missing.str().find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace bellhop::app
