#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/SoundTable.h"
#include "platform/content/ContentRegistry.h"
#include "platform/content/PlatformContent.h"
#include "platform/content/Resources.h"

namespace bellhop::platform {
namespace {

constexpr int kRate = 48000;
constexpr int kBuffer = 512;

// Renders frames in device-sized buffers and returns the left channel.
std::vector<float> RenderLeft(Mixer& mixer, int64_t frames, int buffer = kBuffer) {
    std::vector<float> left;
    std::vector<float> block(static_cast<size_t>(2 * buffer));
    while (static_cast<int64_t>(left.size()) < frames) {
        const int64_t count = std::min<int64_t>(buffer, frames - static_cast<int64_t>(left.size()));
        std::span<float> out(block.data(), static_cast<size_t>(2 * count));
        mixer.Render(out);
        for (int64_t i = 0; i < count; ++i) {
            left.push_back(out[static_cast<size_t>(2 * i)]);
        }
    }
    return left;
}

float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

// The first sample that is not silent, or -1.
int64_t FirstSound(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0.0f) {
            return static_cast<int64_t>(i);
        }
    }
    return -1;
}

// A clip played at pitch, by linear interpolation (the reference the mix is
// compared with).
std::vector<float> AtPitch(const std::vector<float>& clip, float pitch) {
    std::vector<float> out;
    for (double position = 0.0; position < static_cast<double>(clip.size() - 1);
         position += pitch) {
        const auto index = static_cast<size_t>(position);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        out.push_back(clip[index] + (clip[index + 1] - clip[index]) * fraction);
    }
    return out;
}

// How alike two signals are from their starts: 1 for the same shape at any level.
double Likeness(const std::vector<float>& a, size_t from, const std::vector<float>& b) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < b.size() && from + i < a.size(); ++i) {
        ab += static_cast<double>(a[from + i]) * b[i];
        aa += static_cast<double>(a[from + i]) * a[from + i];
        bb += static_cast<double>(b[i]) * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The likeness at the best start a few samples before the first sound (a
// sound may begin at a zero crossing).
double BestLikeness(const std::vector<float>& a, int64_t onset, const std::vector<float>& b) {
    double best = 0.0;
    for (int64_t from = std::max<int64_t>(0, onset - 8); from <= onset; ++from) {
        best = std::max(best, Likeness(a, static_cast<size_t>(from), b));
    }
    return best;
}

// The game's own sound table, from content/.
class SoundContent : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPlatformContentComponents(registry);
        Resources::SetRegistry(&registry);
        Resources::SetRoot(Resources::DefaultRoot());
        table = Resources::Load<SoundTable>(SoundTable::kPath);
        ASSERT_NE(table, nullptr);
    }
    void TearDown() override {
        Resources::UnloadAll();
        Resources::SetRegistry(nullptr);
    }
    std::unique_ptr<Audio> StartAudio() {
        Audio::Options options;
        options.sampleRate = kRate;
        return Audio::Start(*table, options);
    }

    ContentRegistry registry;
    const SoundTable* table = nullptr;
};

// Every event of the table: nothing before it, its own sound (not any other)
// from within one buffer of the cue, and silence again once it has played.
TEST_F(SoundContent, EachEventPlaysItsSoundWithinOneBuffer) {
    ASSERT_FALSE(table->Cues.empty());
    for (const SoundCue& cue : table->Cues) {
        SCOPED_TRACE(cue.Event);
        std::unique_ptr<Audio> audio = StartAudio();
        Mixer& mixer = audio->mixer();
        // The cue comes between two device buffers, at a game time 3.4 buffers in.
        const std::vector<float> before = RenderLeft(mixer, 3 * kBuffer + 200);
        EXPECT_EQ(Peak(before), 0.0f);
        const int64_t cueFrame = mixer.Now();
        Audio::Cue(cue.Event);
        const std::vector<float> reference = AtPitch(SoundSynth::Make(cue.Sound, kRate), cue.Pitch);
        const std::vector<float> after =
            RenderLeft(mixer, static_cast<int64_t>(reference.size()) + 4 * kBuffer);

        const int64_t onset = FirstSound(after);
        ASSERT_GE(onset, 0);
        EXPECT_LT(onset, kBuffer) << "cued at frame " << cueFrame;
        const double own = BestLikeness(after, onset, reference);
        EXPECT_GT(own, 0.99);
        for (std::string_view other : SoundSynth::EffectNames()) {
            if (other != cue.Sound) {
                EXPECT_LT(
                    BestLikeness(after, onset, AtPitch(SoundSynth::Make(other, kRate), cue.Pitch)),
                    own - 0.05)
                    << other;
            }
        }
        EXPECT_EQ(Peak(after, static_cast<size_t>(onset) + reference.size() + 1), 0.0f);
        EXPECT_EQ(audio->Played(cue.Event), 1);
    }
}

