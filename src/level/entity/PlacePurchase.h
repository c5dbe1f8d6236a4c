#pragma once

namespace bellhop::ui {
class GameView;
}

namespace bellhop::level {

class AreaController;
class EntityModel;
class EntityWithHudView;
class GameManager;
class ItemController;
class PlaceView;

// What the buyable places' states share: the looks of a place before and
// after it is bought, and what a place with a label and furniture does on
// top of the one payment path (entity/PaymentStep.h).
class PlacePurchase {
public:
    static bool AreaBought(const AreaController* area);
    // The price label shown or hidden.
    static void ShowHud(const EntityWithHudView& view, bool shown);
    // The furniture shown or hidden.
    static void ShowMeshes(const PlaceView& view, bool shown);

    // One frame on the buy spot: pays a step of the purchase price (cash
    // flies to the label). Once the price is paid the spot's work is over,
    // the place is saved as bought, the camera pushes in on it and its
    // progress is granted at the player: true then, and the caller moves the
    // place on.
    static bool PayPurchase(GameManager& gameManager, ui::GameView& gameView, EntityModel& model,
                            PlaceView& view, ItemController& spot);
    // One frame on the upgrade spot: pays a step of the next level's price.
    // Once it is paid the spot's work is over and the place rises a level
    // (saved, level values recopied): true then.
    static bool PayUpgrade(GameManager& gameManager, EntityModel& model,
                           const EntityWithHudView& view, ItemController& spot);
};

}  // namespace bellhop::level
