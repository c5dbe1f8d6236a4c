#pragma once

#include <deque>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"
#include "level/GameManager.h"
#include "level/cash/CashModule.h"
#include "level/cash/CashModuleView.h"
#include "level/cash/CashPileView.h"
#include "level/cash/CashView.h"
#include "level/entity/EntityModel.h"
#include "level/item/ItemController.h"
#include "level/player/PlayerHarness.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "records/GameModel.h"

namespace bellhop::level::testing {

// A paying place reduced to what a pile needs: its identity and its cash.
class PayingPlace : public EntityModel {
public:
    explicit PayingPlace(std::string id) : EntityModel(std::move(id), 0, EntityType::Room) {}
    int32_t GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}
};

// The player's play with a live cash module over a pool of plain packs, and
// paying places, each with a pile view and its collection spot at the same
// point.
class CashHarness : public PlayerHarness {
public:
    struct Place {
        std::unique_ptr<PayingPlace> model;
        CashPileView* pile = nullptr;
        std::unique_ptr<ItemController> spot;
    };

    CashHarness() {
        config->CashPileRadius = 1.0f;
        platform::GameObject* game = scene->CreateGameObject("Cash");
        packs = game->CreateChild("Packs")->transform();
        poolView = game->AddComponent<CashModuleView>();
        poolView->SetContent(packs);
        poolView->SetFactory([](platform::Transform* parent) {
            platform::GameObject* pack = parent->gameObject()->CreateChild("Pack");
            pack->AddComponent<CashView>();
            return pack;
        });
        module = std::make_unique<CashModule>(poolView);
        injector->Inject(module.get());
    }

    ~CashHarness() {
        if (module) {
            module->End();
        }
        places.clear();
    }

    // A place whose pile stands at the position; registered with the module
    // unless told not.
    Place& AddPlace(const glm::vec3& at, int64_t cash = 0, bool registered = true) {
        Place& place = places.emplace_back();
        place.model = std::make_unique<PayingPlace>("Hotel2Room" + std::to_string(places.size()));
        place.model->Cash = cash;
        platform::GameObject* object =
            scene->CreateGameObject("Pile" + std::to_string(places.size()));
        object->transform()->SetPosition(at);
        place.pile = object->AddComponent<CashPileView>();
        place.spot = std::make_unique<ItemController>(object->transform(), config->CashPileRadius,
                                                      ItemType::CashPile);
        if (registered) {
            module->AddCashPile(place.pile, place.spot.get(), place.model.get());
        }
        return place;
    }

    // A place's fee lands in its pile, as the paying places do it.
    static void Pay(Place& place, int64_t fee) {
        place.model->Cash += fee;
        place.model->SetChanged();
    }

    void Start() { module->Initialize(); }

    int64_t Balance() const { return gameManager->Model()->Cash; }

    std::deque<Place> places;
    platform::Transform* packs = nullptr;
    CashModuleView* poolView = nullptr;
    std::unique_ptr<CashModule> module;
};

}  // namespace bellhop::level::testing
