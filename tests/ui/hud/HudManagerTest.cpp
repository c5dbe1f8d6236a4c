/*
 * Tests how HudManager pairs mediators with views, and how BaseHudWithModel follows its model. The
 * manager keeps one single HUD and a list of additional ones; showing creates and injects a
 * mediator, finds its view among GameView's Huds and switches it on. Hiding detaches the mediator
 * at once but frees it only when DeferredRelease::Collect runs, so a screen can close itself from
 * its own button. Views and mediators write to a shared journal, and the tests compare its lines
 * to check the order of these steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "core/Observable.h"
#include "level/GameView.h"
#include "platform/BellhopError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "ui/hud/HudManager.h"
#include "uikit/BaseHudWithModel.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {
namespace {

// What happened, in order, across views and mediators.
class Journal : public platform::Object {
public:
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Empties the journal as it returns it, so the next expectation sees only what happened since
    // this call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Views are made by AddComponent without arguments, so they reach the journal through this
// pointer. SetUp must set it before a view or mediator is created.
Journal* gJournal = nullptr;

// One view class per screen, told apart by a tag type (a type argument
// demangles the same under every compiler, a pointer argument does not).
template <typename Screen>
class TestView : public BaseHud {
protected:
    void OnEnable() override { gJournal->Add(std::string(Screen::kName) + " view on"); }
    void OnDisable() override { gJournal->Add(std::string(Screen::kName) + " view off"); }
};

struct SettingsScreen {
    static constexpr const char* kName = "settings";
};
struct ShopScreen {
    static constexpr const char* kName = "shop";
};
struct LevelUpScreen {
    static constexpr const char* kName = "levelup";
};
struct PlayersScreen {
    static constexpr const char* kName = "players";
};
using SettingsView = TestView<SettingsScreen>;
using ShopView = TestView<ShopScreen>;
using LevelUpView = TestView<LevelUpScreen>;
using PlayersView = TestView<PlayersScreen>;
// A subclass of a screen view is not that screen's view.
class FancySettingsView : public SettingsView {};

// Notes its construction, Show, Hide and destruction separately, which lets a test tell a hidden
// mediator from a freed one.
template <typename V>
class TestMediator : public Mediator<V> {
public:
    explicit TestMediator(std::string name = "") : _name(std::move(name)) {
        gJournal->Add("new " + Label());
    }
    ~TestMediator() override { gJournal->Add("free " + Label()); }

    void Show() override {
        ++shows;
        gJournal->Add(Label() + " show");
    }
    void Hide() override {
        ++hides;
        gJournal->Add(Label() + " hide");
    }

    // Also called by the constructor and the destructor, so it relies on nothing that injection
    // provides.
    std::string Label() const { return _name.empty() ? core::TypeName::Of<V>() : _name; }
    HudManager* Manager() const { return _hudManager; }

    int shows = 0;
    int hides = 0;

protected:
    // Null until the injector fills it after construction, so the constructor must not use it.
    HudManager* _hudManager = nullptr;
    BELLHOP_INJECT_PROTECTED(TestMediator, Mediator<V>, &TestMediator::_hudManager)

private:
    std::string _name;
};

class SettingsMediator : public TestMediator<SettingsView> {
public:
    using TestMediator::TestMediator;
    // The close button.
    void OnCloseButtonClick() { InternalHide(); }
    // A button that replaces this screen with another one.
    void OnShopButtonClick() {
        _hudManager->ShowSingle<TestMediator<ShopView>>("shop");
        clicked = true;  // still alive: released only at the end of the frame
    }
    bool clicked = false;
};

class PlayersMediator : public TestMediator<PlayersView> {
public:
    using TestMediator::TestMediator;
    void OnCloseButtonClick() {
        // This removes every mediator of the class, the calling one included. The write to clicked
        // below is valid only because the release is deferred.
        _hudManager->HideAdditional<PlayersMediator>();
        clicked = true;
    }
    bool clicked = false;
};

class HudManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        platform::Scene* scene = world.CreateScene("Gameplay", 1);
        auto game = std::make_unique<platform::GameObject>("Game");
        gameView = game->AddComponent<GameView>();
        fancy = AddView<FancySettingsView>(*game, "Fancy");
        settings = AddView<SettingsView>(*game, "Settings");
        shop = AddView<ShopView>(*game, "Shop");
        levelUp = AddView<LevelUpView>(*game, "LevelUp");
        players = AddView<PlayersView>(*game, "Players");
        // The subclass view stands first on purpose: a lookup that accepted derived classes would
        // stop at it and show the wrong screen.
        gameView->Huds = {fancy, settings, shop, levelUp, players};
        scene->AddRoot(std::move(game));
        scene->MakeLive();

        context.Install({&injector, &manager, gameView, &journal});
        context.ApplyInstall();
        // Drops whatever was noted during set-up, so tests start from an empty journal.
        journal.Take();
    }

    // The journal is the fixture's first member: it outlives the world and
    // the manager, whose views and mediators note their end in it.
    void TearDown() override { core::DeferredRelease::Collect(); }

    template <typename V>
    V* AddView(platform::GameObject& parent, std::string name) {
        platform::GameObject* object = parent.CreateChild(std::move(name));
        // Switched off before the view is added, so that OnEnable first runs when the manager
        // shows the screen.
        object->SetActive(false);
        return object->AddComponent<V>();
    }

    Journal journal;
    platform::World world;
    GameView* gameView = nullptr;
    FancySettingsView* fancy = nullptr;
    SettingsView* settings = nullptr;
    ShopView* shop = nullptr;
    LevelUpView* levelUp = nullptr;
    PlayersView* players = nullptr;
    core::Context context;
    // Keeps to this context, so it must be declared after it: members are built in order of
    // declaration.
    core::Injector injector{context};
    HudManager manager;
};

using Lines = std::vector<std::string>;

TEST_F(HudManagerTest, ShowSingleInjectsPassesArgumentsAndShowsTheViewOfItsExactClass) {
    auto* mediator = manager.ShowSingle<SettingsMediator>("settings");
    EXPECT_EQ(manager.OpenedHud(), mediator);
    EXPECT_EQ(mediator->Manager(), &manager);
    EXPECT_EQ(mediator->View(), settings);
    EXPECT_TRUE(settings->IsActive());
    EXPECT_FALSE(fancy->IsActive());
    // The view is switched on before the mediator's Show runs, so Show can count on an active
    // view.
    EXPECT_EQ(journal.Take(), (Lines{"new settings", "settings view on", "settings show"}));
}

TEST_F(HudManagerTest, ShowSingleHidesAndReleasesTheOpenSingleHudFirst) {
    auto* settingsHud = manager.ShowSingle<SettingsMediator>("settings");
    journal.Take();
    auto* shopHud = manager.ShowSingle<TestMediator<ShopView>>("shop");
    // The open screen is fully taken down before the next mediator is even constructed, and its
    // view goes off before its Hide runs.
    EXPECT_EQ(journal.Take(), (Lines{"settings view off", "settings hide", "new shop",
                                     "shop view on", "shop show"}));
    EXPECT_EQ(manager.OpenedHud(), shopHud);
    // The pointer may still be read here because Collect has not run yet; after it, settingsHud is
    // dangling.
    EXPECT_EQ(settingsHud->View(), nullptr);  // unmediated, freed at the end of the frame
    EXPECT_FALSE(settings->IsActive());
    core::DeferredRelease::Collect();
    EXPECT_EQ(journal.Take(), (Lines{"free settings"}));
}

TEST_F(HudManagerTest, SelfHiddenSingleHudIsHiddenOnceMoreByTheNextShowSingle) {
    auto* settingsHud = manager.ShowSingle<SettingsMediator>("settings");
    settingsHud->OnCloseButtonClick();
    // InternalHide does not tell the manager, which goes on treating this mediator as the open
    // one, view attached.
    EXPECT_EQ(manager.OpenedHud(), settingsHud);
    EXPECT_EQ(settingsHud->View(), settings);
    journal.Take();

    manager.ShowSingle<TestMediator<ShopView>>("shop");
    // The view is already off, so only Hide runs again.
    EXPECT_EQ(journal.Take(), (Lines{"settings hide", "new shop", "shop view on", "shop show"}));
    // One Hide came from the close button and one from ShowSingle, so a mediator's Hide must
    // tolerate being run twice.
    EXPECT_EQ(settingsHud->hides, 2);
}

TEST_F(HudManagerTest, ScreenReplacingItselfFromItsOwnButtonStaysAliveUntilTheFrameEnds) {
    auto* settingsHud = manager.ShowSingle<SettingsMediator>("settings");
    settingsHud->OnShopButtonClick();
    EXPECT_TRUE(settingsHud->clicked);
    EXPECT_EQ(manager.OpenedHud()->ViewType(), typeid(ShopView));
    core::DeferredRelease::Collect();
    // The free is the last line: it comes after the shop has been shown and the button's method
    // has returned.
    EXPECT_EQ(journal.lines.back(), "free settings");
}

TEST_F(HudManagerTest, HideSingleWithNothingOpenDoesNothing) {
    manager.HideSingle();
    EXPECT_EQ(manager.OpenedHud(), nullptr);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(HudManagerTest, SameAdditionalClassTwiceMakesTwoMediatorsOnOneView) {
    auto* first = manager.ShowAdditional<TestMediator<LevelUpView>>("levelup 1");
    auto* second = manager.ShowAdditional<TestMediator<LevelUpView>>("levelup 2");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->View(), levelUp);
    // Views are looked up by class and not reserved, so a second mediator gets the same view as
    // the first.
    EXPECT_EQ(second->View(), levelUp);
    ASSERT_EQ(manager.AdditionalHuds().size(), 2u);
    // Self-hidden pop-ups stay listed.
    first->InternalHide();
    second->InternalHide();
    EXPECT_EQ(manager.AdditionalHuds().size(), 2u);
    EXPECT_EQ(manager.OpenedHud(), nullptr);
}

TEST_F(HudManagerTest, HideAdditionalHidesEveryMediatorOfTheClassNewestFirst) {
    manager.ShowAdditional<PlayersMediator>("players 1");
    auto* levelUpHud = manager.ShowAdditional<TestMediator<LevelUpView>>("levelup");
    manager.ShowAdditional<PlayersMediator>("players 2");
    auto* single = manager.ShowSingle<SettingsMediator>("settings");
    journal.Take();

    manager.HideAdditional<PlayersMediator>();
    // The list is walked from the back. Hiding "players 2" switches the shared view off, so
    // "players 1" finds it off already and adds only its hide line. The level-up HUD between them
    // and the single HUD are left alone.
    EXPECT_EQ(journal.Take(), (Lines{"players view off", "players 2 hide", "players 1 hide"}));
    ASSERT_EQ(manager.AdditionalHuds().size(), 1u);
    EXPECT_EQ(manager.AdditionalHuds()[0].get(), levelUpHud);
    EXPECT_EQ(manager.OpenedHud(), single);

    // With no mediator of the class left, the call is a silent no-op rather than an error.
    manager.HideAdditional<PlayersMediator>();
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(HudManagerTest, ScreenHidingItsOwnClassFromItsButtonStaysAliveUntilTheFrameEnds) {
    manager.ShowAdditional<PlayersMediator>("players 1");
    auto* second = manager.ShowAdditional<PlayersMediator>("players 2");
    second->OnCloseButtonClick();
    EXPECT_TRUE(second->clicked);
    EXPECT_TRUE(manager.AdditionalHuds().empty());
    journal.Take();
    core::DeferredRelease::Collect();
    // The two lines are the frees of both mediators; their hides were noted earlier and taken out
    // above.
    EXPECT_EQ(journal.Take().size(), 2u);
}

TEST_F(HudManagerTest, MissingViewIsAnErrorNamingItAndShowsNothing) {
    // The list is replaced after installation and still counts, because the manager searches it at
    // the moment of showing.
    gameView->Huds = {settings, levelUp};
    try {
        manager.ShowSingle<TestMediator<ShopView>>("shop");
        FAIL() << "no error";
    } catch (const platform::BellhopError& error) {
        EXPECT_NE(std::string(error.what()).find("TestView<"), std::string::npos) << error.what();
    }
    // A failed show must leave no half-open mediator behind, neither in the single slot nor in the
    // additional list.
    EXPECT_EQ(manager.OpenedHud(), nullptr);
    EXPECT_THROW(manager.ShowAdditional<PlayersMediator>(), platform::BellhopError);
    EXPECT_TRUE(manager.AdditionalHuds().empty());
    EXPECT_FALSE(shop->IsActive());
}

class CashModel : public core::Observable {
public:
    int cash = 0;
};

class CashLabel : public BaseHudWithModel<CashModel> {
public:
    std::vector<std::string> calls;

protected:
    void OnEnable() override {}
    void OnDisable() override {}
    void OnModelChanged(CashModel* model) override {
        calls.push_back("changed " + std::to_string(model ? model->cash : -1));
    }
    void OnApplyModel(CashModel* model) override {
        // Model() still returns the previous model while OnApplyModel runs, so an override can
        // compare old and new. The "over" part records that: it is missing on the first binding.
        calls.push_back(std::string("apply ") + (model ? std::to_string(model->cash) : "none") +
                        (Model() ? " over " + std::to_string(Model()->cash) : ""));
    }
};

TEST(BaseHudWithModelTest, BindsAtOnceRedrawsOnChangesAndUnbindsTheOldModel) {
    CashModel first;
    first.cash = 1;
    CashModel second;
    second.cash = 2;
    // Never woken or started: the binding does not wait.
    CashLabel label;
    label.Model(&first);
    // Binding applies the model and then reports it as changed, so a view that draws only in
    // OnModelChanged is filled at once.
    EXPECT_EQ(label.calls, (std::vector<std::string>{"apply 1", "changed 1"}));
    first.cash = 5;
    first.SetChanged();
    label.Model(&second);
    first.SetChanged();  // no longer heard
    second.SetChanged();
    label.Model(nullptr);
    second.SetChanged();
    // Binding second adds "apply 2 over 5" and "changed 2"; the other "changed 2" is its own
    // SetChanged. Binding null adds only the apply line, so OnModelChanged is not called without a
    // model.
    EXPECT_EQ(label.calls,
              (std::vector<std::string>{"apply 1", "changed 1", "changed 5", "apply 2 over 5",
                                        "changed 2", "changed 2", "apply none over 2"}));
    EXPECT_EQ(first.ObserversCount(), 0);
    EXPECT_EQ(second.ObserversCount(), 0);
}

TEST(BaseHudWithModelTest, DestroyingTheViewUnbindsIt) {
    // Declared before the world, so it outlives the view that observes it.
    CashModel model;
    platform::World world;
    platform::Scene* scene = world.CreateScene("Gameplay");
    scene->MakeLive();
    platform::GameObject* object = scene->CreateGameObject("Label");
    auto* label = object->AddComponent<CashLabel>();
    label->Model(&model);
    EXPECT_EQ(model.ObserversCount(), 1);
    platform::GameObject::Destroy(object);
    // Destroy only marks the object; the view is destroyed, and unbound, when the frame ends.
    world.EndOfFrame();
    EXPECT_EQ(model.ObserversCount(), 0);
    // Would call into the freed view if it were still on the observer list.
    model.SetChanged();
}

}  // namespace
}  // namespace bellhop::ui
