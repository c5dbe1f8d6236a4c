/*
 * Plays the three hotels with the autopilot in game time, twice over, and turns what happened into
 * a JSON report and an SVG chart. Run prepares the folders and calls PlayHotel six times: per
 * hotel once plainly and once with an AdTaker that gets the first claim on a frame. PlayHotel
 * steps one GameRuntime frame by frame, reads the game manager after the step and fills a
 * HotelRun, which Times, Svg and Run then format. The plays share no save, as each has its own
 * scratch folder, but they pin the same process-wide calendar and so have to run one after
 * another.
 */
#include "app/BalanceReport.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "ads/ADManager.h"
#include "app/Autopilot.h"
#include "app/GameReport.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/OutputFile.h"
#include "app/ScriptedInput.h"
#include "app/frontend/VirtualStick.h"
#include "core/Context.h"
#include "level/GameManager.h"
#include "level/LevelView.h"
#include "platform/LogSink.h"
#include "platform/Presentation.h"
#include "platform/WallClock.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "records/GameConstants.h"
#include "records/GameModel.h"
#include "records/config/ShopProductConfig.h"
#include "ui/hud/HudManager.h"
#include "ui/shop/ShopHudMediator.h"
#include "ui/shop/ShopProductView.h"

namespace bellhop::app {

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

// The hotels of the build: scene indices 2, 3 and 4.
constexpr int kFirstHotel = 2;
// Reports, folder names and the chart number the hotels from 1, so scene 2 is shown as hotel 1:
// that is the `hotel - 1` wherever a number is printed.
constexpr int kHotels = 3;

// One point of the cash curve, taken when the frame count reaches a whole game minute.
struct Sample {
    int minute;
    int64_t cash;
    int level;
};

// What one play of one hotel gives the report. Times are game seconds from the start of the play,
// and a negative one means the event never came; Times and Svg test for `>= 0`, so a time of zero
// would still count as reached.
struct HotelRun {
    int hotel = 0;
    std::vector<Sample> samples;
    // Level number to the rounded second it was reached. The ordered object keeps the order of
    // insertion, so level 10 follows level 9 instead of sorting as text before level 2.
    ordered_json levels = ordered_json::object();
    double elevatorSeconds = -1.0;
    // The hotel's last level (one more than its areas), and when it was
    // reached (-1: never).
    int lastLevel = 0;
    double lastLevelSeconds = -1.0;
    int64_t fees = 0;
    double seconds = 0.0;
    int adsWatched = 0;
    int64_t adRewards = 0;
    // Per level: fees earned and seconds spent at it.
    std::map<int, std::pair<int64_t, double>> atLevel;
};

// Every run starts on the same calendar day; dates move with game time.
struct PinnedCalendar {
    PinnedCalendar() {
        using namespace std::chrono;
        // Pinned before the game starts, so anything that reads the calendar sees the same morning
        // in all six plays and the same seed can repeat a result.
        platform::WallClock::Pin(sys_days{2026y / March / 2} + hours(9));
    }
    // No copies: the destructor of a second one would unpin the clock while the first still relies
    // on it.
    PinnedCalendar(const PinnedCalendar&) = delete;
    PinnedCalendar& operator=(const PinnedCalendar&) = delete;
    // Runs on an exception too, so a failed play does not leave the process on the pinned time.
    ~PinnedCalendar() { platform::WallClock::Unpin(); }
};

// Finds an object by its path in the world's live scenes, or nullptr.
platform::GameObject* FindLive(platform::World& world, const std::string& path) {
    for (const auto& scene : world.scenes()) {
        // The first scene that has the path decides. If the object is inactive there the answer is
        // nullptr and later scenes are not tried, so callers can read a non-null result as "it is
        // there and showing".
        if (platform::GameObject* found = scene->Find(path)) {
            return found->activeInHierarchy() ? found : nullptr;
        }
    }
    return nullptr;
}

// A player who watches every shop ad as soon as it is offered: whenever a
// video is ready and no pop-up is up, it opens the shop, presses a cash card
// that is not cooling down, lets the video play to its end and closes the
// shop. It stands still meanwhile; the autopilot plays the other frames.
class AdTaker {
public:
    static constexpr const char* kShopButton = "Game/Canvas/GamePlayHud/Shop";
    // One of these being active is enough to keep the shop closed; see CanOpenShop.
    static constexpr const char* kScreens[] = {
        "Game/Canvas/Splash",     "Game/Canvas/LevelUpHud",  "Game/Canvas/RoomUpgradeHud",
        "Game/Canvas/ShopHud",    "Game/Canvas/SettingsHud", "Game/Canvas/HotelsHud",
        "Game/Canvas/PlayersHud", "Game/Canvas/DeveloperHud"};
    static constexpr const char* kCards = "Game/Canvas/ShopHud/Panel/Cards";
    static constexpr const char* kClose = "Game/Canvas/ShopHud/Panel/Close";
    // Between looks at the shop while every card cools down.
    static constexpr double kLookEvery = 1.0;
    // Game seconds from pressing a card until the wait for its reward is dropped.
    static constexpr double kGiveUpAfter = 10.0;

