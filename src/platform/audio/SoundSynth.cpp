#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace bellhop::platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;

constexpr std::array<std::string_view, 13> kEffects = {
    "coin",     "tick",      "chime",  "fanfare",   "bell",      "area",   "door",
    "pop_open", "pop_close", "button", "ad_reward", "paper_out", "refused"};

// Notes by their frequency in Hz.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.0f, C5 = 523.25f, E5 = 659.26f, G5 = 783.99f,
                C6 = 1046.5f, E6 = 1318.5f, G6 = 1568.0f, C7 = 2093.0f, E7 = 2637.0f;

// One sound being built: partials and noise added at offsets, then
// scaled to a peak.
class SoundBuilder {
public:
    SoundBuilder(int rate, float seconds)
        : _rate(rate), _samples(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f) {}

    // A sine at hz from `at` seconds, rising over `attack` seconds and then
    // decaying by e every `decay` seconds. A rotating phasor keeps it to a
    // few multiplications a sample.
    SoundBuilder& Partial(float hz, float amplitude, float at, float decay, float attack = 0.002f) {
        const size_t first = Index(at);
        const double step = kTwoPi * hz / _rate;
        const double c = std::cos(step), s = std::sin(step);
        const double fall = std::exp(-1.0 / (static_cast<double>(decay) * _rate));
        const double rise = 1.0 / std::max(1.0, static_cast<double>(attack) * _rate);
        double x = 1.0, y = 0.0, envelope = amplitude, ramp = 0.0;
        // Until the partial is 80 dB down: beyond that nobody hears it.
        for (size_t i = first; i < _samples.size() && envelope > 1e-4; ++i) {
            ramp = ramp < 1.0 ? std::min(1.0, ramp + rise) : 1.0;
            _samples[i] += static_cast<float>(y * envelope * ramp);
            const double nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
            envelope *= fall;
        }
        return *this;
    }

    // A tone whose pitch glides from `from` to `to` Hz over `seconds`, with a
    // short fade at both ends.
    SoundBuilder& Sweep(float from, float to, float amplitude, float at, float seconds) {
        const size_t first = Index(at);
        const size_t count = Index(seconds);
        double phase = 0.0;
        for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
            const double t = static_cast<double>(k) / static_cast<double>(count);
            phase += kTwoPi * (from + (to - from) * t) / _rate;
            const double edge = std::min({1.0, t * 12.0, (1.0 - t) * 4.0});
            _samples[first + k] += static_cast<float>(std::sin(phase) * amplitude * edge);
        }
        return *this;
    }

    // Noise through a one-pole low-pass whose cut-off moves from `fromHz` to
    // `toHz`; `highPass` keeps what the low-pass takes away instead. The
    // envelope rises over `attack` and decays by e every `decay` seconds.
    SoundBuilder& Noise(float amplitude, float at, float seconds, float fromHz, float toHz,
                        float attack, float decay, bool highPass = false) {
        const size_t first = Index(at);
        const size_t count = Index(seconds);
        double low = 0.0;
        double envelope = amplitude;
        const double fall = std::exp(-1.0 / (static_cast<double>(decay) * _rate));
        double alpha = 0.0;
        for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
            // The cut-off moves slowly: its filter is worked out every 32 samples.
            if (k % 32 == 0) {
                const double t = static_cast<double>(k) / static_cast<double>(count);
                const double hz = fromHz + (toHz - fromHz) * t;
                alpha = 1.0 - std::exp(-kTwoPi * hz / _rate);
            }
            const double white = NextNoise();
            low += alpha * (white - low);
            const double filtered = highPass ? white - low : low;
            const double ramp = std::min(1.0, static_cast<double>(k) / (attack * _rate + 1.0));
            _samples[first + k] += static_cast<float>(filtered * envelope * ramp);
            if (ramp >= 1.0) {
                envelope *= fall;
            }
        }
        return *this;
    }

    // The odd harmonics of hz at 1/n: a soft square, held for `seconds`.
    SoundBuilder& Buzz(float hz, float amplitude, float at, float seconds) {
        for (int n = 1; n <= 7; n += 2) {
            const size_t first = Index(at);
            const size_t count = Index(seconds);
            const double step = kTwoPi * hz * n / _rate;
            for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
                const double t = static_cast<double>(k) / static_cast<double>(count);
                const double edge = std::min({1.0, t * 20.0, (1.0 - t) * 20.0});
                _samples[first + k] += static_cast<float>(std::sin(step * static_cast<double>(k)) *
                                                          amplitude / n * edge);
            }
        }
        return *this;
    }

    // A bright struck note: the tone and two softer overtones.
    SoundBuilder& Strike(float hz, float amplitude, float at, float decay) {
        return Partial(hz, amplitude, at, decay)
            .Partial(hz * 2.0f, amplitude * 0.3f, at, decay * 0.4f)
            .Partial(hz * 3.0f, amplitude * 0.1f, at, decay * 0.25f);
    }

    // A brass-like note: six harmonics at 1/n, with a soft attack.
    SoundBuilder& Horn(float hz, float amplitude, float at, float decay) {
        for (int n = 1; n <= 6; ++n) {
            Partial(hz * static_cast<float>(n), amplitude / static_cast<float>(n), at,
                    decay / (1.0f + 0.3f * static_cast<float>(n - 1)), 0.018f);
        }
        return *this;
    }

    std::vector<float> Peak(float peak) {
        float loudest = 0.0f;
        for (float sample : _samples) {
            loudest = std::max(loudest, std::fabs(sample));
        }
        if (loudest > 0.0f) {
            const float scale = peak / loudest;
            for (float& sample : _samples) {
                sample *= scale;
            }
        }
        // A last few milliseconds' fade, so no sound ends on a click.
        const size_t fade = std::min(_samples.size(), static_cast<size_t>(_rate / 200));
        for (size_t k = 0; k < fade; ++k) {
            _samples[_samples.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
        }
        return std::move(_samples);
    }

private:
    size_t Index(float seconds) const {
        return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(_rate));
    }
    // The same noise every run: sounds are part of the game's content.
    double NextNoise() {
        _noise = _noise * 1664525u + 1013904223u;
        return static_cast<double>(_noise >> 8) / 8388608.0 - 1.0;
    }

    int _rate;
    std::vector<float> _samples;
    uint32_t _noise = 0x5eed;
};

