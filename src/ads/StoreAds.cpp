/*
 * Turns each ad kind's static calls into named bridge calls on the current KestoSDK instance, with
 * no state of its own. Loading is answered elsewhere: results come back by name to the callback
 * panel, which also holds the two close callbacks set here. For each kind, the init call must hand
 * over the position identifier before the load call.
 */
#include "ads/StoreAds.h"

#include "ads/AdCallBackPanel.h"
#include "ads/KestoSDK.h"

namespace bellhop::ads {
namespace {

// The instance is looked up on every call, so ads work as soon as it exists; before that the call
// is dropped without notice.
void CallStore(std::string_view method, std::initializer_list<platform::BridgeArgument> args = {}) {
    if (KestoSDK* sdk = KestoSDK::Instance()) {
        sdk->Call(method, args);
    }
}

}  // namespace

void BannerAd::InitBannerAd(const std::string& posid, int type) {
    CallStore("initBannerAdParams", {posid, static_cast<int32_t>(type)});
}

void BannerAd::LoadBannerAd() {
    CallStore("loadBannerAd");
}

void BannerAd::ShowBannerAd() {
    CallStore("showBannerAd");
}

void BannerAd::OnClose(std::function<void()> callback) {
    // The callback lives on the panel, so the panel must exist first; without one the callback is
    // discarded and must be set again later.
    if (AdCallBackPanel* panel = AdCallBackPanel::Instance()) {
        panel->onCloseBannerAdAction = std::move(callback);
    }
}

void RewardAd::InitRewardAd(const std::string& posid) {
    CallStore("initRewardAdParams", {posid});
}

void RewardAd::LoadRewardAd() {
    CallStore("loadRewardAd");
}

bool RewardAd::RewardAdIsReady() {
    KestoSDK* sdk = KestoSDK::Instance();
    // A missing SDK reads as not ready, which sends ShowRewardAd down its failed branch.
    return sdk && sdk->CallBool("RewardAdIsReady");
}

void RewardAd::ShowRewardAd(const std::function<void()>& success,
                            const std::function<void()>& failed) {
    if (RewardAdIsReady()) {
        CallStore("showRewardAd");
        if (success) {
            // Runs right after the show call, while the video has only begun; whether it was
            // watched is known only from the OnClose callback. Either function may be empty.
            success();
        }
    } else if (failed) {
        failed();
    }
}

void RewardAd::OnClose(std::function<void(bool)> callback) {
    if (AdCallBackPanel* panel = AdCallBackPanel::Instance()) {
        panel->onCloseRewardedVideoAction = std::move(callback);
    }
}

void FloatIconAd::InitFloatIconAd(const std::string& posid) {
    CallStore("initFloatIconAdParams", {posid});
}

void FloatIconAd::LoadFloatIconAd() {
    CallStore("loadFloatIconAd");
}

void NativeExpressAd::InitNativeExpressAd(const std::string& posid) {
    CallStore("initNativeExpressAdParams", {posid});
}

void NativeExpressAd::LoadNativeExpressAd() {
    CallStore("LoadNativeExpressAd");
}

void NativeExpressAd::ShowNativeExpressAd() {
    CallStore("ShowNativeExpressAd");
}

}  // namespace bellhop::ads
