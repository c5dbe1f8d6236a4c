/*
 * Checks that characters missing from the font atlas are gathered first and built in one go later.
 * Each test hands texts to the tracker, as a single label, a plain string or a whole world, and
 * then asks whether a rebuild is needed or was done. Every test starts after one rebuild, done in
 * SetUp for the caption characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/GlyphTracker.h"
#include "app/render/FontAtlas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bellhop::app::testing {
namespace {

// The atlas builds without a window, so the tracker is tested headless.
class GlyphTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::string> captions = {"现金"};
        tracker.AddBaseTexts(captions);
        // This first rebuild uses up the request made by the captions, so a later true comes from
        // the test's own text. It also counts in Rebuilds().
        ASSERT_TRUE(tracker.RebuildIfNeeded());
        scene = world.CreateScene("Hud");
        label = scene->CreateGameObject("Label")->AddComponent<platform::Text>();
        scene->MakeLive();
    }

    FontAtlas atlas;
    // Built from the atlas, so it has to be declared after it: members are initialised in order of
    // declaration.
    GlyphTracker tracker{atlas};
    platform::World world;
    platform::Scene* scene = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(GlyphTrackerTest, RebuildsOnceWhenAChangedTextBringsNewCharacters) {
    EXPECT_TRUE(atlas.HasGlyph(U'现'));
    EXPECT_FALSE(atlas.HasGlyph(U'客'));

    label->SetText("现金 12");  // nothing new: no rebuild
    tracker.Check(*label);
    EXPECT_FALSE(tracker.RebuildIfNeeded());

    label->SetText("客房 <color=#FF0000>升级</color>");
    tracker.Check(*label);
    tracker.CheckString("前台");
    EXPECT_TRUE(tracker.RebuildIfNeeded());
    // One rebuild from SetUp plus one here: the label and the plain string were gathered into the
    // same one.
    EXPECT_EQ(tracker.Rebuilds(), 2);
    for (char32_t c : {U'现', U'金', U'客', U'房', U'升', U'级', U'前', U'台'}) {
        EXPECT_TRUE(atlas.HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_FALSE(tracker.RebuildIfNeeded());
}

TEST_F(GlyphTrackerTest, LooksAtATextAgainOnlyAfterItChanges) {
    label->SetText("客");
    tracker.Check(*label);
    ASSERT_TRUE(tracker.RebuildIfNeeded());
    // The atlas loses the character behind the tracker's back: an unchanged
    // text is not looked at again, a changed one is.
    const std::vector<std::string> none;
    atlas.Build(none);
    tracker.Check(*label);
    EXPECT_FALSE(tracker.NeedsRebuild());
    label->SetText("客房");
    tracker.Check(*label);
    EXPECT_TRUE(tracker.NeedsRebuild());
}

TEST_F(GlyphTrackerTest, AsksOnceForCharactersTheFontOrTheAtlasCannotHold) {
    // U+0378 is unassigned (no font has it); the emoji is beyond 16 bits.
    label->SetText("\xCD\xB8 \xF0\x9F\x98\x80");
    tracker.Check(*label);
    EXPECT_TRUE(tracker.RebuildIfNeeded());
    EXPECT_FALSE(atlas.HasGlyph(0x0378));
    label->SetText("\xCD\xB8 \xF0\x9F\x98\x80 again");
    tracker.Check(*label);
    // The text did change, so it was looked at again, but its two unsupported characters had been
    // asked for already. Without that memory each change of such a text would cost a rebuild.
    EXPECT_FALSE(tracker.RebuildIfNeeded());
}

TEST_F(GlyphTrackerTest, ALoadedSceneBringsTheTextsOfItsInactiveObjectsToo) {
    platform::Scene* shop = world.CreateScene("Shop");
    platform::GameObject* panel = shop->CreateGameObject("Panel");
    panel->CreateChild("Title")->AddComponent<platform::Text>()->SetText("商店");
    panel->SetActive(false);
    shop->MakeLive();
    tracker.AddWorldTexts(world);
    EXPECT_TRUE(tracker.RebuildIfNeeded());
    EXPECT_TRUE(atlas.HasGlyph(U'商'));
    EXPECT_TRUE(atlas.HasGlyph(U'店'));
    EXPECT_TRUE(atlas.HasGlyph(U'现'));  // the captions stay
}

}  // namespace
}  // namespace bellhop::app::testing