    // Plays the frame when it is busy; false leaves the frame to the
    // autopilot.
    bool PlayFrame(GameRuntime& runtime, VirtualStick& stick, float step) {
        const double now = runtime.gameSeconds();
        // One step of the state machine per frame. A case clicks at most one thing and then falls
        // out to the shared frame below, so the game has a whole frame to react, for example to
        // open the shop, before the next case looks at the result.
        switch (_step) {
            case Step::Idle:
                if (now < _nextLook || !CanOpenShop(runtime)) {
                    return false;
                }
                // The autopilot may have left the stick pushed in the frame before; without this
                // the player would keep walking while the shop is up.
                stick.SetStick(glm::vec2(0.0f));
                runtime.events().ClickPath(runtime.world(), kShopButton);
                _step = Step::Choosing;
                break;
            case Step::Choosing:
                // Finding no card also covers a shop that did not open, as AvailableCard then has
                // no card list to search. Both ways lead through Close back to Idle.
                if (ui::ShopProductView* card = AvailableCard(runtime)) {
                    runtime.events().ClickObject(card->gameObject());
                    _card = card;
                    _since = now;
                    _step = Step::Watching;
                } else {
                    Close(runtime, now);
                    // Written after Close, which sets its own one-second wait; the other order
                    // would lose the longer one. With 45 seconds of cooldown left the next look
                    // comes 45 seconds from now.
                    _nextLook = now + SoonestCooldownEnd(runtime);
                }
                break;
            case Step::Watching:
                // The reward starts the card's cooldown.
                if (!_card->IsInteractable()) {
                    // An ad counts once its card has gone into cooldown, not when it was pressed,
                    // so a video that pays nothing is left out of the figure.
                    ++_watched;
                    Close(runtime, now);
                    // Replaces the wait Close has just set, so the shop can be opened again on the
                    // next frame if another video is ready by then.
                    _nextLook = now;
                } else if (now - _since > kGiveUpAfter) {
                    Close(runtime, now);
                }
                break;
        }
        // The same order as on the autopilot's frames: the stick hands its state to the event
        // system first, then the world takes its step.
        stick.Update(runtime.events());
        runtime.Frame(step);
        return true;
    }

    int Watched() const { return _watched; }

private:
    enum class Step { Idle, Choosing, Watching };

    static bool CanOpenShop(GameRuntime& runtime) {
        const ads::ADManager* ads = ads::ADManager::Live();
        // Tested before each opening, so the shop is not opened without a video to watch. A null
        // manager reads as "no ads yet" and leaves the frame to the autopilot.
        if (!ads || !ads->RewardedVideoReady() || !FindLive(runtime.world(), kShopButton)) {
            return false;
        }
        // No screen is up over the play (a pop-up waits for the autopilot).
        for (const char* screen : kScreens) {
            if (FindLive(runtime.world(), screen)) {
                return false;
            }
        }
        return true;
    }

    static ui::ShopProductView* AvailableCard(GameRuntime& runtime) {
        platform::GameObject* cards = FindLive(runtime.world(), kCards);
        // The null test on `cards` sits in the loop condition, so a closed shop skips the loop and
        // ends in nullptr. Among several free cards the first in child order wins, which keeps the
        // choice repeatable.
        for (int i = 0; cards && i < cards->childCount(); ++i) {
            auto* card = cards->GetChild(i)->GetComponent<ui::ShopProductView>();
            if (card && card->Config() && card->Config()->Reward == game::ShopProductReward::Cash &&
                card->IsInteractable()) {
                return card;
            }
        }
        return nullptr;
    }

