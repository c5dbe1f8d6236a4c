/*
 * Checks when actions queued on the world run: at the end of the current frame or of the one
 * after, in the order queued. It also covers an action that throws, which leaves Frame but does
 * not lose the actions behind it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace bellhop::platform {
namespace {

TEST(EndOfFrame, WorkQueuedForTheNextFrameWaitsOneFrameAndRunsFirst) {
    World world;
    std::vector<std::string> ran;
    world.QueueEndOfNextFrame([&] { ran.push_back("next"); });
    world.Frame(0.016f);
    EXPECT_EQ(ran, std::vector<std::string>{"next"}) << "queued between frames: the next frame";

    world.QueueEndOfFrame([&] {
        ran.push_back("now");
        // Queued while the second frame is ending, so it must sit that frame out and run at the
        // end of the third.
        world.QueueEndOfNextFrame([&] { ran.push_back("later"); });
    });
    world.Frame(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "now"}));
    world.QueueEndOfFrame([&] { ran.push_back("this frame"); });
    world.Frame(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "now", "later", "this frame"}));
}

TEST(EndOfFrame, AnActionThatThrowsRunsOnceAndTheRestRunAtTheNextEnd) {
    World world;
    std::vector<std::string> ran;
    world.QueueEndOfFrame([&] { ran.push_back("a"); });
    world.QueueEndOfFrame([&] {
        ran.push_back("b");
        throw std::runtime_error("b failed");
    });
    world.QueueEndOfFrame([&] { ran.push_back("c"); });
    // "b" leaves the queue before its exception escapes, so the next frame resumes at "c" and does
    // not repeat "a" or "b".
    EXPECT_THROW(world.Frame(0.016f), std::runtime_error);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    world.Frame(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    world.Frame(0.016f);
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace bellhop::platform
