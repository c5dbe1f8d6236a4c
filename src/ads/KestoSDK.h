#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/bridge/BridgeArgument.h"
#include "platform/bridge/BridgeObject.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {
template <typename T>
class TypeBuilder;
}

namespace bellhop::ads {

// The game's end of the store SDK: every call goes to the Android activity
// taken by InitSDK. Before InitSDK (the launch panel still up) the handle is
// empty and calls do nothing.
class KestoSDK : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<KestoSDK>& t);

    // The one live instance, or nullptr.
    static KestoSDK* Instance() { return _instance; }

    // Takes the current activity and initialises the store SDK.
    void InitSDK();
    // Starts the ad SDK; it answers SDKInitSuceess or SDKInitFailed.
    void AdSDKInit(const std::string& mediaId);
    // The store's exit dialog; ExitGameConfirm comes back on confirmation.
    void ExitGameNotify();

    bool HasActivity() const { return _javaObject.IsValid(); }

    // Through the activity; nothing (false) before InitSDK.
    void Call(std::string_view method, std::initializer_list<platform::BridgeArgument> args = {});
    bool CallBool(std::string_view method,
                  std::initializer_list<platform::BridgeArgument> args = {});

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::BridgeObject _javaObject;
    static inline KestoSDK* _instance = nullptr;
};

}  // namespace bellhop::ads
