#pragma once

#include <functional>
#include <string_view>

#include "platform/bridge/IBridgeReceiver.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}

namespace bellhop::ads {

// The object the Android side calls back by method name, each call with one
// text argument. It lives on the ad manager's object, named kObjectName.
class AdCallBackPanel : public platform::Component, public platform::IBridgeReceiver {
public:
    // The scene object the store SDK glue sends its callbacks to.
    static constexpr std::string_view kObjectName = "AdCallBack";

    static void Describe(platform::TypeBuilder<AdCallBackPanel>& t);

    static AdCallBackPanel* Instance() { return _instance; }

    // Run when a rewarded video closes: true when it was watched to the end.
    std::function<void(bool)> onCloseRewardedVideoAction;
    // Run when the player closes the banner.
    std::function<void()> onCloseBannerAdAction;

    bool OnBridgeMessage(std::string_view method, std::string_view msg) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline AdCallBackPanel* _instance = nullptr;
};

}  // namespace bellhop::ads
