/*
 * Checks tweens by stepping time by hand with Tween::Tick and, where objects are destroyed or a
 * runner is involved, through whole world frames. Most tests start a tween, tick a known number of
 * steps and compare the result with a value worked out from its ease. Others follow handles and
 * callbacks when a tween is killed or its target goes away, and the last ones count heap
 * allocations. Tweens are shared by the whole process and not held by the fixture, so it clears
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/GlmExpectations.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/tween/AllocationCounter.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

namespace bellhop::platform {
namespace {

// A live scene with an object under an offset parent, so world and local
// positions differ.
class Tweens : public ::testing::Test {
protected:
    void SetUp() override {
        // A tween left by another test would be counted by ActiveCount and advanced by this test's
        // ticks.
        Tween::KillAll();
        scene = world.CreateScene("Test");
        parent = scene->CreateGameObject("Parent");
        // The parent is neither turned nor scaled, so the child's world position is its local one
        // plus 10 in x.
        parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
        object = parent->CreateChild("Sprite");
        target = object->transform();
        scene->MakeLive();
    }
    // Runs before the world member is destroyed, so the tweens end while their targets still
    // exist.
    void TearDown() override { Tween::KillAll(); }

    // Ticks n steps of dt seconds.
    static void Run(int steps, float dt = 0.1f) {
        for (int i = 0; i < steps; ++i) {
            Tween::Tick(dt);
        }
    }

    World world;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Transform* target = nullptr;
};

// Pairs a tween function with the property it changes, so one test body can serve all three.
struct TransformCase {
    const char* name;
    std::function<TweenHandle(Transform*, const glm::vec3&, float)> start;
    std::function<glm::vec3(const Transform&)> read;
};

TEST_F(Tweens, EachTransformTweenReachesItsTargetExactlyAtItsDuration) {
    const TransformCase cases[] = {
        {"Move", Tween::Move, [](const Transform& t) { return t.position(); }},
        {"LocalMove", Tween::LocalMove, [](const Transform& t) { return t.localPosition(); }},
        {"Scale", Tween::Scale, [](const Transform& t) { return t.localScale(); }},
    };
    const glm::vec3 goal(3.0f, -2.0f, 5.0f);
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has left the object at its goal, so both properties are put back.
        target->SetLocalPosition(glm::vec3(0.0f));
        target->SetLocalScale(glm::vec3(1.0f));
        const glm::vec3 start = c.read(*target);
        int completions = 0;
        TweenHandle tween =
            c.start(target, goal, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Run(5);
        // For Move the world start is (10, 0, 0), so half way to (3, -2, 5) is (6.5, -1, 2.5).
        ExpectNear(c.read(*target), start + (goal - start) * 0.5f);
        Run(4);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        Run(1);
        // Compared exactly, unlike the half-way value: the last step must set the goal itself and
        // not a sum with rounding errors. The further ticks show that completion is reported once.
        EXPECT_EQ(c.read(*target), goal);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        Run(3);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(Tweens, TheEaseShapesTheValueHalfWay) {
    struct Case {
        const char* name;
        bool setEase;
        Ease ease;
        float overshoot;
        float expected;
    };
    // One second of two makes t = 0.5 on a range of 0 to 10. OutQuad gives 1 - 0.5² = 0.75, so
    // 7.5; OutCubic gives 1 - 0.5³ = 0.875, so 8.75. OutBack with overshoot 2 gives 1 - 3 · 0.125
    // + 2 · 0.25 = 1.125, so 11.25, past the end value.
    const Case cases[] = {
        {"default is OutQuad", false, Ease::Linear, 0.0f, 7.5f},
        {"Linear", true, Ease::Linear, 0.0f, 5.0f},
        {"InQuad", true, Ease::InQuad, 0.0f, 2.5f},
        {"OutCubic", true, Ease::OutCubic, 0.0f, 8.75f},
        // Back without overshoot is the cubic curve; the overshoot must reach it.
        {"OutBack, no overshoot", true, Ease::OutBack, 0.0f, 8.75f},
        {"OutBack, overshoot 2", true, Ease::OutBack, 2.0f, 11.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1.0f;
        TweenHandle tween = Tween::Float(object, 0.0f, 10.0f, 2.0f, [&](float v) { value = v; });
        // The first case leaves the ease alone to show the default; its ease column is not used.
        if (c.setEase) {
            tween.SetEase(c.ease, c.overshoot);
        }
        Run(2, 0.5f);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        // The callback writes to a variable of this loop round, so the tween must not outlive it.
        tween.Kill();
    }
}

TEST_F(Tweens, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    target->SetLocalPosition({1.0f, 0.0f, 0.0f});
    Tween::LocalMove(target, {5.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(4);
    ExpectNear(target->localPosition(), {1.0f, 0.0f, 0.0f});
    // Something else moves the object during the delay.
    target->SetLocalPosition({3.0f, 0.0f, 0.0f});
    Run(1);  // 0.5 s: the tween starts here
    Run(5);  // half way from where it started
    // Half way from 3 to 5 is 4. Had the start been read when the tween was made, half way from 1
    // to 5 would give 3.
    ExpectNear(target->localPosition(), {4.0f, 0.0f, 0.0f});
    Run(5);
    EXPECT_EQ(target->localPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(Tweens, KillStopsWhereItIsOrCompletesOnRequest) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill completing" : "kill");
        target->SetLocalScale(glm::vec3(1.0f));
        int completions = 0;
        TweenHandle tween =
            Tween::Scale(target, glm::vec3(3.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                ++completions;
            });
        Run(5);
        tween.Kill(complete);
        // Half way from 1 to 3 is 2, where a plain kill leaves the scale. A completing kill jumps
        // to 3 and reports completion.
        const glm::vec3 expected = complete ? glm::vec3(3.0f) : glm::vec3(2.0f);
        ExpectNear(target->localScale(), expected);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_FALSE(tween.IsActive());
        // The handle is spent: killing again or ticking on changes nothing.
        tween.Kill(true);
        Run(10);
        ExpectNear(target->localScale(), expected);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(Tweens, KillingATargetEndsOnlyItsTweens) {
    GameObject* other = parent->CreateChild("Other");
    std::vector<std::string> done;
    float fill = 0.0f;
    Tween::Scale(target, glm::vec3(2.0f), 1.0f).OnComplete([&] { done.push_back("scale"); });
    Tween::LocalMove(target, glm::vec3(2.0f), 1.0f).OnComplete([&] { done.push_back("move"); });
    Tween::Float(object, 0.0f, 1.0f, 1.0f, [&](float v) { fill = v; }).OnComplete([&] {
        done.push_back("fill");
    });
    TweenHandle untouched = Tween::LocalMove(other->transform(), glm::vec3(1.0f), 1.0f);

    // The transform's tweens only; completing one may start a new one, which lives on.
    TweenHandle chained;
    Tween::Scale(target, glm::vec3(4.0f), 1.0f).OnComplete([&] {
        chained = Tween::Scale(target, glm::vec3(1.0f), 1.0f);
    });
    // Counts the two scales and the move. The tween started by a completion during this call is
    // neither counted nor killed, and completions run in the order the tweens were started.
    EXPECT_EQ(Tween::Kill(target, true), 3);
    EXPECT_EQ(done, (std::vector<std::string>{"scale", "move"}));
    EXPECT_TRUE(chained.IsActive());
    EXPECT_TRUE(untouched.IsActive());

    // The object's tweens: the float and the chained scale.
    EXPECT_EQ(Tween::Kill(object, false), 2);
    EXPECT_EQ(done.size(), 2u);
    EXPECT_EQ(fill, 0.0f);
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(Tweens, ATweenStartedByACompletionStartsOnTheNextTick) {
    // The intro-then-fly chain of a progress sprite.
    target->SetLocalPosition(glm::vec3(0.0f));
    TweenHandle second;
    Tween::LocalMove(target, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::LocalMove(target, {1.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    });
    // The fifth tick ends the first tween at 0.5 s and starts the second, which must not also use
    // that tick: y is still 0. Five more ticks bring it half way, to 1.
    Run(5);
    ASSERT_TRUE(second.IsActive());
    ExpectNear(target->localPosition(), {1.0f, 0.0f, 0.0f});
    Run(5);
    ExpectNear(target->localPosition(), {1.0f, 1.0f, 0.0f});
}

TEST_F(Tweens, CallbacksMayKillTheirOwnTween) {
    int calls = 0;
    TweenHandle tween;
    // The handle is declared first so that the callback can capture it; it is assigned before the
    // first tick can run the callback.
    tween = Tween::Float(object, 0.0f, 1.0f, 1.0f, [&](float) {
        ++calls;
        // Completing sets the end value, which calls this callback again from inside itself. That
        // inner kill must find the tween already spent, or the calls would never end.
        tween.Kill(true);
    });
    Run(3);
    EXPECT_EQ(calls, 2);  // the tick's value, then the end value of the kill
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, ATweenOnADestroyedObjectEndsQuietly) {
    // World frames move tweens only through a runner, and this one sits in the persistent scene,
    // away from the objects destroyed below.
    world.persistentScene()->CreateGameObject("Tweens")->AddComponent<TweenRunner>();
    int completions = 0;
    TweenHandle onChild =
        Tween::Move(target, glm::vec3(5.0f), 1.0f).OnComplete([&] { ++completions; });
    TweenHandle onParent = Tween::Float(parent, 0.0f, 1.0f, 1.0f, [](float) {});
    world.Frame(0.1f);
    world.Frame(0.1f);
    ASSERT_TRUE(onChild.IsActive());
    GameObject::Destroy(parent);  // the child goes with it at the end of the frame
    world.Frame(0.1f);
    EXPECT_FALSE(onChild.IsActive());
    EXPECT_FALSE(onParent.IsActive());
    // Two more seconds, well past the one-second duration, so a completion that was merely late
    // would show up.
    for (int i = 0; i < 20; ++i) {
        world.Frame(0.1f);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ATweenOnAFreedDetachedObjectEndsQuietly) {
    auto detached = std::make_unique<GameObject>("Pooled");
    int completions = 0;
    TweenHandle tween =
        Tween::LocalMove(detached->transform(), glm::vec3(1.0f), 1.0f).OnComplete([&] {
            ++completions;
        });
    Run(2);
    // Freeing the object must make the handle inactive at once, without waiting for a tick. The
    // ticks after it must not touch the freed transform.
    detached.reset();
    EXPECT_FALSE(tween.IsActive());
    Run(20);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, NoTargetIsAWiringError) {
    EXPECT_THROW(Tween::Move(nullptr, glm::vec3(1.0f), 1.0f), BellhopError);
    // The call has to fail before it registers a tween, so none is left running without a target.
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, OneRunnerDrivesTweensFromTheFrameClock) {
    Scene* persistent = world.persistentScene();
    persistent->CreateGameObject("Tweens")->AddComponent<TweenRunner>();
    // If both runners ticked, four frames of 0.1 s would move the object to 0.8 instead of 0.4.
    persistent->CreateGameObject("Spare")->AddComponent<TweenRunner>();
    target->SetLocalPosition(glm::vec3(0.0f));
    Tween::LocalMove(target, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 4; ++i) {
        world.Frame(0.1f);
    }
    ExpectNear(target->localPosition(), {0.4f, 0.0f, 0.0f});
}

TEST(AllocationCounter, SeesAllocations) {
    testing::AllocationCounter counter;
    auto value = std::make_unique<int>(1);
    std::vector<int> values(8, *value);
    // One allocation for the int and one for the vector's eight elements. This proves that the
    // counter works, so the zero expected in the next test means something.
    EXPECT_EQ(counter.Count(), 2);
}

TEST_F(Tweens, SteadyStateTweeningAllocatesNothing) {
    // The moves need 0.1 s of delay and 0.3 s of motion, so five ticks of 0.1 s cover their whole
    // life: start, delay, easing and end. The kill clears whatever might remain before the next
    // round.
    auto burst = [&] {
        for (int i = 0; i < 32; ++i) {
            Tween::LocalMove(target, glm::vec3(static_cast<float>(i)), 0.3f)
                .SetEase(Ease::OutCubic)
                .SetDelay(0.1f);
        }
        Tween::Scale(target, glm::vec3(2.0f), 0.2f);
        Run(5);
        Tween::Kill(target);
    };
    burst();  // warms the pool
    // Created after the warm-up, so growth of the pool in the first burst is not counted. The ten
    // bursts that follow ask for no more tweens at a time than that one did.
    testing::AllocationCounter counter;
    for (int round = 0; round < 10; ++round) {
        burst();
    }
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
}  // namespace bellhop::platform
