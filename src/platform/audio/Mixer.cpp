/*
 * Mixes effect voices and a looping music score into interleaved stereo floats, with time counted
 * in frames by _now. Play and StartMusicNotes give voices a start frame; Render or Skip then moves
 * the voices through their samples and, as its last step, moves _now on. Render writes sound, Skip
 * only advances positions. A full effect pool refuses a new sound, while a music note takes over a
 * voice. Nothing here locks, so callers on different threads must keep their calls apart.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace bellhop::platform {

Mixer::Mixer(int sampleRate) : _sampleRate(std::max(1, sampleRate)) {
    // The device's callback asks for at most a few thousand frames: the
    // music bus never grows in the callback after the first.
    _musicBus.resize(2 * 4096);
}

// Voices point at a clip's samples while they play, so add clips before anything sounds.
int Mixer::AddClip(std::vector<float> samples) {
    _clips.push_back({std::move(samples), INT64_MIN});
    return static_cast<int>(_clips.size()) - 1;
}

void Mixer::Start(Voice& voice, const Clip& clip, int number, float volume, float pitch, float pan,
                  int64_t start) {
    // Equal-power panning.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    voice.samples = &clip.samples;
    voice.clip = number;
    voice.start = start;
    voice.position = 0.0;
    // The lower bound keeps the step above 0, so a voice gets to its end and VoiceEnd can divide
    // by it.
    voice.step = std::clamp(static_cast<double>(pitch), 0.05, 16.0);
    // Pan 0 gives the cosine and sine of 45 degrees, so the factor makes the centre the plain
    // volume on both sides; pan -1 gives 1.41 times it on the left and nothing on the right.
    voice.left = volume * std::cos(angle) * 1.41421356f;
    voice.right = volume * std::sin(angle) * 1.41421356f;
    // Interpolation needs two samples. A shorter clip leaves the voice inactive, so size() - 1
    // never wraps where active voices are read.
    voice.active = clip.samples.size() > 1;
}

// With 100 samples left and a step of 2, a voice ends 50 frames after _now, or after its start if
// that is still ahead.
int64_t Mixer::VoiceEnd(const Voice& voice) const {
    const double left = static_cast<double>(voice.samples->size() - 1) - voice.position;
    return std::max(_now, voice.start) + static_cast<int64_t>(std::ceil(left / voice.step));
}

bool Mixer::Play(int clip, const Request& request, int64_t at) {
    if (!_effectsOn || clip < 0 || clip >= static_cast<int>(_clips.size())) {
        return false;
    }
    Clip& sound = _clips[static_cast<size_t>(clip)];
    const int cap = std::max(1, request.cap);
    const int64_t wanted = std::max(at, _now);
    int64_t start = wanted;
    if (request.spacing > 0 && sound.lastStart != INT64_MIN) {
        start = std::max(start, sound.lastStart + request.spacing);
        // With spacing 100 and cap 3, cues made at frame 1000 start at 1000, 1100 and 1200; a
        // fourth would wait 300, more than 100 * 2, and is dropped.
        if (start - wanted > request.spacing * (cap - 1)) {
            return false;
        }
    }
    // Only voices still playing at the new start count, so one that ends during the wait does not
    // use up the cap.
    int sounding = 0;
    Voice* free = nullptr;
    for (Voice& voice : _effects) {
        if (!voice.active) {
            free = free ? free : &voice;
        } else if (voice.clip == clip && VoiceEnd(voice) > start) {
            ++sounding;
        }
    }
    if (sounding >= cap || !free) {
        return false;
    }
    // Each step of a roll is softer than the one before: it tails off.
    float volume = request.volume;
    // A wait of 200 at spacing 100 passes twice and leaves 0.36 of the volume.
    for (int64_t wait = start - wanted; request.spacing > 0 && wait > 0; wait -= request.spacing) {
        volume *= 0.6f;
    }
    Start(*free, sound, clip, volume, request.pitch, request.pan, start);
    sound.lastStart = start;
    return true;
}

void Mixer::SetScore(std::vector<Note> notes, int64_t loopFrames) {
    // StartMusicNotes walks the notes with one cursor, so they must be in frame order; the stable
    // sort keeps notes of the same frame as given.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.frame < b.frame; });
    _score = std::move(notes);
    // At least 1, or StartMusicNotes would loop without end.
    _loopFrames = std::max<int64_t>(1, loopFrames);
    _musicPosition = 0;
    _nextNote = 0;
    for (Voice& voice : _music) {
        voice.active = false;
    }
}

void Mixer::SetMusicOn(bool on, int64_t fadeFrames) {
    _musicOn = on;
    // Gain change per frame; 0 fade frames count as 1. The score's position is kept, so switching
    // on again during a fade-out carries on from there.
    _musicStep = 1.0f / static_cast<float>(std::max<int64_t>(1, fadeFrames));
}

void Mixer::SetEffectsOn(bool on) {
    _effectsOn = on;
    if (!on) {
        for (Voice& voice : _effects) {
            voice.active = false;
        }
    }
}

int Mixer::VoicesOf(int clip) const {
    return static_cast<int>(
        std::count_if(_effects.begin(), _effects.end(), [clip, now = _now](const Voice& v) {
            return v.active && v.clip == clip && v.start <= now;
        }));
}

void Mixer::MixVoice(Voice& voice, std::span<float> out, int64_t now, float gain) {
    const int64_t frames = static_cast<int64_t>(out.size() / 2);
    // Negative when the voice started in an earlier block; the saved position then carries on.
    const int64_t first = voice.start - now;
    if (first >= frames) {
        return;
    }
    const std::vector<float>& samples = *voice.samples;
    const double last = static_cast<double>(samples.size() - 1);
    const float left = voice.left * gain;
    const float right = voice.right * gain;
    double position = voice.position;
    int64_t i = std::max<int64_t>(0, first);
    // Stopping before the last sample keeps index + 1 inside the clip; position 2.25 lies a
    // quarter of the way from sample 2 to sample 3.
    for (; i < frames && position < last; ++i) {
        const size_t index = static_cast<size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float sample = samples[index] + (samples[index + 1] - samples[index]) * fraction;
        out[static_cast<size_t>(2 * i)] += sample * left;
        out[static_cast<size_t>(2 * i + 1)] += sample * right;
        position += voice.step;
    }
    voice.position = position;
    if (position >= last) {
        voice.active = false;
    }
}

void Mixer::StartMusicNotes(int64_t frames) {
    if (_score.empty()) {
        return;
    }
    int64_t offset = 0;
    while (offset < frames) {
        // A block that crosses the loop's end takes more than one pass. With a loop of 1000,
        // position 900 and 300 frames, they cover 900 to 1000, then 0 to 200; a note at frame 50
        // starts at _now + 100 + 50.
        const int64_t end = std::min(_loopFrames, _musicPosition + (frames - offset));
        while (_nextNote < _score.size() && _score[_nextNote].frame < end) {
            const Note& note = _score[_nextNote++];
            if (note.frame < _musicPosition) {
                continue;
            }
            // A full pool gives the oldest voice to the new note.
            Voice* voice = &_music[0];
            for (Voice& candidate : _music) {
                if (!candidate.active) {
                    voice = &candidate;
                    break;
                }
                if (candidate.start < voice->start) {
                    voice = &candidate;
                }
            }
            Start(*voice, _clips[static_cast<size_t>(note.clip)], note.clip, note.gain, note.pitch,
                  note.pan, _now + offset + (note.frame - _musicPosition));
        }
        offset += end - _musicPosition;
        _musicPosition = end;
        if (_musicPosition >= _loopFrames) {
            _musicPosition = 0;
            _nextNote = 0;
        }
    }
}

void Mixer::Skip(int64_t frames) {
    if (frames <= 0) {
        return;
    }
    const auto skip = [this, frames](Voice& voice) {
        if (!voice.active) {
            return;
        }
        // A voice due 300 frames ahead in a skip of 800 moves on by 500 frames' worth of its step.
        const int64_t from = std::max(voice.start, _now);
        if (from >= _now + frames) {
            return;
        }
        voice.position += voice.step * static_cast<double>(_now + frames - from);
        if (voice.position >= static_cast<double>(voice.samples->size() - 1)) {
            voice.active = false;
        }
    };
    std::for_each(_effects.begin(), _effects.end(), skip);
    if (_musicOn || _musicGain > 0.0f) {
        StartMusicNotes(frames);
        std::for_each(_music.begin(), _music.end(), skip);
        const float target = _musicOn ? 1.0f : 0.0f;
        const float change = _musicStep * static_cast<float>(frames);
        _musicGain = _musicGain < target ? std::min(target, _musicGain + change)
                                         : std::max(target, _musicGain - change);
    }
    _focusGain = _focused ? 1.0f : 0.0f;
    _now += frames;
}

void Mixer::Render(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const int64_t frames = static_cast<int64_t>(out.size() / 2);
    for (Voice& voice : _effects) {
        if (voice.active) {
            MixVoice(voice, out, _now, 1.0f);
        }
    }

    // Music switched off still plays until its fade reaches 0.
    const bool musicSounds = _musicOn || _musicGain > 0.0f;
    if (musicSounds) {
        StartMusicNotes(frames);
        if (_musicBus.size() < out.size()) {
            _musicBus.resize(out.size());
        }
        // Music is summed in a buffer of its own so that the fade can change per frame without
        // touching the effects already in out.
        std::span<float> bus(_musicBus.data(), out.size());
        std::fill(bus.begin(), bus.end(), 0.0f);
        for (Voice& voice : _music) {
            if (voice.active) {
                MixVoice(voice, bus, _now, _musicVolume);
            }
        }
        const float target = _musicOn ? 1.0f : 0.0f;
        for (int64_t i = 0; i < frames; ++i) {
            _musicGain = _musicGain < target ? std::min(target, _musicGain + _musicStep)
                                             : std::max(target, _musicGain - _musicStep);
            out[static_cast<size_t>(2 * i)] += bus[static_cast<size_t>(2 * i)] * _musicGain;
            out[static_cast<size_t>(2 * i + 1)] += bus[static_cast<size_t>(2 * i + 1)] * _musicGain;
        }
        if (!_musicOn && _musicGain <= 0.0f) {  // faded out: next time from the top
            for (Voice& voice : _music) {
                voice.active = false;
            }
            _musicPosition = 0;
            _nextNote = 0;
        }
    }

    const float focusTarget = _focused ? 1.0f : 0.0f;
    // A full fade takes a twentieth of a second: 2400 frames at 48000 Hz.
    const float focusStep = 20.0f / static_cast<float>(_sampleRate);
    for (int64_t i = 0; i < frames; ++i) {
        _focusGain = _focusGain < focusTarget ? std::min(focusTarget, _focusGain + focusStep)
                                              : std::max(focusTarget, _focusGain - focusStep);
        const float gain = _masterVolume * _focusGain;
        for (int channel = 0; channel < 2; ++channel) {
            float& sample = out[static_cast<size_t>(2 * i + channel)];
            sample = std::clamp(sample * gain, -1.0f, 1.0f);
        }
    }
    // Last, because the starts above are measured from the block's first frame.
    _now += frames;
}

}  // namespace bellhop::platform
