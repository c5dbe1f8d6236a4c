#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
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

    // How often each Java method was sent across the bridge this run.
    using CallCountMap = std::map<std::string, int64_t, std::less<>>;
    static const CallCountMap& CallCounts() { return _callCounts; }
    static void ResetCallCounts() { _callCounts.clear(); }

    // Through the activity; nothing (false) before InitSDK.
    void Call(std::string_view method, std::initializer_list<platform::BridgeArgument> args = {});
    bool CallBool(std::string_view method,
                  std::initializer_list<platform::BridgeArgument> args = {});

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::BridgeObject _javaObject;
    void Count(std::string_view method);

    static inline KestoSDK* _instance = nullptr;
    static inline CallCountMap _callCounts;
};

}  // namespace bellhop::ads
