#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ADRewardMessage.h"
#include "ads/ADRewardType.h"
#include "core/Messenger.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {
class Button;
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ads {

// Decides when banner, native, float-icon and rewarded ads are asked of the
// store SDK, and turns a rewarded video watched to the end into an
// ADRewardMessage on ADMessenger(). It lives on a persistent object of the
// launch scene, whose panel it shows until the player confirms; then it
// starts the SDK and opens the game scene.
//
// The screens use Instance(), SetRewardType, CreateCustomAd, ADMessenger and
// isBannerAdPlayerClose. With no SDK started (or no launch scene at all) no
// video is ever ready: SetRewardType shows the tip, and nothing is published.
class ADManager : public platform::Component {
public:
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kBannerRefreshSeconds = 35.0f;
    // The native-ad counter moves per frame: a request every 1500 frames.
    static constexpr float kCustomStep = 0.02f;
    static constexpr float kCustomThreshold = 30.0f;
    // Local wall-clock seconds since 1970 before which no banner or native
    // ad is asked for.
    static constexpr int64_t kActivationMoment = 1757396829;
    static constexpr const char* kGameSceneName = "Gameplay";

    static void Describe(platform::TypeBuilder<ADManager>& t);

    // The live manager of the launch scene; without one, an offline manager
    // that never started an SDK (so every rewarded request shows no video).
    static ADManager& Instance();
    // The live manager, or nullptr.
    static ADManager* Live() { return _instance; }

    // Where ADRewardMessage is published.
    core::Messenger& ADMessenger() { return *_adMessenger; }

    // Asks for a rewarded video on behalf of the screen that pays type.
    void SetRewardType(ADRewardType type);
    ADRewardType RewardType() const { return rewardType; }
    // Whether a rewarded video is loaded and could be shown now.
    bool RewardedVideoReady() const;

    // Asks for a native ad (from the activation moment on).
    void CreateCustomAd();
    // Asks for a banner (from the activation moment on).
    void CreateBannerAd();
    // Configures the rewarded video, preloads it and hooks its close.
    void CreateRewardedAd();
    // Shows the preloaded video, or the tip when none is ready.
    void ShowRewardedAd();

    // The launch panel's two buttons. Confirm hides the panel, starts the
    // store SDK and opens the game scene.
    void Confirm();
    void Reject();
    // Initialises the store SDK and starts its ads (the middle of Confirm).
    void StartStoreSdk();
    // The store SDK reported a successful start.
    void OnSdkStarted();

    // The player has "去除广告": from now on no banner, native or float-icon
    // ad is asked for. Rewarded videos stay, since the player asks for each.
    // The game sets it from the saved game when it loads, and the shop when
    // it grants the product.
    void SetNoAds(bool noAds) { isNoAds = noAds; }
    bool IsNoAds() const { return isNoAds; }

    // The player closed the banner: its refresh waits until a screen clears
    // this (the shop and players screens do when they open).
    bool isBannerAdPlayerClose = false;

    bool IsSdkStarted() const { return isCanOpenCustomAd; }
    bool IsLoadingHidden() const { return isloading; }
    float BannerTime() const { return time; }
    float CustomTime() const { return customTime; }

    // Cash the game paid this run for rewarded videos watched (the screens
    // that pay report it), for the run's report.
    static void RecordCashReward(int64_t cash) { _cashRewarded += cash; }
    static int64_t CashRewarded() { return _cashRewarded; }
    static void ResetCashRewarded() { _cashRewarded = 0; }

    // The local wall clock, as seconds since 1970 (tests set it).
    using WallClock = std::function<int64_t()>;
    static void SetWallClock(WallClock clock);
    static int64_t LocalWallSeconds();
    static bool ActivationReached() { return LocalWallSeconds() >= kActivationMoment; }

    ADManager();
    ~ADManager() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadIdentifiers();
    void OnRewardedClosed(bool watched);

    platform::GameObject* person = nullptr;
    platform::Button* confirmPerson = nullptr;
    platform::Button* rejectPerson = nullptr;
    platform::GameObject* tips = nullptr;
    platform::GameObject* loading = nullptr;

    ADRewardType rewardType = ADRewardType::cash;
    std::unique_ptr<core::Messenger> _adMessenger;

    std::string FloatIconID;
    std::string BannerID;
    std::string RewardID;
    std::string CustomID;
    std::string meidiaID;

    bool isloading = false;
    float loadingTime = 0.0f;
    float time = 0.0f;
    float customTime = 0.0f;
    bool isCanOpenCustomAd = false;
    bool isNoAds = false;

    static inline ADManager* _instance = nullptr;
    static inline WallClock _wallClock;
    static inline int64_t _cashRewarded = 0;
};

}  // namespace bellhop::ads
