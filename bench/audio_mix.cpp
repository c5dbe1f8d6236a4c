// What the sound costs: one device buffer (512 frames, 10.7 ms at 48 kHz)
// mixed with 16 effect voices, with the music, and with nothing sounding,
// side by side; and making every sound at start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/SoundTable.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "platform/content/Resources.h"

namespace {

using bellhop::platform::Audio;
using bellhop::platform::Mixer;
using bellhop::platform::SoundSynth;

constexpr int kRate = 48000;
constexpr int kBuffer = 512;

// Mixes buffers with `voices` effects sounding all the time, at pitches
// that need the interpolation.
void BM_MixBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    Mixer mixer(kRate);
    const int clip = mixer.AddClip(SoundSynth::Make("pad", kRate));
    Mixer::Request request;
    request.cap = Mixer::kEffectVoices;
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        while (mixer.VoicesOf(clip) < voices) {
            request.pitch = 0.9f + 0.02f * static_cast<float>(mixer.VoicesOf(clip));
            mixer.Play(clip, request);
        }
        mixer.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(voices) + " voices");
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(16);

// The game's sound table from content/, loaded for as long as it lives.
class GameSoundTable {
public:
    GameSoundTable() {
        bellhop::platform::RegisterPlatformContentComponents(_registry);
        bellhop::platform::Resources::SetRegistry(&_registry);
        table = bellhop::platform::Resources::Load<bellhop::platform::SoundTable>(
            bellhop::platform::SoundTable::kPath);
    }
    ~GameSoundTable() {
        bellhop::platform::Resources::UnloadAll();
        bellhop::platform::Resources::SetRegistry(nullptr);
    }
    GameSoundTable(const GameSoundTable&) = delete;
    GameSoundTable& operator=(const GameSoundTable&) = delete;

    const bellhop::platform::SoundTable* table = nullptr;

private:
    bellhop::platform::ContentRegistry _registry;
};

void BM_MixMusicBuffer(benchmark::State& state) {
    GameSoundTable sounds;
    if (!sounds.table) {
        state.SkipWithError("no content/sounds.json");
        return;
    }
    std::unique_ptr<Audio> audio = Audio::Start(*sounds.table, {});
    Audio::SetMusicOn(true);
    std::vector<float> out(2 * kBuffer);
    for (auto _ : state) {
        audio->mixer().Render(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixMusicBuffer);

// Every sound of the table and every instrument, made at 48 kHz.
void BM_MakeAllSounds(benchmark::State& state) {
    GameSoundTable sounds;
    if (!sounds.table) {
        state.SkipWithError("no content/sounds.json");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<Audio> audio = Audio::Start(*sounds.table, {});
        benchmark::DoNotOptimize(audio.get());
    }
}
BENCHMARK(BM_MakeAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
