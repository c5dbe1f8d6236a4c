/*
 * Checks the texts a place's label shows for several mixes of kind and state, with the language
 * pinned so that the expected Chinese wording holds. A model is attached to an EntityHudView made
 * without a scene, and the texts are read back through Info() and Price(). The first test runs
 * hand-set models through a table; the other two use area and room models filled from configs.
 * Each test detaches its model with Model(nullptr) while view and model are both still alive.
 */
#include <gtest/gtest.h>

#include <string>

#include "PinnedLanguage.h"
#include "level/entity/AreaModel.h"
#include "level/entity/EntityHudView.h"
#include "level/entity/EntityModel.h"
#include "level/entity/RoomModel.h"
#include "records/GameConstants.h"
#include "records/config/AreaConfig.h"
#include "records/config/CleanerConfig.h"
#include "records/config/ReceptionConfig.h"
#include "records/config/RoomConfig.h"

namespace bellhop::level {
namespace {

// A model with every value the label reads set by hand.
class LabelModel : public EntityModel {
public:
    using EntityModel::EntityModel;
    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}
};

// Joins icon, one space and amount, so Cash("250") is the cash icon followed by " 250".
std::string Cash(const std::string& amount) {
    std::string text(game::GameConstants::CashIcon);
    text += ' ';
    return text + amount;
}

TEST(EntityHudViewTest, CaptionAndPriceFollowTheKindAndTheState) {
    const PinnedLanguage pinned(platform::Language::Chinese);
    struct Case {
        const char* name;
        EntityType type;
        bool locked;
        bool purchased;
        int32_t lvlNext;
        std::string info;
        std::string price;
    };
    const Case cases[] = {
        {"locked area", EntityType::Area, true, false, 0, "等级 4", ""},
        {"unlocked area", EntityType::Area, false, false, 0, "新地区", Cash("1.5k")},
        {"locked elevator", EntityType::Elevator, true, false, 0, "等级 4", ""},
        {"unlocked elevator", EntityType::Elevator, false, false, 0, "新旅馆", Cash("1.5k")},
        {"room for sale", EntityType::Room, false, false, 1, "房间", Cash("1.5k")},
        {"bought room", EntityType::Room, false, true, 2, "等级 3", Cash("250")},
        {"bought cleaner", EntityType::Cleaner, false, true, 1, "加速", Cash("250")},
        {"bought reception", EntityType::Reception, false, true, 1, "接待员", Cash("250")},
        {"toilet for sale", EntityType::WC, false, false, 0, "", Cash("1.5k")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelModel model("Hotel2X0", 0, c.type);
        // The two prices differ so that a row shows which one was picked: 1500 appears as 1.5k
        // before the purchase, 250 after it.
        model.PricePurchase = 1500;
        model.PriceUpdate = 250;
        model.TargetPurchaseValue = 4;
        model.IsLocked = c.locked;
        model.IsPurchased = c.purchased;
        // For a bought room the level shown is one above LvlNext: 2 here reads as 等级 3.
        model.LvlNext = c.lvlNext;
        EntityHudView hud;
        hud.Model(&model);
        EXPECT_EQ(hud.Info(), c.info);
        EXPECT_EQ(hud.Price(), c.price);
        hud.Model(nullptr);
    }
}

TEST(EntityHudViewTest, AnAreaLabelRedrawsWhenTheAreaUnlocks) {
    const PinnedLanguage pinned(platform::Language::Chinese);
    game::AreaConfig config;
    config.Number = 2;
    config.TargetLvl = 3;
    config.PricePurchase = 800;
    AreaModel area("Hotel2Area2", 0, EntityType::Area, config);
    area.IsLocked = true;
    EntityHudView hud;
    hud.Model(&area);
    EXPECT_EQ(hud.Info(), "等级 3");
    EXPECT_EQ(hud.Price(), "");

    area.IsLocked = false;
    // The label redraws on SetChanged(), so the call has to follow the write to IsLocked.
    area.SetChanged();
    EXPECT_EQ(hud.Info(), "新地区");
    EXPECT_EQ(hud.Price(), Cash("800"));
    hud.Model(nullptr);
}

TEST(EntityHudViewTest, ABoughtRoomCountsItsNextLevelFromOne) {
    const PinnedLanguage pinned(platform::Language::Chinese);
    game::RoomConfig config;
    config.Area = 1;
    config.Lvls.resize(3);
    // Lvls is indexed from zero, so entry 1 is the second level: its price of 120 goes with the
    // text 等级 2.
    config.Lvls[1].PriceUpdate = 120;
    RoomModel room("Hotel2Room0", 0, EntityType::Room, config, 0);
    room.IsPurchased = true;
    EntityHudView hud;
    hud.Model(&room);
    EXPECT_EQ(hud.Info(), "等级 2");
    EXPECT_EQ(hud.Price(), Cash("120"));
    hud.Model(nullptr);
}

}  // namespace
}  // namespace bellhop::level
