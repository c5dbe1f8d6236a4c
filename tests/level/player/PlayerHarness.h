/*
 * Builds a small playable level around one player so that tests can drive it by stick and by
 * frame. The constructor sets up settings, configuration, scene and managers, installs them in the
 * root context and only then creates the player that resolves from it. Tests put spots in the
 * world with Spot, steer with Press, Push and Release, and let time pass with Frame. The
 * destructor takes the player down first, while all that it refers to still exists.
 */
#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "FrameStep.h"
#include "core/Context.h"
#include "core/DeferredRelease.h"
#include "core/Injector.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/GameView.h"
#include "level/camera/CameraController.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerModel.h"
#include "level/player/PlayerTestConfig.h"
#include "level/unit/PlayerView.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "ui/hud/HudManager.h"
#include "uikit/joystick/Joystick.h"

namespace bellhop::level::testing {

// The pieces of a play that the player's states talk to: the saved game,
// the configuration, the frame timer, the game manager, the game view with
// the player's figure, the camera rig and the stick, and the player itself
// (male, walk speed 4, turn speed 10), standing at the origin facing +z.
class PlayerHarness {
public:
    PlayerHarness() : store(platform::StoredSettings::Open(folder.Path())) {
        // The clock is shared by the whole process. It is replaced before the timer and the scene
        // exist and given back in the destructor.
        platform::Time::SetClock(&clock);
        setup.AddPlayer(game::PlayerIndex::Player0, game::UnitSexType::Male);
        config = &setup.Init();
        timer = std::make_unique<core::Timer>();

        scene = world.CreateScene("Gameplay", 1);
        gameView = scene->CreateGameObject("GameStart")->AddComponent<ui::GameView>();
        playerObject = scene->CreateGameObject("Player");
        holder = playerObject->CreateChild("InventoryHolder")->transform();
        holder->SetLocalPosition({0.0f, 1.2f, 0.3f});
        platform::GameObject* figure = playerObject->CreateChild("Model")->CreateChild("Figure");
        platform::GameObject* body = figure->CreateChild("Body");
        for (const char* part : {"Head", "ArmL", "ArmR"}) {
            body->CreateChild(part);
        }
        figure->CreateChild("LegL");
        figure->CreateChild("LegR");
        // The animator goes on Model, the parent of Figure, so the body parts lie below it in the
        // tree.
        animator = figure->parent()->AddComponent<platform::Animator>();
        animator->SetControllerPath("animations/Unit.controller.json");
        agent = playerObject->AddComponent<platform::NavMeshAgent>();
        view = playerObject->AddComponent<PlayerView>();
        view->SetInventoryHolder(holder);
        rig = scene->CreateGameObject("CameraRig")->AddComponent<CameraController>();
        joystick = scene->CreateGameObject("Joystick")->AddComponent<ui::Joystick>();
        // The view's references are filled in by hand here, where content would bring them from a
        // prefab, and before the scene goes live.
        gameView->PlayerView = view;
        gameView->CameraController = rig;
        gameView->Joystick = joystick;
        scene->MakeLive();

        gameManager = std::make_unique<GameManager>(*config);
        injector = std::make_unique<core::Injector>(root);
        // The context is given plain pointers, and the harness keeps owning the objects. The
        // player is left out on purpose: PlayerControllerTest checks that the root cannot find it.
        root.Install(
            {injector.get(), &hudManager, gameView, timer.get(), config, gameManager.get()});
        player = std::make_unique<PlayerController>(
            view, std::make_unique<PlayerModel>(setup.Player(0), *config, *gameManager), root);
        gameManager->Player = player.get();
        rig->SetTarget(view->transform());
    }

    ~PlayerHarness() {
        // A destructor's body runs before the members are destroyed, so the player is disposed of
        // and deleted while scene, timer and context are alive. Collect then frees what was put
        // off to the end of a frame, since no further frame will come.
        player->Dispose();
        player.reset();
        core::DeferredRelease::Collect();
        platform::Time::SetClock(nullptr);
    }