TEST_F(SoundContent, NothingHappenedIsSilence) {
    std::unique_ptr<Audio> audio = StartAudio();
    EXPECT_EQ(Peak(RenderLeft(audio->mixer(), kRate)), 0.0f);
    Audio::Cue("NoSuchEvent");
    EXPECT_EQ(Peak(RenderLeft(audio->mixer(), kRate)), 0.0f);
}

// 18 packs collected in one frame: a short roll of at most the cap, never 18
// clinks stacked, and never more than the cap sounding at once.
TEST_F(SoundContent, ABurstOfPilesIsAShortRollWithinTheCap) {
    const SoundCue* coin = table->Find("PileCollected");
    ASSERT_NE(coin, nullptr);
    std::unique_ptr<Audio> single = StartAudio();
    Audio::Cue("PileCollected");
    const float onePeak = Peak(RenderLeft(single->mixer(), kRate / 2));
    single.reset();

    std::unique_ptr<Audio> audio = StartAudio();
    Mixer& mixer = audio->mixer();
    for (int pile = 0; pile < 18; ++pile) {
        Audio::Cue("PileCollected");
    }
    const int clip = audio->ClipOf(coin->Sound);
    std::vector<float> mix;
    for (int block = 0; block < 2 * kRate / 64; ++block) {
        EXPECT_LE(mixer.VoicesOf(clip), coin->Cap);
        // More piles on the frames of the roll change nothing either.
        if (block % 4 == 0 && mixer.Now() < kRate / 4) {
            Audio::Cue("PileCollected");
        }
        const std::vector<float> part = RenderLeft(mixer, 64, 64);
        mix.insert(mix.end(), part.begin(), part.end());
    }
    EXPECT_GE(audio->Played("PileCollected"), 2);
    EXPECT_LE(audio->Played("PileCollected"), coin->Cap);
    EXPECT_LT(Peak(mix), 1.5f * onePeak);
    // The roll is short: over by the cap's spacings and one clink.
    const size_t rollEnd = static_cast<size_t>(
        (coin->Spacing * static_cast<float>(coin->Cap) + 0.4f) * static_cast<float>(kRate));
    EXPECT_EQ(Peak(mix, rollEnd), 0.0f);
}

TEST_F(SoundContent, SoundOffDropsCuesAndSilencesWhatPlays) {
    std::unique_ptr<Audio> audio = StartAudio();
    Audio::Cue("LevelUp");
    EXPECT_GT(Peak(RenderLeft(audio->mixer(), kBuffer)), 0.0f);
    Audio::SetSoundOn(false);
    Audio::Cue("Purchase");
    EXPECT_EQ(Peak(RenderLeft(audio->mixer(), kRate)), 0.0f);
    EXPECT_EQ(audio->Played("Purchase"), 0);
}

TEST_F(SoundContent, MusicLoopsForOverAMinuteWithoutGapsOrClipping) {
    EXPECT_GE(MusicLoop::Seconds(), 60.0);
    std::unique_ptr<Audio> audio = StartAudio();
    Mixer& mixer = audio->mixer();
    Audio::SetMusicOn(true);
    const auto loop = static_cast<int64_t>(MusicLoop::Seconds() * kRate);
    const std::vector<float> pass = RenderLeft(mixer, loop + 5 * kRate);
    EXPECT_LT(Peak(pass), 1.0f);
    // Every two seconds of it, the wrap included, has some of the tune.
    for (size_t from = 0; from + 2 * kRate <= pass.size(); from += kRate) {
        EXPECT_GT(Peak(pass, from, from + 2 * kRate), 0.02f) << "second " << from / kRate;
    }
    // Off fades out within its fade and stays silent; on again starts from the top.
    Audio::SetMusicOn(false);
    const auto fade = static_cast<int64_t>(table->MusicFade * kRate);
    RenderLeft(mixer, fade + kBuffer);
    EXPECT_EQ(Peak(RenderLeft(mixer, kRate)), 0.0f);
    EXPECT_EQ(mixer.MusicPosition(), 0);
}

