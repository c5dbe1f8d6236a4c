// Broken copies of the game's content, each played headless and validated by
// the built `bellhop`, as a careless content author would find them: play
// never crashes and never reports success when it did not reach play, and
// `validate` refuses what play cannot load, naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "ContentCopy.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::app::testing {
namespace {

using Json = ContentCopy::Json;

// A run that crashed (a signal, a sanitizer report) is never what a case
// expects.
void ExpectNoCrash(const BellhopRun& run) {
    EXPECT_LT(run.exitCode, 128) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

BellhopRun Play(const ContentCopy& copy, float seconds = 3.0f) {
    return RunBellhop({"--headless", "--seconds", std::to_string(seconds), "--content",
                       copy.Root().string(), "--data-dir", (copy.Folder() / "data").string()},
                      false);
}

BellhopRun Validate(const ContentCopy& copy) {
    return RunBellhop({"validate", copy.Root().string()}, false);
}

// A 200-by-1 PNG whose header is right and whose pixel data is not.
std::string UndecodablePng() {
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,   0, 0,
                                    13,   'I', 'H', 'D', 'R',  0,    0,    0,    200, 0, 0,
                                    0,    1,   8,   6,   0,    0,    0,    0,    0,   0, 0};
    return std::string(reinterpret_cast<const char*>(header), sizeof header) +
           std::string(64, '\x5a');
}

struct BrokenContentCase {
    const char* name;
    std::function<void(const ContentCopy&)> breakIt;
    // In validate's output.
    std::string validateSays;
    // Play's exit code and what its output says.
    int playExit;
    std::vector<std::string> playSays;
};

const char* const kHotel1 = "scenes/Hotel1.json";
const char* const kPlayer0 = "prefabs/characters/Player0.json";
const std::string kNeverPlayed = "bellhop: the game never reached play in 3 game seconds: ";

const std::string kCellSize30 =
    "NavMeshBuilder on 'Navigation': navigation mesh settings: cellSize must be from 0.01 to 5 "
    "units (got 1e+30)";
const std::string kNegativeSurface =
    "NavMeshSurface on 'Navigation': field _size: [-24, 0, 36] must be 0 or more";
const std::string kHugeSurface = "NavMeshSurface on 'Navigation': field _size: [1e+30, 0, 36]";
// The first obstacle of the first hotel, wherever the layout puts it.
const std::string kFarObstacle =
    "': field _center: [1.3e+30, 0, 0] lies beyond 100000 units of the origin";

std::vector<BrokenContentCase> BrokenContentCases() {
    auto nav = [](const char* field, Json value) {
        return [field, value](const ContentCopy& copy) {
            copy.Apply({kHotel1, std::string("/objects/0/components/0/_settings/") + field, value});
        };
    };
    auto component = [](const char* file, const char* type, const char* field, Json value) {
        return [=](const ContentCopy& copy) { copy.SetComponentField(file, type, field, value); };
    };
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    return {
        // A player body that cannot be built.
        {"controller file missing",
         component(kPlayer0, "Animator", "_controllerPath", "animations/Missing.controller.json"),
         "Player0.json: Player0: component Animator: ",
         1,
         {"Missing.controller.json: cannot open the controller file"}},
        {"body names a record",
         [](const ContentCopy& copy) {
             copy.Apply({"GameConfig.json", "/_playerConfigs/0/Body", "records/hotel1/Room0"});
         },
         "content/records/hotel1/Room0.json is a record, not a prefab",
         1,
         {"content/records/hotel1/Room0.json is a record, not a prefab"}},

        // Animation controllers come from the content folder played, and
        // never from outside it.
        {"broken controller in the content folder",
         [](const ContentCopy& copy) { copy.Write("animations/Unit.controller.json", "{"); },
         "Unit.controller.json: not valid JSON",
         1,
         {"Unit.controller.json: not valid JSON"}},
        {"absolute controller path",
         component(kPlayer0, "Animator", "_controllerPath", "/etc/passwd"),
         "\"/etc/passwd\": absolute paths are not resource paths",
         1,
         {"\"/etc/passwd\": absolute paths are not resource paths"}},
        {"controller path that climbs out",
         component(kPlayer0, "Animator", "_controllerPath", "../../../../../../etc/passwd"),
         "'..' would leave the content root",
         1,
         {"'..' would leave the content root"}},
        {"clip that climbs out",
         [](const ContentCopy& copy) {
             copy.Apply({"animations/Unit.controller.json", "/states/Idle", "../../Idle.json"});
         },
         "must lie beside the controller",
         1,
         {"must lie beside the controller"}},

        // Deep nesting is refused when parsing, not by the stack.
        {"build list nested 200,000 deep",
         [nested](const ContentCopy& copy) { copy.Write("build.json", nested(200000)); },
         "build.json: bad JSON: nested more than 100 levels deep",
         1,
         {"build.json: bad JSON: nested more than 100 levels deep"}},
        {"record nested 100,000 deep",
         [nested](const ContentCopy& copy) {
             copy.Apply({"records/hotel1/Room0.json", "/Lvls", Json::array()});
             std::string text = copy.Read("records/hotel1/Room0.json");
             text.replace(text.find("[]"), 2, nested(100000));
             copy.Write("records/hotel1/Room0.json", text);
         },
         "Room0.json: bad JSON: nested more than 100 levels deep",
         1,
         {"Room0.json: bad JSON: nested more than 100 levels deep"}},

        // Navigation settings and boxes that cannot make a mesh.
        {"cell size 1e30",
         nav("cellSize", 1e30),
         kCellSize30,
         1,
         {"scene 'Hotel1', " + kCellSize30}},
        {"cell size 0",
         nav("cellSize", 0),
         "cellSize must be from 0.01 to 5 units (got 0)",
         1,
         {"cellSize must be from 0.01 to 5 units (got 0)"}},
        {"cell size 1e-4",
         nav("cellSize", 1e-4),
         "cellSize must be from 0.01 to 5 units (got 0.0001)",
         1,
         {"cellSize must be from 0.01 to 5 units (got 0.0001)"}},
        {"negative surface",
         component(kHotel1, "NavMeshSurface", "_size", Json{-24, 0, 36}),
         kNegativeSurface,
         1,
         {kNegativeSurface}},
        {"huge surface",
         component(kHotel1, "NavMeshSurface", "_size", Json{1e30, 0, 36}),
         kHugeSurface,
         1,
         {kHugeSurface}},
        {"far obstacle",
         component(kHotel1, "NavMeshObstacle", "_center", Json{1.3e30, 0, 0}),
         kFarObstacle,
         1,
         {"bellhop: NavMeshObstacle on 'Level/", kFarObstacle}},

        // Found by the content fuzzer: the first area numbered -1 puts the
        // player on its buy spot at once, and play used to end (the world
        // torn down with the player still on the spot) after the spots had
        // gone.
        {"area numbered -1",
         [](const ContentCopy& copy) {
             copy.Apply({"records/hotel1/Area1.json", "/Number", -1});
         },
         "Area1.json: field Number: -1 is not between 1 and 3",
         0,
         {"\"hotel\": 2"}},

        // Failures reported as success before.
        {"truncated configuration",
         [](const ContentCopy& copy) {
             copy.Write("GameConfig.json", copy.Read("GameConfig.json").substr(0, 200));
         },
         "GameConfig.json: bad JSON",
         1,
         {kNeverPlayed, "content/GameConfig.json: bad JSON"}},
        {"missing configuration",
         [](const ContentCopy& copy) { copy.Remove("GameConfig.json"); },
         "content/GameConfig.json: the game's configuration is missing",
         1,
         {kNeverPlayed, "no record GameConfig"}},
        {"hotel scene that fails to load",
         [](const ContentCopy& copy) {
             copy.Apply({kHotel1, "/objects/0/components/-", Json{{"type", "NoSuchThing"}}});
         },
         "content/scenes/Hotel1.json: Navigation: unknown component type NoSuchThing",
         1,
         {kNeverPlayed, "unknown component type NoSuchThing"}},

        // A start reads only the hotel the saved game plays.
        {"hotel scene of bad JSON the player is not in",
         [](const ContentCopy& copy) {
             copy.Write("scenes/Hotel3.json", copy.Read("scenes/Hotel3.json").substr(0, 300));
         },
         "content/scenes/Hotel3.json: bad JSON",
         0,
         {"\"hotel\": 2"}},

        // Values the validator let through.
        {"stay beyond float range",
         [](const ContentCopy& copy) {
             copy.Apply({"records/hotel1/Room0.json", "/StayDuration", 1e39});
         },
         "Room0.json: field StayDuration: 1e+39 is beyond the range of a float",
         1,
         {kNeverPlayed, "StayDuration: 1e+39 is beyond the range of a float"}},
        {"endless splash screen",
         [](const ContentCopy& copy) {
             copy.Apply({"GameConfig.json", "/SplashScreenDuration", 1e30});
         },
         // Play starts under a splash screen that never goes away.
         "field SplashScreenDuration: 1E+30 is above 30",
         0,
         {"\"hotel\": 2"}},
        {"empty launch scene",
         [](const ContentCopy& copy) { copy.Write("scenes/Launch.json", R"({"objects": []})"); },
         "content/scenes/Launch.json: no object carries an AdCallBackPanel",
         1,
         {kNeverPlayed + "no error was logged"}},
        {"empty gameplay scene",
         [](const ContentCopy& copy) { copy.Write("scenes/Gameplay.json", R"({"objects": []})"); },
         "content/scenes/Gameplay.json: no object carries a GameStartBehaviour",
         1,
         {kNeverPlayed + "no error was logged"}},
        // What the start refuses before anything is saved: validate refuses
        // it too, with the same words.
        {"build list naming no scene",
         [](const ContentCopy& copy) { copy.Write("build.json", R"({"scenes": []})"); },
         "content/build.json: the build list names no scene",
         1,
         {"bellhop: content/build.json: the build list names no scene"}},
        {"build list missing",
         [](const ContentCopy& copy) { copy.Remove("build.json"); },
         "content/build.json",
         1,
         {"bellhop: content/build.json"}},
        {"build list naming a missing scene",
         [](const ContentCopy& copy) {
             copy.Write("build.json", R"({"scenes": ["Launch", "Gameplay", "Nowhere"]})");
         },
         "Nowhere",
         1,
         {"bellhop: ", "Nowhere"}},
        {"start scene that is not JSON",
         [](const ContentCopy& copy) { copy.Write("scenes/Gameplay.json", "{\"objects\": ["); },
         "content/scenes/Gameplay.json: bad JSON",
         1,
         {"bellhop: content/scenes/Gameplay.json: bad JSON"}},
        // Headless play draws no pictures: only the validator can tell.
        {"picture that cannot be decoded",
         [](const ContentCopy& copy) { copy.Write("sprites/icons/Broken.png", UndecodablePng()); },
         "content/sprites/icons/Broken.png: the picture cannot be decoded",
         0,
         {"\"hotel\": 2"}},
    };
}

TEST(BrokenContent, PlayFailsWithTheReasonAndValidateRefusesIt) {
    for (const BrokenContentCase& c : BrokenContentCases()) {
        SCOPED_TRACE(c.name);
        ContentCopy copy(GameContent());
        c.breakIt(copy);

        const BellhopRun validate = Validate(copy);
        ExpectNoCrash(validate);
        EXPECT_EQ(validate.exitCode, 1) << validate.output;
        EXPECT_NE(validate.output.find(c.validateSays), std::string::npos) << validate.output;

        const BellhopRun play = Play(copy);
        ExpectNoCrash(play);
        EXPECT_EQ(play.exitCode, c.playExit) << play.output;
        for (const std::string& says : c.playSays) {
            EXPECT_NE(play.output.find(says), std::string::npos) << says << " in:\n" << play.output;
        }
    }
}

// The saved game is in the third hotel, whose scene cannot be read: the start
// refuses it, naming the file, before anything is saved over the game.
TEST(BrokenContent, AStartInAHotelThatCannotBeReadIsRefusedAndTheSaveKept) {
    ContentCopy copy(GameContent());
    copy.Write("scenes/Hotel3.json", copy.Read("scenes/Hotel3.json").substr(0, 300));
    const std::string saved = R"({"Player":0,"Cash":77,"Hotel":4,"IsNoAds":false})";
    std::filesystem::create_directories(copy.Folder() / "data");
    {
        auto store = platform::StoredSettings::Open(copy.Folder() / "data");
        store->SetString("model", saved);
        store->Save();
    }
    const BellhopRun play = Play(copy);
    ExpectNoCrash(play);
    EXPECT_EQ(play.exitCode, 1) << play.output;
    ASSERT_EQ(play.Lines().size(), 1u) << play.output;
    EXPECT_NE(play.output.find("scenes/Hotel3.json: bad JSON"), std::string::npos) << play.output;
    auto store = platform::StoredSettings::Open(copy.Folder() / "data");
    EXPECT_EQ(store->GetString("model"), saved);
}

TEST(BrokenContent, TheGamesOwnContentPlaysAndValidates) {
    ContentCopy copy(GameContent());
    const BellhopRun validate = Validate(copy);
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    const BellhopRun play = Play(copy);
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("\"hotel\": 2"), std::string::npos) << play.output;
}

