/*
 * Checks that broken content is refused with an exact message leading to the fault: the file and,
 * where they apply, the object path, component and field. Each error case writes a few files into
 * a temporary content folder, points the resource root there, runs one load and compares the whole
 * text of the ContentError. Further tests do the same for bad resource paths and for a link out of
 * the root. The last ones run the validator, which returns its findings as a list. ContentTest's
 * SetUp puts the root back on the fixtures before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/Resources.h"

namespace bellhop::platform::contenttest {
namespace {

// Written for every error case. The override cases depend on its shape: the root has a FillBar,
// whose _fill can be overridden twice, while the child Marker has no component, so an override of
// Marker's FillBar must fail.
const char* const kSpotPrefab =
    R"({"name": "Spot", "components": [{"type": "FillBar", "_anchor": ""}],
        "children": [{"name": "Marker"}]})";

// Pastes the text in as it is, so a caller with several objects supplies the commas between them.
// NotASceneFile and BadJson write their whole file themselves, because this wrapper would give the
// first the "objects" member it must lack.
std::string SceneText(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// One row of the table: the files to write, the load to run and the error it must end in. The keys
// of files are paths below the content root with their extension, while the load functions take
// names without one.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores. TempContent also builds its folder name from the test's
    // name, with each '/' turned into '_'.
    const char* name;
    std::map<std::string, std::string> files;
    // "scene" loads scenes/Broken, "record" loads records/Bad as a RoomConfig,
    // "badrecord" as a BadRecord.
    const char* load;
    // The complete expected text, with context from the outside in. An error inside a prefab names
    // the prefab's file and not the scene's (BadPathInAPrefab), but a broken record reached
    // through a field keeps both: first the scene, object and field, then the record's file and
    // its own field (BrokenReferencedRecord).
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of ErrorCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one ContentTest already has.
class ContentErrors : public ContentTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrors, NameTheFileTheObjectAndTheField) {
    const ErrorCase& c = GetParam();
    TempContent content;
    content.Write("prefabs/Spot.json", kSpotPrefab);
    // A sound record of another type, which RecordOfTheWrongType points a RoomConfig field at.
    content.Write("records/Toilet.json", R"({"type": "ToiletConfig", "Cabins": 2})");
    // Comes after the two common files, so a case that lists one of those paths replaces its text.
    for (const auto& [path, text] : c.files) {
        content.Write(path, text);
    }
    // SetUp left the root on the fixtures. From here on names resolve in the temporary folder,
    // which is itself called "content", and that is why the messages can be spelled out without a
    // machine-dependent path.
    Resources::SetRoot(content.root());
    // Copied into a string so that == compares the text; between two const char pointers it would
    // compare addresses.
    std::string load = c.load;
    try {
        if (load == "scene") {
            ContentLoader::BuildScene("Broken");
        } else if (load == "record") {
            Resources::Load<RoomConfig>("records/Bad");
        } else {
            // Taken for every value other than "scene" and "record", so a misspelt load ends up
            // here too.
            Resources::Load<BadRecord>("records/Bad");
        }
        FAIL() << "loaded without an error";
    } catch (const ContentError& error) {
        // Only ContentError is caught; an exception of an unrelated type leaves the body and
        // GoogleTest reports it as a failure. Since the whole text is compared, the BadJson case
        // also pins the JSON parser's own wording.
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

// Left open inside Desk's components array. A case appends its component and then ]}]} to close
// the components, Desk, the children and Reception, and SceneText closes the rest. NoObjectAtPath
// closes the components at once and gives Desk a child instead, hence its object path
// Reception/Desk/Spot0.
const std::string kDesk = R"({"name": "Reception", "children": [{"name": "Desk", "components": [)";

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        ErrorCase{"UnknownComponentType",
                  {{"scenes/Broken.json", SceneText(kDesk + R"({"type": "FillBra"}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk: unknown component type FillBra"},
        ErrorCase{
            "UnknownField",
            {{"scenes/Broken.json", SceneText(kDesk + R"({"type": "FillBar", "_fil": 1}]}]})")}},
            "scene",
            "content/scenes/Broken.json: Reception/Desk: component FillBar: unknown field "
            "_fil"},
        ErrorCase{
            "WrongValueType",
            {{"scenes/Broken.json",
              SceneText(kDesk + R"({"type": "FillBar", "_fill": "full"}]}]})")}},
            "scene",
            "content/scenes/Broken.json: Reception/Desk: component FillBar: field _fill: expected "
            "a "
            "number, got the text \"full\""},
        ErrorCase{"NoObjectAtPath",
                  {{"scenes/Broken.json",
                    SceneText(kDesk + R"(], "children": [{"name": "Spot0", "components": [
                        {"type": "FillBar", "_target": "Reception/Desk/Bar"}]}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk/Spot0: component FillBar: field "
                  "_target: no object at path Reception/Desk/Bar"},
        ErrorCase{
            "ObjectLacksTheComponent",
            {{"scenes/Broken.json",
              SceneText(R"({"name": "Room", "components": [{"type": "RoomView", "_bar": "Desk"}]},
                             {"name": "Desk"})")}},
            "scene",
            "content/scenes/Broken.json: Room: component RoomView: field _bar: the object at "
            "Desk has no FillBar component"},
        ErrorCase{
            "AmbiguousPath",
            {{"scenes/Broken.json",
              SceneText(R"({"name": "A", "components": [{"type": "FillBar", "_target": "Spot"}]},
                             {"name": "Spot"}, {"name": "Spot"})")}},
            "scene",
            "content/scenes/Broken.json: A: component FillBar: field _target: more than one "
            "object at path Spot (Spot is not unique)"},
        ErrorCase{
            "BadPathInAPrefab",
            {{"prefabs/Room.json",
              R"({"name": "Room", "components": [{"type": "Probe", "_buySpot": "Buy//Spot"}]})"},
             {"scenes/Broken.json", SceneText(R"({"prefab": "prefabs/Room"})")}},
            "scene",
            "content/prefabs/Room.json: Room: component Probe: field _buySpot: bad object "
            "path \"Buy//Spot\""},
        ErrorCase{"BadJson",
                  {{"scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\",\n  }\n]}"}},
                  "scene",
                  "content/scenes/Broken.json: bad JSON: parse error at line 3, column 3: syntax "
                  "error while parsing object key - unexpected '}'; expected string literal"},
        ErrorCase{"NotASceneFile",
                  {{"scenes/Broken.json", R"({"roots": []})"}},
                  "scene",
                  "content/scenes/Broken.json: a scene file is {\"objects\": [ ... ]}"},
        ErrorCase{"UnknownObjectMember",
                  {{"scenes/Broken.json", SceneText(R"({"name": "A", "colour": [1, 0, 0]})")}},
                  "scene",
                  "content/scenes/Broken.json: A: unknown member \"colour\""},
        ErrorCase{"ObjectWithoutName",
                  {{"scenes/Broken.json", SceneText(R"({"components": []})")}},
                  "scene",
                  "content/scenes/Broken.json: an object has no name"},
        ErrorCase{
            "BadPosition",
            {{"scenes/Broken.json", SceneText(R"({"name": "A", "position": [1, 2]})")}},
            "scene",
            "content/scenes/Broken.json: A: field position: expected [x, y, z], got an array"},
        ErrorCase{"MissingPrefab",
                  {{"scenes/Broken.json", SceneText(R"({"prefab": "prefabs/Nope", "name": "X"})")}},
                  "scene",
                  "content/scenes/Broken.json: prefab: no prefab prefabs/Nope "
                  "(content/prefabs/Nope.json does not exist)"},
        ErrorCase{"PrefabPathEscapes",
                  {{"scenes/Broken.json", SceneText(R"({"prefab": "../prefabs/Spot"})")}},
                  "scene",
                  "content/scenes/Broken.json: prefab: bad resource path \"../prefabs/Spot\": '..' "
                  "would leave the content root"},
        ErrorCase{
            "PrefabContainsItself",
            {{"prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Loop"}]})"},
             {"scenes/Broken.json", SceneText(R"({"prefab": "prefabs/Loop"})")}},
            "scene",
            "content/prefabs/Loop.json: Loop: prefab: prefabs/Loop contains itself"},
        ErrorCase{"OverridePathMissing",
                  {{"scenes/Broken.json", SceneText(R"({"prefab": "prefabs/Spot", "name": "S",
                              "overrides": [{"path": "Handle", "active": false}]})")}},
                  "scene",
                  "content/scenes/Broken.json: S: override 0: no object at path Handle in the "
                  "prefab instance"},
        ErrorCase{"OverrideOfAMissingComponent",
                  {{"scenes/Broken.json", SceneText(R"({"prefab": "prefabs/Spot", "name": "S",
                              "overrides": [{"path": "Marker", "component": "FillBar"}]})")}},
                  "scene",
                  "content/scenes/Broken.json: S/Marker: override 0: the object has no FillBar "
                  "component"},
        ErrorCase{"FieldOverriddenTwice",
                  {{"scenes/Broken.json",
                    SceneText(R"({"prefab": "prefabs/Spot", "name": "S", "overrides": [
                        {"path": "", "component": "FillBar", "fields": {"_fill": 0.5}},
                        {"path": "", "component": "FillBar", "fields": {"_fill": 0.7}}]})")}},
                  "scene",
                  "content/scenes/Broken.json: S: component FillBar: field _fill is overridden "
                  "twice"},
        ErrorCase{"RecordOfTheWrongType",
                  {{"scenes/Broken.json",
                    SceneText(kDesk + R"({"type": "Probe", "_config": "records/Toilet"}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk: component Probe: field _config: "
                  "content/records/Toilet.json: the record is a ToiletConfig, not a RoomConfig"},
        ErrorCase{"MissingRecord",
                  {{"scenes/Broken.json",
                    SceneText(kDesk + R"({"type": "Probe", "_config": "records/Nope"}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk: component Probe: field _config: no "
                  "record records/Nope (content/records/Nope.json does not exist)"},
        ErrorCase{"RecordPathEscapes",
                  {{"scenes/Broken.json",
                    SceneText(kDesk + R"({"type": "Probe", "_config": "../outside"}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk: component Probe: field _config: bad "
                  "resource path \"../outside\": '..' would leave the content root"},
        ErrorCase{"BrokenReferencedRecord",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Price": 1.5})"},
                   {"scenes/Broken.json",
                    SceneText(kDesk + R"({"type": "Probe", "_config": "records/Bad"}]}]})")}},
                  "scene",
                  "content/scenes/Broken.json: Reception/Desk: component Probe: field _config: "
                  "content/records/Bad.json: field Price: expected a whole number, got the number "
                  "1.5"},
        ErrorCase{"IntegerOutOfRange",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Number": 3000000000})"}},
                  "record",
                  "content/records/Bad.json: field Number: 3000000000 is out of range (-2147483648 "
                  "to 2147483647)"},
        ErrorCase{"UnknownEnumName",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Size": "Huge"})"}},
                  "record",
                  "content/records/Bad.json: field Size: \"Huge\" is not a RoomSize (Small, Large, "
                  "Suite)"},
        ErrorCase{
            "UnknownEnumNumber",
            {{"records/Bad.json", R"({"type": "RoomConfig", "Size": 3})"}},
            "record",
            "content/records/Bad.json: field Size: 3 is not a RoomSize (Small, Large, Suite)"},
        ErrorCase{"EnumWithoutNamesByName",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Taste": "Spicy"})"}},
                  "record",
                  "content/records/Bad.json: field Taste: Flavour values are given by number, not "
                  "by name (\"Spicy\")"},
        ErrorCase{
            "NestedValueField",
            {{"records/Bad.json",
              R"({"type": "RoomConfig", "Lvls": [{"Price": 1}, {"CleaningTime": "slow"}]})"}},
            "record",
            "content/records/Bad.json: field Lvls[1].CleaningTime: expected a number, got the "
            "text \"slow\""},
        ErrorCase{"UnknownNestedField",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Lvls": [{"Prize": 1}]})"}},
                  "record",
                  "content/records/Bad.json: field Lvls[0]: unknown field Prize"},
        ErrorCase{"PolymorphicUnknownType",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Unlock": {"type": "Nope"}})"}},
                  "record",
                  "content/records/Bad.json: field Unlock: unknown record type Nope"},
        ErrorCase{"PolymorphicUnrelatedType",
                  {{"records/Bad.json",
                    R"({"type": "RoomConfig", "Conditions": [{"type": "Unrelated"}]})"}},
                  "record",
                  "content/records/Bad.json: field Conditions[0]: Unrelated is not a "
                  "UnlockCondition"},
        ErrorCase{"PolymorphicWithoutType",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Unlock": {"HotelIndex": 1}})"}},
                  "record",
                  "content/records/Bad.json: field Unlock: the object has no \"type\" naming its "
                  "record type"},
        ErrorCase{"RecordWithoutType",
                  {{"records/Bad.json", R"({"Number": 1})"}},
                  "record",
                  "content/records/Bad.json: the record has no \"type\" naming its record type"},
        ErrorCase{"UnknownRecordType",
                  {{"records/Bad.json", R"({"type": "RoomConfg"})"}},
                  "record",
                  "content/records/Bad.json: unknown record type RoomConfg"},
        ErrorCase{"MissingSprite",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Icon": "sprites/none"})"}},
                  "record",
                  "content/records/Bad.json: field Icon: no sprite sprites/none "
                  "(content/sprites/none.png does not exist)"},
        ErrorCase{
            "NotAPng",
            {{"sprites/fake.png", "GIF89a, not a PNG at all"},
             {"records/Bad.json", R"({"type": "RoomConfig", "Icon": "sprites/fake"})"}},
            "record",
            "content/records/Bad.json: field Icon: content/sprites/fake.png: not a PNG image"},
        ErrorCase{"BadColour",
                  {{"records/Bad.json", R"({"type": "RoomConfig", "Tint": "#12345"})"}},
                  "record",
                  "content/records/Bad.json: field Tint: expected a colour ([r, g, b], [r, g, b, "
                  "a] or \"#rrggbb\", \"#rrggbbaa\"), got the text \"#12345\""},
        ErrorCase{"ObjectReferenceInARecord",
                  {{"records/Bad.json", R"({"type": "BadRecord", "Spot": "A"})"}},
                  "badrecord",
                  "content/records/Bad.json: field Spot: object references are only allowed in "
                  "scenes and prefabs"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

struct PathCase {
    const char* path;
    // The reason alone; the test puts the quoted path in front of it.
    const char* why;
};

class ResourcePaths : public ContentTest, public ::testing::WithParamInterface<PathCase> {};

// Keeps the fixture root, since no file has to exist: the expected reasons concern the form of the
// path and differ from the "does not exist" messages for missing files.
TEST_P(ResourcePaths, ThatCouldLeaveTheContentRootAreRejected) {
    const PathCase& c = GetParam();
    // For ./records/Room1 this gives: bad resource path "./records/Room1": '.' is not allowed. No
    // file name leads the text, because the path comes from a direct call and not from a field in
    // a content file.
    std::string expected = "bad resource path \"" + std::string(c.path) + "\": " + c.why;
    // Records, prefabs and sprites must refuse a path with the same words. The lambdas hold c by
    // reference, which is fine because they are called only within this loop.
    for (auto load : std::vector<std::function<void()>>{
             [&] { Resources::Load<RoomConfig>(c.path); },
             [&] { Resources::LoadPrefab(c.path); },
             [&] { Resources::LoadSprite(c.path); },
         }) {
        try {
            load();
            // Unlike FAIL, this does not return, so the remaining loaders are still tried.
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// Without a name function the tests are numbered from 0 in this order; the paths themselves
// contain characters that test names may not have. C:/content/x must count as absolute even where
// std::filesystem sees a relative path, and a trailing slash counts as an empty last name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcePaths,
    ::testing::Values(PathCase{"../records/hotel1/Room1", "'..' would leave the content root"},
                      PathCase{"records/../../secret", "'..' would leave the content root"},
                      PathCase{"/etc/passwd", "absolute paths are not resource paths"},
                      PathCase{"C:/content/x", "absolute paths are not resource paths"},
                      PathCase{"records\\hotel1\\Room1", "use / between folders"},
                      PathCase{"records/hotel1/Room1.json", "resource paths have no extension"},
                      PathCase{"", "the path is empty"},
                      PathCase{"records//Room1", "empty folder name"},
                      PathCase{"records/hotel1/", "empty folder name"},
                      PathCase{"./records/Room1", "'.' is not allowed"}));

// The path linked/Secret passes every rule on its form, so only looking at where it ends up on
// disk can reveal that it leaves the root.
TEST_F(ContentTest, LinksLeadingOutOfTheContentRootAreRejected) {
    TempContent content;
    // The tag is needed: both folders are named after the running test, and with equal names this
    // constructor would delete the folder made just before.
    TempContent outside("-outside");
    // A valid RoomConfig, so that its location is the only reason for the load to fail. Writing it
    // also creates the records folder that the link points to.
    outside.Write("records/Secret.json", R"({"type": "RoomConfig", "Number": 7})");
    std::filesystem::create_directory_symlink(outside.root() / "records",
                                              content.root() / "linked");
    Resources::SetRoot(content.root());
    try {
        Resources::Load<RoomConfig>("linked/Secret");
        FAIL() << "a link out of the root was followed";
    } catch (const ContentError& error) {
        // The message quotes the path as it was asked for, not the target of the link.
        EXPECT_EQ(std::string(error.what()),
                  "bad resource path \"linked/Secret\": it leads out of the content root");
    }
}

// Each file below holds a known set of faults, and the expected list shows that one fault hides
// neither the others in its file nor those in later files.
TEST_F(ContentTest, ValidatorCollectsEveryErrorOfEveryFile) {
    TempContent content;
    // Missing has no scene file; as the third entry it is reported as scenes[2].
    content.Write("build.json", R"({"scenes": ["Good", "Broken", "Missing"]})");
    // Valid, so it must add nothing to the list.
    content.Write("scenes/Good.json",
                  SceneText(R"({"name": "A", "components": [{"type": "Probe"}]})"));
    // A's first component has an unknown type, yet its text key is still checked and its second
    // component still read. B combines an unknown member with a path to an object that does not
    // exist.
    content.Write("scenes/Broken.json", SceneText(R"(
        {"name": "A", "components": [{"type": "Nope", "_key": "shop.tilte"},
                                     {"type": "FillBar", "_fill": true}]},
        {"name": "B", "colour": 1, "components": [{"type": "FillBar", "_target": "C"}]},
        {"prefab": "prefabs/Bad"})"));
    // Its _buySpot names no object in the prefab. The error is expected once, under the prefab's
    // file and not the scene that uses it.
    content.Write("prefabs/Bad.json",
                  R"({"name": "Bad", "components": [{"type": "Probe", "_buySpot": "X"}]})");
    // Two wrong values in one record, both of which must be reported.
    content.Write("records/Bad.json", R"({"type": "RoomConfig", "Number": "one", "Vip": 1})");
    content.Write("records/Fine.json", R"({"type": "RoomConfig", "Number": 1})");
    // The text stops after nine characters, which puts the parse error at column 10.
    content.Write("records/Broken.json", R"({"type": )");
    // No record or scene names this sprite, so the validator has to find it by going through the
    // folder.
    content.Write("sprites/bad.png", "not an image");
    // Animations are read by file, not as records.
    content.Write("animations/Unit.controller.json",
                  R"({"states": {"Idle": "Idle.json"},
                      "layers": [{"name": "Base", "default": "Idle", "weight": 1}]})");
    content.Write("animations/Idle.json", R"({"length": 1, "loop": true, "tracks": {}})");
    // The length has to be a number. The missing loop and tracks bring no message of their own.
    content.Write("animations/Broken.json", R"({"length": "long"})");
    // A text one language lacks; Broken's A names a key no language has.
    content.Write("texts/en.json", R"({"shop": {"title": "Shop", "close": "Close"}})");
    // Lacks close, which en.json has under shop; nested keys are joined with a dot, giving
    // shop.close.
    content.Write("texts/zh.json", R"({"shop": {"title": "商店"}})");
    Resources::SetRoot(content.root());

    // Order counts as well as content, since vectors are compared entry by entry. B's _target
    // error comes after the one from prefabs/Bad.json, although B stands before that prefab in the
    // scene.
    EXPECT_EQ(
        ContentValidator::Validate(),
        (std::vector<std::string>{
            "content/scenes/Broken.json: A: unknown component type Nope",
            "content/scenes/Broken.json: A: component FillBar: field _fill: expected a "
            "number, got true",
            "content/scenes/Broken.json: B: unknown member \"colour\"",
            "content/prefabs/Bad.json: Bad: component Probe: field _buySpot: no object at "
            "path X",
            "content/scenes/Broken.json: B: component FillBar: field _target: no object at "
            "path C",
            "content/build.json: field scenes[2]: no scene file content/scenes/Missing.json",
            "content/records/Bad.json: field Number: expected a whole number, got the text "
            "\"one\"",
            "content/records/Bad.json: field Vip: expected true or false, got the number 1",
            "content/records/Broken.json: bad JSON: parse error at line 1, column 10: syntax "
            "error while parsing value - unexpected end of input; expected '[', '{', or a "
            "literal",
            "content/animations/Broken.json: length: expected the clip's length in seconds",
            "content/texts/zh.json: no text for the key \"shop.close\" (content/texts/en.json "
            "has one)",
            "content/scenes/Broken.json: the text key \"shop.tilte\" is in no file of texts/",
            "content/sprites/bad.png: not a PNG image",
        }));
    // Only records that load cleanly are kept.
    EXPECT_EQ(Resources::Load<RoomConfig>("records/Fine")->Number, 1);
}

// Needs no setup of its own: SetUp has already set the registry and the fixture root. Comparing
// with an empty list, and not just testing for emptiness, makes a failure print the messages.
TEST_F(ContentTest, FixtureContentIsValid) {
    EXPECT_EQ(ContentValidator::Validate(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bellhop::platform::contenttest
