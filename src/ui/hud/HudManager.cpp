#include "ui/hud/HudManager.h"

#include <algorithm>
#include <string>

#include "core/DeferredRelease.h"
#include "core/TypeName.h"
#include "level/GameView.h"
#include "platform/BellhopError.h"

namespace bellhop::ui {

HudManager::~HudManager() = default;

IHud* HudManager::Prepare(Mediator<>& mediator) {
    if (!_injector || !_gameView) {
        throw platform::BellhopError("HudManager cannot show " +
                                     core::TypeName::Of(typeid(mediator)) +
                                     ": the manager has not been injected");
    }
    _injector->Inject(&mediator);
    const std::type_index viewType = mediator.ViewType();
    for (IHud* hud : _gameView->AllHuds()) {
        if (hud && std::type_index(typeid(*hud)) == viewType) {
            return hud;
        }
    }
    throw platform::BellhopError("HudManager cannot show " + core::TypeName::Of(typeid(mediator)) +
                                 ": the game view's Huds hold no " + core::TypeName::Of(viewType));
}

void HudManager::OpenSingle(std::unique_ptr<Mediator<>> mediator) {
    IHud* view = Prepare(*mediator);
    Mediator<>* opened = mediator.get();
    if (_openedHud) {
        // Something shown while the old single HUD was hiding.
        HideSingle();
    }
    _openedHud = std::move(mediator);
    opened->Mediate(view);
    opened->InternalShow();
}

void HudManager::HideSingle() {
    if (!_openedHud) {
        return;
    }
    // Taken out first: its Hide may show or hide screens itself.
    std::unique_ptr<Mediator<>> hud = std::move(_openedHud);
    hud->InternalHide();
    hud->Unmediate();
    Release(std::move(hud));
}

void HudManager::OpenAdditional(std::unique_ptr<Mediator<>> mediator) {
    IHud* view = Prepare(*mediator);
    Mediator<>* opened = mediator.get();
    opened->Mediate(view);
    try {
        opened->InternalShow();
    } catch (...) {
        // Half shown (its view active, perhaps subscribed): keep it listed so
        // that HideAdditional can still take it down.
        _additionalHuds.push_back(std::move(mediator));
        throw;
    }
    _additionalHuds.push_back(std::move(mediator));
}

void HudManager::HideAll() {
    HideSingle();
    HideAdditionalWhere([](const Mediator<>&) { return true; });
}

void HudManager::HideAdditionalWhere(Matcher matches) {
    // The matching mediators as listed now, newest first; a Hide that shows
    // or hides other screens does not disturb the walk.
    std::vector<Mediator<>*> hiding;
    for (auto it = _additionalHuds.rbegin(); it != _additionalHuds.rend(); ++it) {
        if (matches(**it)) {
            hiding.push_back(it->get());
        }
    }
    for (Mediator<>* mediator : hiding) {
        auto listed = std::find_if(_additionalHuds.begin(), _additionalHuds.end(),
                                   [&](const auto& entry) { return entry.get() == mediator; });
        if (listed == _additionalHuds.end()) {
            continue;  // released by an earlier Hide of this walk
        }
        std::unique_ptr<Mediator<>> hud = std::move(*listed);
        _additionalHuds.erase(listed);
        hud->InternalHide();
        hud->Unmediate();
        Release(std::move(hud));
    }
}

void HudManager::Release(std::unique_ptr<Mediator<>> mediator) {
    core::DeferredRelease::Park(std::move(mediator));
}

}  // namespace bellhop::ui
