/*
 * Turns the named messages of the Android side into ad actions. A successful SDK start goes on to
 * the live ADManager, loaded banner and native ads are shown at once, and the close messages run
 * hooks set on the instance; failures are only logged. The first panel to wake becomes that
 * instance, and it clears the pointer when destroyed.
 */
#include "ads/AdCallBackPanel.h"

#include <string>

#include "ads/ADManager.h"
#include "ads/KeepAcrossScenes.h"
#include "ads/StoreAds.h"
#include "platform/LogSink.h"
#include "platform/content/TypeBuilder.h"
#include "platform/storage/Application.h"

namespace bellhop::ads {
namespace {

void Line(std::string_view text, std::string_view msg = {}) {
    platform::LogSink::Write(platform::LogLevel::Info, std::string(text) + std::string(msg));
}

}  // namespace

void AdCallBackPanel::Describe(platform::TypeBuilder<AdCallBackPanel>&) {}

void AdCallBackPanel::Awake() {
    if (!_instance) {
        _instance = this;
    }
}

void AdCallBackPanel::Start() {
    if (_instance == this) {
        KeepAcrossScenes(*this);
    }
}

void AdCallBackPanel::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// True means the name was known, even when no hook was set or no manager was live; an unknown name
// answers false and does nothing.
bool AdCallBackPanel::OnBridgeMessage(std::string_view method, std::string_view msg) {
    if (method == "SDKInitSuceess") {
        Line("AdSDKInitSuceess");
        // Live() rather than Instance(), so that a start report without a launch manager is not
        // given to the offline one.
        if (ADManager* manager = ADManager::Live()) {
            manager->OnSdkStarted();
        }
    } else if (method == "SDKInitFailed") {
        Line("AdSDKInitFailed", msg);
    } else if (method == "rewardVideoAdReady" || method == "rewardVideoAdLoadFailed" ||
               method == "NativeExpressAdLoadFailed" || method == "BannerAdLoadFailed" ||
               method == "FloatIconAdFailed") {
        Line(method, msg);
    } else if (method == "onVideoClose") {
        Line("onVideoClose", msg);
        if (onCloseRewardedVideoAction) {
            // Only the exact text counts as watched: "True" is not.
            onCloseRewardedVideoAction(msg == "true");
        }
    } else if (method == "NativeExpressAdOnAdLoadReady") {
        Line(method, msg);
        NativeExpressAd::ShowNativeExpressAd();
    } else if (method == "BannerAdOnAdLoadReady") {
        Line(method, msg);
        BannerAd::ShowBannerAd();
    } else if (method == "BannerAdOnClose") {
        Line(method, msg);
        if (onCloseBannerAdAction) {
            onCloseBannerAdAction();
        }
    } else if (method == "ExitGameConfirm") {
        platform::Application::Quit();
    } else {
        return false;
    }
    return true;
}

}  // namespace bellhop::ads
