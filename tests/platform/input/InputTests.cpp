/*
 * Feeds key events into Input and checks what game code sees of them in each frame. A watcher
 * component records the down, held and up queries from its Update, and the tests compare those
 * records. Order within a frame matters: events arrive first, then the world updates, then
 * EndFrame clears the marks that last one frame. Input's state is shared by all tests, so those
 * that press keys reset it before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

// What a game component sees of one key in each frame.
class KeyWatcher : public Component {
public:
    struct Seen {
        bool down;
        bool held;
        bool up;
    };
    explicit KeyWatcher(Key key) : _key(key) {}
    std::vector<Seen> frames;

protected:
    void Update() override {
        frames.push_back({Input::GetKeyDown(_key), Input::GetKey(_key), Input::GetKeyUp(_key)});
    }

private:
    Key _key;
};

class InputFrames : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Scene* scene = world.CreateScene("Test");
        watcher = scene->CreateGameObject("Watcher")->AddComponent<KeyWatcher>(Key::Escape);
        scene->MakeLive();
    }
    void TearDown() override { Input::Reset(); }

    // One frame as the front end runs it.
    void Frame() {
        world.Frame(1.0f / 60.0f);
        // Has to follow the world's update; the other way round, the down and up marks would be
        // gone before the watcher could read them.
        Input::EndFrame();
    }

    World world;
    KeyWatcher* watcher = nullptr;
};

TEST_F(InputFrames, DownAndUpLastOneFrameWhileHeldLasts) {
    Input::Press(Key::Escape);
    Frame();
    Frame();
    Input::Release(Key::Escape);
    Frame();
    Frame();

    ASSERT_EQ(watcher->frames.size(), 4u);
    // One row per frame, as down, held, up: pressed in the first, still held in the second,
    // released in the third, quiet in the fourth.
    const bool expected[4][3] = {
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watcher->frames[i].down, expected[i][0]);
        EXPECT_EQ(watcher->frames[i].held, expected[i][1]);
        EXPECT_EQ(watcher->frames[i].up, expected[i][2]);
    }
}

TEST_F(InputFrames, AutoRepeatIsNotANewPress) {
    Input::Press(Key::Escape);
    Frame();
    // Pressed again with no release in between, as a repeating key does.
    Input::Press(Key::Escape);
    Frame();
    ASSERT_EQ(watcher->frames.size(), 2u);
    EXPECT_FALSE(watcher->frames[1].down);
    EXPECT_TRUE(watcher->frames[1].held);
}

TEST_F(InputFrames, TapWithinOneFrameShowsDownAndUpTogether) {
    Input::Press(Key::Escape);
    Input::Release(Key::Escape);
    Frame();
    ASSERT_EQ(watcher->frames.size(), 1u);
    // Down and up remember what happened during the frame, while held gives the state at the time
    // of asking, so a quick tap is not lost.
    EXPECT_TRUE(watcher->frames[0].down);
    EXPECT_TRUE(watcher->frames[0].up);
    EXPECT_FALSE(watcher->frames[0].held);
}

TEST(Input, KeysAreIndependentAndReleaseAllLetsGo) {
    Input::Reset();
    for (int32_t i = 0; i < KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        SCOPED_TRACE(i);
        Input::Press(key);
        for (int32_t j = 0; j < KeyCount; ++j) {
            // No frame ends inside this loop, so the marks add up: at i = 2, keys 0, 1 and 2 read
            // as down and held, and later ones do not.
            EXPECT_EQ(Input::GetKey(static_cast<Key>(j)), j <= i);
            EXPECT_EQ(Input::GetKeyDown(static_cast<Key>(j)), j <= i);
        }
    }
    // Clears the down marks first, so that what follows shows the effect of ReleaseAll alone.
    Input::EndFrame();
    Input::ReleaseAll();
    for (int32_t i = 0; i < KeyCount; ++i) {
        EXPECT_FALSE(Input::GetKey(static_cast<Key>(i)));
        EXPECT_TRUE(Input::GetKeyUp(static_cast<Key>(i)));
        EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(i)));
    }
    Input::Reset();
}

}  // namespace
}  // namespace bellhop::platform

namespace bellhop::platform {
namespace {

TEST(KeyNames, EveryKeyReadsBackFromItsName) {
    for (int32_t i = 0; i < KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        // Two keys sharing a name would fail here too, since one name can lead back to only one of
        // them.
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_FALSE(KeyFromName("escape")) << "names are exact";
    EXPECT_FALSE(KeyFromName(""));
}

}  // namespace
}  // namespace bellhop::platform
