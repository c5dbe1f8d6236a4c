#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/GameRuntime.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/area/AreaController.h"
#include "level/elevator/ElevatorController.h"
#include "level/entity/AreaView.h"
#include "level/entity/ConstructionItemView.h"
#include "level/entity/ElevatorView.h"
#include "level/entity/EntityHudView.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerPauseState.h"
#include "level/unit/PlayerView.h"
#include "platform/LogSink.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Text.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "records/config/AreaConfig.h"
#include "records/config/ElevatorConfig.h"
#include "utilities/MathUtil.h"

namespace bellhop::app {
namespace {

using platform::StoredSettings;

// Frame counts below rest on this: Frames(60) is one second of game time.
constexpr float kStep = 1.0f / 60.0f;

// The real game on the first hotel's real content, without a window, driven
// frame by frame. The player walks by the stick, steered each frame towards
// a point, so walls and gates stop it as they would stop a player.
class AreaFlow : public ::testing::Test {
protected:
    // The sink set by Start captures this fixture. It is replaced before the members are
    // destroyed, so lines logged while the runtime shuts down do not reach a dead list.
    ~AreaFlow() override { platform::LogSink::SetSink(std::move(_previousSink)); }

    // Must run before Start. The ids in bought are full place names such as "Hotel2Area3", which
    // become keys such as "IsPurchasedHotel2Area3".
    void Prepare(int hotel, int64_t cash, int lvl, const std::vector<std::string>& bought) {
        auto store = StoredSettings::Open(folder.Path());
        store->SetString("model", R"({"Player":0,"Cash":)" + std::to_string(cash) + R"(,"Hotel":)" +
                                      std::to_string(hotel) +
                                      R"(,"IsNoAds":false,"InventoryTypes":[],)"
                                      R"("JoystickVisibility":false})");
        // The level is kept outside the model's JSON, under a key for each hotel: "HotelLvl2" for
        // hotel 2.
        store->SetInt("HotelLvl" + std::to_string(hotel), lvl);
        for (const std::string& id : bought) {
            store->SetInt("IsPurchased" + id, 1);
        }
        store->Save();
    }

    void Start() {
        _previousSink =
            platform::LogSink::SetSink([this](platform::LogLevel level, std::string_view line) {
                if (level == platform::LogLevel::Warning) {
                    warnings.emplace_back(line);
                }
            });
        GameRuntime::Options options;
        options.dataDir = folder.Path();
        options.seed = 7;
        options.fixedClock = true;
        options.language = platform::Language::Chinese;  // the texts compared
        runtime = std::make_unique<GameRuntime>(options);
        runtime->Start();
        Frames(30);
        gameManager = runtime->GameContext()->Get<level::GameManager>();
        ASSERT_NE(gameManager, nullptr);
        gameManager->ON_NOTIFICATION_NEED_LVL().Add(&AreaFlow::OnNeedLvl);
        gameManager->AREA_PURCHASED().Add(&AreaFlow::OnAreaPurchased);
        gameManager->ELEVATOR_PURCHASED().Add(&AreaFlow::OnElevatorPurchased);
        Seen() = {};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The stick goes first, so that the frame works with the input meant for it.
            stick.Update(runtime->events());
            runtime->Frame(kStep);
        }
    }

    glm::vec3 PlayerPosition() const {
        return gameManager->Player->View()->transform()->position();
    }

    // Steers towards the point until the player is there or has stopped
    // getting closer for a second, then lets go and lets the player settle.
    void WalkTo(float x, float z, int maxFrames = 900) {
        // The walk does not report whether it arrived, so callers check the position or its
        // effects. It steers in a straight line, and corners need a call for each leg.
        const glm::vec2 target(x, z);
        // A value no real distance reaches, standing for "not measured yet".
        float best = 1e9f;
        int stalled = 0;
        for (int i = 0; i < maxFrames && stalled < 60; ++i) {
            const glm::vec3 p = PlayerPosition();
            const glm::vec2 to = target - glm::vec2(p.x, p.z);
            const float distance = glm::length(to);
            if (distance < 0.15f) {
                break;
            }
            // The stick's first touch of a run only wakes it; the count
            // starts once the player moves.
            const bool moving = best < 1e8f && distance < best - 1e-3f;
            stalled = moving || best >= 1e8f ? 0 : stalled + 1;
            // Two seconds of grace for the start. A player blocked from the first frame is
            // therefore given up after 120 + 60 = 180 frames.
            if (i < 120 && !moving) {
                stalled = 0;
            }
            best = std::min(best, distance);
            // Gives a unit vector, world z being the stick's y. The break above keeps the distance
            // at 0.15 or more, so this never divides by zero.
            stick.SetStick(to / distance);
            Frames(1);
        }
        stick.SetStick({0.0f, 0.0f});
        Frames(10);
    }

