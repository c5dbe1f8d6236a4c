#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/ScreensGameFixture.h"
#include "platform/audio/Audio.h"
#include "platform/input/Haptics.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "ui/sound/PlaySounds.h"

namespace bellhop::app {
namespace {

using testing::ScreensGame;

const std::string kGameplayHud = "Game/Canvas/GamePlayHud/";
const std::string kSettingsPanel = "Game/Canvas/SettingsHud/Panel/";

// What the mix holds in the next tenth of a second.
float NextPeak(platform::Audio& audio) {
    std::vector<float> block(2 * 4800);
    audio.mixer().Render(block);
    float peak = 0.0f;
    for (float sample : block) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// A headless run has the sound without a device: presses and screens are
// heard in the mix; the settings screen's switches silence them at once and
// are kept for the next start.
TEST_F(ScreensGame, PressesAndScreensAreHeardUntilTheSoundIsSwitchedOff) {
    Start();
    platform::Audio* audio = platform::Audio::Current();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_TRUE(audio->SoundOn());
    EXPECT_TRUE(audio->MusicOn());
    NextPeak(*audio);  // whatever the start played

    Click(kGameplayHud + "Settings");
    EXPECT_EQ(audio->Played("ButtonPress"), 1);
    EXPECT_EQ(audio->Played("PopupOpen"), 1);
    EXPECT_GT(NextPeak(*audio), 0.0f);

    Click(kSettingsPanel + "Music/Toggle");
    EXPECT_FALSE(audio->MusicOn());
    EXPECT_FALSE(game::GameModel::LoadMusicOn());
    Click(kSettingsPanel + "Vibration/Toggle");
    EXPECT_FALSE(platform::Haptics::Enabled());
    Click(kSettingsPanel + "Sound/Toggle");
    EXPECT_FALSE(audio->SoundOn());
    EXPECT_EQ(audio->Played("ButtonPress"), 4) << "the sound's own switch still clicks";
    // Off: presses and screens are silent, and the mix is silence.
    Click(kSettingsPanel + "Close");
    EXPECT_EQ(audio->Played("ButtonPress"), 4);
    EXPECT_EQ(audio->Played("PopupClose"), 0);
    for (int i = 0; i < 20; ++i) {
        NextPeak(*audio);  // the music's fade-out
    }
    EXPECT_EQ(NextPeak(*audio), 0.0f);

    // The next start keeps the switches.
    runtime.reset();
    Start();
    audio = platform::Audio::Current();
    EXPECT_FALSE(audio->SoundOn());
    EXPECT_FALSE(audio->MusicOn());
    EXPECT_FALSE(platform::Haptics::Enabled());
    Click(kGameplayHud + "Settings");
    Click(kSettingsPanel + "Sound/Toggle");
    Click(kSettingsPanel + "Vibration/Toggle");
    EXPECT_TRUE(audio->SoundOn());
    EXPECT_TRUE(platform::Haptics::Enabled());
    EXPECT_TRUE(game::GameModel::LoadSoundOn());
    Click(kSettingsPanel + "Close");
    EXPECT_EQ(audio->Played("PopupClose"), 1);
}

// A refused press (a button that is not interactable) sounds refused.
TEST_F(ScreensGame, ARefusedPressSoundsRefused) {
    Start();
    platform::Audio* audio = platform::Audio::Current();
    platform::GameObject* settings = Find(kGameplayHud + "Settings");
    ASSERT_NE(settings, nullptr);
    auto* button = settings->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    button->interactable = false;
    Click(kGameplayHud + "Settings");
    EXPECT_EQ(audio->Played("RefusedPress"), 1);
    EXPECT_EQ(audio->Played("ButtonPress"), 0);
    EXPECT_FALSE(Shown("Game/Canvas/SettingsHud"));
}

class SoundRun : public testing::HeadlessGame {
protected:
    nlohmann::json Autoplay(float seconds) {
        std::ostringstream out;
        HeadlessRunner::Options run;
        run.seconds = seconds;
        run.autoplay = true;
        run.printReport = true;
        {
            GameRuntime runtime(RunOptions());
            EXPECT_EQ(HeadlessRunner::Run(runtime, std::move(run), out), 0);
        }
        return nlohmann::json::parse(out.str());
    }
};

// Ten minutes of the autopilot on a fresh save: the hotel's events are heard
// (each through its own event), and the big moments buzz.
TEST_F(SoundRun, TheHotelsEventsAreHeard) {
    const int64_t buzzesBefore = platform::Haptics::Pulses();
    const nlohmann::json report = Autoplay(600.0f);
    const nlohmann::json& sounds = report.at("sounds");
    for (const char* event : {"LevelUp", "AreaOpened", "Purchase", "DoorOpen", "PaperOut",
                              "PopupOpen", "PopupClose", "ButtonPress"}) {
        EXPECT_GE(sounds.at(event).get<int>(), 1) << event << " in " << sounds.dump();
    }
    const int64_t big = sounds.at("LevelUp").get<int64_t>() +
                        sounds.at("AreaOpened").get<int64_t>() +
                        sounds.at("Purchase").get<int64_t>();
    // A buzz for each of them, and for those a sound's cap kept quiet.
    EXPECT_GE(report.at("buzzes").get<int64_t>() - buzzesBefore, big);
}

TEST_F(SoundRun, SwitchedOffNothingIsHeardOrFelt) {
    Prepare([](platform::StoredSettings& store) {
        store.SetInt(game::GameConstants::kSoundOn, 0);
        store.SetInt(game::GameConstants::kVibrationOn, 0);
    });
    const int64_t buzzesBefore = platform::Haptics::Pulses();
    const nlohmann::json report = Autoplay(600.0f);
    ASSERT_TRUE(report.at("sounds").is_object()) << "no sound counts in " << report.dump();
    ASSERT_EQ(report.at("sounds").size(), ui::PlaySounds::Events().size());
    for (const auto& [event, played] : report.at("sounds").items()) {
        EXPECT_EQ(played.get<int>(), 0) << event;
    }
    EXPECT_EQ(report.at("buzzes").get<int64_t>(), buzzesBefore);
}

}  // namespace
}  // namespace bellhop::app
