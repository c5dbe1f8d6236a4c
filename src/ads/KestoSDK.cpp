/*
 * Passes the game's requests to the store SDK through one activity handle. InitSDK fills the
 * handle, and calls made before that are dropped without being counted.
 */
#include "ads/KestoSDK.h"

#include "ads/KeepAcrossScenes.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/content/TypeBuilder.h"

namespace bellhop::ads {

void KestoSDK::Describe(platform::TypeBuilder<KestoSDK>&) {}

void KestoSDK::Awake() {
    if (!_instance) {
        _instance = this;
    }
}

void KestoSDK::Start() {
    if (_instance == this) {
        KeepAcrossScenes(*this);
    }
}

void KestoSDK::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void KestoSDK::Count(std::string_view method) {
    // The map's std::less<> lets find take the string_view, so a string is built only when a
    // method has no entry yet.
    auto found = _callCounts.find(method);
    if (found == _callCounts.end()) {
        found = _callCounts.emplace(std::string(method), 0).first;
    }
    ++found->second;
}

void KestoSDK::InitSDK() {
    _javaObject = platform::AndroidBridge::CurrentActivity();
    Call("InitSDK");
}

void KestoSDK::AdSDKInit(const std::string& mediaId) {
    Call("AdSDKInit", {mediaId});
}

void KestoSDK::ExitGameNotify() {
    Call("ExitGameNotify");
}

void KestoSDK::Call(std::string_view method, std::initializer_list<platform::BridgeArgument> args) {
    if (_javaObject.IsValid()) {
        Count(method);
        _javaObject.Call(method, args);
    }
}

// False can also be the activity's own answer; HasActivity tells the two apart.
bool KestoSDK::CallBool(std::string_view method,
                        std::initializer_list<platform::BridgeArgument> args) {
    if (!_javaObject.IsValid()) {
        return false;
    }
    Count(method);
    return _javaObject.CallBool(method, args);
}

}  // namespace bellhop::ads
