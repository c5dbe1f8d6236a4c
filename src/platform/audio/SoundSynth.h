#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace bellhop::platform {

// The game's sounds, made in code at start-up rather than shipped as files:
// each one is a short recipe of tones and noise with its own envelope. A
// sound is mono, in [-1, 1], at the rate the device runs at.
class SoundSynth {
public:
    // The effects the sound table may name, in a fixed order.
    static std::span<const std::string_view> EffectNames();
    static bool IsEffect(std::string_view name);

    // The samples of an effect or an instrument; empty for an unknown name.
    static std::vector<float> Make(std::string_view name, int sampleRate);

    // Middle C, the pitch of every instrument's note.
    static constexpr float kInstrumentHz = 261.63f;
};

}  // namespace bellhop::platform