    // Seconds until the first card cooling down is offered again, as the
    // open shop counts them.
    static double SoonestCooldownEnd(GameRuntime& runtime) {
        core::Context* context = runtime.GameContext();
        const auto* huds = context ? context->Find<ui::HudManager>() : nullptr;
        // The cast gives null when another screen or none is open; the answer is then the plain
        // one-second wait.
        const auto* shop =
            huds ? dynamic_cast<const ui::ShopHudMediator*>(huds->OpenedHud()) : nullptr;
        double soonest = kLookEvery;
        if (shop && !shop->ProductDelays().Empty()) {
            // A start value above any real cooldown, so the first cash card replaces it. With cash
            // cards at 90 and 30 seconds and another product at 5, the result is 30, because
            // products that do not pay cash are passed over.
            soonest = 1e9;
            for (const auto& [card, seconds] : shop->ProductDelays()) {
                if (card->Config() && card->Config()->Reward == game::ShopProductReward::Cash) {
                    soonest = std::min(soonest, static_cast<double>(seconds));
                }
            }
        }
        // Never less than a second: a card with 0.2 seconds left gives 1.0, which keeps the shop
        // from being reopened over and over within that second.
        return std::max(soonest, kLookEvery);
    }

    void Close(GameRuntime& runtime, double now) {
        // The click is skipped when the button is not showing, but the state below is reset either
        // way, so the machine cannot stay stuck in Choosing or Watching.
        if (FindLive(runtime.world(), kClose)) {
            runtime.events().ClickPath(runtime.world(), kClose);
        }
        _card = nullptr;
        _step = Step::Idle;
        // A caller that wants a different wait has to set it after this call.
        _nextLook = now + kLookEvery;
    }

