/*
 * Runs the character screen: it films the player's character into a texture, lists the configured
 * characters, and lets the user try one on, select it or unlock it through an ad. The character on
 * display is the player controller's current model, while the chosen one is the index saved in the
 * game record; the buttons follow from comparing the two. Show builds the preview, slots and
 * models, and Hide takes them apart in an order that leaves no view or camera pointing at
 * something already released. Trying on changes only the controller, and OnSelectButtonClick
 * writes the record.
 */
#include "ui/players/PlayersHudMediator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/ADManager.h"
#include "core/DeferredRelease.h"
#include "level/camera/CameraController.h"
#include "level/player/PlayerController.h"
#include "level/player/PlayerIdleState.h"
#include "level/player/PlayerSelectionState.h"
#include "level/player/UnlockConditionModel.h"
#include "level/unit/PlayerView.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "records/GameModel.h"
#include "records/config/PlayerConfig.h"
#include "ui/hud/HudManager.h"
#include "uikit/widgets/ScrollView.h"

namespace bellhop::ui {
namespace {

void SetActive(platform::Button* button, bool active) {
    if (button) {
        button->gameObject()->SetActive(active);
    }
}

void SetActive(platform::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void PlayersHudMediator::Show() {
    _shown = true;
    ads::ADManager& ads = ads::ADManager::Instance();
    ads.CreateCustomAd();
    ads.isBannerAdPlayerClose = false;
    // The lambda captures this, so the connection must end before the mediator does; it is kept in
    // Subscriptions with the button connections.
    Subscriptions += platform::Connection(ads.ADMessenger().Subscribe<ads::ADRewardMessage>(
        [this](const ads::ADRewardMessage& message) { OnMessage(message); }));

    SetActive(_gameView->Light, false);
    SetActive(_gameView->UILight, true);
    _gameManager->FirePlayersHudOpen(true);

    // Has to come first, since it sets _rawCameraView, from which the spawn place below is read.
    SetViewFromCamera();
    level::PlayerController* player = _gameManager->Player;
    // Read before the selection state is given another place to stand. Hide puts the game camera
    // back here, and it doubles as the spawn place when the preview has none.
    _positionCached = player->View()->transform()->position();
    const glm::vec3 spawn = _rawCameraView && _rawCameraView->SpawnPlace()
                                ? _rawCameraView->SpawnPlace()->position()
                                : _positionCached;
    player->SwitchToState(std::make_unique<level::PlayerSelectionState>(spawn));
    if (_gameView->CameraController) {
        _gameView->CameraController->SetPosition(spawn);
    }

    PlayersHudView* view = View();
    platform::Prefab slotTemplate = _resourcesManager->LoadPlayerSlot();
    platform::Prefab attributeTemplate = _resourcesManager->LoadAttributeSlot();
    ScrollView* scroll = view->PlayersScroll();
    platform::Transform* listParent =
        scroll && scroll->Content() ? scroll->Content()->transform() : view->transform();
    for (const auto& [index, config] : _config->PlayersMap) {
        platform::GameObject* slotObject = platform::Instantiate(slotTemplate, listParent);
        auto* slot = slotObject ? slotObject->GetComponent<PlayerSlotView>() : nullptr;
        // A template without the slot component yields no entry in _slots or _models for this
        // character, so later loops need no null checks.
        if (!slot) {
            if (slotObject) {
                platform::GameObject::Destroy(slotObject);
            }
            continue;
        }
        // Named after the character, so that scripts can find each slot.
        slotObject->SetName("Player" + std::to_string(index));
        level::PlayerModel* model = nullptr;
        // The character in play keeps its existing model, which the controller already uses; the
        // others get new models owned by this screen. OnSlotClick finds equal indexes here and so
        // only refreshes the buttons.
        if (index == player->Model()->Index) {
            model = player->Model();
            model->IsSelected = true;
            view->Model(model);
            OnSlotClick(model);
        } else {
            _ownedModels.push_back(
                std::make_unique<level::PlayerModel>(*config, *_config, *_gameManager));
            model = _ownedModels.back().get();
        }
        if (ScrollView* attributes = slot->AttributesScroll();
            attributes && attributes->Content()) {
            for (const auto& attribute : model->Attributes()) {
                platform::GameObject* attributeObject =
                    platform::Instantiate(attributeTemplate, attributes->Content()->transform());
                if (auto* attributeSlot = attributeObject
                                              ? attributeObject->GetComponent<AttributeSlotView>()
                                              : nullptr) {
                    // The slot gets a raw pointer to an attribute that the model owns, which is
                    // why Hide clears it before the models are let go.
                    attributeSlot->Model(attribute.get());
                }
            }
        }
        slot->Model(model);
        _slots.push_back(slot);
        // Keyed by character index, so that closing can find the saved character's model and
        // selecting can update the flags of all listed ones.
        _models.Set(index, model);
        Subscriptions += slot->ON_CLICK().Connect(this, &PlayersHudMediator::OnSlotClick);
        if (ScrollView* attributes = slot->AttributesScroll()) {
            attributes->SetContainerSize();
        }
    }
    // Released only after the loop, as each pass instantiates from both templates.
    _resourcesManager->ReleaseAsset(slotTemplate);
    _resourcesManager->ReleaseAsset(attributeTemplate);
    if (scroll) {
        scroll->SetContainerSize();
    }
    if (platform::Button* close = view->CloseButton()) {
        Subscriptions += close->onClick.Connect(this, &PlayersHudMediator::OnCloseButtonClick);
    }
    if (platform::Button* select = view->SelectButton()) {
        Subscriptions += select->onClick.Connect(this, &PlayersHudMediator::OnSelectButtonClick);
    }
    if (platform::Button* ad = view->AdButton()) {
        Subscriptions += ad->onClick.Connect(this, &PlayersHudMediator::OnAdButtonClick);
    }
}

// Without a usable camera template the screen still opens, but with no preview: _rawCameraView
// stays null and the image gets no texture.
void PlayersHudMediator::SetViewFromCamera() {
    platform::Prefab cameraTemplate = _resourcesManager->LoadRawCameraTemplate();
    // Under the screen's own view, so that the camera lives no longer and no
    // shorter than the screen that points at it.
    platform::GameObject* cameraObject = platform::Instantiate(cameraTemplate, View()->transform());
    _resourcesManager->ReleaseAsset(cameraTemplate);
    _rawCameraView = cameraObject ? cameraObject->GetComponent<RawCameraView>() : nullptr;
    if (!_rawCameraView) {
        if (cameraObject) {
            platform::GameObject::Destroy(cameraObject);
        }
        return;
    }
    cameraObject->transform()->SetPosition(glm::vec3(0.0f, _rawCameraHeight, 0.0f));
    // The texture is square, with the screen's height as its side: a height of 1080 gives 1080 by
    // 1080, and an aspect ratio of 1 for the image.
    const int side = platform::Screen::height();
    _renderTexture = std::make_unique<platform::RenderTexture>(side, side, 24);
    if (platform::Camera* camera = _rawCameraView->Camera()) {
        camera->gameObject()->SetActive(true);
        // The camera and the image hold plain pointers to a texture that this mediator owns, so
        // Hide must clear both before it resets _renderTexture.
        camera->targetTexture = _renderTexture.get();
    }
    if (platform::RawImage* image = View()->RawImage()) {
        if (auto* fitter = image->gameObject()->GetComponent<platform::AspectRatioFitter>()) {
            fitter->aspectRatio = static_cast<float>(side) / static_cast<float>(side);
        }
        image->gameObject()->SetActive(true);
        image->texture = _renderTexture.get();
    }
}

// Tries a character on without saving anything. The controller's model is replaced before
// UpdateButtons runs, because that method reads the unlock state from the controller and not from
// its argument.
void PlayersHudMediator::OnSlotClick(level::PlayerModel* model) {
    level::PlayerController* player = _gameManager->Player;
    if (model->Index != player->Model()->Index) {
        View()->Model(model);
        player->SetModel(model);
        player->View()->Idle(model->Sex, 0);
    }
    UpdateButtons(model);
}

// With character 1 saved, showing a locked 3 offers the ad button, showing an unlocked 3 offers
// the select button, and showing 1 itself offers neither.
void PlayersHudMediator::UpdateButtons(const level::PlayerModel* model) {
    const int32_t saved = _gameManager->Model()->Player;
    const level::UnlockConditionModel& unlock = _gameManager->Player->Model()->UnlockModel;
    const bool unlocked = unlock.IsUnlocked;
    const bool other = model->Index != saved;
    SetActive(View()->SelectButton(), unlocked && other);
    SetActive(View()->AdButton(), !unlocked && other);
    // How to unlock the character on display, while it is locked.
    if (platform::Text* condition = View()->ConditionText()) {
        const bool shown = !unlocked && !unlock.Message.empty();
        condition->SetText(shown ? unlock.Message : std::string());
        condition->gameObject()->SetActive(shown);
    }
}

// Saves the character on display as the one to play. There is no unlock check here: the method
// relies on UpdateButtons showing the select button for unlocked characters only.
void PlayersHudMediator::OnSelectButtonClick() {
    const int32_t index = _gameManager->Player->Model()->Index;
    game::GameModel* record = _gameManager->Model();
    if (index == record->Player) {
        return;
    }
    record->Player = index;
    record->Save();
    SetActive(View()->SelectButton(), false);
    // The flag is set before SetChanged, so that whoever reacts to the change reads the new value.
    // Choosing 3 sets the flag on model 3 and clears it on the rest.
    for (const auto& [key, model] : _models) {
        model->IsSelected = model->Index == index;
        model->SetChanged();
    }
}

// Closing drops a character that was only tried on: with 1 saved and 3 on display, the controller
// gets model 1 back. This must precede the hiding, since Hide empties _models.
void PlayersHudMediator::OnCloseButtonClick() {
    level::PlayerController* player = _gameManager->Player;
    const int32_t saved = _gameManager->Model()->Player;
    if (player->Model()->Index != saved) {
        if (level::PlayerModel* const* model = _models.Find(saved)) {
            player->SetModel(*model);
        }
    }
    // The manager parks the released mediator until the end of the frame, so returning from this
    // handler is still valid.
    _hudManager->HideAdditional<PlayersHudMediator>();
}

// Only marks the reward type; the unlocking waits for a reward message of that same type, handled
// in OnMessage.
void PlayersHudMediator::OnAdButtonClick() {
    ads::ADManager::Instance().SetRewardType(ads::ADRewardType::people);
}

// Rewards of other types are ignored. The ad is credited to the character on display when the
// message arrives, which need not be the one shown when the button was pressed.
void PlayersHudMediator::OnMessage(const ads::ADRewardMessage& message) {
    if (message.MessageType() != ads::ADRewardType::people) {
        return;
    }
    level::PlayerModel* model = _gameManager->Player->Model();
    const int32_t index = model->Index;
    // Each watched ad counts, so a condition of several ads is met over
    // several watches and stays met at the next start.
    game::GameModel::SaveWatchAdsTimes(index, game::GameModel::LoadWatchAdsTimes(index) + 1);
    const game::PlayerConfig* const* config = _config->PlayersMap.Find(index);
    if (config) {
        // A fresh condition is evaluated after the new count is stored, and only its result is
        // copied, so the model in use keeps its identity and its message.
        model->UnlockModel.IsUnlocked =
            level::UnlockConditionModel(index, (*config)->UnlockConditionConfig.get(), *_config,
                                        *_gameManager)
                .IsUnlocked;
    }
    UpdateButtons(model);
}

// A call without a matching Show does nothing, so the lights, the event and the hand-over of the
// model happen once per showing.
void PlayersHudMediator::Hide() {
    if (!_shown) {
        return;
    }
    _shown = false;
    SetActive(_gameView->Light, true);
    SetActive(_gameView->UILight, false);
    _gameManager->FirePlayersHudOpen(false);

    level::PlayerController* player = _gameManager->Player;
    // The controller keeps a character that this screen made (one selected
    // here, or tried on and not put back).
    for (auto& owned : _ownedModels) {
        // After selecting 3, trying on 4 and closing, the controller is back on 3, so ownership of
        // model 3 moves to it here. That leaves an empty entry in _ownedModels, and the loop at
        // the end skips it.
        if (owned.get() == player->Model()) {
            player->SetModel(std::move(owned));
            break;
        }
    }
    // Comes after the hand-over and clears the flag on the model that stays in use; the next Show
    // sets it again.
    player->Model()->IsSelected = false;
    // When the whole run ends with the screen open, the hotel's scene is
    // already gone: the player stays where it is, and the slots and the
    // camera go with the world.
    const bool running = platform::SceneManager::world() != nullptr;
    if (running) {
        player->SwitchToState(std::make_unique<level::PlayerIdleState>());
        if (_gameView->CameraController) {
            _gameView->CameraController->SetPosition(_positionCached);
        }
    }

    if (PlayersHudView* view = View()) {
        view->Model(nullptr);
        if (platform::RawImage* image = view->RawImage()) {
            image->texture = nullptr;
        }
    }
    // The walk uses a copy, so a change to _slots while models are detached cannot invalidate it.
    const std::vector<PlayerSlotView*> slots = _slots;
    for (PlayerSlotView* slot : slots) {
        if (ScrollView* attributes = slot->AttributesScroll();
            attributes && attributes->Content()) {
            platform::GameObject* list = attributes->Content()->gameObject();
            for (int i = 0; i < list->childCount(); ++i) {
                if (auto* attribute = list->GetChild(i)->GetComponent<AttributeSlotView>()) {
                    // Attribute views are detached before their slot, while the model that owns
                    // the attributes is still alive.
                    attribute->Model(nullptr);
                }
            }
        }
        slot->Model(nullptr);
        if (running) {
            platform::GameObject::Destroy(slot->gameObject());
        }
    }
    _slots.clear();
    _models.Clear();
    if (_rawCameraView) {
        if (platform::Camera* camera = _rawCameraView->Camera()) {
            // Detached even when the world is gone and the camera is not destroyed here, since the
            // texture is freed just below in either case.
            camera->targetTexture = nullptr;
        }
        if (running) {
            platform::GameObject::Destroy(_rawCameraView->gameObject());
        }
        _rawCameraView = nullptr;
    }
    _renderTexture.reset();
    // Whoever is on the stack may still read the other characters.
    for (auto& owned : _ownedModels) {
        if (owned) {
            core::DeferredRelease::Park(std::move(owned));
        }
    }
    _ownedModels.clear();
}

}  // namespace bellhop::ui
