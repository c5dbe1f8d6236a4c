/*
 * Runs the shop screen, where pressing a card and watching an ad grants its product and puts it on
 * a cooldown. A press just marks the product as pending; the grant comes later, when a cash reward
 * message arrives, and Reward then saves the cooldown's end as a date. The saved dates outlive the
 * screen, while _productDelayMap holds the seconds shown on the cards, lowered by ticks and taken
 * again from the dates on focus. Show must run first, since it builds the price texts and the card
 * map that the handlers use.
 */
#include "ui/shop/ShopHudMediator.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "ads/ADManager.h"
#include "core/Log.h"
#include "core/Timer.h"
#include "level/GameManager.h"
#include "platform/WallClock.h"
#include "platform/content/Texts.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "records/config/GameConfig.h"
#include "records/config/HotelConfig.h"
#include "records/config/ShopProductConfig.h"
#include "records/config/ShopProductWithScenarioConfig.h"
#include "ui/shop/ShopProductView.h"
#include "utilities/MathUtil.h"

namespace bellhop::ui {
namespace {

using Clock = std::chrono::system_clock;

// The game's calendar clock: a pinned run (--now) sees the same dates.
Clock::time_point Now() {
    return platform::WallClock::Now();
}

platform::StoredSettings& Settings() {
    return platform::StoredSettings::Current();
}

// Joins without a separator: the ID "cash1" gives "cash1scenarioDate". These are the keys of saved
// progress, so changing a suffix or a product's ID loses what is stored under the old key.
std::string Key(const std::string& id, const char* suffix) {
    return id + suffix;
}

}  // namespace

void ShopHudMediator::Show() {
    ads::ADManager& ads = ads::ADManager::Instance();
    ads.CreateCustomAd();
    ads.isBannerAdPlayerClose = false;
    Subscriptions += platform::Connection(ads.ADMessenger().Subscribe<ads::ADRewardMessage>(
        [this](const ads::ADRewardMessage& message) { OnMessage(message); }));

    // Both texts must be ready before the loop: Initialize prints _priceAds, and CheckInteractable
    // may at once print a countdown with _clockIcon.
    _priceAds = std::string(game::GameConstants::AdsIcon);
    _priceAds.append(" ").append(platform::Texts::Get(_adsWord));
    _clockIcon = std::string(game::GameConstants::ClockIcon);

    ShopHudView* view = View();
    for (ShopProductView* product : view->ProductForAds()) {
        if (!product) {
            continue;
        }
        // Order matters: Initialize writes the ad price, and CheckInteractable then covers it with
        // the time left if the product is still cooling down from an earlier visit.
        product->Initialize(_priceAds, CashFor(product));
        TryToAddProduct(product);
        CheckInteractable(product);
        Subscriptions += product->ON_CLICK().Connect(this, &ShopHudMediator::OnProductForAdsClick);
    }
    if (platform::Button* close = view->CloseBtn()) {
        Subscriptions += close->onClick.Connect(this, &ShopHudMediator::CloseBtnClick);
    }
    Subscriptions +=
        view->ON_APPLICATION_FOCUS().Connect(this, &ShopHudMediator::OnApplicationFocus);
    Subscriptions += _timer->TICK().Connect(this, &ShopHudMediator::OnTick);
}

void ShopHudMediator::Hide() {
    // Nothing beyond its Subscriptions.
}

void ShopHudMediator::OnProductForAdsClick(const std::string& productID) {
    // A card cooling down waits for its time: with its cooldown running, a
    // press that still paid would make the wait pointless.
    if (ShopProductView* const* product = _productMap.Find(productID);
        product && _productDelayMap.Contains(*product)) {
        core::Log::Info("shop: " + productID + " is cooling down");
        return;
    }
    // A watched ad pays the card pressed last.
    _pendingProduct = productID;
    // The product is already pending here, so a reward message raised during this call would find
    // it.
    ads::ADManager::Instance().SetRewardType(ads::ADRewardType::cash);
}

void ShopHudMediator::OnMessage(const ads::ADRewardMessage& message) {
    if (message.MessageType() != ads::ADRewardType::cash || !_pendingProduct) {
        return;
    }
    ShopProductView* const* product = _productMap.Find(*_pendingProduct);
    // Cleared after the lookup, which still reads it, and before the grant, so one press is paid
    // at most once. The press is used up even when no card has that ID.
    _pendingProduct.reset();
    if (product) {
        Reward(*product);
    }
}

// Grants first, then moves the schedule on, saves the new end date and shows it on the card. The
// card must have a config; those in _productMap do, as TryToAddProduct admits no others.
void ShopHudMediator::Reward(ShopProductView* product) {
    const game::ShopProductConfig* config = product->Config();
    game::GameModel* model = _gameManager->Model();
    if (config->Reward == game::ShopProductReward::Cash) {
        _gameManager->Money().Run(
            level::MoneyCommand::Reward(level::MoneyChangeKind::AdReward, CashFor(product)));
    } else if (config->Reward == game::ShopProductReward::NoAds) {
        // The model keeps the choice for later runs; the ad manager is told separately so that it
        // holds in this one too.
        model->IsNoAds = true;
        model->Save();
        ads::ADManager::Instance().SetNoAds(true);
    }

    const std::string& id = config->ID;
    const Clock::time_point now = Now();
    // Must come before the index is read: a due restart puts it back to 0, so this ad counts as
    // the first of a new cycle. Read earlier, the old count would be written back over the
    // restart.
    RestartScheduleIfDue(id, now);
    const int32_t index = Settings().GetInt(Key(id, _scenarioIndexPrefix), 0) + 1;
    Settings().SetInt(Key(id, _scenarioIndexPrefix), index);

    const auto* scheduled = dynamic_cast<const game::ShopProductWithScenarioConfig*>(config);
    const std::vector<int32_t>* schedule = nullptr;
    if (scheduled) {
        schedule =
            game::GameConstants::IsDebugBuild() ? &scheduled->ScenarioDebug : &scheduled->Scenario;
    }
    // This fixed wait serves a product without a schedule, or with an empty one, for which size()
    // - 1 below would wrap around.
    int32_t minutes = _config->NoScenarioDurationMinutes;
    if (schedule && !schedule->empty()) {
        // The first ad of a cycle waits the schedule's first entry.
        const size_t last = schedule->size() - 1;
        // The index counts from 1, the schedule from 0. With entries 5, 10 and 30, the first ad
        // waits 5 minutes, the third 30, and a fourth is held at the last entry, 30 again. The max
        // keeps an index below 1 from becoming a huge size_t.
        minutes = (*schedule)[std::min(static_cast<size_t>(std::max(index, 1) - 1), last)];
    }
    Settings().SetString(Key(id, _scenarioDatePrefix),
                         ShopDate::ToText(now + std::chrono::minutes(minutes)));
    Settings().Save();
    // Reads back the date just saved; if the wait is above zero, this enters the card in the delay
    // map and starts its countdown.
    CheckInteractable(product);
}

int64_t ShopHudMediator::CashFor(const ShopProductView* product) const {
    // The cast of a null config is null as well, so a card without one gives 0, as does a product
    // of another config type.
    const auto* cash = dynamic_cast<const game::ShopProductWithScenarioConfig*>(product->Config());
    if (!cash) {
        return 0;
    }
    const game::GameModel* model = _gameManager->Model();
    const game::HotelConfig* hotel = _config->HotelConfigMap.Get(model->Hotel);
    return cash->CashFor(hotel, model->LoadLvl());
}

// A product never paid has no reset date, so LoadDate gives now, which counts as due, and its
// first ad opens a cycle. The cycle runs from that ad: with a duration of 24 hours, an ad at 10:00
// keeps the schedule advancing until 10:00 the next day, and the first ad from then on starts it
// over.
void ShopHudMediator::RestartScheduleIfDue(const std::string& id, Clock::time_point now) {
    const Clock::time_point reset = LoadDate(id, _allScenariosDatePrefix, now);
    core::Log::Info("Product: " + id + ". all scenarios reset date: " + ShopDate::ToText(reset));
    if (reset > now) {
        return;
    }
    const Clock::time_point next = now + std::chrono::hours(_config->AllScenariosDurationHrs);
    Settings().SetString(Key(id, _allScenariosDatePrefix), ShopDate::ToText(next));
    Settings().SetString(Key(id, _scenarioDatePrefix), ShopDate::ToText(now));
    Settings().SetInt(Key(id, _scenarioIndexPrefix), 0);
    Settings().Save();
    core::Log::Info("Reseted. New all scenarios reset date " + ShopDate::ToText(next));
}

void ShopHudMediator::CloseBtnClick() {
    InternalHide();
}

void ShopHudMediator::OnTick() {
    // Walks a copy because UpdateProductDelay sets and removes entries of the map itself.
    std::vector<std::pair<ShopProductView*, float>> snapshot(_productDelayMap.begin(),
                                                             _productDelayMap.end());
    for (const auto& [product, delay] : snapshot) {
        UpdateProductDelay(product, delay - _timer->DeltaTime());
    }
}

// Ticks add up frame times and may have missed the time spent away, so each delay is taken again
// from its saved date. A cooldown that ended meanwhile frees its card here.
void ShopHudMediator::OnApplicationFocus() {
    std::vector<std::pair<ShopProductView*, float>> snapshot(_productDelayMap.begin(),
                                                             _productDelayMap.end());
    for (const auto& [product, delay] : snapshot) {
        UpdateProductDelay(product, GetCurrentDelay(product->Config()->ID));
    }
}

void ShopHudMediator::TryToAddProduct(ShopProductView* product) {
    if (product->Config()) {
        _productMap.Add(product->Config()->ID, product);
    }
}

void ShopHudMediator::CheckInteractable(ShopProductView* product) {
    if (!product->Config()) {
        return;
    }
    const float delay = GetCurrentDelay(product->Config()->ID);
    // A delay of 0 or less leaves the delay map and the price text alone, so the ad price from
    // Initialize stands.
    if (delay > 0.0f) {
        UpdateProductDelay(product, delay);
    }
    product->SetInteractable(delay <= 0.0f);
}

void ShopHudMediator::UpdateProductDelay(ShopProductView* product, float delay) {
    // The entry is written first and dropped again at 0 or less, so the same path serves a card
    // new to the map, one counting down and one that has just finished.
    _productDelayMap.Set(product, delay);
    std::string text = _clockIcon + " " + utilities::MathUtil::TimeToText(delay);
    if (delay <= 0.0f) {
        _productDelayMap.Remove(product);
        text = _priceAds;
        product->SetInteractable(true);
    }
    if (platform::Text* price = product->PriceText()) {
        price->SetText(text);
    }
}

float ShopHudMediator::GetCurrentDelay(const std::string& productID) const {
    // The same now is also the fallback date, so a missing or damaged date gives exactly 0.
    const Clock::time_point now = Now();
    const auto left = LoadDate(productID, _scenarioDatePrefix, now) - now;
    return std::chrono::duration<float>(left).count();
}

ShopDate::TimePoint ShopHudMediator::LoadDate(const std::string& productID, const char* suffix,
                                              ShopDate::TimePoint now) const {
    const std::string key = Key(productID, suffix);
    // A missing key is the normal state of a product never paid, so it is not logged, unlike a
    // damaged date.
    if (!Settings().HasKey(key)) {
        return now;
    }
    const std::string text = Settings().GetString(key);
    if (auto date = ShopDate::FromText(text)) {
        return *date;
    }
    // Only the shop writes these keys; a damaged one counts as no cooldown.
    core::Log::Warning("shop: the saved date " + key + " = \"" + text +
                       "\" is not a date; the product is available");
    return now;
}

}  // namespace bellhop::ui
