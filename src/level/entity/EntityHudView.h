#pragma once

#include <string>

#include "level/entity/EntityModel.h"
#include "uikit/BaseHudWithModel.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
class GameObject;
class Text;
}  // namespace bellhop::platform

namespace bellhop::level {

// The small world-space label above a place: a caption and a price, with an
// icon for the locked, buyable or upgradable state.
class EntityHudView : public ui::BaseHudWithModel<EntityModel> {
public:
    static void Describe(platform::TypeBuilder<EntityHudView>& t);

    // Icon states: exactly one icon shows.
    void Locked();
    void ReadyToPuchase();
    void ReadyToUpdate();

    // The last caption and price drawn.
    const std::string& Info() const { return _info; }
    const std::string& Price() const { return _price; }

protected:
    // The caption and price of the model: the place's name and purchase
    // price; for an area or the elevator, the level needed while locked, else
    // what buying it opens; once bought, the next level (counted from 1) and
    // the upgrade price, with the cleaner's and the reception's own captions.
    void OnModelChanged(EntityModel* model) override;
    void OnEnable() override {}
    void OnDisable() override {}

private:
    void ShowIcons(bool locked, bool purchase, bool update);

    platform::GameObject* _lockedIcon = nullptr;
    platform::GameObject* _purchaseIcon = nullptr;
    platform::GameObject* _updateIcon = nullptr;
    platform::Text* _infoText = nullptr;
    platform::Text* _priceText = nullptr;
    std::string _info;
    std::string _price;
};

}  // namespace bellhop::level
