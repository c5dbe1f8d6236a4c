/*
 * Plays the store's part at the far end of the Android bridge, so the ad code can run without the
 * real SDK. Call interprets each method name, changes the state and usually queues a Reply; Update
 * ages those replies and posts them to the callback object, so a caller never gets its answer
 * inside its own call. A rewarded video goes from loading to loaded to playing, and ends through
 * EndVideo. Loads succeed only after InitSDK and then AdSDKInit with the issued media identifier.
 */
#include "ads/SimulatedStoreSdk.h"

#include <cmath>
#include <exception>

#include "ads/AdCallBackPanel.h"
#include "core/Log.h"
#include "platform/Time.h"
#include "platform/bridge/AndroidBridge.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bellhop::ads {
namespace {

// A missing argument and one of another type both give an empty text, so the handlers in Call need
// no checks of their own.
std::string TextArgument(std::span<const platform::BridgeArgument> args, size_t index) {
    if (index < args.size()) {
        if (const auto* text = std::get_if<std::string>(&args[index])) {
            return *text;
        }
    }
    return {};
}

}  // namespace

// The first six fields are the behaviour that Awake copies; the others are scene objects, each
// tested for null before use, so a scene may leave them out.
void SimulatedStoreSdk::Describe(platform::TypeBuilder<SimulatedStoreSdk>& t) {
    t.Field("_startSucceeds", &SimulatedStoreSdk::_startSucceeds);
    t.Field("_videoReady", &SimulatedStoreSdk::_videoReady);
    t.Field("_watchToEnd", &SimulatedStoreSdk::_watchToEnd);
    t.Field("_closeAfterSeconds", &SimulatedStoreSdk::_closeAfterSeconds);
    t.Field("_videoSeconds", &SimulatedStoreSdk::_videoSeconds);
    t.Field("_answerSeconds", &SimulatedStoreSdk::_answerSeconds);
    t.Field("_videoOverlay", &SimulatedStoreSdk::_videoOverlay);
    t.Field("_videoText", &SimulatedStoreSdk::_videoText);
    t.Field("_videoCloseButton", &SimulatedStoreSdk::_videoCloseButton);
    t.Field("_exitDialog", &SimulatedStoreSdk::_exitDialog);
    t.Field("_exitConfirmButton", &SimulatedStoreSdk::_exitConfirmButton);
    t.Field("_exitCancelButton", &SimulatedStoreSdk::_exitCancelButton);
}

// Awake is where the override is read, so it must be set before the store wakes; an empty value
// leaves the scene's own fields in force.
void SimulatedStoreSdk::OverrideBehaviour(std::optional<Behaviour> behaviour) {
    _override = behaviour;
}

void SimulatedStoreSdk::Awake() {
    // Filled by position, so the order must follow Behaviour's members; two flags or two durations
    // swapped would still compile.
    _behaviour = {_startSucceeds,     _videoReady,   _watchToEnd,
                  _closeAfterSeconds, _videoSeconds, _answerSeconds};
    if (_override) {
        _behaviour = *_override;
    }
    try {
        _issued = AdIdentifiers::Load();
    } catch (const std::exception& error) {
        // Without the issued identifiers the store refuses every position.
        core::Log::Error(std::string("simulated store: ") + error.what());
    }
    // A far side already in place is kept, and _plugged records whether this object took the role,
    // so OnDestroy knows if there is anything to undo.
    if (!platform::AndroidBridge::FarSide()) {
        platform::AndroidBridge::SetFarSide(this);
        _plugged = true;
    }
    if (_videoCloseButton) {
        _videoCloseButton->onClick.AddListener(this, &SimulatedStoreSdk::CloseVideo);
    }
    if (_exitConfirmButton) {
        _exitConfirmButton->onClick.AddListener(this, &SimulatedStoreSdk::ConfirmExit);
    }
    if (_exitCancelButton) {
        _exitCancelButton->onClick.AddListener(this, &SimulatedStoreSdk::CancelExit);
    }
    ShowOverlay(false);
    ShowExitDialog(false);
}

