#pragma once

#include <string_view>
#include <vector>

namespace bellhop::platform {

// The game's one tune: a gentle 28-bar loop (about 73 s) of a pad, a bass, a
// mallet melody and, in the middle sections, a brushed beat. It is a score,
// not a recording: the mixer plays its notes on the synthesised instruments,
// so it costs no download and no start-up time.
class MusicLoop {
public:
    struct Note {
        double beat = 0.0;
        // An instrument SoundSynth::Make plays: pluck, pad, bass or brush.
        std::string_view instrument;
        // Semitones from the instrument's middle C.
        float semitones = 0.0f;
        float gain = 1.0f;
        // -1 left, 1 right.
        float pan = 0.0f;
    };

    static constexpr double kBeatsPerMinute = 92.0;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 28;

    // The notes of one pass, by beat; composed once, the same every run.
    static const std::vector<Note>& Notes();
    static double Seconds() { return kBars * kBeatsPerBar * 60.0 / kBeatsPerMinute; }
};

}  // namespace bellhop::platform
