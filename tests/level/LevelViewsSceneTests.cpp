/*
 * Loads small scenes written as JSON and checks how the level's views wake, find their parts and
 * react to calls and model changes. Components are fetched by their hierarchy path, and the same
 * full paths link one object to another inside the JSON. Most checks come down to which objects
 * are active, with Shown() reading that for a piece's meshes. Views that draw a model are attached
 * first, redrawn through SetChanged() and detached with Model(nullptr) before the model goes away;
 * the cabin doors are driven by stepping frames instead.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "PinnedLanguage.h"
#include "level/LevelSceneSupport.h"
#include "level/LevelView.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionInsideView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/HealthBarModel.h"
#include "level/entity/HealthBarView.h"
#include "level/entity/HotelWallView.h"
#include "level/entity/PlaceWithWallsView.h"
#include "level/entity/RoomView.h"
#include "level/item/ItemFillBarView.h"
#include "level/item/ItemModel.h"
#include "level/item/ItemReusableView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemView.h"
#include "uikit/FillBarView.h"

namespace bellhop::level {
namespace {

using testing::LevelSceneTest;

// A piece named Name with children Name/M0 ... Name/M<n-1> as its meshes.
std::string Piece(const std::string& name, int meshes, const std::string& parentPath = "") {
    // Mesh references need the full path while children carry bare names: Piece("A", 2,
    // "Room/Hidden") refers to Room/Hidden/A/M0 and M1, but names the children M0 and M1. A
    // parentPath that differs from where the JSON is nested would leave the references pointing
    // elsewhere.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string refs;
    std::string children;
    for (int i = 0; i < meshes; ++i) {
        std::string mesh = "M";
        mesh += std::to_string(i);
        refs += (i ? ", \"" : "\"") + path + "/" + mesh + "\"";
        children += std::string(i ? ", " : "") + "{\"name\": \"" + mesh + "\"}";
    }
    return "{\"name\": \"" + name + "\", \"components\": [{\"type\": \"ConstructionItemView\", " +
           "\"_meshes\": [" + refs + "]}], \"children\": [" + children + "]}";
}

// Reads each mesh's own active flag, not whether its parents are active, so the result also holds
// for pieces placed under an inactive object.
std::vector<bool> Shown(const ConstructionItemView& piece) {
    std::vector<bool> shown;
    for (const platform::GameObject* mesh : piece.Meshes()) {
        shown.push_back(mesh->activeSelf());
    }
    return shown;
}

TEST_F(LevelSceneTest, ConstructionPieceShowsTheLookOfALevelOrAnIndex) {
    Load("[" + Piece("Walls", 3) + "]");
    auto* walls = Get<ConstructionItemView>("Walls");
    ASSERT_EQ(walls->Meshes().size(), 3u);

    struct Case {
        int32_t lvl;
        std::vector<bool> shown;
    };
    // Levels count from one and stop at the last look: with three meshes, level 2 shows the second
    // and level 5 still shows the third. Zero and negative levels show none.
    const Case byLvl[] = {{-2, {false, false, false}}, {0, {false, false, false}},
                          {1, {true, false, false}},   {2, {false, true, false}},
                          {3, {false, false, true}},   {5, {false, false, true}}};
    for (const Case& c : byLvl) {
        walls->MeshesVisibilityLvl(c.lvl);
        EXPECT_EQ(Shown(*walls), c.shown) << "level " << c.lvl;
    }
    // Indexes count from zero and are not held to the last look: 2 shows the third mesh, while 3
    // and -1 show none.
    const Case byIndex[] = {{0, {true, false, false}},
                            {2, {false, false, true}},
                            {3, {false, false, false}},
                            {-1, {false, false, false}}};
    for (const Case& c : byIndex) {
        walls->MeshesVisibilityIndex(c.lvl);
        EXPECT_EQ(Shown(*walls), c.shown) << "index " << c.lvl;
    }
    // A look is shown first so that HideAllMeshes() has something to hide; the index loop ended
    // with all meshes off.
    walls->MeshesVisibilityLvl(2);
    walls->HideAllMeshes();
    EXPECT_EQ(Shown(*walls), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelSceneTest, ReusableSpotShowsOneLookInTheChosenVariant) {
    Load(R"([{"name": "Spot", "components": [{"type": "ItemReusableView", "_type": "Clean",
              "_available": "Spot/Clean", "_used": "Spot/Dirty"}],
              "children": [)" +
         Piece("Clean", 2, "Spot") + ", " + Piece("Dirty", 2, "Spot") + "]}]");
    auto* spot = Get<ItemReusableView>("Spot");
    EXPECT_EQ(spot->Type(), ItemType::Clean);
    // The first argument picks the available or the used piece, the second is a zero-based
    // variant. Here false and 1 light the second mesh of Dirty; the later call must also clear it,
    // since the two pieces are never meant to show together.
    spot->SetVisual(false, 1);
    EXPECT_EQ(Shown(*spot->Used()), (std::vector<bool>{false, true}));
    EXPECT_EQ(Shown(*spot->Available()), (std::vector<bool>{false, false}));
    spot->SetVisual(true, 0);
    EXPECT_EQ(Shown(*spot->Available()), (std::vector<bool>{true, false}));
    EXPECT_EQ(Shown(*spot->Used()), (std::vector<bool>{false, false}));
}

// Gives its test a desk whose fill bar is already bound to a model, so the test only changes the
// model and reads the bar.
class FillBarSceneTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        Load(R"([{"name": "Desk", "components": [{"type": "ItemFillBarView",
                   "_type": "ReceptionDesk", "_fillBar": "Desk/Bar"}],
                  "children": [{"name": "Bar", "components": [{"type": "FillBarView",
                      "_holder": "Desk/Bar/Holder", "_marker": "Desk/Bar/Marker",
                      "_fillImage": "Desk/Bar/Holder/Fill"}],
                    "children": [{"name": "Holder", "children": [
                                   {"name": "Fill", "components": [{"type": "Image"}]}]},
                                 {"name": "Marker"}]}]}])");
        view = Get<ItemFillBarView>("Desk");
        // Attached while the model is still untouched, so the first checks see how the bar looks
        // for an idle spot.
        view->Model(&model);
    }
    void TearDown() override {
        // The view lets go of the model before the base fixture tears down; the model itself is a
        // member and lives until after TearDown().
        view->Model(nullptr);
        LevelSceneTest::TearDown();
    }

    // A member rather than a local of SetUp(), because the view stays attached to it through the
    // whole test body.
    ItemModel model;
    ItemFillBarView* view = nullptr;
};

TEST_F(FillBarSceneTest, TheBarShowsOnlyWhileWorkIsLeftAndFillsByTheShareLeft) {
    ui::FillBarView* bar = view->FillBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->Holder()->activeSelf()) << "an idle spot shows no bar";
    EXPECT_FALSE(bar->Marker()->activeSelf());
    EXPECT_FLOAT_EQ(bar->FillImage()->fillAmount(), 0.0f);

    // The fill is Duration over DurationNominal: 1.5 left of 2.0 gives 0.75. Both are set before
    // the single SetChanged(), so the bar is redrawn from a matching pair.
    model.DurationNominal = 2.0f;
    model.Duration = 1.5f;
    model.SetChanged();
    EXPECT_TRUE(bar->Holder()->activeSelf());
    EXPECT_TRUE(bar->Marker()->activeSelf());
    EXPECT_FLOAT_EQ(bar->FillImage()->fillAmount(), 0.75f);

    // DurationNominal stays at 2, so it is the zero Duration that hides the holder and the marker.
    model.Duration = 0.0f;
    model.SetChanged();
    EXPECT_FALSE(bar->Holder()->activeSelf());
    EXPECT_FALSE(bar->Marker()->activeSelf());
}

TEST_F(LevelSceneTest, ACabinDoorClosedWithDelayStaysOpenForTwoSecondsThenCloses) {
    Load(R"([{"name": "Cabin", "components": [{"type": "ItemToiletCabineView",
               "_type": "DropInventory", "_door": "Cabin/Door", "_unitAngle": 90,
               "_targetInventory": 1}],
              "children": [{"name": "Door"}]}])");
    auto* cabin = Get<ItemToiletCabineView>("Cabin");
    EXPECT_FLOAT_EQ(cabin->UnitAngle(), 90.0f);
    EXPECT_EQ(cabin->TargetInventory(), InventoryType::ToiletPaper);
    platform::Transform* door = cabin->Door();
    // Reads the angle afresh at each call, so one lambda serves before and after every frame step.
    auto yaw = [door] { return door->localEulerAngles().y; };

    // The close is ordered before the door opens, which shows that the delay runs from this call
    // and that OpenDoor() does not cancel it.
    cabin->CloseDoorWithDelay();
    cabin->OpenDoor();
    // The open door stands at 110 degrees although _unitAngle is 90, so that field does not set
    // how far the door turns.
    EXPECT_NEAR(yaw(), 110.0f, 1e-3f);
    // Nineteen steps of 0.1 make about 1.9 seconds, just short of the delay. The next step of 0.11
    // brings the total to about 2.01, so the check does not hang on rounding at exactly two
    // seconds.
    for (int i = 0; i < 19; ++i) {
        Frame(0.1f);
    }
    EXPECT_NEAR(yaw(), 110.0f, 1e-3f) << "open for the two seconds";
    Frame(0.11f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);

    // Two delayed closes each close once, at their own time.
    cabin->CloseDoorWithDelay();
    // Counted from the first call, the second comes at 1.0, so the closes fall due at 2.0 and 3.0.
    // The frames stop at 2.05, where the first has closed the door, at 2.55, where the reopened
    // door still stands, and at 3.05, where the second has closed it.
    Frame(1.0f);
    cabin->CloseDoorWithDelay();
    cabin->OpenDoor();
    Frame(1.05f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the first close is due";
    cabin->OpenDoor();
    Frame(0.5f);
    EXPECT_NEAR(yaw(), 110.0f, 1e-3f);
    Frame(0.5f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f) << "the second close is due";
}

TEST_F(LevelSceneTest, ACabinWithoutADoorIgnoresTheDoor) {
    Load(R"([{"name": "Cabin", "components": [{"type": "ItemToiletCabineView"}]}])");
    auto* cabin = Get<ItemToiletCabineView>("Cabin");
    cabin->OpenDoor();
    cabin->CloseDoorWithDelay();
    // Three seconds outlast the two-second delay, so the delayed close comes due with no door to
    // turn.
    Frame(3.0f);
    cabin->CloseDoor();
    EXPECT_EQ(cabin->Door(), nullptr);
    // The cabin's own transform must stay unturned too: a missing door is not replaced by the
    // cabin itself.
    EXPECT_EQ(cabin->transform()->localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(LevelSceneTest, WallSetsAreGatheredOnWakeAndFollowTheLevel) {
    // The kind is given here as the number 2 and read as EntityType::Room; other scenes give it by
    // name. Piece B sits under an inactive object to test that gathering does not skip it.
    Load(R"([{"name": "Room", "components": [{"type": "PlaceWithWallsView", "_type": 2,
               "_cameraAngleSign": -1, "_outsideWalls": "Room/Outside",
               "_wallsHiddenStateHolder": "Room/Hidden",
               "_wallsPurchasedStateHolder": "Room/Bought"}],
              "children": [)" +
         Piece("Outside", 2, "Room") + R"(, {"name": "Hidden", "children": [)" +
         Piece("A", 2, "Room/Hidden") + R"(, {"name": "Off", "active": false, "children": [)" +
         Piece("B", 2, "Room/Hidden/Off") + R"(]}]},
              {"name": "Bought", "children": [)" +
         Piece("C", 3, "Room/Bought") + "]}]}]");
    auto* room = Get<PlaceWithWallsView>("Room");
    EXPECT_EQ(room->Type(), EntityType::Room);
    EXPECT_EQ(room->CameraAngleSign(), -1);
    EXPECT_EQ(room->OutsideWalls(), Get<ConstructionItemView>("Room/Outside"));
    ASSERT_EQ(room->WallsHiddenState(),
              (std::vector<ConstructionItemView*>{Get<ConstructionItemView>("Room/Hidden/A"),
                                                  Get<ConstructionItemView>("Room/Hidden/Off/B")}))
        << "inactive pieces belong to the set too, in hierarchy order";
    // Asserted rather than expected, because the checks below index element 0.
    ASSERT_EQ(room->WallsPurchasedState().size(), 1u);

    // Level 2 means the second mesh in every piece of the set, including the one under the
    // inactive object.
    room->UpdateWallsHiddenState(2);
    for (ConstructionItemView* wall : room->WallsHiddenState()) {
        EXPECT_EQ(Shown(*wall), (std::vector<bool>{false, true}));
    }
    room->HideWallsHiddenState();
    for (ConstructionItemView* wall : room->WallsHiddenState()) {
        EXPECT_EQ(Shown(*wall), (std::vector<bool>{false, false}));
    }
    // Level 7 is beyond the three meshes of this piece, so the last one shows.
    room->UpdateWallsPurchasedState(7);
    EXPECT_EQ(Shown(*room->WallsPurchasedState()[0]), (std::vector<bool>{false, false, true}));
    room->HideWallsPurchasedState();
    EXPECT_EQ(Shown(*room->WallsPurchasedState()[0]), (std::vector<bool>{false, false, false}));
}

TEST_F(LevelSceneTest, RoomDarkOverlayStartsHiddenAndFollowsTheRoom) {
    Load(R"([{"name": "Room1", "components": [{"type": "RoomView", "_type": "Room",
               "_lightDark": "Room1/Dark", "_customerPosition": "Room1/Bed",
               "_insideWalls": "Room1/Inside"}],
              "children": [{"name": "Dark"}, {"name": "Bed", "position": [0, 0.6, 1]},
               {"name": "Inside", "components": [{"type": "ConstructionInsideView"}]}]}])");
    auto* room = Get<RoomView>("Room1");
    platform::GameObject* dark = Object("Room1/Dark");
    // A wrong path would give null here, and the lines below dereference the pointer.
    ASSERT_NE(dark, nullptr);
    EXPECT_FALSE(dark->activeSelf()) << "saved active in the scene, hidden on wake";
    // Switched on and off again, since the overlay starts hidden and a lone call with false would
    // prove nothing.
    room->SetDarkLight(true);
    EXPECT_TRUE(dark->activeSelf());
    room->SetDarkLight(false);
    EXPECT_FALSE(dark->activeSelf());
    EXPECT_EQ(room->CustomerPosition(), Object("Room1/Bed")->transform());
    EXPECT_EQ(room->InsideWalls(), Get<ConstructionInsideView>("Room1/Inside"));
}

TEST_F(LevelSceneTest, AreaGathersItsFloorsAndBothKindsOfWallsOnWake) {
    // The floors' holder is itself a piece; one hiding wall sits under an
    // inactive object, as the walls of an area not bought yet do.
    Load(R"([{"name": "Area2", "components": [{"type": "AreaView", "_type": "Area",
               "_itemBuyUpdateView": "Area2/BuySpot", "_floorsHolder": "Area2/Floors",
               "_hidingWallsHolder": "Area2/Hiding", "_permanentWallsHolder": "Area2/Walls"}],
              "children": [
               {"name": "BuySpot", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]},)" +
         Piece("Floors", 3, "Area2") + R"(,
               {"name": "Hiding", "children": [
                 {"name": "East", "components": [{"type": "HotelWallView", "_hideOnArea": 3}]},
                 {"name": "Off", "active": false, "children": [
                   {"name": "North", "components": [{"type": "HotelWallView",
                                                      "_hideOnArea": 4}]}]}]},
               {"name": "Walls", "children": [)" +
         Piece("Back", 2, "Area2/Walls") + ", " + Piece("Side", 2, "Area2/Walls") + "]}]}]");
    // The scene is already awake at this point, so the lists below are filled without any further
    // call.
    auto* area = Get<AreaView>("Area2");
    EXPECT_EQ(area->Type(), EntityType::Area);
    EXPECT_EQ(area->ItemBuyUpdateView(), Get<ItemView>("Area2/BuySpot"));
    // The JSON names no _config, and the view then reports null.
    EXPECT_EQ(area->Config(), nullptr);
    EXPECT_EQ(area->FloorViews(),
              std::vector<ConstructionItemView*>{Get<ConstructionItemView>("Area2/Floors")});
    // The size is checked before indexing. Finding two walls shows that North, under the inactive
    // Off, was gathered, and the values 3 and 4 show that hierarchy order is kept.
    ASSERT_EQ(area->HidingWallsViews().size(), 2u);
    EXPECT_EQ(area->HidingWallsViews()[0]->HideOnArea(), 3);
    EXPECT_EQ(area->HidingWallsViews()[1]->HideOnArea(), 4);
    EXPECT_EQ(area->PermanentWallsViews(),
              (std::vector<ConstructionItemView*>{Get<ConstructionItemView>("Area2/Walls/Back"),
                                                  Get<ConstructionItemView>("Area2/Walls/Side")}));
}

TEST_F(LevelSceneTest, PlaceLabelShowsOneIconAndWritesItsTexts) {
    const PinnedLanguage pinned(platform::Language::Chinese);
    Load(R"([{"name": "Hud", "components": [{"type": "EntityHudView",
               "_lockedIcon": "Hud/Locked", "_purchaseIcon": "Hud/Buy",
               "_updateIcon": "Hud/Up", "_infoText": "Hud/Info", "_priceText": "Hud/Price"}],
              "children": [{"name": "Locked"}, {"name": "Buy"}, {"name": "Up"},
                           {"name": "Info", "components": [{"type": "Text"}]},
                           {"name": "Price", "components": [{"type": "Text"}]}]}])");
    auto* hud = Get<EntityHudView>("Hud");
    // Returns the flags in the order locked, purchase, update, so each expectation below has
    // exactly one true at the place of the icon just chosen.
    auto icons = [this] {
        return std::vector<bool>{Object("Hud/Locked")->activeSelf(),
                                 Object("Hud/Buy")->activeSelf(), Object("Hud/Up")->activeSelf()};
    };
    hud->Locked();
    EXPECT_EQ(icons(), (std::vector<bool>{true, false, false}));
    hud->ReadyToPuchase();
    EXPECT_EQ(icons(), (std::vector<bool>{false, true, false}));
    hud->ReadyToUpdate();
    EXPECT_EQ(icons(), (std::vector<bool>{false, false, true}));

    struct Label : EntityModel {
        using EntityModel::EntityModel;
        int32_t GetLvlLength() const override { return 0; }
        void GetUpdatedValues() override {}
    } model("Hotel2Area2", 0, EntityType::Area);
    model.IsLocked = true;
    model.TargetPurchaseValue = 3;
    // Both values are set before attaching, so the texts are right straight away and no
    // SetChanged() is needed. A locked area names its target level, 3, and leaves the price empty.
    hud->Model(&model);
    EXPECT_EQ(Get<platform::Text>("Hud/Info")->text(), "等级 3");
    EXPECT_EQ(Get<platform::Text>("Hud/Price")->text(), "");
    hud->Model(nullptr);
}

TEST_F(LevelSceneTest, HealthBarShowsOnlyWhileHurtButAlive) {
    Load(R"([{"name": "Health", "components": [{"type": "HealthBarView",
               "_fillImage": "Health/Bar/Fill", "_healthText": "Health/Text",
               "_holder": "Health/Bar"}],
              "children": [{"name": "Bar", "children": [
                              {"name": "Fill", "components": [{"type": "Image"}]}]},
                           {"name": "Text", "components": [{"type": "Text"}]}]}])");
    auto* view = Get<HealthBarView>("Health");
    HealthBarModel model;
    // Eight of eight is full health, the upper end at which the bar hides; zero is the lower end.
    // The bar shows for values between them.
    model.HealthNominal = 8;
    model.Health = 8;
    model.HealthBarColor = platform::Color::Red();
    view->Model(&model);
    auto* fill = Get<platform::Image>("Health/Bar/Fill");
    EXPECT_EQ(fill->color, platform::Color::Red());
    EXPECT_FALSE(Object("Health/Bar")->activeSelf()) << "full health hides the bar";

    // Two of eight fills a quarter of the bar, while the text gives the plain health, not the
    // share.
    model.Health = 2;
    model.SetChanged();
    EXPECT_TRUE(Object("Health/Bar")->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_EQ(Get<platform::Text>("Health/Text")->text(), "2");

    model.Health = 0;
    model.SetChanged();
    EXPECT_FALSE(Object("Health/Bar")->activeSelf()) << "no health hides the bar";
    view->Model(nullptr);
}

TEST_F(LevelSceneTest, LevelViewGivesItsPointsAndStartsWithAnEmptyTable) {
    Load(R"([{"name": "Level", "components": [{"type": "LevelView",
               "_unitSpawnPoint": "Level/Spawn", "_unitRemovePoint": "Level/Exit"}],
              "children": [{"name": "Spawn", "position": [1, 0, 2]},
                           {"name": "Exit", "position": [-3, 0, 0]}]}])");
    // No areas are started in this scene, so the table stays empty, and MaxLevels() is then 1
    // rather than 0.
    auto* level = Get<LevelView>("Level");
    EXPECT_EQ(level->UnitSpawnPoint()->position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(level->UnitRemovePoint()->position(), glm::vec3(-3, 0, 0));
    EXPECT_TRUE(level->ProgressMaxMap().empty());
    EXPECT_EQ(level->MaxLevels(), 1);
}

}  // namespace
}  // namespace bellhop::level
