#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ADRewardMessage.h"
#include "core/Inject.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "records/config/GameConfig.h"
#include "ui/shop/ShopDate.h"
#include "ui/shop/ShopHudView.h"
#include "uikit/Mediator.h"
#include "utilities/OrderedMap.h"

namespace bellhop::ui {

class ShopProductView;

// The shop: each card pays its product for a rewarded ad of type cash. The
// card pressed last is the one a watched ad pays: a cash product grants its
// Amount, the no-ads product turns ads off; then the product cools down for
// the next step of its schedule, and its card counts the time down (and
// asks for no ad until it is available again).
class ShopHudMediator : public Mediator<ShopHudView> {
public:
    static constexpr const char* _allScenariosDatePrefix = "allScenariosDate";
    static constexpr const char* _scenarioDatePrefix = "scenarioDate";
    static constexpr const char* _scenarioIndexPrefix = "scenarioIndex";
    // The key of the word after the ad icon ("广告获得" in Chinese).
    static constexpr const char* _adsWord = "shop.watchAd";

    ShopHudMediator() = default;

    void Show() override;
    void Hide() override;

    void OnProductForAdsClick(const std::string& productID);
    void OnMessage(const ads::ADRewardMessage& message);
    void CloseBtnClick();
    void OnTick();
    void OnApplicationFocus();

    // Seconds until the product is available again (0 or less: it is).
    float GetCurrentDelay(const std::string& productID) const;
    // The cards cooling down, with their seconds left.
    const utilities::OrderedMap<ShopProductView*, float>& ProductDelays() const {
        return _productDelayMap;
    }
    // The product the next watched ad pays, if a card was pressed.
    const std::optional<std::string>& PendingProduct() const { return _pendingProduct; }

private:
    void TryToAddProduct(ShopProductView* product);
    void CheckInteractable(ShopProductView* product);
    void UpdateProductDelay(ShopProductView* product, float delay);
    // The saved date, or now when there is none (or it is damaged).
    ShopDate::TimePoint LoadDate(const std::string& productID, const char* suffix,
                                 ShopDate::TimePoint now) const;
    // Grants the product and starts its next cooldown.
    void Reward(ShopProductView* product);
    // What the product pays in the hotel at the level reached now.
    int64_t CashFor(const ShopProductView* product) const;
    void RestartScheduleIfDue(const std::string& id, ShopDate::TimePoint now);

    level::GameManager* _gameManager = nullptr;
    game::GameConfig* _config = nullptr;
    core::Timer* _timer = nullptr;
    BELLHOP_INJECT(ShopHudMediator, Mediator<ShopHudView>, &ShopHudMediator::_gameManager,
                   &ShopHudMediator::_config, &ShopHudMediator::_timer)

    std::string _priceAds;
    std::string _clockIcon;
    utilities::OrderedMap<std::string, ShopProductView*> _productMap;
    utilities::OrderedMap<ShopProductView*, float> _productDelayMap;
    std::optional<std::string> _pendingProduct;
};

}  // namespace bellhop::ui
