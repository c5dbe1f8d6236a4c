#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "app/headless/HeadlessGame.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/item/ItemToiletCabineView.h"
#include "level/item/ItemToiletController.h"
#include "level/item/ItemUtilityView.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerModel.h"
#include "level/toilet/ToiletController.h"
#include "level/unit/PlayerView.h"
#include "level/utility/UtilityController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;

// The staff and supplies of the first hotel (scene 2, so its places are
// Hotel2...), played on the real content: areas 1 and 2 bought and the east
// wing still closed, since the utility room stands in area 2's back room;
// the lobby's toilet block open with cabin 0 out of paper and its middle
// cabin, the soda one, out of soda. Nobody checks
// guests in, so the rooms stay as saved.
class StaffRun : public testing::HeadlessGame {
protected:
    void PrepareHotel(const std::function<void(StoredSettings&)>& more) {
        Prepare([&more](StoredSettings& store) {
            store.SetString("model", R"({"Player":0,"Cash":0,"Hotel":2,"IsNoAds":false,)"
                                     R"("InventoryTypes":[],"JoystickVisibility":false})");
            store.SetInt("HotelLvl2", 3);
            store.SetInt("HotelProgress2", 9);
            store.SetInt("IsPurchasedHotel2Area2", 1);
            store.SetInt("IsPurchasedHotel2WC1", 1);
            store.SetInt("VisitsCountHotel2WC1DropInventory0", 5);
            store.SetInt("VisitsCountHotel2WC1DropInventory1", 5);
            more(store);
        });
        GameRuntime::Options options;
        options.dataDir = folder.Path();
        options.seed = 5;
        options.fixedClock = true;
        runtime = std::make_unique<GameRuntime>(options);
        runtime->Start();
        ASSERT_TRUE(RunUntil([this] { return manager() && manager()->Utility; }, 600))
            << "the hotel never came up";
    }

    level::GameManager* manager() const {
        return runtime->GameContext() ? runtime->GameContext()->Find<level::GameManager>()
                                      : nullptr;
    }
    level::ItemToiletController* Cabin(int index) const {
        auto it = manager()->Toilets.front()->CabinesMap().begin();
        std::advance(it, index);
        return it->first;
    }
    level::ItemToiletController* Cabin0() const { return Cabin(0); }
    // Runs frames until `done` holds; false when `frames` ran out first.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            runtime->Frame(HeadlessRunner::kStep);
        }
        return done();
    }
    // The player is put at `at` and stops there (what walking up and
    // letting go of the stick does).
    void StopAt(const glm::vec3& at) {
        level::PlayerController* player = manager()->Player;
        player->View()->NavAgent()->Warp(at);
        player->SwitchToState(std::make_unique<level::PlayerIdleState>());
        RunUntil([] { return false; }, 40);
    }
    glm::vec3 SpotOf(level::InventoryType type) const {
        return manager()->Utility->ItemsMap().Get(type)->Position();
    }

    void ExpectLoaderRefills(const char* hired, int cabinIndex, level::InventoryType kind,
                             int otherIndex);

    std::unique_ptr<GameRuntime> runtime;
};

// A loader fetches its own kind for the cabin that needs it, and leaves
// the cabin of the other kind empty.
void StaffRun::ExpectLoaderRefills(const char* hired, int cabinIndex, level::InventoryType kind,
                                   int otherIndex) {
    PrepareHotel([hired](StoredSettings& store) { store.SetInt(hired, 1); });
    level::ItemToiletController* cabin = Cabin(cabinIndex);
    level::ItemToiletController* other = Cabin(otherIndex);
    ASSERT_EQ(cabin->View->TargetInventory(), kind);
    ASSERT_NE(other->View->TargetInventory(), kind);
    ASSERT_FALSE(cabin->IsAvailable()) << "saved out of its supply";
    // Across the east wing to the shelf, back through the gate to the
    // lobby's block, in well under a minute.
    EXPECT_TRUE(RunUntil([cabin] { return cabin->IsAvailable(); }, 60 * 60))
        << "the cabin was never refilled";
    EXPECT_EQ(game::GameModel::LoadVisitsCount(cabin->ID), 0);
    RunUntil([] { return false; }, 20 * 60);
    EXPECT_FALSE(other->IsAvailable()) << "the other kind's cabin waits for its own loader";
    EXPECT_EQ(GameReport::Build(*runtime, 0.0)["stuck"], 0);
}

