/*
 * Checks how Resources loads, shares and frees records, sprites, fonts and prefabs, and how a
 * whole record held inside a component survives cloning and saving. ExpectRoom1 holds the expected
 * values of one fixture record and is used for the loaded record and for the inline copies alike,
 * so a change to that file must be matched there. Tests that write their own files do so in a
 * TempContent and point Resources at its root before loading from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bellhop::platform::contenttest {
namespace {

// Every value kind of Room1, checked field by field.
void ExpectRoom1(const RoomConfig& room) {
    // The ASSERT lines below leave only this helper when they fail; the calling test carries on
    // after it.
    EXPECT_EQ(room.Number, 1);
    // Too large for 32 bits, so a price narrowed on the way would show.
    EXPECT_EQ(room.Price, 5000000000);
    EXPECT_FLOAT_EQ(room.StayDuration, 12.5f);
    EXPECT_TRUE(room.Vip);
    EXPECT_EQ(room.Label, "客房 1");
    EXPECT_EQ(room.Size, RoomSize::Large);
    // Flavour has no EnumNames, so the file gives it by number.
    EXPECT_EQ(room.Taste, Flavour::Spicy);
    EXPECT_EQ(room.Tile, glm::vec2(2, 3));
    EXPECT_EQ(room.Offset, glm::vec3(0.5f, 0, -1));
    EXPECT_EQ(room.Tint, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
    ASSERT_EQ(room.Lvls.size(), 2u);
    EXPECT_EQ(room.Lvls[0].Price, 100);
    EXPECT_FLOAT_EQ(room.Lvls[0].CleaningTime, 1.0f) << "left out: the default";
    EXPECT_EQ(room.Lvls[1].Price, 250);
    EXPECT_FLOAT_EQ(room.Lvls[1].CleaningTime, 1.5f);
    // The field is a pointer to the base type, so the cast shows that the object was created as
    // the derived type the file names.
    auto* unlock = dynamic_cast<const HotelPurchaseCondition*>(room.Unlock.get());
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->Type, 1);
    EXPECT_EQ(unlock->HotelIndex, 2);
    ASSERT_EQ(room.Conditions.size(), 2u);
    auto* login = dynamic_cast<const LoginCondition*>(room.Conditions[0].get());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->DaysCount, 3);
    // A null entry keeps its place in the list, which is why the size above is 2.
    EXPECT_EQ(room.Conditions[1], nullptr);
    EXPECT_EQ(room.Scenario, (std::vector<int32_t>{5, 10, 30}));
    EXPECT_EQ(room.Flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(room.Icon.path(), "sprites/cash");
    EXPECT_EQ(room.LabelFont.path(), "fonts/Main");
    EXPECT_EQ(room.Look.name(), "Spot");
    ASSERT_NE(room.Next, nullptr);
    EXPECT_EQ(room.Next->Number, 2);
    EXPECT_FALSE(room.Previous);
    EXPECT_TRUE(room.LvlMap.empty()) << "maps are built by Init";
}

TEST_F(ContentTest, RecordsCarryEveryFieldKind) {
    const RoomConfig* room = Resources::Load<RoomConfig>("records/hotel1/Room1");
    ASSERT_NE(room, nullptr);
    ExpectRoom1(*room);
    // Records may name each other both ways.
    EXPECT_EQ(room->Next->Previous.get(), room);
    // A second load gives the same object, so records can be compared by address. The handle on
    // the next line shares that object with the plain pointer in Next.
    EXPECT_EQ(Resources::Load<RoomConfig>("records/hotel1/Room1"), room);
    EXPECT_EQ(Resources::LoadRef<RoomConfig>("records/hotel1/Room2").get(), room->Next);

    Sprite cash = Resources::LoadSprite("sprites/cash");
    EXPECT_EQ(cash, room->Icon);
    EXPECT_EQ(cash.name(), "cash");
    EXPECT_EQ(cash.width(), 4);
    EXPECT_EQ(cash.height(), 2);
    EXPECT_TRUE(std::filesystem::exists(cash.file()));
    EXPECT_EQ(Resources::LoadFont("fonts/Main").file().filename(), "Main.ttf");

    // A missing file is not an error: it gives null or an empty handle. A file of the wrong type
    // does throw, as the next test shows.
    EXPECT_EQ(Resources::Load<RoomConfig>("records/Nope"), nullptr);
    EXPECT_FALSE(Resources::LoadRef<RoomConfig>("records/Nope"));
    EXPECT_FALSE(Resources::LoadSprite("sprites/nope"));
    EXPECT_FALSE(Resources::LoadFont("fonts/Nope"));
}

TEST_F(ContentTest, ARecordOfADerivedTypeServesWhereItsBaseIsAsked) {
    const RoomConfig* suite = Resources::Load<RoomConfig>("records/Suite");
    // The type named in the file decides what is created, not the type asked for in Load.
    auto* derived = dynamic_cast<const SuiteConfig*>(suite);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Butlers, 2);
    EXPECT_EQ(derived->Number, 9) << "inherited field";
    EXPECT_EQ(derived->Size, RoomSize::Suite);
    EXPECT_EQ(Resources::Load<SuiteConfig>("records/Suite"), derived);
    try {
        Resources::Load<SuiteConfig>("records/hotel1/Room1");
        FAIL() << "a RoomConfig was taken for a SuiteConfig";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "content/records/hotel1/Room1.json: the record is a RoomConfig, not a "
                  "SuiteConfig");
    }
}

// A and B point at each other, so loading A brings in B. When A then fails on its Number, B has to
// go too, or its Next would dangle.
TEST_F(ContentTest, AFailedRecordLoadKeepsNothingThatMayPointAtIt) {
    TempContent content;
    content.Write("records/A.json",
                  R"({"type": "RoomConfig", "Next": "records/B", "Number": "bad"})");
    content.Write("records/B.json", R"({"type": "RoomConfig", "Next": "records/A"})");
    Resources::SetRoot(content.root());
    EXPECT_THROW(Resources::Load<RoomConfig>("records/A"), ContentError);
    EXPECT_EQ(Resources::loadedCount(), 0);
    // Once the file is corrected the same path loads, so the failure was not remembered.
    content.Write("records/A.json", R"({"type": "RoomConfig", "Next": "records/B", "Number": 1})");
    const RoomConfig* a = Resources::Load<RoomConfig>("records/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Next->Next, a);
}

TEST_F(ContentTest, UnloadingFreesWhatNoHandleUsesAndRereadsOnTheNextLoad) {
    TempContent content;
    content.CopyFixtures();
    content.Write("records/A.json", R"({"type": "RoomConfig", "Previous": "records/B"})");
    content.Write("records/B.json", R"({"type": "RoomConfig", "Number": 2})");
    content.Write("records/C.json", R"({"type": "RoomConfig"})");
    Resources::SetRoot(content.root());
    const RoomConfig* a = Resources::Load<RoomConfig>("records/A");  // pinned
    ASSERT_NE(a, nullptr);
    Resources::LoadRef<RoomConfig>("records/C");  // the handle goes at once
    Resources::LoadPrefab("prefabs/Spot");        // so does this one
    Sprite kept = Resources::LoadSprite("sprites/cash");
    // The five are A, B through A's Previous, C, the prefab and the sprite.
    ASSERT_EQ(Resources::loadedCount(), 5);

    EXPECT_EQ(Resources::UnloadUnused(), 2) << "C and the prefab";
    EXPECT_EQ(Resources::loadedCount(), 3);

    // Unloading by path forgets the record: the next load reads the file again.
    content.Write("records/A.json", R"({"type": "RoomConfig", "Number": 11})");
    Resources::Unload("records/A");
    // The new A names no Previous, so nothing uses B any more and the next sweep frees exactly
    // one.
    EXPECT_EQ(Resources::Load<RoomConfig>("records/A")->Number, 11);
    // B was used only by the old A.
    EXPECT_EQ(Resources::UnloadUnused(), 1);

    // A sprite unloaded while in use stays valid for its handle.
    Resources::Unload("sprites/cash");
    EXPECT_EQ(kept.width(), 4);
    Sprite fresh = Resources::LoadSprite("sprites/cash");
    // Both handles come from the same path, but the sprite was loaded anew after Unload, so they
    // are not equal. Dropping the old handle must leave the new one usable.
    EXPECT_NE(fresh, kept);
    kept = Sprite();
    EXPECT_EQ(fresh.name(), "cash");
}

TEST_F(ContentTest, RegisteringANameOrATypeTwiceDifferentlyFails) {
    ContentRegistry fresh;
    fresh.RegisterComponent<FillBar>("FillBar");
    fresh.RegisterComponent<FillBar>("FillBar");  // the same again: nothing happens
    // Three ways to be refused: a name already held by another type, a type already held under
    // another name, and an empty name. The list of names below shows that none of them left an
    // entry.
    EXPECT_THROW(fresh.RegisterComponent<Probe>("FillBar"), BellhopError);
    EXPECT_THROW(fresh.RegisterComponent<FillBar>("Bar"), BellhopError);
    EXPECT_THROW(fresh.RegisterRecord<LevelRow>(""), BellhopError);
    fresh.RegisterRecord<LevelRow>("LevelRow");
    EXPECT_EQ(fresh.Names(ContentRegistry::Kind::Component), std::vector<std::string>{"FillBar"});
    // Looking up a record's name as a component finds nothing, as the kinds are kept apart.
    EXPECT_EQ(fresh.FindComponent("LevelRow"), nullptr);
    EXPECT_NE(fresh.FindRecord("LevelRow"), nullptr);
}

// Every value kind inline in a component, through clones and saves.
class InlineValues : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        content.CopyFixtures();
        Json room = Json::parse(std::ifstream(content.root() / "records/hotel1/Room1.json"));
        // The inline field's type is fixed by the component, so the record goes in without the
        // "type" member that a file of its own needs.
        room.erase("type");
        // A braced list of pairs that start with a string becomes a JSON object; the extra pair of
        // braces around it makes an array holding that one object.
        Json scene = {{"objects",
                       {{{"name", "Holder"},
                         {"components",
                          {{{"type", "Everything"},
                            {"_inline", room},
                            {"_config", "records/Suite"},
                            {"_cash", 9000000000}}}}}}}};
        content.Write("scenes/Inline.json", scene.dump());
        Resources::SetRoot(content.root());
        // The scene is put together by hand, without SceneManager. All roots are added before
        // MakeLive, so the scene is complete when it goes live.
        holder = world.CreateScene("Inline");
        for (auto& root : ContentLoader::BuildScene("Inline")) {
            holder->AddRoot(std::move(root));
        }
        holder->SetLoaded(true);
        holder->MakeLive();
        original = holder->Find("Holder")->GetComponent<Everything>();
        ASSERT_NE(original, nullptr);
    }

    // A record reference is shared, so _config must be the same pointer. Unlock is owned through a
    // unique_ptr, so the copy needs an equal object at another address.
    void ExpectSameAsOriginal(const Everything& copy) {
        ExpectRoom1(copy._inline);
        EXPECT_EQ(copy._config, original->_config);
        EXPECT_EQ(copy._cash, 9000000000);
        EXPECT_NE(copy._inline.Unlock.get(), original->_inline.Unlock.get()) << "a copy of its own";
    }

    TempContent content;
    Scene* holder = nullptr;
    Everything* original = nullptr;
};

TEST_F(InlineValues, SurviveACloneFieldByField) {
    ExpectRoom1(original->_inline);
    Everything* copy = Instantiate(*original);
    ExpectSameAsOriginal(*copy);
    EXPECT_EQ(copy->_inline.Icon, original->_inline.Icon);
    EXPECT_EQ(copy->_inline.Next, original->_inline.Next);
}

TEST_F(InlineValues, SurviveASaveAndALoad) {
    Json saved = ContentLoader::SaveObject(*original->gameObject());
    const Json& fields = saved["components"][0]["_inline"];
    EXPECT_EQ(fields["Size"], "Large") << "enums with names are saved by name";
    EXPECT_EQ(fields["Taste"], 1);
    // The dumped text is compared because 0.2f widened to double would be written as
    // 0.20000000298023224.
    EXPECT_EQ(fields["StayDuration"].dump(), "12.5");
    EXPECT_EQ(fields["Tint"].dump(), "[0.2,0.4,0.6,1.0]") << "floats saved as written";
    EXPECT_EQ(fields["Unlock"]["type"], "HotelPurchaseCondition");
    // The saved object is written out unchanged as a prefab file, so loading it reads back exactly
    // what SaveObject produced.
    content.Write("prefabs/Saved.json", saved.dump(2));
    std::unique_ptr<GameObject> loaded =
        ContentLoader::BuildPrefab(Resources::LoadPrefab("prefabs/Saved"));
    ExpectSameAsOriginal(*loaded->GetComponent<Everything>());
}

}  // namespace
}  // namespace bellhop::platform::contenttest