TEST_F(SoundContent, LosingTheFocusSilencesTheMixQuickly) {
    std::unique_ptr<Audio> audio = StartAudio();
    Audio::SetMusicOn(true);
    RenderLeft(audio->mixer(), 3 * kRate);
    Audio::ApplicationFocus(false);
    RenderLeft(audio->mixer(), kRate / 20 + kBuffer);
    EXPECT_EQ(Peak(RenderLeft(audio->mixer(), kRate)), 0.0f);
    Audio::ApplicationFocus(true);
    EXPECT_GT(Peak(RenderLeft(audio->mixer(), kRate)), 0.0f);
}

// The mix depends on the requests and the frames only: the same requests
// rendered in buffers of any sizes give the same samples.
TEST(Mixer, TheMixIsTheSameWhateverTheBufferSizes) {
    const auto run = [](const std::vector<int>& buffers) {
        Mixer mixer(kRate);
        const int tick = mixer.AddClip(SoundSynth::Make("tick", kRate));
        const int bell = mixer.AddClip(SoundSynth::Make("bell", kRate));
        const int pad = mixer.AddClip(SoundSynth::Make("pad", kRate));
        mixer.SetScore({{100, pad, 1.0f, 0.5f, 0.0f}, {3000, pad, 1.5f, 0.5f, 0.5f}}, 5000);
        mixer.SetMusicOn(true, 700);
        Mixer::Request soft;
        soft.volume = 0.5f;
        soft.pitch = 1.3f;
        soft.pan = -0.4f;
        soft.spacing = 900;
        std::vector<float> all;
        std::vector<float> block(4096);
        size_t next = 0;
        while (mixer.Now() < 12000) {
            // Requests at fixed frames, issued before the buffer they fall in.
            const int64_t count = buffers[next++ % buffers.size()];
            for (int64_t at : {37, 1500, 1501, 1502, 7777}) {
                if (at >= mixer.Now() && at < mixer.Now() + count) {
                    mixer.Play(at == 7777 ? bell : tick, soft, at);
                }
            }
            std::span<float> out(block.data(), static_cast<size_t>(2 * count));
            mixer.Render(out);
            all.insert(all.end(), out.begin(), out.end());
        }
        all.resize(2 * 12000);
        return all;
    };
    const std::vector<float> whole = run({2000});
    EXPECT_EQ(run({512}), whole);
    EXPECT_EQ(run({100, 333, 1, 1024}), whole);
    EXPECT_GT(Peak(whole), 0.0f);
}

// Skipping frames (a run without a device) leaves the mix where rendering
// them would have: the same samples from there on.
TEST(Mixer, SkippedFramesLeaveTheMixWhereRenderingWould) {
    const auto make = [] {
        auto mixer = std::make_unique<Mixer>(kRate);
        const int bell = mixer->AddClip(SoundSynth::Make("bell", kRate));
        const int pad = mixer->AddClip(SoundSynth::Make("pad", kRate));
        mixer->SetScore({{500, pad, 1.0f, 0.5f, 0.0f}, {2500, pad, 0.8f, 0.5f, 0.0f}}, 4000);
        mixer->SetMusicOn(true, 900);
        Mixer::Request request;
        request.pitch = 0.7f;
        mixer->Play(bell, request, 1000);
        return mixer;
    };
    std::unique_ptr<Mixer> rendered = make();
    std::unique_ptr<Mixer> skipped = make();
    RenderLeft(*rendered, 3001);
    skipped->Skip(3001);
    EXPECT_EQ(skipped->Now(), rendered->Now());
    EXPECT_EQ(skipped->MusicPosition(), rendered->MusicPosition());
    const std::vector<float> after = RenderLeft(*rendered, 6000);
    EXPECT_GT(Peak(after), 0.0f);
    EXPECT_EQ(RenderLeft(*skipped, 6000), after);
}

