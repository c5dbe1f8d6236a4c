#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdIdentifiers.h"
#include "platform/bridge/BridgeArgument.h"
#include "platform/bridge/IBridgeFarSide.h"
#include "platform/scene/Component.h"

namespace bellhop::platform {
class Button;
class GameObject;
class Text;
template <typename T>
class TypeBuilder;
}  // namespace bellhop::platform

namespace bellhop::ads {

// The store SDK as desktop builds and tests have it: the far side of the
// call bridge. It answers the activity's Java methods and calls back by
// name on the callback object after short delays, always in a later frame.
// A shown video is an overlay that runs for _videoSeconds and can be closed
// early with its button. ExitGameNotify shows the store's exit dialog, which
// waits for the player: confirm calls back ExitGameConfirm, cancel (or a
// second notify, the back key pressed again) closes it. It plugs itself into the bridge when it
// wakes, unless another far side (a phone's) is already there.
class SimulatedStoreSdk : public platform::Component, public platform::IBridgeFarSide {
public:
    // How the store behaves this run.
    struct Behaviour {
        // The ad SDK starts (SDKInitSuceess) or fails (SDKInitFailed).
        bool startSucceeds = true;
        // loadRewardAd yields a video.
        bool videoReady = true;
        // A shown video runs to its end; otherwise it is closed after
        // closeAfterSeconds, unwatched.
        bool watchToEnd = true;
        float closeAfterSeconds = 1.0f;
        float videoSeconds = 5.0f;
        // Delay before each answer.
        float answerSeconds = 0.3f;
    };

    static void Describe(platform::TypeBuilder<SimulatedStoreSdk>& t);

    // A behaviour that replaces the authored one in every store that wakes
    // from now on (the command line sets it); nothing restores the authored.
    static void OverrideBehaviour(std::optional<Behaviour> behaviour);

    const Behaviour& behaviour() const { return _behaviour; }
    void SetBehaviour(const Behaviour& behaviour) { _behaviour = behaviour; }

    bool IsPlayingVideo() const { return _playing; }
    bool IsBannerShown() const { return _bannerShown; }
    // The player closes the banner (its close box in the window).
    void CloseBanner();
    // The player closes the video before its end.
    void CloseVideo();
    bool IsExitDialogShown() const { return _exitShown; }
    // The exit dialog's two buttons.
    void ConfirmExit();
    void CancelExit();

    void Call(std::string_view method, std::span<const platform::BridgeArgument> args) override;
    bool CallBool(std::string_view method, std::span<const platform::BridgeArgument> args) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Answer {
        float dueIn;
        std::string method;
        std::string argument;
    };

    void Reply(std::string method, std::string argument = {});
    // Whether a position identifier is the one issued for that position.
    bool Known(std::string_view position, const std::string& configured) const;
    void EndVideo(bool watched);
    void ShowOverlay(bool shown);
    void ShowExitDialog(bool shown);

    // Authored fields.
    bool _startSucceeds = true;
    bool _videoReady = true;
    bool _watchToEnd = true;
    float _closeAfterSeconds = 1.0f;
    float _videoSeconds = 5.0f;
    float _answerSeconds = 0.3f;
    platform::GameObject* _videoOverlay = nullptr;
    platform::Text* _videoText = nullptr;
    platform::Button* _videoCloseButton = nullptr;
    platform::GameObject* _exitDialog = nullptr;
    platform::Button* _exitConfirmButton = nullptr;
    platform::Button* _exitCancelButton = nullptr;

    Behaviour _behaviour;
    std::optional<AdIdentifiers> _issued;
    bool _plugged = false;

    bool _initialised = false;
    bool _started = false;
    std::string _bannerId;
    std::string _rewardId;
    std::string _floatIconId;
    std::string _nativeId;
    bool _rewardLoading = false;
    bool _rewardLoaded = false;
    bool _bannerLoaded = false;
    bool _bannerShown = false;
    bool _nativeLoaded = false;
    bool _playing = false;
    bool _exitShown = false;
    float _playedSeconds = 0.0f;
    std::vector<Answer> _answers;

    static inline std::optional<Behaviour> _override;
};

}  // namespace bellhop::ads