std::vector<float> MakeEffect(std::string_view name, int rate) {
    if (name == "coin") {  // a bright two-strike clink
        return SoundBuilder(rate, 0.35f)
            .Partial(1976.0f, 0.6f, 0.0f, 0.05f)
            .Partial(1976.0f * 2.41f, 0.25f, 0.0f, 0.025f)
            .Partial(E7, 0.7f, 0.055f, 0.1f)
            .Partial(E7 * 2.41f, 0.2f, 0.055f, 0.04f)
            .Noise(0.3f, 0.0f, 0.004f, 6000.0f, 6000.0f, 0.0005f, 0.002f, true)
            .Peak(0.9f);
    }
    if (name == "tick") {  // soft: many of them follow each other while paying
        return SoundBuilder(rate, 0.07f)
            .Partial(1500.0f, 1.0f, 0.0f, 0.012f, 0.001f)
            .Partial(3000.0f, 0.2f, 0.0f, 0.006f, 0.001f)
            .Peak(0.55f);
    }
    if (name == "chime") {  // a purchase: a rising major triad of bells
        return SoundBuilder(rate, 0.95f)
            .Strike(C6, 0.8f, 0.0f, 0.45f)
            .Strike(E6, 0.8f, 0.08f, 0.45f)
            .Strike(G6, 0.9f, 0.16f, 0.55f)
            .Peak(0.85f);
    }
    if (name == "fanfare") {  // a level-up: three quick horn calls and a held chord
        return SoundBuilder(rate, 1.5f)
            .Horn(G4, 0.7f, 0.0f, 0.09f)
            .Horn(C5, 0.7f, 0.12f, 0.09f)
            .Horn(E5, 0.7f, 0.24f, 0.09f)
            .Horn(G5, 0.8f, 0.38f, 0.6f)
            .Horn(E5, 0.5f, 0.38f, 0.6f)
            .Horn(C5, 0.5f, 0.38f, 0.6f)
            .Strike(C7, 0.25f, 0.38f, 0.5f)
            .Peak(0.9f);
    }
    if (name == "bell") {  // the desk bell: inharmonic partials, a long ring
        return SoundBuilder(rate, 1.4f)
            .Partial(2100.0f, 1.0f, 0.0f, 0.5f, 0.0005f)
            .Partial(2100.0f * 2.32f, 0.45f, 0.0f, 0.28f, 0.0005f)
            .Partial(2100.0f * 4.25f, 0.2f, 0.0f, 0.14f, 0.0005f)
            .Partial(2100.0f * 0.5f, 0.15f, 0.0f, 0.6f, 0.0005f)
            .Noise(0.5f, 0.0f, 0.006f, 8000.0f, 8000.0f, 0.0005f, 0.002f, true)
            .Peak(0.8f);
    }
    if (name == "area") {  // an area opens: a rising whoosh that lands on a sparkle
        return SoundBuilder(rate, 1.4f)
            .Noise(0.9f, 0.0f, 0.55f, 300.0f, 4000.0f, 0.45f, 0.12f)
            .Strike(C5, 0.5f, 0.4f, 0.6f)
            .Strike(E5, 0.45f, 0.45f, 0.6f)
            .Strike(G5, 0.45f, 0.5f, 0.6f)
            .Strike(C6, 0.5f, 0.55f, 0.7f)
            .Peak(0.85f);
    }
    if (name == "door") {  // a soft thump and the latch
        return SoundBuilder(rate, 0.3f)
            .Sweep(140.0f, 70.0f, 0.8f, 0.0f, 0.12f)
            .Noise(0.5f, 0.0f, 0.1f, 600.0f, 300.0f, 0.002f, 0.03f)
            .Partial(1300.0f, 0.3f, 0.13f, 0.01f, 0.0005f)
            .Peak(0.6f);
    }
    if (name == "pop_open") {
        return SoundBuilder(rate, 0.15f).Sweep(520.0f, 900.0f, 1.0f, 0.0f, 0.12f).Peak(0.5f);
    }
    if (name == "pop_close") {
        return SoundBuilder(rate, 0.15f).Sweep(900.0f, 480.0f, 1.0f, 0.0f, 0.12f).Peak(0.45f);
    }
    if (name == "button") {  // a short tap
        return SoundBuilder(rate, 0.05f)
            .Partial(1800.0f, 0.8f, 0.0f, 0.007f, 0.0005f)
            .Partial(900.0f, 0.6f, 0.0f, 0.012f, 0.0005f)
            .Peak(0.5f);
    }
    if (name == "ad_reward") {  // a quick sparkling run upwards
        return SoundBuilder(rate, 1.1f)
            .Strike(C6, 0.6f, 0.0f, 0.3f)
            .Strike(E6, 0.6f, 0.06f, 0.3f)
            .Strike(G6, 0.6f, 0.12f, 0.3f)
            .Strike(C7, 0.7f, 0.18f, 0.4f)
            .Strike(E7, 0.5f, 0.24f, 0.5f)
            .Noise(0.15f, 0.0f, 0.9f, 7000.0f, 7000.0f, 0.2f, 0.3f, true)
            .Peak(0.85f);
    }
    if (name == "paper_out") {  // a gentle falling "uh-oh"
        return SoundBuilder(rate, 0.5f)
            .Partial(E4, 0.8f, 0.0f, 0.12f, 0.01f)
            .Partial(E4 * 3.0f, 0.09f, 0.0f, 0.06f, 0.01f)
            .Partial(C4, 0.8f, 0.17f, 0.16f, 0.01f)
            .Partial(C4 * 3.0f, 0.09f, 0.17f, 0.08f, 0.01f)
            .Peak(0.6f);
    }
    if (name == "refused") {  // two low buzzes
        return SoundBuilder(rate, 0.26f)
            .Buzz(150.0f, 0.8f, 0.0f, 0.08f)
            .Buzz(150.0f, 0.8f, 0.13f, 0.08f)
            .Peak(0.45f);
    }
    return {};
}