// The next hotel's content is checked before the save commits to it. A
// broken record there, or files the browser was to fetch on the first travel
// there and never got, keep the autopilot in the hotel it plays; the run
// fails saying why, and the save still starts.
TEST(BrokenContent, ANextHotelThatCannotBeHadKeepsThePlayerInTheirHotelAndTheSavePlayable) {
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> breakIt;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a broken record",
         [](const ContentCopy& copy) {
             copy.Write("records/hotel2/Room9.json",
                        copy.Read("records/hotel2/Room9.json").substr(0, 34));
         },
         {"bellhop: a travel was refused: the hotel Hotel2 cannot be played: ",
          "records/hotel2/Room9.json: bad JSON"}},
        {"files that never arrived",
         [](const ContentCopy& copy) {
             copy.Write("packs.json", R"({"packs": {"Hotel2": ["scenes/Hotel2.json", )"
                                      R"("records/hotel2/Room9.json"]}})");
             copy.Remove("records/hotel2/Room9.json");
         },
         {"bellhop: a travel was refused: the hotel Hotel2 could not be downloaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCopy copy(GameContent());
        c.breakIt(copy);
        const std::string data = (copy.Folder() / "data").string();
        const BellhopRun run =
            RunBellhop({"--headless", "--autoplay", "--seconds", "1800", "--seed", "11",
                        "--content", copy.Root().string(), "--data-dir", data},
                       false);
        ExpectNoCrash(run);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const std::string& line : c.said) {
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
        EXPECT_NE(run.output.find("\"hotel\": 2"), std::string::npos) << "still in the first hotel";

        const BellhopRun next = Play(copy);
        EXPECT_EQ(next.exitCode, 0) << next.output;
        EXPECT_NE(next.output.find("\"hotel\": 2"), std::string::npos) << next.output;
    }
}

// A number beyond a double stops neither the validator nor its report of the
// other files.
TEST(BrokenContent, ValidateNamesEveryFileWithANumberOutOfRange) {
    ContentCopy copy(GameContent());
    for (const char* file : {"records/hotel1/Room0.json", "records/hotel2/Room1.json"}) {
        std::string text = copy.Read(file);
        text.replace(text.find("\"StayDuration\": ") + 16, 3, "1e400");
        copy.Write(file, text);
    }
    const BellhopRun validate = Validate(copy);
    ExpectNoCrash(validate);
    EXPECT_EQ(validate.exitCode, 1) << validate.output;
    for (const char* file : {"content/records/hotel1/Room0.json: bad JSON: number overflow",
                             "content/records/hotel2/Room1.json: bad JSON: number overflow"}) {
        EXPECT_NE(validate.output.find(file), std::string::npos) << validate.output;
    }
    EXPECT_EQ(validate.output.find("json.exception"), std::string::npos) << validate.output;
}

}  // namespace
}  // namespace bellhop::app::testing
