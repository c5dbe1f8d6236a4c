/*
 * Covers how a model tells its observers of changes, and then the view component built on that.
 * SetChanged marks the model and calls the observers in list order before it returns, while Commit
 * clears the mark. A pass has to cope with observers that remove themselves, add others, throw or
 * destroy the model. The view tests run a scene by hand: a view given a model binds to it when it
 * starts in its first frame, redraws on changes, and lets go when it is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/BehaviourComponent.h"
#include "core/BehaviourWithModel.h"
#include "core/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace observable_test {

using bellhop::core::BehaviourComponent;
using bellhop::core::BehaviourWithModel;
using bellhop::core::IObserver;
using bellhop::core::Observable;

// A model that records its observer-count hook.
class CountingModel : public Observable {
public:
    int value = 0;
    std::vector<int> counts;

protected:
    // Keeps every count it is told, so a test can check both how often the hook ran and with which
    // values.
    void OnObserversChanged(int count) override { counts.push_back(count); }
};

// An observer that writes its name and can act when told.
class NamedObserver : public IObserver {
public:
    // Observers in one test share a string, so its letters show the order of calls across all of
    // them.
    NamedObserver(std::string& calls, char name) : _calls(&calls), _name(name) {}
    // The letter is written before the action runs, so an observer that throws or destroys the
    // model still leaves its mark.
    void OnObjectChanged(Observable* observable) override {
        *_calls += _name;
        if (onChanged) {
            onChanged(observable);
        }
    }
    std::function<void(Observable*)> onChanged;

private:
    std::string* _calls;
    char _name;
};

TEST(ObservableTest, HookHearsOnlyRealChangesOfTheObserverCount) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    model.AddObserver(&a);
    model.AddObserver(&a);  // the only one: nothing
    model.AddObserver(&b);
    model.AddObserver(&a);  // moves to the end, no hook
    model.RemoveObserver(&b);
    model.RemoveObserver(&b);  // not listed: nothing
    model.Clear();
    // Adding a and b gives 1 and 2, removing b gives 1 and Clear gives 0. The other three calls
    // leave the count as it was and add no entry.
    EXPECT_EQ(model.counts, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(model.ObserversCount(), 0);
}

TEST(ObservableTest, ReaddedObserverMovesToTheEnd) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&a);
    // Adding a again took it from the front and put it behind b, and it is still listed only once,
    // so the result is "ba" and not "aba".
    model.SetChanged();
    EXPECT_EQ(calls, "ba");
}

TEST(ObservableTest, SetChangedWithoutObserversOnlyMarks) {
    CountingModel model;
    // With nobody to tell, the mark stays until Commit clears it. SetChangedAndCommit does both,
    // so it ends unmarked.
    model.SetChanged();
    EXPECT_TRUE(model.IsChanged);
    model.Commit();
    EXPECT_FALSE(model.IsChanged);
    model.SetChangedAndCommit();
    EXPECT_FALSE(model.IsChanged);
}

TEST(ObservableTest, ObserverRemovingItselfIsNotCalledAgain) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    NamedObserver c(calls, 'c');
    // The list shrinks during the pass while c is still waiting. Walking it by plain index would
    // skip c; the expected "abc" rules that out.
    b.onChanged = [&](Observable* observable) { observable->RemoveObserver(&b); };
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.AddObserver(&c);
    model.SetChanged();
    EXPECT_EQ(calls, "abc");
    calls.clear();
    model.SetChanged();
    EXPECT_EQ(calls, "ac");
    EXPECT_EQ(model.ObserversCount(), 2);
}

TEST(ObservableTest, ObserverRemovedBeforeItsTurnAndAddedDuringThePass) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    NamedObserver c(calls, 'c');
    a.onChanged = [&](Observable* observable) {
        // Removes the observer that is next in line and adds a new one. Neither is called in the
        // current pass, so it records only "a"; the next pass finds c behind a and records "ac".
        observable->RemoveObserver(&b);
        observable->AddObserver(&c);
    };
    model.AddObserver(&a);
    model.AddObserver(&b);
    model.SetChanged();
    EXPECT_EQ(calls, "a");
    calls.clear();
    // Switched off so that the second pass shows the list as the first one left it.
    a.onChanged = nullptr;
    model.SetChanged();
    EXPECT_EQ(calls, "ac");
}

TEST(ObservableTest, ThrowingObserverEndsThePass) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    a.onChanged = [](Observable*) { throw std::runtime_error("redraw failed"); };
    model.AddObserver(&a);
    model.AddObserver(&b);
    // The exception leaves through SetChanged, so b is not told. The mark was set before the pass
    // and stays, since no Commit ran.
    EXPECT_THROW(model.SetChanged(), std::runtime_error);
    EXPECT_EQ(calls, "a");
    EXPECT_TRUE(model.IsChanged);
}

TEST(ObservableTest, ModelDestroyedByAnObserverEndsThePassSafely) {
    auto model = std::make_unique<CountingModel>();
    std::string calls;
    NamedObserver a(calls, 'a');
    NamedObserver b(calls, 'b');
    // Frees the model while its own SetChanged is still on the stack. The pass must notice this
    // and stop without touching the model's members, so b is not called.
    a.onChanged = [&](Observable*) { model.reset(); };
    model->AddObserver(&a);
    model->AddObserver(&b);
    model->SetChanged();
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(calls, "a");
}

TEST(ObservableTest, ObserversAreNotPartOfTheModelsValue) {
    CountingModel model;
    std::string calls;
    NamedObserver a(calls, 'a');
    model.AddObserver(&a);
    model.value = 5;

    // A copy takes the value but starts without observers; otherwise a change to the copy would
    // redraw views bound to the original.
    CountingModel copy(model);
    EXPECT_EQ(copy.value, 5);
    EXPECT_EQ(copy.ObserversCount(), 0);

    CountingModel loaded;
    loaded.value = 9;
    model = loaded;  // as when a saved record is read into a bound model
    EXPECT_EQ(model.value, 9);
    // The target of an assignment keeps its own observers and takes none from the source, so a
    // bound view stays bound while the value goes from 5 to 9.
    EXPECT_EQ(model.ObserversCount(), 1);
    model.SetChanged();
    EXPECT_EQ(calls, "a");
}

// Views on a live scene.

class LifecycleComponent : public BehaviourComponent {
public:
    // Must be set before the scene goes live, because the hooks write through it without a null
    // check.
    std::string* events = nullptr;

protected:
    void OnEnable() override { *events += 'E'; }
    void OnDisable() override { *events += 'D'; }
    void OnStart() override { *events += 'S'; }
    void OnReleaseResources() override { *events += 'R'; }
};

// What a view did, kept outside it so it can be read after the view is gone.
struct ViewRecord {
    std::vector<int> redraws;
    std::vector<CountingModel*> applied;
    int released = 0;
};

class CountingView : public BehaviourWithModel<CountingModel> {
public:
    ViewRecord* record = nullptr;

protected:
    void OnModelChanged(CountingModel* model) override {
        // A redraw without a model is recorded as -1, which keeps it apart from the values the
        // tests use.
        record->redraws.push_back(model ? model->value : -1);
    }
    void OnApplyModel(CountingModel* model) override { record->applied.push_back(model); }
    void OnReleaseResources() override { ++record->released; }
};

class ViewTest : public ::testing::Test {
protected:
    template <typename T>
    T* AddView() {
        // The tests call this before MakeLive, which leaves time to set the fields that the hooks
        // depend on before any hook runs.
        return scene->CreateGameObject("View")->AddComponent<T>();
    }
    CountingView* AddCountingView() {
        auto* view = AddView<CountingView>();
        view->record = &record;
        return view;
    }
    void Destroy(bellhop::platform::Component* view) {
        bellhop::platform::GameObject::Destroy(view->gameObject());
        // Ends the frame so that the destruction has taken effect on return. The view pointer must
        // not be used after that.
        world.EndOfFrame();
    }
    void Frame() { world.Frame(1.0f / 60.0f); }

    // Declared before scene, because the initialiser of scene calls CreateScene on it.
    bellhop::platform::World world;
    bellhop::platform::Scene* scene = world.CreateScene("Views");
    ViewRecord record;
};

TEST_F(ViewTest, BehaviourHooksFollowThePlatform) {
    std::string events;
    auto* component = AddView<LifecycleComponent>();
    component->events = &events;
    scene->MakeLive();
    // The first frame starts the component, and the second shows that it is not started again.
    Frame();
    Frame();
    component->SetEnabled(false);
    component->SetEnabled(true);
    Destroy(component);
    // Enabled on waking, started once, then disabled and released once.
    EXPECT_EQ(events, "ESDEDR");
}

TEST_F(ViewTest, ModelGivenBeforeStartIsDrawnOnceAtStart) {
    CountingModel model;
    model.value = 3;
    auto* view = AddCountingView();
    // The model is only stored for now: until the view starts, it neither draws nor registers as
    // an observer.
    view->Model(&model);
    EXPECT_EQ(view->Model(), &model);
    EXPECT_TRUE(record.redraws.empty());
    EXPECT_EQ(model.ObserversCount(), 0);
    scene->MakeLive();
    // Going live wakes the view without starting it, so the first redraw waits for the next frame.
    EXPECT_TRUE(record.redraws.empty());
    Frame();
    EXPECT_EQ(record.redraws, std::vector<int>{3});
    Frame();
    EXPECT_EQ(record.redraws, std::vector<int>{3});
    model.value = 4;
    model.SetChanged();
    EXPECT_EQ(record.redraws, (std::vector<int>{3, 4}));
    Destroy(view);
}

TEST_F(ViewTest, StartedViewRebindsAndRedrawsOnEveryAssignment) {
    CountingModel first;
    first.value = 1;
    CountingModel second;
    second.value = 2;
    auto* view = AddCountingView();
    scene->MakeLive();
    Frame();
    view->Model(&first);
    view->Model(&first);  // the same model again: re-registered, one redraw
    EXPECT_EQ(record.redraws, (std::vector<int>{1, 1}));
    // The 1, 0, 1 shows the view leaving the model and joining it again, even though the model is
    // the same.
    EXPECT_EQ(first.counts, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(record.applied, (std::vector<CountingModel*>{&first, &first}));

    view->Model(&second);
    first.SetChanged();  // no longer bound
    second.SetChanged();
    // Assigning second draws 2, the change in first draws nothing, and the change in second draws
    // 2 again.
    EXPECT_EQ(record.redraws, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(first.ObserversCount(), 0);

    // Told by something that is not its model type: draws its own model.
    Observable stranger;
    view->OnObjectChanged(&stranger);
    EXPECT_EQ(record.redraws.back(), 2);

    // Done while both models still exist, since letting go means unregistering from the bound one.
    Destroy(view);
}

TEST_F(ViewTest, DestroyedViewReleasesOnceAndLetsGoOfItsModel) {
    CountingModel model;
    auto* view = AddCountingView();
    view->Model(&model);
    scene->MakeLive();
    Frame();
    ASSERT_EQ(model.ObserversCount(), 1);
    Destroy(view);
    EXPECT_EQ(record.released, 1);
    // Teardown ends by applying a null model, so a view gets the chance to drop whatever it took
    // from the last one.
    EXPECT_EQ(record.applied.back(), nullptr);
    EXPECT_EQ(model.ObserversCount(), 0);
    model.SetChanged();  // would reach a freed view if still bound
    // The single redraw is the one from the start; neither the teardown nor the later change added
    // another.
    EXPECT_EQ(record.redraws.size(), 1u);
}

TEST_F(ViewTest, ViewDestroyedBeforeStartingNeverTouchesItsModel) {
    auto model = std::make_unique<CountingModel>();
    auto* view = AddCountingView();
    view->Model(model.get());
    model.reset();  // never bound, so nothing to unregister from
    // The view still holds the old pointer, so destroying it before its start must not follow that
    // pointer.
    Destroy(view);
    EXPECT_TRUE(record.redraws.empty());
}

}  // namespace observable_test