TEST(Mixer, ARequestStartsOnItsFrame) {
    Mixer mixer(kRate);
    const int clip = mixer.AddClip(std::vector<float>(100, 0.5f));
    EXPECT_TRUE(mixer.Play(clip, {}, 137));
    const std::vector<float> left = RenderLeft(mixer, kBuffer);
    EXPECT_EQ(FirstSound(left), 137);
    // A request for a frame already rendered starts at once.
    EXPECT_TRUE(mixer.Play(clip, {}, 0));
    EXPECT_EQ(FirstSound(RenderLeft(mixer, kBuffer)), 0);
}

TEST(Mixer, CapsAndTheVoicePool) {
    Mixer mixer(kRate);
    const int clip = mixer.AddClip(std::vector<float>(kRate, 0.1f));
    Mixer::Request request;
    request.cap = 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(mixer.Play(clip, request));
    }
    EXPECT_FALSE(mixer.Play(clip, request));
    EXPECT_EQ(mixer.VoicesOf(clip), 3);
    // Once one has ended, one more may start.
    RenderLeft(mixer, kRate);
    EXPECT_TRUE(mixer.Play(clip, request));
    // Sixteen voices at most, whatever the caps.
    Mixer full(kRate);
    request.cap = 16;
    std::vector<int> clips;
    for (int i = 0; i < 20; ++i) {
        clips.push_back(full.AddClip(std::vector<float>(kRate, 0.01f)));
    }
    int started = 0;
    for (int c : clips) {
        started += full.Play(c, request) ? 1 : 0;
    }
    EXPECT_EQ(started, Mixer::kEffectVoices);
}

struct TableCase {
    const char* name;
    const char* row;
    const char* expected;
};

class SoundTableProblems : public ::testing::TestWithParam<TableCase> {};

TEST_P(SoundTableProblems, AreNamed) {
    const TableCase& c = GetParam();
    SoundTable table;
    table.Cues.push_back({});
    table.Cues[0].Event = "Coin";
    table.Cues[0].Sound = "coin";
    const std::string row = c.row;
    SoundCue& cue = table.Cues[0];
    if (row == "sound")
        cue.Sound = "kazoo";
    if (row == "volume")
        cue.Volume = 1.5f;
    if (row == "nan")
        cue.Pitch = std::nanf("");
    if (row == "cap")
        cue.Cap = 0;
    if (row == "spacing")
        cue.Spacing = -0.1f;
    if (row == "unknown")
        cue.Event = "Sneeze";
    if (row == "twice")
        table.Cues.push_back(cue);
    if (row == "master")
        table.MasterVolume = 2.0f;
    std::vector<std::string_view> events = {"Coin"};
    if (row == "missing") {
        events.push_back("Bell");
    }
    const std::vector<std::string> problems = table.Problems(events);
    ASSERT_EQ(problems.size(), row == "unknown" ? 2u : 1u) << problems[0];
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    EXPECT_EQ(problems[0].rfind("content/sounds.json: ", 0), 0u) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SoundTableProblems,
    ::testing::Values(
        TableCase{"UnknownSound", "sound", "Cues[0] (Coin) field Sound: no sound \"kazoo\""},
        TableCase{"LoudVolume", "volume", "field Volume: 1.5 is not between 0 and 1"},
        TableCase{"NanPitch", "nan", "field Pitch: nan is not between 0.25 and 4"},
        TableCase{"ZeroCap", "cap", "field Cap: 0 is not between 1 and 16"},
        TableCase{"NegativeSpacing", "spacing", "field Spacing: -0.1 is not"},
        TableCase{"UnknownEvent", "unknown", "the game raises no event \"Sneeze\""},
        TableCase{"Twice", "twice", "Cues[1] (Coin): the event \"Coin\" has a sound already"},
        TableCase{"Missing", "missing", "the event \"Bell\" has no sound"},
        TableCase{"Master", "master", "field MasterVolume: 2 is not between 0 and 1"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace bellhop::platform