void SimulatedStoreSdk::OnDestroy() {
    // The second test matters when another far side has been set since: that one must not be
    // unplugged. Clearing our own keeps the bridge from pointing at a destroyed component.
    if (_plugged && platform::AndroidBridge::FarSide() == this) {
        platform::AndroidBridge::SetFarSide(nullptr);
    }
    _plugged = false;
}

// Every reply starts with the same delay, so replies come out in the order they were queued.
void SimulatedStoreSdk::Reply(std::string method, std::string argument) {
    _answers.push_back({_behaviour.answerSeconds, std::move(method), std::move(argument)});
}

bool SimulatedStoreSdk::Known(std::string_view position, const std::string& configured) const {
    if (!_issued) {
        return false;
    }
    if (position == "banner") {
        return configured == _issued->BannerID;
    }
    if (position == "reward") {
        return configured == _issued->RewardID;
    }
    if (position == "floatIcon") {
        return configured == _issued->FloatIconID;
    }
    // Any position other than the three named above, such as "native", is compared with CustomID.
    return configured == _issued->CustomID;
}

void SimulatedStoreSdk::Call(std::string_view method,
                             std::span<const platform::BridgeArgument> args) {
    if (method == "InitSDK") {
        _initialised = true;
    } else if (method == "AdSDKInit") {
        const std::string media = TextArgument(args, 0);
        if (!_initialised) {
            Reply("SDKInitFailed", "InitSDK was not called first");
        } else if (!_issued || media != _issued->MediaID) {
            Reply("SDKInitFailed", "unknown media id \"" + media + "\"");
        } else if (!_behaviour.startSucceeds) {
            Reply("SDKInitFailed", "the store could not start (simulated)");
        } else {
            // The start counts from this call on, although its answer is delivered later; all four
            // load methods test this flag.
            _started = true;
            Reply("SDKInitSuceess", "ok");
        }
    } else if (method == "ExitGameNotify") {
        // The back key while the dialog is up dismisses it, as a phone's does.
        if (_exitShown) {
            CancelExit();
        } else if (_exitDialog) {
            ShowExitDialog(true);
        } else {
            core::Log::Warning("simulated store: no exit dialog to show");
        }
    } else if (method == "initBannerAdParams") {
        _bannerId = TextArgument(args, 0);
    } else if (method == "loadBannerAd") {
        if (_started && Known("banner", _bannerId)) {
            _bannerLoaded = true;
            Reply("BannerAdOnAdLoadReady", _bannerId);
        } else {
            Reply("BannerAdLoadFailed", "no banner for \"" + _bannerId + "\"");
        }
    } else if (method == "showBannerAd") {
        _bannerShown = _bannerLoaded;
    } else if (method == "initRewardAdParams") {
        _rewardId = TextArgument(args, 0);
    } else if (method == "loadRewardAd") {
        if (_started && Known("reward", _rewardId) && _behaviour.videoReady) {
            // Only loading is marked here. Update sets _rewardLoaded when the answer falls due, so
            // RewardAdIsReady stays false until the ready message is on its way.
            _rewardLoading = true;
            Reply("rewardVideoAdReady", _rewardId);
        } else {
            Reply("rewardVideoAdLoadFailed", "no video for \"" + _rewardId + "\"");
        }
    } else if (method == "showRewardAd") {
        // Showing uses up the loaded video, so another needs a new loadRewardAd. A request with
        // nothing loaded, or during playback, is ignored without an answer.
        if (_rewardLoaded && !_playing) {
            _rewardLoaded = false;
            _playing = true;
            _playedSeconds = 0.0f;
            ShowOverlay(true);
        }
    } else if (method == "initFloatIconAdParams") {
        _floatIconId = TextArgument(args, 0);
    } else if (method == "loadFloatIconAd") {
        // Only a refusal is answered; an accepted float icon sends nothing back.
        if (!_started || !Known("floatIcon", _floatIconId)) {
            Reply("FloatIconAdFailed", "no float icon for \"" + _floatIconId + "\"");
        }
    } else if (method == "initNativeExpressAdParams") {
        _nativeId = TextArgument(args, 0);
    } else if (method == "LoadNativeExpressAd") {
        if (_started && Known("native", _nativeId)) {
            _nativeLoaded = true;
            Reply("NativeExpressAdOnAdLoadReady", _nativeId);
        } else {
            Reply("NativeExpressAdLoadFailed", "no native ad for \"" + _nativeId + "\"");
        }
    } else if (method == "ShowNativeExpressAd") {
        _nativeLoaded = false;
    } else {
        core::Log::Warning("simulated store: unknown method \"" + std::string(method) + "\"");
    }
}