    int32_t SavedInt(const std::string& key) const {
        // -1 tells a key that was never saved from one saved as 0.
        return StoredSettings::Current().GetInt(key, -1);
    }

    level::AreaController* Area(int number) const { return gameManager->FindArea(number); }

    // What a place's price label shows: its caption and its price, as drawn,
    // and whether it shows at all.
    struct Label {
        bool shown = false;
        std::string info;
        std::string price;
    };
    static Label LabelOf(const level::EntityHudView* hud) {
        Label label;
        if (!hud) {
            return label;
        }
        label.shown = hud->gameObject()->activeInHierarchy();
        auto text = [hud](const char* name) {
            const platform::GameObject* object = hud->gameObject()->Find(name);
            const auto* shown = object ? object->GetComponent<platform::Text>() : nullptr;
            return shown ? shown->text() : std::string("(no text)");
        };
        label.info = text("Info");
        label.price = text("Price");
        return label;
    }
    static std::string CashText(int64_t price) {
        // Appended piece by piece: GCC 12 sees a false out-of-bounds copy in
        // the chain of + when some unity batches inline it.
        std::string text(game::GameConstants::CashIcon);
        text += ' ';
        text += utilities::MathUtil::NiceCash(price);
        return text;
    }

    struct Events {
        std::vector<int32_t> needLvl;
        std::vector<int32_t> areasBought;
        int elevatorsBought = 0;
    };
    // Listeners without an instance have no fixture to write to, hence one record for all tests.
    static Events& Seen() {
        static Events events;
        return events;
    }
    static void OnNeedLvl(glm::vec3, int32_t lvl) { Seen().needLvl.push_back(lvl); }
    static void OnAreaPurchased(level::AreaController* area) {
        Seen().areasBought.push_back(area->View()->Config()->Number);
    }
    static void OnElevatorPurchased() { ++Seen().elevatorsBought; }

