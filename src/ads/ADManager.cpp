/*
 * Runs the ad side of the game from the launch panel on. Awake claims the static instance and
 * reads the identifiers; Confirm passes the media identifier to the SDK, and only OnSdkStarted
 * configures and preloads ads and lets Update count towards native ads. Update drives the loading
 * screen and the banner and native timers. A rewarded request stores its type before the video is
 * shown, and the close callback reads it back to publish the message, so that order must stay.
 */
#include "ads/ADManager.h"

#include <ctime>
#include <exception>

#include "ads/AdCallBackPanel.h"
#include "ads/AdIdentifiers.h"
#include "ads/KeepAcrossScenes.h"
#include "ads/KestoSDK.h"
#include "ads/StoreAds.h"
#include "core/Log.h"
#include "platform/Time.h"
#include "platform/content/SceneManager.h"
#include "platform/content/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Application.h"
#include "platform/ui/Button.h"

namespace bellhop::ads {

std::string_view ToString(ADRewardType type) {
    switch (type) {
        case ADRewardType::cash:
            return "cash";
        case ADRewardType::room:
            return "room";
        case ADRewardType::people:
            return "people";
    }
    return "unknown";
}

void ADManager::Describe(platform::TypeBuilder<ADManager>& t) {
    t.Field("person", &ADManager::person);
    t.Field("confirmPerson", &ADManager::confirmPerson);
    t.Field("rejectPerson", &ADManager::rejectPerson);
    t.Field("tips", &ADManager::tips);
    t.Field("loading", &ADManager::loading);
}

// The messenger exists from construction rather than from Awake, because ADMessenger()
// dereferences it and the offline manager in Instance() is used without being woken.
ADManager::ADManager() : _adMessenger(std::make_unique<core::Messenger>()) {}

ADManager::~ADManager() = default;

// The offline manager has its own messenger and flags, so nothing subscribed or set on it carries
// over to a live one.
ADManager& ADManager::Instance() {
    if (_instance) {
        return *_instance;
    }
    // Games started without the launch scene (tests, tools) still have
    // somewhere to ask; it never started an SDK.
    static ADManager offline;
    return offline;
}

// An empty function brings the system clock back, since LocalWallSeconds tests it before calling.
void ADManager::SetWallClock(WallClock clock) {
    _wallClock = std::move(clock);
}

int64_t ADManager::LocalWallSeconds() {
    if (_wallClock) {
        return _wallClock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // At UTC+8 the offset is 28800, so an epoch time of 1000 yields 29800.
    localtime_r(&now, &local);
    // The local calendar time read as if it were UTC.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

// A second manager leaves the first in charge, and the same test on _instance keeps its Start,
// Update and OnDestroy from doing anything.
void ADManager::Awake() {
    if (_instance) {
        return;
    }
    _instance = this;
    if (loading) {
        loading->SetActive(true);
    }
    LoadIdentifiers();
}

void ADManager::LoadIdentifiers() {
    try {
        // The members are assigned only after the whole record has loaded, so a throw leaves all
        // five empty rather than partly filled.
        const AdIdentifiers ids = AdIdentifiers::Load();
        meidiaID = ids.MediaID;
        BannerID = ids.BannerID;
        RewardID = ids.RewardID;
        FloatIconID = ids.FloatIconID;
        CustomID = ids.CustomID;
    } catch (const std::exception& error) {
        // The game plays on; the store refuses the empty identifiers.
        core::Log::Error(std::string("ads are off: ") + error.what());
    }
}

void ADManager::Start() {
    if (_instance != this) {
        return;
    }
    KeepAcrossScenes(*this);
    if (person) {
        person->SetActive(true);
    }
    if (confirmPerson) {
        confirmPerson->onClick.AddListener(this, &ADManager::Confirm);
    }
    if (rejectPerson) {
        rejectPerson->onClick.AddListener(this, &ADManager::Reject);
    }
}

void ADManager::Confirm() {
    if (person) {
        person->SetActive(false);
    }
    StartStoreSdk();
    platform::SceneManager::LoadScene(kGameSceneName, platform::LoadSceneMode::Single);
}

void ADManager::StartStoreSdk() {
    if (KestoSDK* sdk = KestoSDK::Instance()) {
        // InitSDK takes the activity that AdSDKInit calls through; in the other order the media
        // identifier would go nowhere.
        sdk->InitSDK();
        sdk->AdSDKInit(meidiaID);
    }
}

void ADManager::Reject() {
    platform::Application::Quit();
}

void ADManager::Update() {
    if (_instance != this) {
        return;
    }
    const float dt = platform::Time::DeltaTime();
    if (!isloading) {
        loadingTime += dt;
        if (loadingTime > kLoadingSeconds) {
            if (loading) {
                loading->SetActive(false);
            }
            // Despite its name, the flag turns true when the wait is over, which is why
            // IsLoadingHidden() returns it.
            isloading = true;
        }
    }
    // A closed banner freezes the timer without clearing it: closed at 20 s, it asks again about
    // 15 s after a screen resets the flag.
    if (!isBannerAdPlayerClose) {
        time += dt;
        if (time > kBannerRefreshSeconds) {
            time = 0.0f;
            CreateBannerAd();
        }
    }
    if (platform::Input::GetKeyDown(platform::Key::Escape)) {
        // Before the panel is confirmed there is no activity to ask.
        if (KestoSDK* sdk = KestoSDK::Instance(); sdk && sdk->HasActivity()) {
            sdk->ExitGameNotify();
        }
    }
    if (isCanOpenCustomAd && ActivationReached()) {
        // This counts frames, not time: the 1500 steps last about 25 s at 60 frames a second and
        // about 50 s at 30.
        customTime += kCustomStep;
        if (customTime >= kCustomThreshold) {
            CreateCustomAd();
            customTime = 0.0f;
        }
    }
}

void ADManager::OnDestroy() {
    if (_instance != this) {
        return;
    }
    _instance = nullptr;
    // The callback object may outlive this component; its hooks point here.
    if (AdCallBackPanel* panel = AdCallBackPanel::Instance()) {
        panel->onCloseRewardedVideoAction = nullptr;
        panel->onCloseBannerAdAction = nullptr;
    }
}

void ADManager::OnSdkStarted() {
    CreateBannerAd();
    CreateRewardedAd();
    if (!isNoAds) {
        FloatIconAd::InitFloatIconAd(FloatIconID);
        FloatIconAd::LoadFloatIconAd();
    }
    // Besides opening Update's native-ad counter, this flag is what IsSdkStarted() reports.
    isCanOpenCustomAd = true;
}

void ADManager::CreateBannerAd() {
    // The check sits here because Update, OnSdkStarted and outside callers all arrive without
    // testing it themselves.
    if (isNoAds || !ActivationReached()) {
        return;
    }
    BannerAd::InitBannerAd(BannerID, 1);
    BannerAd::LoadBannerAd();
    BannerAd::OnClose([this] { isBannerAdPlayerClose = true; });
}

void ADManager::CreateCustomAd() {
    if (isNoAds || !ActivationReached()) {
        return;
    }
    NativeExpressAd::InitNativeExpressAd(CustomID);
    NativeExpressAd::LoadNativeExpressAd();
}

void ADManager::CreateRewardedAd() {
    RewardAd::InitRewardAd(RewardID);
    RewardAd::LoadRewardAd();
    RewardAd::OnClose([this](bool watched) { OnRewardedClosed(watched); });
}

// Pays the type stored last: after SetRewardType(room), a watched video publishes room. A video
// closed early publishes nothing, yet both paths load the next one.
void ADManager::OnRewardedClosed(bool watched) {
    if (watched) {
        core::Log::Info("激励广告看完了，发奖励");
        _adMessenger->Publish(ADRewardMessage(this, rewardType));
    } else {
        core::Log::Info("激励广告没看完");
    }
    // The next video preloads at once.
    RewardAd::LoadRewardAd();
}

void ADManager::SetRewardType(ADRewardType type) {
    rewardType = type;
    core::Log::Info("sSetRewardType  " + std::string(ToString(type)));
    ShowRewardedAd();
}

bool ADManager::RewardedVideoReady() const {
    return RewardAd::RewardAdIsReady();
}

void ADManager::ShowRewardedAd() {
    RewardAd::ShowRewardAd([] { core::Log::Info("Rewarded广告展示完成"); },
                           [this] {
                               if (tips) {
                                   tips->SetActive(true);
                               }
                               core::Log::Info("Rewarded广告展示失败");
                           });
}

}  // namespace bellhop::ads
