#pragma once

#include <functional>
#include <string>

namespace bellhop::ads {

// The four ad kinds of the store SDK, each a group of calls forwarded to the
// Android side through KestoSDK. Without a started SDK they do nothing, and
// no rewarded video is ever ready.

class BannerAd {
public:
    static void InitBannerAd(const std::string& posid, int type);
    static void LoadBannerAd();
    static void ShowBannerAd();
    // Replaces the callback run when the player closes the banner.
    static void OnClose(std::function<void()> callback);
};

class RewardAd {
public:
    static void InitRewardAd(const std::string& posid);
    static void LoadRewardAd();
    static bool RewardAdIsReady();
    // Shows the video and runs success when one is ready, else runs failed.
    static void ShowRewardAd(const std::function<void()>& success,
                             const std::function<void()>& failed);
    // Replaces the callback run when a video closes (true: watched to the end).
    static void OnClose(std::function<void(bool)> callback);
};

class FloatIconAd {
public:
    static void InitFloatIconAd(const std::string& posid);
    static void LoadFloatIconAd();
};

class NativeExpressAd {
public:
    static void InitNativeExpressAd(const std::string& posid);
    static void LoadNativeExpressAd();
    static void ShowNativeExpressAd();
};

}  // namespace bellhop::ads