    Step _step = Step::Idle;
    double _nextLook = 0.0;
    double _since = 0.0;
    // Set while Watching and null in the other steps. The shop owns the card; this only points at
    // it.
    ui::ShopProductView* _card = nullptr;
    int _watched = 0;
};

void ShowProgress(std::ostream& out, bool terminal, int hotel, double seconds, double total) {
    if (!terminal) {
        return;
    }
    constexpr int kWidth = 30;
    // Half the time, 2100 of 4200 seconds, fills 15 of the 30 places. The cap at 1.0 matters for
    // more than looks: a `filled` above the width would make the blank count below negative, and
    // the cast to size_t would turn that into a huge string.
    const int filled = static_cast<int>(kWidth * std::min(1.0, seconds / total));
    char line[128];
    std::snprintf(line, sizeof line, "\rhotel %d [%s%s] %5.0f / %.0f game s", hotel - 1,
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(), seconds, total);
    // The text starts with a carriage return and has no newline, so each call redraws the same
    // line; the flush makes it show at once. PlayHotel ends the line when the play is over.
    out << line << std::flush;
}

// takeAds: a player who watches every shop ad as soon as it is offered
// plays beside the autopilot.
HotelRun PlayHotel(const BalanceReport::Options& options, int hotel, bool takeAds,
                   const fs::path& folder, std::ostream& out, bool terminal) {
    HotelRun run;
    run.hotel = hotel;
    fs::create_directories(folder);
    // The first hotel gets no prepared save: the game starts there by itself from an empty folder.
    // The others need one that names the hotel.
    if (hotel != kFirstHotel) {
        // A fresh save standing in this hotel.
        auto store = platform::StoredSettings::Open(folder);
        store->SetString("model", R"({"Player":0,"Cash":0,"Hotel":)" + std::to_string(hotel) +
                                      R"(,"IsNoAds":false,"InventoryTypes":[],)"
                                      R"("JoystickVisibility":false})");
        // Has to be on disk before the GameRuntime below is built on the same folder, or the play
        // would start in the wrong hotel.
        store->Save();
    }
    GameRuntime::Options runtimeOptions;
    runtimeOptions.dataDir = folder;
    runtimeOptions.contentRoot = options.contentRoot;
    runtimeOptions.seed = options.seed;
    runtimeOptions.fixedClock = true;
    GameRuntime runtime(runtimeOptions);
    // The shop's cooldowns run on the calendar, which moves with game time.
    const PinnedCalendar calendar;
    // Declared before the pilot, which keeps a reference to it; locals go in reverse order, so the
    // stick outlives the pilot.
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    AdTaker adTaker;
    runtime.Start();
    // Adding a half rounds to the nearest whole number. At a step of 1/60 second the division may
    // come out as 3599.9998, which plain truncation would make 3599, and the samples would drift
    // off the minute.
    const auto framesPerMinute = static_cast<int64_t>(60.0f / HeadlessRunner::kStep + 0.5f);
    int lastLevel = 0;
    int64_t feesSoFar = 0;
    // Game time is a sum of steps and may stop a hair short of the limit; the small margin keeps
    // 4199.9999999 from costing one more frame.
    while (runtime.gameSeconds() + 1e-6 < options.secondsPerHotel) {
        // The ad taker is asked first and plays the frame itself when it returns true, so exactly
        // one of the two steps the world and time moves by one step per pass.
        if (!takeAds || !adTaker.PlayFrame(runtime, stick, HeadlessRunner::kStep)) {
            pilot.PlayFrame(runtime, HeadlessRunner::kStep);
        }
        core::Context* context = runtime.GameContext();
        const level::GameManager* manager = context ? context->Find<level::GameManager>() : nullptr;
        // No manager or model is live, so there is nothing to read. The frame has been played and
        // game time has moved, so skipping ahead still brings the loop to its end.
        if (!manager || !manager->Model()) {
            continue;
        }
        const game::GameModel& model = *manager->Model();
        // Read only while the model still names this hotel, so the next hotel's level count cannot
        // replace it after the elevator ride.
        if (const auto* view = context->Find<level::LevelView>(); view && model.Hotel == hotel) {
            run.lastLevel = view->MaxLevels();
        }
        // The model naming another hotel is the sign that the elevator was taken. Leaving here,
        // before the sums below, keeps the next hotel's fees and level out of this run.
        if (model.Hotel != hotel) {
            run.elevatorSeconds = runtime.gameSeconds();
            break;
        }
        const int level = model.LoadLvl();
        const level::GuestStats& fees = manager->Stats;
        const int64_t earned = fees.EntranceFees + fees.StayFees + fees.ToiletFees;
        auto& [levelFees, levelSeconds] = run.atLevel[level];
        // The manager's fees are running totals, so the difference from the last pass is what this
        // frame brought in. If 500 was counted before and 620 is there now, 120 goes to the
        // current level; a fee earned on the frame of a level-up counts for the new level.
        levelFees += earned - feesSoFar;
        levelSeconds += HeadlessRunner::kStep;
        feesSoFar = earned;
        if (level != lastLevel) {
            run.levels[std::to_string(level)] = std::round(runtime.gameSeconds());
            lastLevel = level;
            // Compares with the level count stored earlier in this same pass, so that block has to
            // stay above this one.
            if (level == run.lastLevel) {
                run.lastLevelSeconds = runtime.gameSeconds();
            }
        }
        // With 3600 frames to the minute, frame 18000 gives the sample for minute 5. Counting
        // frames rather than comparing seconds avoids rounding trouble.
        if (runtime.frames() % framesPerMinute == 0) {
            run.samples.push_back(
                {static_cast<int>(runtime.frames() / framesPerMinute), model.Cash, level});
            const level::GuestStats& stats = manager->Stats;
            run.fees = stats.EntranceFees + stats.StayFees + stats.ToiletFees;
            ShowProgress(out, terminal, hotel, runtime.gameSeconds(), options.secondsPerHotel);
        }
    }
    // Less than the limit when the elevator ended the play early, so incomes are divided by the
    // time really played.
    run.seconds = runtime.gameSeconds();
    run.adsWatched = adTaker.Watched();
    run.adRewards = ads::ADManager::CashRewarded();
    if (terminal) {
        out << "\n";
    }
    return run;
}

// Draws one cash curve per run on shared axes, with a legend line and, where there is an end to
// show, a dashed vertical mark. The scale is common to all runs, so their heights can be compared
// directly.
std::string Svg(const std::vector<HotelRun>& runs, double totalSeconds) {
    constexpr int kWidth = 720, kHeight = 360, kLeft = 60, kBottom = 40, kTop = 20, kRight = 20;
    // Starts at 1 so that y() has something to divide by when there are no samples or no cash at
    // all.
    int64_t most = 1;
    for (const HotelRun& run : runs) {
        for (const Sample& sample : run.samples) {
            most = std::max(most, sample.cash);
        }
    }
    const double minutes = std::max(1.0, totalSeconds / 60.0);
    // The plot is 720 - 60 - 20 = 640 wide, so minute 35 of 70 lands at 60 + 320 = 380.
    auto x = [&](double minute) { return kLeft + (kWidth - kLeft - kRight) * minute / minutes; };
    // SVG's y grows downwards, so cash is taken off the bottom edge. No cash sits at 320, the
    // highest cash at 20, and half of it at 170.
    auto y = [&](double cash) {
        return kHeight - kBottom - (kHeight - kBottom - kTop) * cash / static_cast<double>(most);
    };
    static constexpr const char* kColours[] = {"#d1495b", "#00798c", "#edae49"};
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    char text[256];
    std::snprintf(text, sizeof text,
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n"
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n",
                  kLeft, kHeight - kBottom, kWidth - kRight, kHeight - kBottom, kLeft, kTop, kLeft,
                  kHeight - kBottom);
    svg += text;
    std::snprintf(text, sizeof text,
                  "<text x=\"%d\" y=\"%d\">game minutes (0 to %.0f)</text>\n"
                  "<text x=\"4\" y=\"%d\">cash</text>\n<text x=\"4\" y=\"%d\">%lld</text>\n",
                  kWidth / 2 - 60, kHeight - 10, minutes, kHeight / 2, kTop + 4,
                  static_cast<long long>(most));
    svg += text;
    for (size_t i = 0; i < runs.size(); ++i) {
        // Collected in a string of its own, as the number of points grows with the play while
        // `text` has a fixed size and holds one point at a time.
        std::string points;
        for (const Sample& sample : runs[i].samples) {
            std::snprintf(text, sizeof text, "%.1f,%.1f ", x(sample.minute),
                          y(static_cast<double>(sample.cash)));
            points += text;
        }
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" +
               std::string(kColours[i % 3]) + "\" points=\"" + points + "\"/>\n";
        // Legend rows are 14 apart, at 34, 48 and 62 for the three runs. The elevator is tested
        // first, so the last-level note appears only for a play that reached that level without
        // riding on.
        std::snprintf(text, sizeof text, "<text x=\"%d\" y=\"%d\" fill=\"%s\">hotel %d%s</text>\n",
                      kLeft + 10, kTop + 14 + 14 * static_cast<int>(i), kColours[i % 3],
                      runs[i].hotel - 1,
                      runs[i].elevatorSeconds >= 0    ? ""
                      : runs[i].lastLevelSeconds >= 0 ? " (last level; its elevator leads nowhere)"
                                                      : " (elevator not reached)");
        svg += text;
        // The dashed line: the elevator taken, or the last level reached.
        const double end =
            runs[i].elevatorSeconds >= 0 ? runs[i].elevatorSeconds : runs[i].lastLevelSeconds;
        // Still negative when neither happened, and then no mark is drawn.
        if (end >= 0) {
            const double at = x(end / 60.0);
            std::snprintf(text, sizeof text,
                          "<line x1=\"%.1f\" y1=\"%d\" x2=\"%.1f\" y2=\"%d\" stroke=\"%s\" "
                          "stroke-dasharray=\"4 3\"/>\n",
                          at, kTop, at, kHeight - kBottom, kColours[i % 3]);
            svg += text;
        }
    }
    svg += "</svg>\n";
    return svg;
}

// When the run reached each level, the elevator and the last level.
ordered_json Times(const HotelRun& run) {
    ordered_json hotel;
    hotel["hotel"] = run.hotel - 1;
    hotel["time_to_level"] = run.levels;
    // The -1 mark becomes null in the JSON, so a reader cannot take it for a time.
    hotel["time_to_elevator"] =
        run.elevatorSeconds >= 0 ? ordered_json(std::round(run.elevatorSeconds)) : nullptr;
    // The last hotel's elevator leads nowhere and stays hidden: its end
    // is the last level, where the elevator would open.
    hotel["last_level"] = run.lastLevel;
    hotel["time_to_last_level"] = run.lastLevelSeconds >= 0
                                      ? ordered_json(std::round(run.lastLevelSeconds))
                                      : ordered_json(nullptr);
    return hotel;
}

}  // namespace