TEST_F(StaffRun, PaperLoaderFetchesARollForTheEmptyCabinAndDeliversIt) {
    ExpectLoaderRefills("IsPurchasedHotel2Loader1", 0, level::InventoryType::ToiletPaper, 1);
}

TEST_F(StaffRun, SodaLoaderFetchesCansForTheEmptySodaCabinAndDeliversThem) {
    ExpectLoaderRefills("IsPurchasedHotel2Loader2", 1, level::InventoryType::SodaCan, 0);
}

// With no loader hired, the autopilot fetches each kind from its shelf and
// brings it to the cabin that ran out of it, as a player would.
TEST_F(StaffRun, WithoutLoadersTheAutopilotCarriesEachSupplyToItsCabin) {
    PrepareHotel([](StoredSettings&) {});
    level::ItemToiletController* paper = Cabin(0);
    level::ItemToiletController* soda = Cabin(1);
    ASSERT_FALSE(paper->IsAvailable());
    ASSERT_FALSE(soda->IsAvailable());
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    bool both = false;
    for (int frame = 0; frame < 90 * 60 && !both; ++frame) {
        pilot.PlayFrame(*runtime, HeadlessRunner::kStep);
        both = paper->IsAvailable() && soda->IsAvailable();
    }
    EXPECT_TRUE(paper->IsAvailable()) << "no roll reached the paper cabin";
    EXPECT_TRUE(soda->IsAvailable()) << "no can reached the soda cabin";
    EXPECT_EQ(GameReport::Build(*runtime, 0.0)["stuck"], 0);
}

TEST_F(StaffRun, PlayerCarriesPaperToTheCabinAndThrowsARollIntoTheBin) {
    PrepareHotel([](StoredSettings&) {});
    level::PlayerModel* carried = manager()->Player->Model();
    StopAt(SpotOf(level::InventoryType::ToiletPaper));
    StopAt(SpotOf(level::InventoryType::ToiletPaper) + glm::vec3(0.1f, 0.0f, 0.0f));
    ASSERT_EQ(carried->Inventories.size(), 2u);
    EXPECT_EQ(manager()->Model()->InventoryTypes,
              (std::vector<level::InventoryType>{level::InventoryType::ToiletPaper,
                                                 level::InventoryType::ToiletPaper}))
        << "saved as carried";

    level::ItemToiletController* cabin = Cabin0();
    StopAt(cabin->Transform()->position());
    EXPECT_TRUE(cabin->IsAvailable()) << "one roll went into the cabin";
    EXPECT_EQ(carried->Inventories.size(), 1u);

    // The bin is the spot whose supply kind is none.
    StopAt(SpotOf(level::InventoryType::None));
    EXPECT_TRUE(carried->Inventories.empty());
    EXPECT_TRUE(manager()->Model()->InventoryTypes.empty());
}

TEST_F(StaffRun, LobbyCleanerCleansItsAreasDirtyRoomsAndOnlyThose) {
    PrepareHotel([](StoredSettings& store) {
        store.SetInt("IsPurchasedHotel2Cleaner1", 1);
        store.SetInt("IsPurchasedHotel2Room1", 1);
        store.SetInt("IsPurchasedHotel2Room2", 1);
        for (const char* room : {"Room0", "Room1", "Room2"}) {
            store.SetInt(std::string("IsUsedHotel2") + room, 1);
        }
    });
    EXPECT_TRUE(RunUntil(
        [] {
            return !game::GameModel::LoadPlaceIsUsed("Hotel2Room0") &&
                   !game::GameModel::LoadPlaceIsUsed("Hotel2Room1");
        },
        90 * 60))
        << "the lobby's rooms stayed dirty";
    RunUntil([] { return false; }, 10 * 60);
    EXPECT_TRUE(game::GameModel::LoadPlaceIsUsed("Hotel2Room2"))
        << "the wing's room is not the lobby cleaner's";
    EXPECT_EQ(GameReport::Build(*runtime, 0.0)["stuck"], 0);
}

}  // namespace
}  // namespace bellhop::app
