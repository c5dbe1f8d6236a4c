// The sound of a windowed run, recorded by SDL's disk audio driver: the
// built `bellhop` plays a few seconds in a window under Xvfb, a script presses
// the settings button, and the recording (48 kHz stereo floats) is read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameConstants.h"

namespace bellhop::app::testing {
namespace {

struct Recording {
    std::vector<float> samples;
    float Peak() const {
        float peak = 0.0f;
        for (float sample : samples) {
            peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }
};

// Plays four game seconds with the stored sound switch (the music off), the
// settings button pressed at 2.5 s if asked, and returns what the audio
// device was given.
Recording RecordRun(bool soundOn, bool press, const std::vector<std::string>& extra = {}) {
    TestFolder folder;
    std::filesystem::create_directories(folder / "data");
    {
        auto store = platform::StoredSettings::Open(folder / "data");
        // No music: what is heard is the game's sounds alone.
        store->SetInt(game::GameConstants::kMusicOn, 0);
        store->SetInt(game::GameConstants::kSoundOn, soundOn ? 1 : 0);
        store->Save();
    }
    std::ofstream(folder / "script.json")
        << (press ? R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Settings"}])" : "[]");
    std::vector<std::string> args = {"--data-dir",   (folder / "data").string(),
                                     "--screenshot", (folder / "shot.png").string(),
                                     "--frames",     "240",
                                     "--script",     (folder / "script.json").string(),
                                     "--size",       "360x640"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::filesystem::path file = folder / "sound.raw";
    const BellhopRun run =
        RunBellhop(args, true, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Recording recording;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    recording.samples.resize(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), recording.samples.size() * sizeof(float),
                reinterpret_cast<char*>(recording.samples.data()));
    return recording;
}

TEST(SoundWindowTest, AButtonPressIsHeardAndTheMutedSettingIsSilent) {
    BELLHOP_REQUIRE_DISPLAY();
    // Nothing else sounds in those seconds: without the press, silence.
    const Recording quiet = RecordRun(true, false);
    ASSERT_FALSE(quiet.samples.empty()) << "the audio device was not opened";
    EXPECT_EQ(quiet.Peak(), 0.0f);

    const Recording heard = RecordRun(true, true);
    EXPECT_GT(heard.Peak(), 0.05f);
    EXPECT_LE(heard.Peak(), 1.0f);

    const Recording muted = RecordRun(false, true);
    ASSERT_FALSE(muted.samples.empty()) << "the audio device was not opened";
    EXPECT_EQ(muted.Peak(), 0.0f);
}

TEST(SoundWindowTest, MuteOpensNoDevice) {
    BELLHOP_REQUIRE_DISPLAY();
    EXPECT_TRUE(RecordRun(true, true, {"--mute"}).samples.empty());
}

}  // namespace
}  // namespace bellhop::app::testing