    // One frame of the game loop: the scene's hooks, then the timer.
    void Frame(float deltaTime = kFrame) {
        // The clock counts whole milliseconds, so the step is rounded: a sixtieth of a second,
        // 16.67 ms, moves it by 17. It advances first, so that the scene and the timer both see
        // the new frame's time.
        clock.Advance(static_cast<int32_t>(std::lround(deltaTime * 1000.0f)));
        world.Frame(deltaTime);
        timer->Tick();
        timer->PostTick();
    }
    void Frames(int count, float deltaTime = kFrame) {
        for (int i = 0; i < count; ++i) {
            Frame(deltaTime);
        }
    }

    // A spot at a position, owned by the harness; offered unless told not.
    ItemController* Spot(ItemType type, const glm::vec3& at, float radius, float duration = 1.0f,
                         bool offer = true) {
        // The number of spots made so far keeps the object names apart: Spot0, Spot1 and so on.
        platform::GameObject* object =
            scene->CreateGameObject("Spot" + std::to_string(_spots.size()));
        object->transform()->SetPosition(at);
        _spots.push_back(std::make_unique<ItemController>(object->transform(), radius, type));
        // The pointer stays good when the vector grows, because only the unique_ptr moves and not
        // the controller.
        ItemController* spot = _spots.back().get();
        spot->Model()->Duration = duration;
        spot->Model()->DurationNominal = duration;
        // Offering comes last, after the durations are set. An idle player in reach takes the spot
        // inside AddItem, so it may already be in use and off the list when this function returns.
        if (offer) {
            gameManager->AddItem(spot);
        }
        return spot;
    }

    bool IsOffered(const ItemController* spot) const {
        for (const ItemController* item : gameManager->Items()) {
            if (item == spot) {
                return true;
            }
        }
        return false;
    }

    template <typename TState>
    TState* StateAs() const {
        // Null when the player is in another state, which is how the tests ask whether it has left
        // one.
        return dynamic_cast<TState*>(player->CurrentState());
    }

    // Stick input in pixels from the press point (60 pixels = full push).
    void Press() { joystick->OnPointerDown(kStickCentre); }
    void Push(float horizontal, float vertical) {
        // Takes fractions of a full push and turns them into pixels from the press point: (0, 0.5)
        // with a radius of 60 drags to (300, 230).
        joystick->OnDrag(kStickCentre + glm::vec2(horizontal, vertical) * ui::Joystick::_maxRadius);
    }
    void Release() { joystick->OnPointerUp(kStickCentre); }

    static constexpr glm::vec2 kStickCentre{300.0f, 200.0f};

    // The order of these members matters. The store needs the folder to exist when it is opened,
    // and on the way out, in reverse order, the managers go before the world and the settings they
    // use.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::StoredSettings> store;
    platform::ManualClock clock{0};
    PlayerTestConfig setup;
    game::GameConfig* config = nullptr;
    std::unique_ptr<core::Timer> timer;
    platform::World world;
    // The raw pointers from here to the joystick belong to the world's scene and objects; the
    // harness only borrows them.
    platform::Scene* scene = nullptr;
    ui::GameView* gameView = nullptr;
    platform::GameObject* playerObject = nullptr;
    platform::Transform* holder = nullptr;
    platform::Animator* animator = nullptr;
    platform::NavMeshAgent* agent = nullptr;
    PlayerView* view = nullptr;
    CameraController* rig = nullptr;
    ui::Joystick* joystick = nullptr;
    ui::HudManager hudManager;
    core::Context root;
    std::unique_ptr<core::Injector> injector;
    std::unique_ptr<GameManager> gameManager;
    std::unique_ptr<PlayerController> player;

private:
    // Declared last and so destroyed first among the members. That is fine for a spot the player
    // is standing on, because the destructor's body has already deleted the player.
    std::vector<std::unique_ptr<ItemController>> _spots;
};

}  // namespace bellhop::level::testing