std::vector<float> MakeInstrument(std::string_view name, int rate) {
    const float hz = SoundSynth::kInstrumentHz;
    if (name == "pluck") {  // a wooden mallet
        return SoundBuilder(rate, 1.2f)
            .Partial(hz, 1.0f, 0.0f, 0.35f, 0.002f)
            .Partial(hz * 3.99f, 0.18f, 0.0f, 0.05f, 0.001f)
            .Partial(hz * 2.0f, 0.12f, 0.0f, 0.15f, 0.002f)
            .Peak(0.8f);
    }
    if (name == "pad") {  // a slow, soft organ-like tone, slightly detuned
        return SoundBuilder(rate, 2.8f)
            .Partial(hz, 1.0f, 0.0f, 1.6f, 0.25f)
            .Partial(hz * 1.004f, 0.6f, 0.0f, 1.6f, 0.3f)
            .Partial(hz * 2.0f, 0.25f, 0.0f, 1.0f, 0.3f)
            .Partial(hz * 3.0f, 0.08f, 0.0f, 0.7f, 0.3f)
            .Peak(0.7f);
    }
    if (name == "bass") {
        return SoundBuilder(rate, 1.0f)
            .Partial(hz, 1.0f, 0.0f, 0.45f, 0.005f)
            .Partial(hz * 2.0f, 0.3f, 0.0f, 0.2f, 0.005f)
            .Peak(0.8f);
    }
    if (name == "brush") {  // a soft brushed beat
        return SoundBuilder(rate, 0.12f)
            .Noise(1.0f, 0.0f, 0.12f, 3000.0f, 3000.0f, 0.003f, 0.03f, true)
            .Peak(0.4f);
    }
    return {};
}

}  // namespace

std::span<const std::string_view> SoundSynth::EffectNames() {
    return kEffects;
}

bool SoundSynth::IsEffect(std::string_view name) {
    return std::find(kEffects.begin(), kEffects.end(), name) != kEffects.end();
}

std::vector<float> SoundSynth::Make(std::string_view name, int sampleRate) {
    std::vector<float> effect = MakeEffect(name, sampleRate);
    return effect.empty() ? MakeInstrument(name, sampleRate) : effect;
}

}  // namespace bellhop::platform