// Readiness is the one question with a real answer. Other methods are carried out through Call and
// return false even when they succeed.
bool SimulatedStoreSdk::CallBool(std::string_view method,
                                 std::span<const platform::BridgeArgument> args) {
    if (method == "RewardAdIsReady") {
        return _rewardLoaded && !_playing;
    }
    Call(method, args);
    return false;
}

void SimulatedStoreSdk::CloseBanner() {
    if (_bannerShown) {
        _bannerShown = false;
        Reply("BannerAdOnClose", "closed by the player");
    }
}

void SimulatedStoreSdk::CloseVideo() {
    if (_playing) {
        EndVideo(false);
    }
}

void SimulatedStoreSdk::ConfirmExit() {
    // A click with no dialog up must not send a confirmation. The message skips the answer delay
    // and goes straight to the bridge queue.
    if (!_exitShown) {
        return;
    }
    ShowExitDialog(false);
    platform::AndroidBridge::QueueMessage(std::string(AdCallBackPanel::kObjectName),
                                          "ExitGameConfirm", "");
}

void SimulatedStoreSdk::CancelExit() {
    ShowExitDialog(false);
}

void SimulatedStoreSdk::ShowExitDialog(bool shown) {
    // Without a dialog object this stays false, so ConfirmExit cannot fire for a dialog that was
    // never visible.
    _exitShown = shown && _exitDialog;
    if (_exitDialog && _exitDialog->activeSelf() != shown) {
        _exitDialog->SetActive(shown);
    }
}

void SimulatedStoreSdk::EndVideo(bool watched) {
    _playing = false;
    ShowOverlay(false);
    // The close arrives in the next frame, like every other answer.
    platform::AndroidBridge::QueueMessage(std::string(AdCallBackPanel::kObjectName), "onVideoClose",
                                          watched ? "true" : "false");
}

void SimulatedStoreSdk::ShowOverlay(bool shown) {
    if (_videoOverlay && _videoOverlay->activeSelf() != shown) {
        _videoOverlay->SetActive(shown);
    }
}

void SimulatedStoreSdk::Update() {
    const float dt = platform::Time::DeltaTime();
    // The index moves on only when nothing was erased, because erasing shifts the next answer into
    // the same place. With a delay of 0.5 s and frames of 0.2 s, an answer leaves in the third
    // frame.
    for (size_t i = 0; i < _answers.size();) {
        _answers[i].dueIn -= dt;
        if (_answers[i].dueIn <= 0.0f) {
            // This comparison has to come before the method name is moved into the message below.
            if (_answers[i].method == "rewardVideoAdReady") {
                _rewardLoading = false;
                _rewardLoaded = true;
            }
            platform::AndroidBridge::QueueMessage(std::string(AdCallBackPanel::kObjectName),
                                                  std::move(_answers[i].method),
                                                  std::move(_answers[i].argument));
            _answers.erase(_answers.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (!_playing) {
        return;
    }
    _playedSeconds += dt;
    // The early close is tested first and wins if both limits pass in one frame. With a 15 s video
    // and a close after 5 s, it ends unwatched at 5 s; a close time beyond the video's length lets
    // it finish as watched.
    if (!_behaviour.watchToEnd && _playedSeconds >= _behaviour.closeAfterSeconds) {
        EndVideo(false);
        return;
    }
    if (_playedSeconds >= _behaviour.videoSeconds) {
        EndVideo(true);
        return;
    }
    if (_videoText) {
        // Rounded up, so 2.7 s left reads 3, and the count does not reach 0 because a finished
        // video has already returned above.
        const int left = static_cast<int>(std::ceil(_behaviour.videoSeconds - _playedSeconds));
        _videoText->SetText("广告 " + std::to_string(left) + " 秒");
    }
}

}  // namespace bellhop::ads
