/*
 * Plays the purchase of hotel areas from start to finish: waiting for a level, being offered,
 * being paid for in steps and being bought. Start() writes area records to a temporary folder,
 * loads a matching scene and runs the entity module over it, after which the tests act through the
 * saved level, the balance and the player standing on a buy spot. Results are read from each
 * area's current state, the manager's items, the walls' visibility and the events collected by the
 * fixture. Saving a level and announcing it are separate steps, and some tests depend on that
 * difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/LevelSceneSupport.h"
#include "level/LevelView.h"
#include "level/area/AreaController.h"
#include "level/area/AreaStates.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/EntityModule.h"
#include "level/entity/EntityModuleView.h"
#include "level/entity/HotelWallView.h"
#include "level/item/ItemController.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/GameConfig.h"

namespace bellhop::level {
namespace {

// Describes one area for both its record and its scene object. Each number in wallsToward becomes
// a hiding wall named Toward plus that number, which gives way to the area of that number.
struct AreaSpec {
    int number;
    int targetLvl;
    int price;
    std::vector<int> wallsToward;
};

// A piece at `path` with two looks, Look1 and Look2, as its meshes.
std::string Piece(const std::string& path, const std::string& extraComponent = "") {
    // Takes the part after the last slash: Level/Area2/Floors/Floor gives Floor. Without a slash,
    // rfind returns npos, and adding one wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The extra component is pasted in directly before the piece's own, so a non-empty one must
    // end with a comma.
    return "{\"name\": \"" + name + "\", \"components\": [" + extraComponent +
           "{\"type\": \"ConstructionItemView\", \"_meshes\": [\"" + path + "/Look1\", \"" + path +
           "/Look2\"]}], \"children\": [{\"name\": \"Look1\"}, {\"name\": \"Look2\"}]}";
}

std::string Area(const AreaSpec& a) {
    const std::string me = "Level/Area" + std::to_string(a.number);
    std::string walls;
    for (int toward : a.wallsToward) {
        const std::string path = me + "/HidingWalls/Toward" + std::to_string(toward);
        // The wall component and the piece share one object, so _walls refers to the object's own
        // path.
        walls +=
            (walls.empty() ? "" : ", ") +
            Piece(path, "{\"type\": \"HotelWallView\", \"_hideOnArea\": " + std::to_string(toward) +
                            ", \"_walls\": \"" + path + "\"}, ");
    }
    // The references are absolute and start at Level, so the result fits only as a child of that
    // root. Buy spots stand at x = 10 times the area number, which keeps them apart: 10, 20, 30.
    return R"({"name": "Area)" + std::to_string(a.number) +
           R"(", "components": [{"type": "AreaView", "_type": "Area", "_config": "records/Area)" +
           std::to_string(a.number) + R"(", "_itemBuyUpdateView": ")" + me +
           R"(/BuySpot", "_floorsHolder": ")" + me + R"(/Floors", "_hidingWallsHolder": ")" + me +
           R"(/HidingWalls", "_permanentWallsHolder": ")" + me +
           R"(/Walls"}], "children": [{"name": "BuySpot", "position": [)" +
           std::to_string(10 * a.number) +
           R"(, 0, 0], "components": [{"type": "ItemView", "_type": "BuyUpdate"}]},
             {"name": "Floors", "children": [)" +
           Piece(me + "/Floors/Floor") + R"(]}, {"name": "HidingWalls", "children": [)" + walls +
           R"(]}, {"name": "Walls", "children": [)" + Piece(me + "/Walls/Wall") + "]}]}";
}

// Areas from their records on a level view, started by the entity module
// as play starts them, with the saved hotel level given.
class AreaStatesTest : public testing::LevelSceneTest {
protected:
    // The order matters: the record type and the files must exist before the scene refers to them,
    // and the level must be saved before Initialize(), where the areas choose their first state.
    // The listeners are added before that as well, so no purchase event can slip past them.
    void Start(const std::vector<AreaSpec>& areas, int savedLvl) {
        registry.RegisterRecord<game::AreaConfig>("AreaConfig");
        store = platform::StoredSettings::Open(folder.Path());
        // Hotel 2 is what gives the places their saved names, such as Hotel2Area2.
        config.DefaultHotel = 2;
        std::filesystem::create_directories(folder.Path() / "records");
        std::string children;
        for (const AreaSpec& a : areas) {
            platform::testing::TempFolder::WriteFile(
                folder.Path() / "records" / ("Area" + std::to_string(a.number) + ".json"),
                R"({"type": "AreaConfig", "Number": )" + std::to_string(a.number) +
                    R"(, "TargetLvl": )" + std::to_string(a.targetLvl) + R"(, "PricePurchase": )" +
                    std::to_string(a.price) + "}");
            children += (children.empty() ? "" : ", ") + Area(a);
        }
        Load(R"([{"name": "Level", "components": [{"type": "LevelView"},
                 {"type": "EntityModuleView"}], "children": [)" +
             children + "]}]");
        manager = std::make_unique<GameManager>(config);
        manager->Model()->SaveLvl(savedLvl);
        context.Install({&injector, manager.get(), Get<LevelView>("Level"), &timer, &config});
        manager->AREA_PURCHASED().Add(this, &AreaStatesTest::OnAreaPurchased);
        manager->FLY_TO_REMOVE_CASH().Add(this, &AreaStatesTest::OnFly);
        module = std::make_unique<EntityModule>(Get<EntityModuleView>("Level"));
        injector.Inject(module.get());
        module->Initialize();
    }

    void TearDown() override {
        // Start() may have failed before the module was made. When it exists, it is ended first
        // and deferred objects are collected while the module, manager and store are still there;
        // then these go in reverse order of creation.
        if (module) {
            module->End();
        }
        core::DeferredRelease::Collect();
        module.reset();
        manager.reset();
        store.reset();
        LevelSceneTest::TearDown();
    }

    // Throws instead of using an ASSERT macro, which works only in functions returning void. A
    // missing area then fails the test with its number rather than through a null pointer.
    AreaController* AreaNumber(int number) const {
        AreaController* area = manager->FindArea(number);
        if (area == nullptr) {
            throw std::runtime_error("no area " + std::to_string(number));
        }
        return area;
    }
    template <typename TState>
    bool In(int number) const {
        // The cast gives null for a state of another type, so this asks which state object is
        // current without needing a state id.
        return dynamic_cast<TState*>(AreaNumber(number)->CurrentState()) != nullptr;
    }
    // Compares by pointer: the area's own buy item must be in the manager's list.
    bool Offered(int number) const {
        const auto& items = manager->Items();
        return std::find(items.begin(), items.end(), AreaNumber(number)->ItemBuyUpdate()) !=
               items.end();
    }
    platform::GameObject* Wall(int number, int toward) const {
        return AreaNumber(number)->View()->gameObject()->Find("HidingWalls/Toward" +
                                                              std::to_string(toward));
    }
    // Each call stands for one frame of the player on the buy spot, thus one payment of at most
    // 10.
    void Pay(int number, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            AreaNumber(number)->ItemBuyUpdate()->FirePlayerOnItem();
        }
    }

    // Keeps area numbers in order of purchase, so a repeated event would show up as an extra
    // entry.
    void OnAreaPurchased(AreaController* area) { bought.push_back(area->View()->Config()->Number); }
    void OnFly(glm::vec3) { ++flights; }

    std::unique_ptr<platform::StoredSettings> store;
    game::GameConfig config;
    std::unique_ptr<GameManager> manager;
    core::Timer timer;
    core::Context context;
    // Built from context, so it has to be declared after it: members are initialised in order of
    // declaration.
    core::Injector injector{context};
    std::unique_ptr<EntityModule> module;
    std::vector<int> bought;
    int flights = 0;
};

TEST_F(AreaStatesTest, AtLoadAreasChooseByPurchaseAndLevel) {
    // With level 2 saved, area 2 meets its target of 2 and area 3, with target 3, still waits.
    Start({{1, 1, 0, {}}, {2, 2, 30, {}}, {3, 3, 90, {}}}, 2);
    EXPECT_TRUE(In<AreaPurchasedState>(1)) << "area 1 is always bought";
    EXPECT_TRUE(In<AreaReadyToPurchaseState>(2));
    EXPECT_TRUE(In<AreaWaitForLevelState>(3));
    EXPECT_TRUE(AreaNumber(3)->Model()->IsLocked);
    // A waiting area has its buy spot in play too; only the bought one has none.
    EXPECT_TRUE(Offered(2) && Offered(3) && !Offered(1));
    EXPECT_EQ(Get<LevelView>("Level")->MaxLevels(), 4) << "a level per area, plus one";

    manager->Model()->SaveLvl(3);
    manager->FireLevelChanged(3);
    EXPECT_TRUE(In<AreaReadyToPurchaseState>(3));
    EXPECT_FALSE(AreaNumber(3)->Model()->IsLocked);
}

TEST_F(AreaStatesTest, PaymentTakesAtMostTenAFrameAndStopsAtAnEmptyBalance) {
    Start({{1, 1, 0, {}}, {2, 2, 30, {}}}, 2);
    // The balance of 25 is less than the price of 30, so the steps take 10, 10, 5 and then 0. The
    // last two rows are equal because the fourth step changes nothing, and it sends no cash flying
    // either.
    manager->Model()->Cash = 25;
    struct Step {
        int64_t cash;
        int32_t price;
    };
    for (const Step& expected : {Step{15, 20}, Step{5, 10}, Step{0, 5}, Step{0, 5}}) {
        Pay(2);
        EXPECT_EQ(manager->Model()->Cash, expected.cash);
        EXPECT_EQ(AreaNumber(2)->Model()->PricePurchase, expected.price);
    }
    EXPECT_EQ(flights, 3) << "no cash flies from an empty balance";
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(game::GameModel::Load(config)->Cash, 0) << "every step was saved";

    // With 5 still owed, a step takes 5 of the 100 and not the full 10, and the area is bought in
    // that same step.
    manager->Model()->Cash = 100;
    Pay(2);
    EXPECT_EQ(manager->Model()->Cash, 95);
    EXPECT_EQ(bought, std::vector<int>{2});
    EXPECT_TRUE(In<AreaPurchasedState>(2));
    EXPECT_TRUE(manager->Model()->LoadPlaceIsPurchased("Hotel2Area2"));
    EXPECT_FALSE(Offered(2));
}

TEST_F(AreaStatesTest, HidingWallsGiveWayToBoughtNeighboursAndLooksFollowTheLevel) {
    // Area 3 needs level 5, so it goes on waiting at every level used below. A price of 10 lets a
    // single payment buy area 2.
    Start({{1, 1, 0, {2}}, {2, 2, 10, {1, 3}}, {3, 5, 10, {2}}}, 2);
    manager->Model()->Cash = 100;
    EXPECT_TRUE(Wall(1, 2)->activeSelf());
    Pay(2);
    EXPECT_FALSE(Wall(1, 2)->activeSelf()) << "the lobby's wall goes at once";
    EXPECT_FALSE(Wall(2, 1)->activeSelf()) << "the bought area's wall toward a bought area";
    EXPECT_TRUE(Wall(2, 3)->activeSelf()) << "area 3 is not bought";
    EXPECT_TRUE(Wall(3, 2)->activeSelf()) << "a waiting area's walls stay";

    AreaView* view = AreaNumber(2)->View();
    auto shown = [](const ConstructionItemView* piece) {
        return std::vector<bool>{piece->Meshes()[0]->activeSelf(),
                                 piece->Meshes()[1]->activeSelf()};
    };
    // With two looks, level 2 picks the second. Level 1 below picks the first, and level 4 stays
    // at the second because there is no higher one.
    EXPECT_EQ(shown(view->FloorViews()[0]), (std::vector<bool>{false, true}))
        << "the look of level 2";
    manager->Model()->SaveLvl(1);
    manager->FireLevelChanged(1);
    EXPECT_EQ(shown(view->FloorViews()[0]), (std::vector<bool>{true, false}));
    manager->Model()->SaveLvl(4);
    manager->FireLevelChanged(4);
    EXPECT_EQ(shown(view->FloorViews()[0]), (std::vector<bool>{false, true}));
    EXPECT_EQ(shown(view->PermanentWallsViews()[0]), (std::vector<bool>{false, true}));
    // The walls keep the order of wallsToward, so index 1 is the one toward area 3, which is still
    // standing.
    EXPECT_EQ(shown(view->HidingWallsViews()[1]->Walls()), (std::vector<bool>{false, true}));
    EXPECT_EQ(shown(AreaNumber(3)->View()->FloorViews()[0]), (std::vector<bool>{false, false}))
        << "a waiting area shows nothing";
}

TEST_F(AreaStatesTest, AWaitingAreaOpensWhenTheAreaBeforeItIsBoughtAtItsLevel) {
    Start({{1, 1, 0, {}}, {2, 2, 10, {}}, {3, 3, 10, {}}}, 2);
    manager->Model()->Cash = 100;
    // The level was saved without an event (progress booked on leaving).
    manager->Model()->SaveLvl(3);
    // Saving alone does not move the area on; it still waits although the saved level now meets
    // its target of 3.
    EXPECT_TRUE(In<AreaWaitForLevelState>(3));
    // Buying area 2 makes area 3 look at the level again, and it opens without a level event.
    Pay(2);
    EXPECT_TRUE(In<AreaReadyToPurchaseState>(3));
    EXPECT_TRUE(Offered(3));
}

// The area map holds one area per target level: a second area with the same
// target is named in the log and stays out of play, without a level.
TEST_F(AreaStatesTest, AnAreaWithAnotherAreasTargetLevelIsLeftOut) {
    // Areas 2 and 3 both have target 2, and the one listed first keeps the place. Two areas
    // remain, so the level count is 3.
    Start({{1, 1, 0, {}}, {2, 2, 10, {}}, {3, 2, 10, {}}}, 1);
    EXPECT_EQ(manager->AreasMap.Size(), 2u);
    EXPECT_EQ(manager->FindArea(3), nullptr);
    EXPECT_EQ(Get<LevelView>("Level")->MaxLevels(), 3);
    // The clash leaves area 2 unharmed: at level 1 it waits for its target of 2 as usual.
    EXPECT_TRUE(In<AreaWaitForLevelState>(2));
}

}  // namespace
}  // namespace bellhop::level