// Makes the output folder, plays everything, then writes both files at the end, so a play that is
// cut short leaves an earlier report as it was.
int BalanceReport::Run(const Options& options, std::ostream& out) {
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (error || !fs::is_directory(options.outDir)) {
        out << "bellhop: balance: cannot make the folder " << options.outDir.string() << "\n";
        return 1;
    }
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    const fs::path scratch = options.outDir / ".balance-saves";
    // Saves left by a run that was stopped would let a hotel continue instead of starting fresh.
    // The first hotel depends on this most, as its folder is never written over.
    fs::remove_all(scratch, error);
    // Nothing is drawn: the figures only keep time.
    const platform::Animator::PosesScope posesUnapplied(false);
    const platform::Presentation::Scope nothingDrawn(false);
    platform::LogSink::SetMinimumLevel(platform::LogLevel::Warning);
    std::vector<HotelRun> runs;
    std::vector<HotelRun> adRuns;
    // The two plays of a hotel get different folders, so the one with ads does not start from what
    // the plain one saved.
    for (int i = 0; i < kHotels; ++i) {
        const int hotel = kFirstHotel + i;
        const std::string name = "hotel" + std::to_string(hotel - 1);
        runs.push_back(PlayHotel(options, hotel, false, scratch / name, out, terminal));
        adRuns.push_back(PlayHotel(options, hotel, true, scratch / (name + "-ads"), out, terminal));
        if (!terminal) {
            out << "bellhop: balance: hotel " << hotel - 1 << " played\n";
        }
    }
    fs::remove_all(scratch, error);

    ordered_json report;
    report["seconds_per_hotel"] = options.secondsPerHotel;
    report["seed"] = options.seed;
    // The cooldowns the ads run waited: development builds have short ones.
    report["shop_schedule"] = game::GameConstants::IsDebugBuild() ? "ScenarioDebug" : "Scenario";
    report["hotels"] = ordered_json::array();
    for (const HotelRun& run : runs) {
        ordered_json hotel = Times(run);
        // Fees of 12000 over 1800 seconds give 400 per minute. The test for zero seconds avoids a
        // division that would have no number to show.
        hotel["income_per_minute"] =
            run.seconds > 0 ? std::round(static_cast<double>(run.fees) / (run.seconds / 60.0))
                            : 0.0;
        // What the shop's cash cards pay minutes of (HotelConfig's
        // IncomePerMinute): fees earned at each level over the minutes spent there.
        hotel["income_per_minute_by_level"] = ordered_json::object();
        // The map is sorted by the level as a number, and the ordered object keeps that order in
        // the file.
        for (const auto& [level, earned] : run.atLevel) {
            const auto& [fees, seconds] = earned;
            hotel["income_per_minute_by_level"][std::to_string(level)] =
                seconds > 0 ? std::round(static_cast<double>(fees) / (seconds / 60.0)) : 0.0;
        }
        hotel["cash"] = ordered_json::array();
        for (const Sample& sample : run.samples) {
            hotel["cash"].push_back(
                {{"minute", sample.minute}, {"cash", sample.cash}, {"level", sample.level}});
        }
        report["hotels"].push_back(hotel);
    }
    // The same play beside a player who watches every shop ad as soon as
    // it is offered: what the ads do to the pace.
    report["with_every_ad"] = ordered_json::array();
    // These runs add their times and ad figures to the report but no cash curve; the chart is
    // drawn from the plain runs.
    for (const HotelRun& run : adRuns) {
        ordered_json hotel = Times(run);
        hotel["ads_watched"] = run.adsWatched;
        hotel["ad_rewards"] = run.adRewards;
        report["with_every_ad"].push_back(hotel);
    }
    // A failed write ends with a message and exit code 1. The JSON goes first, so it may already
    // be in place when the chart fails.
    try {
        OutputFile::Write(options.outDir / "balance.json", report.dump(2) + "\n");
        OutputFile::Write(options.outDir / "balance.svg", Svg(runs, options.secondsPerHotel));
    } catch (const std::exception& error) {
        out << "bellhop: balance: the report is not saved: " << error.what() << "\n";
        return 1;
    }
    out << "bellhop: balance: wrote " << (options.outDir / "balance.json").string() << " and "
        << (options.outDir / "balance.svg").string() << "\n";
    return 0;
}

}  // namespace bellhop::app
