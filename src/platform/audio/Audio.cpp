/*
 * Turns a sound table into mixer clips, cues and a music score, and feeds the mix to an SDL device
 * when one is asked for and opens. Start builds the sounds, opens the device paused and unpauses
 * it once the mixer is ready; from then on the callback renders the mixer on SDL's audio thread
 * while the game's calls change it under the device lock. Without a device, Advance moves the
 * mixer's time on instead. The static calls reach the running instance through _current.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/LogSink.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/SoundTable.h"

namespace bellhop::platform {

namespace {

// Holds the device's lock while the game changes what the callback reads.
class DeviceLock {
public:
    // Device 0 means none is open: no callback can run, so there is nothing to lock.
    explicit DeviceLock(uint32_t device) : _device(device) {
        if (_device) {
            SDL_LockAudioDevice(_device);
        }
    }
    ~DeviceLock() {
        if (_device) {
            SDL_UnlockAudioDevice(_device);
        }
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t _device;
};

}  // namespace

std::unique_ptr<Audio> Audio::Start(const SoundTable& table, const Options& options) {
    std::unique_ptr<Audio> audio(new Audio());
    audio->_trace = std::getenv("BELLHOP_SOUND_TRACE") != nullptr;
    // The sounds are made before the device opens: a paused device still
    // plays silence, which would come between the run's start and its first
    // sound. A device that runs at another rate (a browser's) has them made
    // again at its rate.
    audio->Build(table, options.sampleRate);
    if (options.device) {
        audio->OpenDevice(options);
    }
    // HasDevice comes first because the device rate stays 0 when none opened.
    if (audio->HasDevice() && audio->_deviceRate != options.sampleRate) {
        audio->Build(table, audio->_deviceRate);
    }
    if (audio->HasDevice()) {
        SDL_PauseAudioDevice(audio->_device, 0);
    }
    _current = audio.get();
    return audio;
}

// Starts from a fresh mixer, so clip numbers from an earlier build are void and both maps are
// cleared with it. It takes no lock and must run before the device is unpaused.
void Audio::Build(const SoundTable& table, int sampleRate) {
    _mixer = Mixer(sampleRate);
    _clips.clear();
    _cues.clear();
    // Each name is made once: cues and notes that share a sound share its clip number.
    const auto clipOf = [&](const std::string& name) {
        auto found = _clips.find(name);
        if (found == _clips.end()) {
            found = _clips.emplace(name, _mixer.AddClip(SoundSynth::Make(name, sampleRate))).first;
        }
        return found->second;
    };
    for (const SoundCue& cue : table.Cues) {
        if (!SoundSynth::IsEffect(cue.Sound)) {
            continue;  // the content check names it
        }
        Resolved resolved;
        resolved.clip = clipOf(cue.Sound);
        resolved.request.volume = cue.Volume;
        resolved.request.pitch = cue.Pitch;
        resolved.request.cap = cue.Cap;
        // Seconds become whole frames: 0.05 s at 48000 Hz is 2400.
        resolved.request.spacing =
            static_cast<int64_t>(std::lround(static_cast<double>(cue.Spacing) * sampleRate));
        // When two cues name the same event, the later one wins.
        _cues[cue.Event] = resolved;
    }
    std::vector<Mixer::Note> score;
    // At 120 beats a minute and 48000 Hz a beat would be 24000 frames. It stays fractional and
    // each note is rounded by itself, so errors do not add up over the loop.
    const double framesPerBeat = 60.0 / MusicLoop::kBeatsPerMinute * sampleRate;
    for (const MusicLoop::Note& note : MusicLoop::Notes()) {
        // Semitones become a playback speed: 12 gives 2, an octave up, and -12 gives 0.5.
        score.push_back({static_cast<int64_t>(std::lround(note.beat * framesPerBeat)),
                         clipOf(std::string(note.instrument)), std::exp2(note.semitones / 12.0f),
                         note.gain, note.pan});
    }
    _mixer.SetScore(std::move(score),
                    static_cast<int64_t>(std::lround(MusicLoop::Seconds() * sampleRate)));
    _mixer.SetMusicVolume(table.MusicVolume);
    _mixer.SetMasterVolume(table.MasterVolume);
    _fadeFrames =
        static_cast<int64_t>(std::lround(static_cast<double>(table.MusicFade) * sampleRate));
}

void Audio::OpenDevice(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Write(LogLevel::Warning, std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &Audio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The rate may differ (a browser's audio runs at its own); the format,
    // the channels and the buffer's length may not.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        LogSink::Write(LogLevel::Warning, std::string("no sound: ") + SDL_GetError());
        // Balances the init above; with _device still 0, CloseDevice will not quit the subsystem
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _deviceRate = have.freq;
}

void Audio::CloseDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _device = 0;
    }
}

Audio::~Audio() {
    // Closed first, since the callback reads the mixer, which is destroyed after this body.
    CloseDevice();
    // A newer instance may have taken over _current; it must not be cleared here.
    if (_current == this) {
        _current = nullptr;
    }
}

void Audio::Advance(double seconds) {
    // With a device the callback moves the mix's time, so the game's frames must not add to it.
    if (HasDevice()) {
        return;
    }
    // The fraction is carried over: 1/144 s at 48000 Hz is 333.33 frames, so 333 are skipped and
    // 0.33 waits for the next call.
    _pendingFrames += seconds * _mixer.SampleRate();
    const auto frames = static_cast<int64_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(frames);
    _mixer.Skip(frames);
}

// SDL counts bytes: a 512-frame stereo buffer arrives as 4096 bytes and becomes 1024 floats.
void Audio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<Audio*>(self);
    // The device hands out a float buffer, suitably aligned for floats.
    std::span<float> out(reinterpret_cast<float*>(stream),  // NOLINT: SDL's buffer is floats
                         static_cast<size_t>(bytes) / sizeof(float));
    audio->_mixer.Render(out);
}

void Audio::Play(std::string_view event, float pitch, float volume) {
    auto found = _cues.find(std::string(event));
    if (found == _cues.end() || !_soundOn) {
        return;
    }
    Resolved& cue = found->second;
    Mixer::Request request = cue.request;
    request.pitch *= pitch;
    request.volume *= volume;
    // Locked only from here on: the callback touches nothing but the mixer, so looking up the cue
    // needs no lock.
    DeviceLock lock(_device);
    if (_mixer.Play(cue.clip, request)) {
        ++cue.played;
        cue.lastPitch = request.pitch;
        if (_trace) {
            std::fprintf(stderr, "bellhop: sound %.*s at frame %lld\n",
                         static_cast<int>(event.size()), event.data(),
                         static_cast<long long>(_mixer.Now()));
        }
    }
}

void Audio::Cue(std::string_view event, float pitch, float volume) {
    if (_current) {
        _current->Play(event, pitch, volume);
    }
}

void Audio::SetSoundOn(bool on) {
    if (_current) {
        DeviceLock lock(_current->_device);
        _current->_soundOn = on;
        _current->_mixer.SetEffectsOn(on);
    }
}

void Audio::SetMusicOn(bool on) {
    if (_current && _current->_musicOn != on) {
        DeviceLock lock(_current->_device);
        _current->_musicOn = on;
        _current->_mixer.SetMusicOn(on, _current->_fadeFrames);
    }
}

void Audio::ApplicationFocus(bool focused) {
    if (_current) {
        DeviceLock lock(_current->_device);
        _current->_mixer.SetFocused(focused);
    }
}

int64_t Audio::Played(std::string_view event) const {
    auto found = _cues.find(std::string(event));
    return found == _cues.end() ? 0 : found->second.played;
}

float Audio::LastPitch(std::string_view event) const {
    auto found = _cues.find(std::string(event));
    return found == _cues.end() ? 0.0f : found->second.lastPitch;
}

int Audio::ClipOf(std::string_view sound) const {
    auto found = _clips.find(std::string(sound));
    return found == _clips.end() ? -1 : found->second;
}

}  // namespace bellhop::platform
