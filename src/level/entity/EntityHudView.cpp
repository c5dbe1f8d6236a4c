/*
 * Turns a place's model into the caption and price of its label, and switches the label's icons.
 * The two are independent: the owner's state picks the icon by calling one of the three icon
 * methods, while the texts follow the model through OnModelChanged. A caller that changes the lock
 * must therefore update both.
 */
#include "level/entity/EntityHudView.h"

#include "platform/content/Texts.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "records/GameConstants.h"
#include "utilities/MathUtil.h"

namespace bellhop::level {

// The five references are null until they are filled in, and each is tested before use, so a label
// may lack some of them.
void EntityHudView::Describe(platform::TypeBuilder<EntityHudView>& t) {
    t.Field("_lockedIcon", &EntityHudView::_lockedIcon);
    t.Field("_purchaseIcon", &EntityHudView::_purchaseIcon);
    t.Field("_updateIcon", &EntityHudView::_updateIcon);
    t.Field("_infoText", &EntityHudView::_infoText);
    t.Field("_priceText", &EntityHudView::_priceText);
}
namespace {

std::string CashText(int32_t price) {
    std::string text(game::GameConstants::CashIcon);
    text += ' ';
    text += utilities::MathUtil::NiceCash(price);
    return text;
}

}  // namespace

void EntityHudView::Locked() {
    ShowIcons(true, false, false);
}

void EntityHudView::ReadyToPuchase() {
    ShowIcons(false, true, false);
}

void EntityHudView::ReadyToUpdate() {
    ShowIcons(false, false, true);
}

void EntityHudView::ShowIcons(bool locked, bool purchase, bool update) {
    if (_lockedIcon) {
        _lockedIcon->SetActive(locked);
    }
    if (_purchaseIcon) {
        _purchaseIcon->SetActive(purchase);
    }
    if (_updateIcon) {
        _updateIcon->SetActive(update);
    }
}

// Works in layers, the later ones overwriting the earlier: name and purchase price, then the area
// and elevator captions, then the texts of a bought place.
void EntityHudView::OnModelChanged(EntityModel* model) {
    if (!model) {
        return;
    }
    _info = std::string(game::GameConstants::GetName(model->Type));
    _price = CashText(model->PricePurchase);
    if (model->Type == EntityType::Area || model->Type == EntityType::Elevator) {
        if (model->IsLocked) {
            _info =
                platform::Texts::Get("words.level") + std::to_string(model->TargetPurchaseValue);
            _price.clear();
        } else {
            _info = platform::Texts::Get(model->Type == EntityType::Area ? "places.newArea"
                                                                         : "places.newHotel");
        }
    }
    if (model->IsPurchased) {
        _price = CashText(model->PriceUpdate);
        // LvlNext counts from 0, hence the added 1: a place at Lvl 0 with LvlNext 1 shows 2. The
        // hotel level above is shown as stored.
        _info = platform::Texts::Get("words.level") + std::to_string(model->LvlNext + 1);
        if (model->Type == EntityType::Cleaner) {
            _info = platform::Texts::Get("places.speedUp");
        } else if (model->Type == EntityType::Reception) {
            _info = platform::Texts::Get("places.receptionist");
        }
    }
    if (_infoText) {
        _infoText->SetText(_info);
    }
    if (_priceText) {
        _priceText->SetText(_price);
    }
}

}  // namespace bellhop::level
