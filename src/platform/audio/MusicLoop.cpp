#include "platform/audio/MusicLoop.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace bellhop::platform {

namespace {

struct Chord {
    // Pad voicing around middle C, and the bass root two octaves down.
    std::array<float, 3> pad;
    float root;
};

constexpr Chord kC{{-5, 0, 4}, -24};
constexpr Chord kAm{{-3, 0, 4}, -27};
constexpr Chord kF{{-3, 0, 5}, -19};
constexpr Chord kG{{-5, -1, 2}, -17};
constexpr Chord kDm{{-3, 2, 5}, -22};
constexpr Chord kEm{{-5, -1, 4}, -20};

// Four sections: the theme, a lift, the theme again with a new melody, and a
// turn-around that leads back to the start without a seam.
constexpr std::array<Chord, MusicLoop::kBars> kProgression = {
    kC,  kAm, kF,  kG,  kC, kAm, kDm, kG,  // A
    kF,  kG,  kEm, kAm, kF, kG,  kC,  kC,  // B
    kC,  kAm, kF,  kG,  kC, kAm, kDm, kG,  // A'
    kDm, kEm, kF,  kG};                    // turn-around

// Melody rhythms, in beats within a bar; the last is for phrase ends.
constexpr std::array<std::array<float, 5>, 4> kRhythms = {{
    {0.0f, 1.0f, 1.5f, 2.0f, 3.0f},
    {0.0f, 0.5f, 1.0f, 2.5f, 3.0f},
    {0.5f, 1.0f, 1.5f, 2.0f, 3.5f},
    {0.0f, 2.0f, -1.0f, -1.0f, -1.0f},
}};

// The C major pentatonic an octave up: never a wrong note over these chords'
// neighbours, and no semitone clashes.
constexpr std::array<float, 9> kScale = {12, 14, 16, 19, 21, 24, 26, 28, 31};

// A small fixed generator: the tune is content and is the same every run.
class Dice {
public:
    explicit Dice(uint32_t seed) : _state(seed) {}
    uint32_t Next(uint32_t below) {
        _state = _state * 1103515245u + 12345u;
        return (_state >> 16) % below;
    }

private:
    uint32_t _state;
};

// Where the chord's tones are in the scale, to land on one on strong beats.
bool IsChordTone(const Chord& chord, float semitones) {
    for (float tone : chord.pad) {
        const int difference = static_cast<int>(semitones - tone) % 12;
        if (difference == 0) {
            return true;
        }
    }
    return false;
}

void AddMelody(std::vector<MusicLoop::Note>& notes, int firstBar, int bars, uint32_t seed) {
    Dice dice(seed);
    int step = 4;  // an index into kScale
    for (int bar = firstBar; bar < firstBar + bars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar)];
        const bool phraseEnd = (bar - firstBar) % 4 == 3;
        const auto& rhythm = kRhythms[phraseEnd ? 3 : dice.Next(3)];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            if (rhythm[i] < 0.0f) {
                break;
            }
            // A walk of at most two steps, kept in range.
            const int move = static_cast<int>(dice.Next(5)) - 2;
            step = std::max(0, std::min(static_cast<int>(kScale.size()) - 1, step + move));
            const bool strong = rhythm[i] == 0.0f || rhythm[i] == 2.0f;
            if (strong) {
                // Settle on the nearest chord tone.
                for (int probe = 0;
                     probe < 3 && !IsChordTone(chord, kScale[static_cast<size_t>(step)]); ++probe) {
                    step = step > 0 ? step - 1 : step + 1;
                }
            }
            const double beat = bar * MusicLoop::kBeatsPerBar + rhythm[i];
            notes.push_back(
                {beat, "pluck", kScale[static_cast<size_t>(step)], strong ? 0.34f : 0.26f, 0.2f});
        }
    }
}

std::vector<MusicLoop::Note> Compose() {
    std::vector<MusicLoop::Note> notes;
    for (int bar = 0; bar < MusicLoop::kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar)];
        const double start = bar * MusicLoop::kBeatsPerBar;
        for (size_t i = 0; i < chord.pad.size(); ++i) {
            notes.push_back(
                {start, "pad", chord.pad[i], 0.16f, -0.3f + 0.3f * static_cast<float>(i)});
        }
        notes.push_back({start, "bass", chord.root, 0.42f, 0.0f});
        notes.push_back({start + 2.0, "bass", chord.root + 7.0f, 0.32f, 0.0f});
        const bool middle = bar >= 8 && bar < 24;
        if (middle) {
            notes.push_back({start + 1.0, "brush", 0.0f, 0.16f, 0.4f});
            notes.push_back({start + 3.0, "brush", 0.0f, 0.16f, 0.4f});
        }
    }
    AddMelody(notes, 0, 8, 7u);
    AddMelody(notes, 8, 8, 11u);
    AddMelody(notes, 16, 8, 23u);
    AddMelody(notes, 24, 4, 5u);
    return notes;
}

}  // namespace

const std::vector<MusicLoop::Note>& MusicLoop::Notes() {
    static const std::vector<Note> notes = Compose();
    return notes;
}

}  // namespace bellhop::platform
