#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bellhop::platform {

// Mixes the game's sounds and its music into interleaved stereo floats. It
// knows no device and no clock: its time is the count of frames it has
// rendered, and what it renders is a pure function of the clips, the
// requests (each with the frame it is meant to start at) and that count.
// The audio device calls Render from its callback; tests call it directly.
//
// A sound has a cap: a request that would make more than `cap` voices of its
// clip sound at once is dropped. With a spacing, requests that come closer
// together than `spacing` frames are moved later to keep it, and a request
// that would have to wait longer than (cap - 1) spacings is dropped: a burst
// of requests in one frame becomes a short roll of at most `cap` sounds, each
// softer than the one before.
class Mixer {
public:
    static constexpr int kEffectVoices = 16;
    static constexpr int kMusicVoices = 24;

    struct Request {
        float volume = 1.0f;
        // Playback speed: 2 is an octave up and half as long.
        float pitch = 1.0f;
        // -1 left, 1 right.
        float pan = 0.0f;
        int cap = 4;
        int64_t spacing = 0;
    };

    explicit Mixer(int sampleRate);

    int SampleRate() const { return _sampleRate; }
    // Frames rendered so far: the mixer's present.
    int64_t Now() const { return _now; }

    // Adds a mono clip; returns its number.
    int AddClip(std::vector<float> samples);

    // Starts clip at frame `at` (a frame already rendered means at once).
    // False when the request was dropped (its cap, its roll, or no free voice).
    bool Play(int clip, const Request& request, int64_t at);
    bool Play(int clip, const Request& request) { return Play(clip, request, _now); }

    // The music: notes by frame within one pass of loopFrames, each on a
    // clip added before. Replaces any score set before.
    struct Note {
        int64_t frame = 0;
        int clip = 0;
        float pitch = 1.0f;
        float gain = 1.0f;
        float pan = 0.0f;
    };
    void SetScore(std::vector<Note> notes, int64_t loopFrames);
    // Fades the music in or out over fadeFrames. Music faded out to silence
    // starts from the top when it comes back.
    void SetMusicOn(bool on, int64_t fadeFrames);
    void SetMusicVolume(float volume) { _musicVolume = volume; }
    // Where the music is within its loop.
    int64_t MusicPosition() const { return _musicPosition; }

    // Effects off silences the voices playing and drops new requests.
    void SetEffectsOn(bool on);
    void SetMasterVolume(float volume) { _masterVolume = volume; }
    // Out of focus the whole mix fades to silence within about 50 ms, and
    // back in again when the game has the focus back.
    void SetFocused(bool focused) { _focused = focused; }

    // Moves Now() on by frames as Render would, without making the samples:
    // the voices and the music go on, silently (a run without a device).
    void Skip(int64_t frames);

    // Renders frames of stereo (left, right, left, ...) into out, whose size
    // is twice frames, and moves Now() on.
    void Render(std::span<float> out);

    // Voices of clip sounding now (not those set to start later).
    int VoicesOf(int clip) const;

private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        int clip = -1;
        int64_t start = 0;
        double position = 0.0;
        double step = 1.0;
        float left = 0.0f;
        float right = 0.0f;
        bool active = false;
    };
    struct Clip {
        std::vector<float> samples;
        // When the last voice of this clip was set to start.
        int64_t lastStart = INT64_MIN;
    };

    static void Start(Voice& voice, const Clip& clip, int number, float volume, float pitch,
                      float pan, int64_t start);
    // Adds the voice into out (frames from Now()) at gain; frees it at its end.
    static void MixVoice(Voice& voice, std::span<float> out, int64_t now, float gain);
    void StartMusicNotes(int64_t frames);
    // The frame after a voice's last sample.
    int64_t VoiceEnd(const Voice& voice) const;

    int _sampleRate;
    int64_t _now = 0;
    std::vector<Clip> _clips;
    std::array<Voice, kEffectVoices> _effects{};
    std::array<Voice, kMusicVoices> _music{};

    std::vector<Note> _score;
    int64_t _loopFrames = 0;
    int64_t _musicPosition = 0;
    size_t _nextNote = 0;
    bool _musicOn = false;
    float _musicGain = 0.0f;
    float _musicStep = 0.0f;
    float _musicVolume = 1.0f;

    bool _effectsOn = true;
    bool _focused = true;
    float _focusGain = 1.0f;
    float _masterVolume = 1.0f;
    std::vector<float> _musicBus;
};

}  // namespace bellhop::platform
