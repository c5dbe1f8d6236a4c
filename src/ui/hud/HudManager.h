#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Inject.h"
#include "core/Injector.h"
#include "level/GameView.h"
#include "platform/Object.h"
#include "uikit/Mediator.h"

namespace bellhop::ui {

class IHud;

// Shows and hides the screens. There is one single HUD at a time (a full
// screen: showing another one replaces it) and any number of additional HUDs
// (overlays and pop-ups on top), in the order shown. Each show creates a new
// mediator from its constructor arguments, injects it with the root injector
// and pairs it with the view of its class among the game view's Huds.
//
// The manager owns the mediators it shows. A released mediator is kept until
// the end of the frame, so a screen may hide or replace itself from its own
// button handler.
class HudManager : public platform::Object, public core::IInjectable {
public:
    HudManager() = default;
    HudManager(const HudManager&) = delete;
    HudManager& operator=(const HudManager&) = delete;
    ~HudManager() override;

    // Hides the single HUD if one is open, then shows a new T as the single
    // HUD. A view class missing from the game view's Huds throws
    // BellhopError naming it, and nothing new is shown.
    template <typename T, typename... Args>
    T* ShowSingle(Args&&... args) {
        static_assert(std::is_base_of_v<Mediator<>, T>, "HUDs are shown through mediators");
        HideSingle();
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* shown = mediator.get();
        OpenSingle(std::move(mediator));
        return shown;
    }

    // Hides and releases the single HUD, if any.
    void HideSingle();

    // Shows a new T on top of whatever is shown. Showing a class twice makes
    // two mediators on the one view.
    template <typename T, typename... Args>
    T* ShowAdditional(Args&&... args) {
        static_assert(std::is_base_of_v<Mediator<>, T>, "HUDs are shown through mediators");
        auto mediator = std::make_unique<T>(std::forward<Args>(args)...);
        T* shown = mediator.get();
        OpenAdditional(std::move(mediator));
        return shown;
    }

    // Hides and releases every additional HUD that is a T, the most recently
    // shown first.
    template <typename T>
    void HideAdditional() {
        HideAdditionalWhere([](const Mediator<>& mediator) {
            return dynamic_cast<const T*>(&mediator) != nullptr;
        });
    }

    // Hides and releases the single HUD and every additional HUD, the most
    // recently shown first (the end of a play: no screen may outlive the
    // game manager it reads).
    void HideAll();

    // The single HUD, or nullptr.
    Mediator<>* OpenedHud() const { return _openedHud.get(); }
    // The additional HUDs, in the order shown.
    const std::vector<std::unique_ptr<Mediator<>>>& AdditionalHuds() const {
        return _additionalHuds;
    }

private:
    using Matcher = bool (*)(const Mediator<>&);

    // Injects the mediator and finds its view; throws before anything is
    // registered when the view is missing.
    IHud* Prepare(Mediator<>& mediator);
    void OpenSingle(std::unique_ptr<Mediator<>> mediator);
    void OpenAdditional(std::unique_ptr<Mediator<>> mediator);
    void HideAdditionalWhere(Matcher matches);
    static void Release(std::unique_ptr<Mediator<>> mediator);

    GameView* _gameView = nullptr;
    core::Injector* _injector = nullptr;
    BELLHOP_INJECT(HudManager, platform::Object, &HudManager::_gameView, &HudManager::_injector)

    std::unique_ptr<Mediator<>> _openedHud;
    std::vector<std::unique_ptr<Mediator<>>> _additionalHuds;
};

}  // namespace bellhop::ui
