/*
 * Plays the hotel's loaders, cleaner, carrying player and utility room end to end against a small
 * hotel written as JSON into a temporary folder. The fixture registers the component and record
 * types, points the content loader at that folder, builds the scene and starts the entity and
 * utility modules on it. The tests then fire game events, put walking units at their goals and run
 * frames, checking states, supplies, cash and the game manager's list of offered items after each
 * step. That list is the meeting point of player, staff and items: adding an item sets staff
 * going, and taking it off reserves it. Start has to run before any helper that uses the harness
 * or the modules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/DeferredRelease.h"
#include "game/GameContent.h"
#include "level/LevelView.h"
#include "level/RegisterLevelComponents.h"
#include "level/entity/EntityModule.h"
#include "level/entity/EntityModuleView.h"
#include "level/inventory/InventoryController.h"
#include "level/inventory/InventoryView.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/player/PlayerHarness.h"
#include "level/player/RegisterPlayerComponents.h"
#include "level/staff/CleanerController.h"
#include "level/staff/LoaderController.h"
#include "level/unit/UnitView.h"
#include "level/utility/UtilityController.h"
#include "level/utility/UtilityModule.h"
#include "level/utility/UtilityModuleView.h"
#include "level/utility/UtilityView.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"
#include "ui/hud/HudContent.h"

namespace bellhop::level {
namespace {

using testing::PlayerHarness;

// Positions of the small hotel every case plays in (area 1 only): the
// utility room's paper shelf, soda shelf and bin, a cabin, and the homes.
const glm::vec3 kPaperShelf{6.0f, 0.0f, 0.0f};
const glm::vec3 kSodaShelf{6.0f, 0.0f, 3.0f};
const glm::vec3 kBin{6.0f, 0.0f, 6.0f};
const glm::vec3 kCabin{-6.0f, 0.0f, 0.0f};

// Writes a position as a JSON array. std::to_string prints six decimals, so the paper shelf
// becomes [6.000000, 0.000000, 0.000000].
std::string Vec(const glm::vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// One supply shelf or bin as a scene object. The aim path is spelled out from the root as
// Level/Utility/<name>/Aim, so the result has to be placed among the children of Utility in
// Start's scene.
std::string Spot(const std::string& name, const std::string& type, const std::string& inventory,
                 const glm::vec3& at) {
    return R"({"name": ")" + name + R"(", "position": )" + Vec(at) +
           R"(, "components": [{"type": "ItemUtilityView", "_type": ")" + type +
           R"(", "_inventory": ")" + inventory + R"(", "_aimTransform": "Level/Utility/)" + name +
           R"(/Aim"}], "children": [{"name": "Aim", "position": [0, 1, 0]}]})";
}

// A loader with its walking unit, the hands that hold supplies and the spot where it is bought.
// The number picks the record file, so number 2 reads records/Loader2, which Start must have
// written. The object has to sit directly under Level, because its own references begin with that
// path. The buy spot is placed 2 before the home along z: a home at (0, 0, 8) puts it at (0, 0,
// 6).
std::string LoaderJson(const std::string& name, int number, const std::string& inventory,
                       const glm::vec3& home) {
    const std::string me = "Level/" + name;
    return R"({"name": ")" + name + R"(", "components": [{"type": "LoaderView", "_type": "Loader",
      "_targetInventory": ")" +
           inventory + R"(", "_config": "records/Loader)" + std::to_string(number) +
           R"(", "_unitView": ")" + me + R"(/Unit",
      "_itemBuyUpdateView": ")" +
           me + R"(/BuySpot"}],
      "children": [{"name": "Unit", "position": )" +
           Vec(home) + R"(,
        "components": [{"type": "LoaderUnitView", "_inventoryHolder": ")" +
           me + R"(/Unit/Hands"}],
        "children": [{"name": "Hands", "position": [0, 1, 0.4]}]},
        {"name": "BuySpot", "position": )" +
           Vec(home + glm::vec3(0, 0, -2)) + R"(,
         "components": [{"type": "ItemView", "_type": "BuyUpdate"}]}]})";
}

// Same layout and path rule as LoaderJson, but without hands, as a cleaner carries nothing. Its
// target is an item type, Clean, which is the type the dirty spots are created with in the cleaner
// test.
std::string CleanerJson(const std::string& name, int number, const glm::vec3& home) {
    const std::string me = "Level/" + name;
    return R"({"name": ")" + name + R"(", "components": [{"type": "CleanerView", "_type": "Cleaner",
      "_targetItem": "Clean", "_config": "records/Cleaner)" +
           std::to_string(number) + R"(",
      "_unitView": ")" +
           me + R"(/Unit", "_itemBuyUpdateView": ")" + me + R"(/BuySpot"}],
      "children": [{"name": "Unit", "position": )" +
           Vec(home) + R"(,
        "components": [{"type": "CleanerUnitView"}]},
        {"name": "BuySpot", "position": )" +
           Vec(home + glm::vec3(0, 0, -2)) + R"(,
         "components": [{"type": "ItemView", "_type": "BuyUpdate"}]}]})";
}

// A pool of two supplies made from the prefab that Start writes. Content and storage both point
// back at the pool object itself, so it must be a child of Level/Pools.
std::string Pool(const std::string& name) {
    const std::string me = "Level/Pools/" + name;
    return R"({"name": ")" + name + R"(", "components": [{"type": "ComponentPoolFactory",
      "_template": "prefabs/Supply", "_count": 2, "_content": ")" +
           me + R"(",
      "_poolStorage": ")" +
           me + R"("}]})";
}

// A loader or cleaner record: one level per speed, each upgrade at price 20.
std::string StaffRecord(const std::string& type, int number, int area, int price, int target,
                        int levels) {
    // Collects the level entries, with a comma before each one but the first. Two levels give
    // progress target 0 with speed 2, then target 1 with speed 3; the purchase test counts on
    // these numbers.
    std::string lvls;
    for (int i = 0; i < levels; ++i) {
        // The std::string around the literal makes the pluses join text; two bare literals could
        // not be added.
        lvls += (i ? ", " : "") + std::string(R"({"TargetUpdateProgress": )") + std::to_string(i) +
                R"(, "Price": 20, "Speed": )" + std::to_string(2 + i) + "}";
    }
    return R"({"type": ")" + type + R"(", "Number": )" + std::to_string(number) + R"(, "Area": )" +
           std::to_string(area) + R"(, "PricePurchase": )" + std::to_string(price) +
           R"(, "TargetPurchaseProgress": )" + std::to_string(target) + R"(, "Lvls": [)" + lvls +
           "]}";
}

// The small hotel: area 1 (bought from the start), the utility room with a
// paper shelf, a soda shelf and the bin, a paper loader, a soda loader and a
// cleaner, and one toilet cabin, played by the harness's player with the
// entity and utility modules as play starts them.
class StaffFlowTest : public ::testing::Test {
protected:
    // Registers the types and redirects the content root before any test builds a scene, since the
    // loader looks up both. Start is left to each test, because the tests differ in bought staff,
    // progress target and price.
    void SetUp() override {
        RegisterLevelComponents(registry);
        RegisterPlayerComponents(registry);
        game::RegisterGameRecords(registry);
        ui::RegisterHudComponents(registry);
        // Read before SetRoot replaces it, so that TearDown can put it back and later tests in the
        // same process do not look into this test's folder.
        _previousRoot = platform::Resources::Root();
        platform::Resources::SetRegistry(&registry);
        platform::Resources::SetRoot(content.Path());
        // The figures' animators read the game's controller from this root.
        std::filesystem::copy(platform::Resources::DefaultRoot() / "animations",
                              content.Path() / "animations",
                              std::filesystem::copy_options::recursive);
    }

    // Takes the hotel down from the outside in: the modules end while the scene, the cabin and the
    // harness are still there, and the harness goes last of the objects. The null checks cover a
    // test that stopped before Start had made the modules.
    void TearDown() override {
        if (utilityModule) {
            utilityModule->End();
        }
        if (entityModule) {
            entityModule->End();
        }
        // Collected after both End calls, while the modules, the cabin and the harness still exist
        // for whatever is released here.
        core::DeferredRelease::Collect();
        utilityModule.reset();
        entityModule.reset();
        cabin.reset();
        h.reset();
        platform::Resources::SetRoot(_previousRoot);
        // The registry is a member of the fixture and dies with it, so the shared pointer to it is
        // cleared first.
        platform::Resources::SetRegistry(nullptr);
    }

    // Writes a content file under the temporary root, making its folder on demand; a folder that
    // already exists is no error, so several records can share one.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((content.Path() / path).parent_path());
        platform::testing::TempFolder::WriteFile(content.Path() / path, text);
    }

    // Builds the hotel. `hired` names the staff numbers saved as bought.
    void Start(const std::vector<std::string>& hiredIds = {}, int utilityTarget = 0,
               int loaderPrice = 30) {
        // The harness comes first because its game model gives the hotel number that goes into the
        // saved purchase keys.
        h = std::make_unique<PlayerHarness>();
        const int hotel = h->gameManager->Model()->Hotel;
        // Purchases are saved before the modules are initialised, as the tests expect bought staff
        // to stand idle as soon as Start returns. With hotel number 1, "Loader1" would be saved
        // under "Hotel1Loader1".
        for (const std::string& id : hiredIds) {
            game::GameModel::SavePlaceIsPurchased("Hotel" + std::to_string(hotel) +
                                                  id);  // the kind's name and number
        }
        Write("records/Area1.json",
              R"({"type": "AreaConfig", "Number": 1, "TargetLvl": 1, "PricePurchase": 0})");
        // With the default target of 0 the utility room needs no progress to open; a higher target
        // keeps it hidden until that progress is announced.
        Write("records/Utility.json", R"({"type": "UtilityConfig", "Area": 1,
              "TargetPurchaseProgress": )" +
                                          std::to_string(utilityTarget) + "}");
        // Both loaders have purchase target 0, so an unbought one is on offer straight away, and
        // both take their price from the caller. The cleaner's price is fixed at 30.
        Write("records/Loader1.json", StaffRecord("LoaderConfig", 1, 1, loaderPrice, 0, 2));
        Write("records/Loader2.json", StaffRecord("LoaderConfig", 2, 1, loaderPrice, 0, 2));
        Write("records/Cleaner1.json", StaffRecord("CleanerConfig", 1, 1, 30, 0, 2));
        Write("prefabs/Supply.json",
              R"({"name": "Supply", "components": [{"type": "InventoryView"}]})");
        // References between components are full paths from Level, so renaming or moving an object
        // here means changing each path that leads to it, including those built by Spot,
        // LoaderJson, CleanerJson and Pool. The paper loader stands before the soda loader, in the
        // order that the Loader helper's indices follow.
        Write("scenes/Hotel.json", R"({"objects": [{"name": "Level", "components": [
            {"type": "LevelView"}, {"type": "EntityModuleView"},
            {"type": "UtilityModuleView", "ToiletPaperPool": "Level/Pools/Paper",
             "SadaCanPool": "Level/Pools/Soda"}],
          "children": [
            {"name": "Pools", "children": [)" +
                                       Pool("Paper") + ", " + Pool("Soda") + R"(]},
            {"name": "Area1", "components": [{"type": "AreaView", "_type": "Area",
              "_config": "records/Area1", "_itemBuyUpdateView": "Level/Area1/BuySpot",
              "_floorsHolder": "Level/Area1/Floors", "_hidingWallsHolder": "Level/Area1/Hiding",
              "_permanentWallsHolder": "Level/Area1/Walls"}],
             "children": [{"name": "BuySpot", "components": [{"type": "ItemView", "_type": "BuyUpdate"}]},
               {"name": "Floors"}, {"name": "Hiding"}, {"name": "Walls"}]},
            {"name": "Utility", "components": [{"type": "UtilityView", "_type": "Utility",
              "_config": "records/Utility", "_meshesHolder": "Level/Utility/Furniture",
              "_items": ["Level/Utility/Paper", "Level/Utility/Soda", "Level/Utility/Bin"]}],
             "children": [{"name": "Furniture"}, )" +
                                       Spot("Paper", "GetInventory", "ToiletPaper", kPaperShelf) +
                                       ", " + Spot("Soda", "GetInventory", "SodaCan", kSodaShelf) +
                                       ", " + Spot("Bin", "DropInventory", "None", kBin) + R"(]},
            )" + LoaderJson("PaperLoader", 1, "ToiletPaper", {0, 0, 8}) +
                                       ", " + LoaderJson("SodaLoader", 2, "SodaCan", {2, 0, 8}) +
                                       ", " + CleanerJson("Cleaner", 1, {4, 0, 8}) + R"(,
            {"name": "Cabin", "position": )" +
                                       Vec(kCabin) + R"(,
             "components": [{"type": "ItemToiletCabineView", "_type": "DropInventory",
               "_targetInventory": "ToiletPaper", "_aimTransform": "Level/Cabin/Aim"}],
             "children": [{"name": "Aim", "position": [0, 1.2, 0.3]}]}]}]})");
        // Reads scenes/Hotel.json, written just above, from the root set in SetUp. The built roots
        // are then moved into a scene owned by the harness's world, which is why hotel_ is a plain
        // pointer.
        auto roots = platform::ContentLoader::BuildScene("Hotel");
        hotel_ = h->world.CreateScene("Hotel", 2);
        for (auto& root : roots) {
            hotel_->AddRoot(std::move(root));
        }
        hotel_->MakeLive();
        h->Frame();
        platform::GameObject* level = hotel_->Find("Level");
        h->root.Install(level->GetComponent<LevelView>());

        // Each module is built on its view component, injected and then initialised; initialising
        // it before the injection would run it without the objects it is given there.
        entityModule = std::make_unique<EntityModule>(level->GetComponent<EntityModuleView>());
        h->injector->Inject(entityModule.get());
        entityModule->Initialize();

        auto* cabinView = hotel_->Find("Level/Cabin")->GetComponent<ItemToiletCabineView>();
        // The cabin's controller is made by the test rather than by a module, so a test can set
        // its visit count directly and ask for paper at a chosen moment.
        cabin = std::make_unique<ItemToiletController>(
            cabinView->transform(), 1.0f, ItemType::DropInventory, cabinView, "Cabin", 1);
        cabin->VisitsCountMax = 3;
        cabin->ITEM_FINISHED().Add(this, &StaffFlowTest::OnCabinFinished);

        utilityModule = std::make_unique<UtilityModule>(level->GetComponent<UtilityModuleView>());
        h->injector->Inject(utilityModule.get());
        utilityModule->Initialize();
    }

    // The cabin has served its visits and asks for paper.
    void RunOutOfPaper() {
        // The count is set before the cabin is listed, because AddItem sends a waiting loader off
        // within the same call. By then the cabin must already stand at its maximum of 3 visits.
        cabin->VisitsCount = cabin->VisitsCountMax;
        h->gameManager->AddItem(cabin.get());
    }
    // Runs when a roll has landed in the cabin, not when it is handed over, so refills is still 0
    // while the roll flies and becomes 1 afterwards.
    void OnCabinFinished(ItemController* item) {
        (void)item;
        ++refills;
        // As the toilet block does: the cabin is full again.
        cabin->VisitsCount = 0;
    }

    // Index 0 is the paper loader and 1 the soda loader. Both are in the list whether bought or
    // not; StaffAvailable holds those that can work.
    LoaderController* Loader(int index) const { return utilityModule->Staff()[index].get(); }
    // The scene has a single cleaner, so the front of the list is the one meant.
    CleanerController* TheCleaner() const { return entityModule->Cleaners().front().get(); }

    // Tells whether a state is of the given kind. A null state gives false, and a class derived
    // from TState counts as a match.
    template <typename TState>
    static bool In(const core::State* state) {
        return dynamic_cast<const TState*>(state) != nullptr;
    }

    // Walking is the navigation's business, tested on its own: here a unit
    // on its way is put at the end of its walk, and the next frame sees it
    // arrive.
    template <typename TWalk>
    void Arrive(HiredUnit& unit, const core::State* state) {
        const auto* walk = dynamic_cast<const TWalk*>(state);
        // A failed ASSERT leaves this helper but not the test that called it: the unit stays where
        // it was, no frame runs, and the test goes on to its next check.
        ASSERT_NE(walk, nullptr) << "not walking";
        // The goal is read before the frame runs, since the arrival seen in that frame can replace
        // the state that walk points to.
        unit.HiredUnitView().Position(walk->EndPosition());
        h->Frame();
    }

    // Long enough for every supply flight to land.
    void Fly() { h->Frames(30); }

    // Looks for this very object, by pointer, in the game manager's list. An item that is missing
    // there has been taken by someone or is not on offer at present.
    bool Offered(const ItemController* item) const {
        const auto& items = h->gameManager->Items();
        return std::find(items.begin(), items.end(), item) != items.end();
    }

    platform::testing::TempFolder content;
    // Shared with platform::Resources by pointer from SetUp to TearDown, so it has to outlive
    // everything built from content.
    platform::ContentRegistry registry;
    // Owns the world in which the hotel scene lives. It is declared before the modules and the
    // cabin, so it would also be destroyed after them without TearDown's explicit order.
    std::unique_ptr<PlayerHarness> h;
    platform::Scene* hotel_ = nullptr;
    std::unique_ptr<EntityModule> entityModule;
    std::unique_ptr<UtilityModule> utilityModule;
    std::unique_ptr<ItemToiletController> cabin;
    // Rolls that have landed in the cabin since the test began, whether a loader or the player
    // brought them.
    int refills = 0;

private:
    std::filesystem::path _previousRoot;
};

// Follows one delivery through the loader's whole round: idle, walk to the shelf, arrived, walk to
// the cabin, walk home and idle again. The soda loader is bought as well, to show that the kind of
// supply decides who goes.
TEST_F(StaffFlowTest, PaperLoaderFetchesARollForTheCabinAndDeliversIt) {
    Start({"Loader1", "Loader2"});
    LoaderController* paper = Loader(0);
    LoaderController* soda = Loader(1);
    ASSERT_EQ(utilityModule->StaffAvailable().size(), 2u) << "both bought loaders registered";
    EXPECT_TRUE(In<LoaderIdleState>(paper->CurrentState()));

    RunOutOfPaper();
    // The paper loader goes to the paper shelf; the soda loader stays.
    ASSERT_TRUE(In<LoaderWalkToUtilityState>(paper->CurrentState()));
    EXPECT_EQ(static_cast<const LoaderWalkToUtilityState*>(paper->CurrentState())->EndPosition(),
              kPaperShelf);
    EXPECT_TRUE(In<LoaderIdleState>(soda->CurrentState()));
    EXPECT_TRUE(Offered(cabin.get())) << "the player may still serve the cabin meanwhile";

    Arrive<LoaderWalkToUtilityState>(*paper, paper->CurrentState());
    EXPECT_TRUE(In<LoaderArrivedToUtilityState>(paper->CurrentState()));
    // The module counts a supply from the moment it leaves the shelf until it has landed at its
    // goal, carrying included. The roll is therefore counted here already and drops out after the
    // second flight.
    EXPECT_EQ(utilityModule->InventoryCount(), 1u);
    Fly();
    EXPECT_EQ(paper->Inventories, 1);
    ASSERT_TRUE(In<LoaderWalkToItemState>(paper->CurrentState()));
    // The cabin is reserved at this point and not earlier: during the fetch it stayed on offer,
    // and it leaves the list when the loader sets out with the roll in hand.
    EXPECT_EQ(static_cast<const LoaderWalkToItemState*>(paper->CurrentState())->EndPosition(),
              kCabin);
    EXPECT_FALSE(Offered(cabin.get())) << "taken: nobody else serves it";

    Arrive<LoaderWalkToItemState>(*paper, paper->CurrentState());
    // The loader's own count falls at the hand-over, and it turns home without waiting for the
    // roll to land. The refill and the module's count follow after the flight.
    EXPECT_EQ(paper->Inventories, 0);
    EXPECT_TRUE(In<LoaderWalkHomeState>(paper->CurrentState()));
    EXPECT_EQ(refills, 0) << "the roll is still in the air";
    Fly();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(utilityModule->InventoryCount(), 0u) << "the delivered roll is gone";

    Arrive<LoaderWalkHomeState>(*paper, paper->CurrentState());
    EXPECT_TRUE(In<LoaderIdleState>(paper->CurrentState()));
}

// The loader looks at the cabin again on arrival. If it no longer needs paper, the roll stays in
// its hands and serves the next request without a trip to the shelf.
TEST_F(StaffFlowTest, LoaderKeepsItsRollWhenThePlayerRefilledTheCabinFirst) {
    Start({"Loader1"});
    LoaderController* paper = Loader(0);
    RunOutOfPaper();
    Arrive<LoaderWalkToUtilityState>(*paper, paper->CurrentState());
    Fly();
    ASSERT_TRUE(In<LoaderWalkToItemState>(paper->CurrentState()));
    // Set directly, without the finished event, as if someone else had served the cabin; the
    // loader gets no notice while it walks.
    cabin->VisitsCount = 0;  // refilled while the loader walks
    Arrive<LoaderWalkToItemState>(*paper, paper->CurrentState());
    EXPECT_EQ(paper->Inventories, 1) << "kept";
    EXPECT_TRUE(In<LoaderWalkHomeState>(paper->CurrentState()));

    // The cabin runs out again: the loader holding paper walks straight there.
    RunOutOfPaper();
    // With a roll in hand the walk to the utility room is skipped, so the cabin is reserved in the
    // same call that listed it.
    EXPECT_TRUE(In<LoaderWalkToItemState>(paper->CurrentState()));
    EXPECT_FALSE(Offered(cabin.get()));
}

// No staff is bought here, so no loader can answer the cabin's request before the player does.
TEST_F(StaffFlowTest, PlayerCarriesPaperToTheCabinAndThrowsARollIntoTheBin) {
    Start();
    PlayerView* player = h->view;
    game::GameModel* record = h->gameManager->Model();

    // The bin with empty hands: nothing.
    player->Position(kBin);
    // Coming to a stop is what makes the player use the place it stands at, so the position is set
    // before each FireIdle.
    h->player->FireIdle();
    EXPECT_EQ(utilityModule->InventoryCount(), 0u);

    // Two stops at the paper shelf: two rolls (the player carries two).
    player->Position(kPaperShelf + glm::vec3(0.2f, 0.0f, 0.0f));
    // Each stop hands over one roll, and the flight ends before the next stop. After three stops
    // the stack has gone from 1 to 2 and stayed at 2.
    for (int i = 0; i < 3; ++i) {
        h->player->FireIdle();
        Fly();
    }
    ASSERT_EQ(h->player->Model()->Inventories.size(), 2u) << "a third does not fit";
    // The game record keeps the carried kinds in step with the player's stack, in the same order,
    // so that they can be restored at a later play.
    EXPECT_EQ(record->InventoryTypes,
              (std::vector<InventoryType>{InventoryType::ToiletPaper, InventoryType::ToiletPaper}));
    EXPECT_EQ(utilityModule->InventoryCount(), 2u);

    // One roll to the cabin that ran out.
    RunOutOfPaper();
    // The drop is fired for the cabin directly, without moving the player there. The record loses
    // the roll at once, while the refill waits for the flight.
    h->gameManager->FirePlayerTryDropInventory(cabin.get());
    EXPECT_EQ(record->InventoryTypes, std::vector<InventoryType>{InventoryType::ToiletPaper});
    Fly();
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(h->player->Model()->Inventories.size(), 1u);

    // The other into the bin.
    player->Position(kBin);
    h->player->FireIdle();
    // Record and stack are empty as soon as the roll is thrown, but the module goes on counting it
    // until it has landed in the bin.
    EXPECT_TRUE(record->InventoryTypes.empty());
    EXPECT_TRUE(h->player->Model()->Inventories.empty());
    Fly();
    EXPECT_EQ(utilityModule->InventoryCount(), 0u);
    EXPECT_EQ(refills, 1) << "the bin refills nothing";
}

// Fills the record alone, as a saved game would, and checks that supplies are made from it when
// the player's HUD closes and play begins, in the recorded order.
TEST_F(StaffFlowTest, CarriedKindsComeBackAtTheNextPlay) {
    Start();
    h->gameManager->Model()->InventoryTypes = {InventoryType::SodaCan, InventoryType::ToiletPaper};
    h->gameManager->FirePlayersHudOpen(true);
    EXPECT_EQ(utilityModule->InventoryCount(), 0u);
    h->gameManager->FirePlayersHudOpen(false);
    ASSERT_EQ(h->player->Model()->Inventories.size(), 2u);
    EXPECT_EQ(h->player->Model()->Inventories[0]->Type(), InventoryType::SodaCan);
    // The new supplies start at their shelves and close in on the stack.
    h->Frames(5);
    // Index 1 is the second carried supply, the paper roll on top of the soda can. Its place on
    // the stack is worked out again after the five frames and compared with where the roll has got
    // to.
    const glm::vec3 top = h->player->GetInventoryPosition(1);
    const glm::vec3 at = h->player->Model()->Inventories[1]->View()->Position();
    EXPECT_LT(glm::distance(at, top), 0.01f);
}

// Pays for a loader in parts and then for its upgrade. The cash runs 12 to 0, is set to 100, falls
// to 87 with the purchase and to 67 with the upgrade.
TEST_F(StaffFlowTest, LoaderIsBoughtInStepsAndThenServes) {
    Start({}, 0, 25);
    LoaderController* paper = Loader(0);
    ASSERT_TRUE(In<LoaderReadyToPurchaseState>(paper->CurrentState()));
    ASSERT_TRUE(Offered(paper->ItemBuyUpdate()));
    EXPECT_TRUE(utilityModule->StaffAvailable().empty());
    h->gameManager->Model()->Cash = 12;
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    EXPECT_EQ(h->gameManager->Model()->Cash, 0);
    // The model's price is what is still owed, so it shrinks with every payment: 25 less 12 leaves
    // 13. That is also why 13 of the later 100 are taken, leaving 87.
    EXPECT_EQ(paper->Model()->PricePurchase, 13);
    EXPECT_TRUE(In<LoaderReadyToPurchaseState>(paper->CurrentState()));
    h->gameManager->Model()->Cash = 100;
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    EXPECT_EQ(h->gameManager->Model()->Cash, 87) << "never more than the rest of the price";
    EXPECT_TRUE(In<LoaderIdleState>(paper->CurrentState()));
    // The same saved mark that Start writes for hired staff, so a loader bought in play counts as
    // bought the next time the hotel is built.
    EXPECT_TRUE(h->gameManager->Model()->LoadPlaceIsPurchased(paper->Model()->ID));
    ASSERT_EQ(utilityModule->StaffAvailable().size(), 1u);

    // Level 0 of two, upgrade target 1: offered once the progress reaches it.
    EXPECT_FALSE(Offered(paper->ItemBuyUpdate()));
    h->gameManager->FireProgressChanged(1);
    EXPECT_TRUE(Offered(paper->ItemBuyUpdate()));
    // The saved progress is what a payment step checks.
    h->gameManager->Model()->SaveProgress(1);
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    EXPECT_EQ(h->gameManager->Model()->Cash, 67) << "the upgrade costs 20";
    // Levels count from 0 and the record has two, so level 1 is the last one and the loader is
    // maxed. Its speed comes from 2 + 1 in StaffRecord.
    EXPECT_EQ(paper->Model()->Lvl, 1);
    EXPECT_TRUE(paper->Model()->IsMaxed);
    EXPECT_FLOAT_EQ(paper->Model()->Speed, 3.0f) << "level 1's speed";
    EXPECT_FALSE(Offered(paper->ItemBuyUpdate())) << "nothing more to buy";
    // Standing on the spot of a maxed loader must take nothing, so the cash stays at 67.
    paper->ItemBuyUpdate()->FirePlayerOnItem();
    EXPECT_EQ(h->gameManager->Model()->Cash, 67);
    EXPECT_TRUE(In<LoaderIdleState>(paper->CurrentState())) << "upgrades keep the state";
}

// Three dirty spots in areas 1, 2 and 1 show both the choice by area and the order within it.
TEST_F(StaffFlowTest, CleanerCleansTheDirtySpotsOfItsAreaAndOnlyThose) {
    Start({"Cleaner1"});
    CleanerController* cleaner = TheCleaner();
    ASSERT_TRUE(In<CleanerIdleState>(cleaner->CurrentState()));
    // Ties a spot to its area and counts how often its cleaning finished, so each spot can be
    // checked on its own.
    struct Dirty : platform::Object {
        explicit Dirty(int a) : area(a) {}
        void OnFinished(ItemController*) { ++finished; }
        int area;
        ItemController* spot = nullptr;
        int finished = 0;
    };
    std::vector<Dirty> dirty;
    // The vector is filled completely before the next loop hands out pointers to its elements;
    // growing it afterwards could move them and leave the event handlers pointing at old memory.
    for (int area : {1, 2, 1}) {
        dirty.emplace_back(area);
    }
    std::vector<std::unique_ptr<ItemController>> spots;
    for (size_t i = 0; i < dirty.size(); ++i) {
        platform::GameObject* object = hotel_->CreateGameObject("Dirty" + std::to_string(i));
        object->transform()->SetPosition({-3.0f, 0.0f, 2.0f * static_cast<float>(i)});
        spots.push_back(
            std::make_unique<ItemController>(object->transform(), 1.0f, ItemType::Clean));
        dirty[i].spot = spots.back().get();
        // Area and duration are set before the spot is listed, since the cleaner chooses by area
        // as soon as it hears of an item.
        dirty[i].spot->Area = dirty[i].area;
        dirty[i].spot->Model()->Duration = 0.5f;
        dirty[i].spot->ITEM_FINISHED().Add(&dirty[i], &Dirty::OnFinished);
    }
    // Listed in a loop of its own, once all three spots are ready, because the first AddItem
    // already sends the idle cleaner to dirty[0].
    for (const Dirty& d : dirty) {
        h->gameManager->AddItem(d.spot);
    }

    // The first of its area, in list order.
    auto* walk = dynamic_cast<const CleanerWalkToItemState*>(cleaner->CurrentState());
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->Item(), dirty[0].spot);
    EXPECT_FALSE(Offered(dirty[0].spot)) << "out of the list while the cleaner has it";
    Arrive<CleanerWalkToItemState>(*cleaner, cleaner->CurrentState());
    ASSERT_TRUE(In<CleanerCleaningState>(cleaner->CurrentState()));
    // Long enough for the 0.5 of cleaning to run out and for the cleaner to choose what to do
    // next.
    h->Frames(40);
    EXPECT_EQ(dirty[0].finished, 1);

    // On its way home it takes the next of its area without getting home.
    walk = dynamic_cast<const CleanerWalkToItemState*>(cleaner->CurrentState());
    ASSERT_NE(walk, nullptr);
    // dirty[1] comes earlier in the list but belongs to area 2, so the cleaner passes over it.
    EXPECT_EQ(walk->Item(), dirty[2].spot);
    Arrive<CleanerWalkToItemState>(*cleaner, cleaner->CurrentState());
    h->Frames(40);
    EXPECT_EQ(dirty[2].finished, 1);

    // Area 2's spot stays for someone else, untouched.
    EXPECT_TRUE(In<CleanerWalkHomeState>(cleaner->CurrentState()));
    Arrive<CleanerWalkHomeState>(*cleaner, cleaner->CurrentState());
    EXPECT_TRUE(In<CleanerIdleState>(cleaner->CurrentState()));
    EXPECT_EQ(dirty[1].finished, 0);
    EXPECT_TRUE(Offered(dirty[1].spot));
    // Still the 0.5 it was given, so no cleaning was begun on it either.
    EXPECT_FLOAT_EQ(dirty[1].spot->Model()->Duration, 0.5f);
    // The spots and their counters are locals and are gone before TearDown ends the modules, so
    // the list and the events must let go of them here.
    for (Dirty& d : dirty) {
        h->gameManager->RemoveItem(d.spot);
        d.spot->ITEM_FINISHED().Remove(&d, &Dirty::OnFinished);
    }
}

// The target is 3: announcing progress 2 leaves the room hidden, and 3 opens it, so reaching the
// target is enough.
TEST_F(StaffFlowTest, UtilityRoomOpensWhenTheProgressReachesItsTarget) {
    Start({}, 3);
    UtilityController* room = utilityModule->Utility();
    platform::GameObject* furniture = room->View()->MeshesHolder();
    ASSERT_NE(furniture, nullptr);
    EXPECT_TRUE(In<UtilityHiddenState>(room->CurrentState()));
    h->gameManager->FireProgressChanged(2);
    EXPECT_FALSE(furniture->activeSelf());
    h->gameManager->FireProgressChanged(3);
    EXPECT_TRUE(In<UtilityPurchasedState>(room->CurrentState()));
    EXPECT_TRUE(furniture->activeSelf());
    // Paper shelf, soda shelf and bin, the three entries of the room's _items in the scene.
    EXPECT_EQ(room->ItemsMap().Size(), 3u);
}

}  // namespace
}  // namespace bellhop::level