    platform::testing::TempFolder folder;
    VirtualStick stick{ScriptedInput::StickSettings()};
    // Declared after the folder and the stick, so it is destroyed before them and its data folder
    // outlives it.
    std::unique_ptr<GameRuntime> runtime;
    // Owned by the runtime's context; null until Start has run.
    level::GameManager* gameManager = nullptr;
    std::vector<std::string> warnings;

private:
    platform::LogSink::Sink _previousSink;
};

// Area 3 (the east wing, target level 3) in the first hotel: its buy spot
// stands in the lobby in front of its gate.
TEST_F(AreaFlow, AnAreaWaitsForItsLevelThenIsBoughtAndItsWallsGiveWay) {
    Prepare(2, 10000, 1, {});
    Start();
    // The gate hangs under area 1, the lobby, and not under area 3, which it closes off.
    platform::GameObject* gate =
        gameManager->FindArea(1)->View()->gameObject()->Find("HidingWalls/TowardArea3Gate");
    ASSERT_NE(gate, nullptr);

    // Below its level: a notice naming level 3, nothing paid, the player
    // paused on the spot; the gate holds.
    WalkTo(4.6f, 2.4f);
    // One entry: standing on the spot brings one notice, not one a frame.
    EXPECT_EQ(Seen().needLvl, std::vector<int32_t>{3});
    EXPECT_EQ(gameManager->Model()->Cash, 10000);
    EXPECT_NE(dynamic_cast<level::PlayerPauseState*>(gameManager->Player->CurrentState()), nullptr);
    EXPECT_TRUE(Area(3)->Model()->IsLocked);
    const int32_t price = Area(3)->View()->Config()->PricePurchase;
    // A price of 10 or less would be gone in a single frame, and no part payment could be seen
    // below.
    ASSERT_GT(price, 10);
    // Its label names the level it waits for, and no price yet.
    const level::EntityHudView* hud = Area(3)->View()->HudView();
    ASSERT_NE(hud, nullptr) << "the area has a price label";
    Label label = LabelOf(hud);
    EXPECT_TRUE(label.shown);
    EXPECT_EQ(label.info, "等级 3");
    EXPECT_EQ(label.price, "");
    // Round the toilet block standing before the gate.
    WalkTo(11.0f, 3.0f);
    WalkTo(11.0f, 9.0f);
    EXPECT_LT(PlayerPosition().z, 6.0f) << "the gate stops the player";

    // The hotel reaches level 3: the area is buyable at once.
    gameManager->Model()->SaveLvl(3);
    gameManager->FireLevelChanged(3);
    EXPECT_FALSE(Area(3)->Model()->IsLocked);
    label = LabelOf(hud);
    // The caption now reads "new area" in place of the level.
    EXPECT_EQ(label.info, "新地区");
    EXPECT_EQ(label.price, CashText(price)) << "the whole price, nothing paid yet";
    WalkTo(4.6f, 1.0f);
    WalkTo(4.6f, 2.4f);
    // Paying, 10 a frame: the label counts the price down.
    const int32_t remaining = Area(3)->Model()->PricePurchase;
    EXPECT_GT(remaining, 0);
    EXPECT_LT(remaining, price);
    EXPECT_EQ(LabelOf(hud).price, CashText(remaining));
    Frames(120);
    EXPECT_FALSE(LabelOf(hud).shown) << "a bought area has no label";
    // Exactly the price is gone, so the last payment must not take more than what was left.
    EXPECT_EQ(gameManager->Model()->Cash, 10000 - price);
    EXPECT_EQ(Seen().areasBought, std::vector<int32_t>{3});
    EXPECT_EQ(SavedInt("IsPurchasedHotel2Area3"), 1);
    EXPECT_FALSE(gate->activeSelf()) << "the lobby's wall toward the wing went";
    // The meshes count from 0, so index 2 is the look of level 3.
    EXPECT_TRUE(Area(3)->View()->FloorViews().front()->Meshes()[2]->activeSelf())
        << "the wing's floor in the look of level 3";

    // Into the wing, past where the gate stood.
    WalkTo(11.0f, 3.0f);
    WalkTo(11.0f, 10.0f);
    // Well past z = 6, short of which the closed gate held the player before.
    EXPECT_GT(PlayerPosition().z, 9.5f);

    // Area 2 faces the lobby with a gate and a side wall: buying it takes
    // both down.
    WalkTo(11.0f, 3.0f);
    WalkTo(-3.0f, 3.0f);
    WalkTo(-3.0f, 5.0f);
    Frames(60);
    // In order of purchase. The hotel stands at level 3 and area 2 sells without a further notice
    // or level change.
    EXPECT_EQ(Seen().areasBought, (std::vector<int32_t>{3, 2}));
    WalkTo(0.0f, 9.0f);
    EXPECT_GT(PlayerPosition().z, 8.5f) << "through the gate";
    WalkTo(-6.0f, 9.0f);
    EXPECT_LT(PlayerPosition().x, -5.5f) << "through the side wall into the west wing";
}

TEST_F(AreaFlow, TheElevatorIsBoughtAtTheLastLevel) {
    // Both other areas are already bought and the level is the last one, so nothing but the price
    // is left to meet.
    Prepare(2, 10000, 4, {"Hotel2Area2", "Hotel2Area3"});
    Start();
    level::ElevatorController* elevator = gameManager->Elevator;
    ASSERT_NE(elevator, nullptr);
    EXPECT_EQ(elevator->Model()->TargetPurchaseValue, 4) << "three areas: levels 1 to 4";
    EXPECT_EQ(elevator->Model()->ID, "Hotel2Elevator3");
    EXPECT_FALSE(elevator->Model()->IsLocked);
    const int32_t price = elevator->View()->Config()->PricePurchase;
    const Label label = LabelOf(elevator->View()->HudView());
    EXPECT_TRUE(label.shown) << "the elevator has a price label";
    EXPECT_EQ(label.info, "新旅馆");
    EXPECT_EQ(label.price, CashText(price));

    const glm::vec3 buySpot = elevator->BuyUpdateItem()->Transform()->position();
    // Two legs, first along the lobby and then through the wing's open gate side, before turning
    // to the spot.
    WalkTo(8.0f, 5.0f);
    WalkTo(8.0f, 12.0f);
    WalkTo(buySpot.x, buySpot.z);
    // More than three seconds on the spot, enough for the payment to finish before the balance is
    // compared.
    Frames(200);

    EXPECT_EQ(Seen().elevatorsBought, 1);
    EXPECT_EQ(gameManager->Model()->Cash, 10000 - price);
    EXPECT_FALSE(LabelOf(elevator->View()->HudView()).shown);
    EXPECT_EQ(SavedInt("IsPurchasedHotel2Elevator3"), 1);
    EXPECT_TRUE(elevator->Model()->IsPurchased);
    const auto& items = gameManager->Items();
    // Compared by pointer: the very item the elevator holds must now be in the manager's list.
    EXPECT_NE(std::find(items.begin(), items.end(), elevator->ShowHudItem()), items.end())
        << "the spot that opens the hotels screen is offered";
    // Once a second the doors open for a player nearer than 5, and close.
    const platform::Transform* door =
        elevator->View()->gameObject()->Find("Meshes/DoorLeft")->transform();
    const glm::vec3 doors = elevator->View()->transform()->position();
    struct Case {
        float distance;
        float doorX;
    };
    // The limit is exclusive: 4.9 opens the door to -0.85, while exactly 5.0 leaves it at 0. The
    // third case shows that it opens again after closing.
    for (const Case& c : {Case{4.9f, -0.85f}, Case{5.0f, 0.0f}, Case{4.9f, -0.85f}}) {
        // Placed directly, because a walk ends anywhere within 0.15 of its target, too coarse to
        // tell 4.9 from 5.0.
        gameManager->Player->View()->transform()->SetPosition(doors -
                                                              glm::vec3(c.distance, 0.0f, 0.0f));
        // One frame more than a second, so the check made once a second falls inside the wait
        // wherever its timer stood.
        Frames(61);
        EXPECT_FLOAT_EQ(door->localPosition().x, c.doorX) << "at " << c.distance;
    }
}

TEST_F(AreaFlow, TheElevatorShowsLockedBelowTheLastLevelAndRefuses) {
    // The same save as for the purchase, but one level short.
    Prepare(2, 10000, 3, {"Hotel2Area2", "Hotel2Area3"});
    Start();
    level::ElevatorController* elevator = gameManager->Elevator;
    ASSERT_NE(elevator, nullptr);
    // Locked does not mean hidden: the elevator stands there, and only buying is refused.
    EXPECT_TRUE(elevator->View()->MeshesHolder()->activeSelf()) << "its area is bought";
    EXPECT_TRUE(elevator->Model()->IsLocked);

    const glm::vec3 buySpot = elevator->BuyUpdateItem()->Transform()->position();
    WalkTo(8.0f, 5.0f);
    WalkTo(8.0f, 12.0f);
    WalkTo(buySpot.x, buySpot.z);
    EXPECT_EQ(Seen().needLvl, std::vector<int32_t>{4}) << "the notice names the last level";
    EXPECT_EQ(gameManager->Model()->Cash, 10000);

    gameManager->Model()->SaveLvl(4);
    gameManager->FireLevelChanged(4);
    EXPECT_FALSE(elevator->Model()->IsLocked);
    // Steps 2 away and back, so that the payment starts from a fresh arrival at the new level.
    WalkTo(buySpot.x - 2.0f, buySpot.z);
    WalkTo(buySpot.x, buySpot.z);
    Frames(200);
    EXPECT_EQ(Seen().elevatorsBought, 1);
}

TEST_F(AreaFlow, TheLastHotelsElevatorStaysHiddenAndSaysWhy) {
    // Level and areas are as in the successful purchase, so neither can be why this elevator is
    // hidden.
    Prepare(4, 10000, 4, {"Hotel4Area2", "Hotel4Area3"});
    Start();
    level::ElevatorController* elevator = gameManager->Elevator;
    ASSERT_NE(elevator, nullptr);
    EXPECT_FALSE(elevator->View()->MeshesHolder()->activeSelf());
    const auto& items = gameManager->Items();
    // With the buy spot absent from the list, no purchase is on offer.
    EXPECT_EQ(std::find(items.begin(), items.end(), elevator->BuyUpdateItem()), items.end());
    // Index 5 is the hotel after this one, 4 + 1. The text must match exactly and appear once, not
    // once a frame.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "Warning. Hotel Scene Index 5 not found in Build Settings"),
              1);
}

}  // namespace
}  // namespace bellhop::app
