#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/Mixer.h"

namespace bellhop::platform {

class SoundTable;

// The game's sound: the mixer with every sound the table names (made at
// start-up by SoundSynth), the music's score on its instruments, and the
// audio device that plays the mix, when there is one. A static service like
// the stored settings: the runtime starts one, and the game cues sounds by
// event name through the static calls, which do nothing while none is
// running (a run without content for sounds, a test).
//
// Headless runs start it without a device: the cues are counted, nothing is
// rendered unless a test renders it.
class Audio {
public:
    struct Options {
        // Open the default audio device (windowed and browser play only).
        bool device = false;
        // What the device is asked for; the mixer runs at the rate it gives.
        int sampleRate = 48000;
        int bufferFrames = 512;
    };

    // Makes the sounds of table and becomes Current() until destroyed. A
    // device that cannot open is logged once, and the game plays silent.
    static std::unique_ptr<Audio> Start(const SoundTable& table, const Options& options);
    static Audio* Current() { return _current; }
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Plays the event's sound with its pitch and volume scaled; an event the
    // table does not name, or sound switched off, plays nothing.
    static void Cue(std::string_view event, float pitch = 1.0f, float volume = 1.0f);
    // The player's switches and the window's focus.
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    static void ApplicationFocus(bool focused);

    bool HasDevice() const { return _device != 0; }
    // Without a device, the game's frames move the mix's time on (so caps
    // and spacings see the cues of a headless run at their game times).
    void Advance(double seconds);
    // Cues of event that the mixer took (not dropped by a cap or a switch).
    int64_t Played(std::string_view event) const;
    // The pitch the event's sound last played at (its table pitch times the
    // cue's), or 0 before it played.
    float LastPitch(std::string_view event) const;
    bool SoundOn() const { return _soundOn; }
    bool MusicOn() const { return _musicOn; }
    // Without a device, tests render the mix themselves.
    Mixer& mixer() { return _mixer; }
    // The clip an effect name was made into, or -1.
    int ClipOf(std::string_view sound) const;

private:
    struct Resolved {
        int clip = -1;
        Mixer::Request request;
        int64_t played = 0;
        float lastPitch = 0.0f;
    };

    Audio() = default;
    // Makes the clips the table names and the music's score at sampleRate.
    void Build(const SoundTable& table, int sampleRate);
    void OpenDevice(const Options& options);
    void CloseDevice();
    void Play(std::string_view event, float pitch, float volume);
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer _mixer{48000};
    std::unordered_map<std::string, int> _clips;
    std::unordered_map<std::string, Resolved> _cues;
    int64_t _fadeFrames = 0;
    // Game time not yet turned into whole frames by Advance.
    double _pendingFrames = 0.0;
    bool _soundOn = true;
    bool _musicOn = false;
    uint32_t _device = 0;
    // BELLHOP_SOUND_TRACE=1: each played cue and the mix frame it starts at,
    // on stderr, to check a recording of a run against.
    bool _trace = false;
    int _deviceRate = 0;

    static inline Audio* _current = nullptr;
};

}  // namespace bellhop::platform
