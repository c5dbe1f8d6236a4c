#include "ads/KestoSDK.h"

#include "platform/bridge/AndroidBridge.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::ads {

void KestoSDK::Describe(platform::TypeBuilder<KestoSDK>&) {}

void KestoSDK::Awake() {
    if (!_instance) {
        _instance = this;
    }
}

void KestoSDK::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void KestoSDK::InitSDK() {
    _javaObject = platform::AndroidBridge::CurrentActivity();
    _javaObject.Call("InitSDK");
}

void KestoSDK::AdSDKInit(const std::string& mediaId) {
    _javaObject.Call("AdSDKInit", {mediaId});
}

void KestoSDK::ExitGameNotify() {
    _javaObject.Call("ExitGameNotify");
}

void KestoSDK::Call(std::string_view method, std::initializer_list<platform::BridgeArgument> args) {
    if (_javaObject.IsValid()) {
        _javaObject.Call(method, args);
    }
}

bool KestoSDK::CallBool(std::string_view method,
                        std::initializer_list<platform::BridgeArgument> args) {
    return _javaObject.IsValid() && _javaObject.CallBool(method, args);
}

}  // namespace bellhop::ads
