#include "app/BalanceReport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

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
#include "platform/animation/Animator.h"
#include "platform/storage/StoredSettings.h"
#include "records/GameModel.h"

namespace bellhop::app {

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

// The hotels of the build: scene indices 2, 3 and 4.
constexpr int kFirstHotel = 2;
constexpr int kHotels = 3;

struct Sample {
    int minute;
    int64_t cash;
    int level;
};

struct HotelRun {
    int hotel = 0;
    std::vector<Sample> samples;
    ordered_json levels = ordered_json::object();
    double elevatorSeconds = -1.0;
    // The hotel's last level (one more than its areas), and when it was
    // reached (-1: never).
    int lastLevel = 0;
    double lastLevelSeconds = -1.0;
    int64_t fees = 0;
    double seconds = 0.0;
};

void ShowProgress(std::ostream& out, bool terminal, int hotel, double seconds, double total) {
    if (!terminal) {
        return;
    }
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(kWidth * std::min(1.0, seconds / total));
    char line[128];
    std::snprintf(line, sizeof line, "\rhotel %d [%s%s] %5.0f / %.0f game s", hotel - 1,
                  std::string(static_cast<size_t>(filled), '#').c_str(),
                  std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(), seconds, total);
    out << line << std::flush;
}

HotelRun PlayHotel(const BalanceReport::Options& options, int hotel, const fs::path& folder,
                   std::ostream& out, bool terminal) {
    HotelRun run;
    run.hotel = hotel;
    fs::create_directories(folder);
    if (hotel != kFirstHotel) {
        // A fresh save standing in this hotel.
        auto store = platform::StoredSettings::Open(folder);
        store->SetString("model", R"({"Player":0,"Cash":0,"Hotel":)" + std::to_string(hotel) +
                                      R"(,"IsNoAds":false,"InventoryTypes":[],)"
                                      R"("JoystickVisibility":false})");
        store->Save();
    }
    GameRuntime::Options runtimeOptions;
    runtimeOptions.dataDir = folder;
    runtimeOptions.contentRoot = options.contentRoot;
    runtimeOptions.seed = options.seed;
    runtimeOptions.fixedClock = true;
    GameRuntime runtime(runtimeOptions);
    VirtualStick stick(ScriptedInput::StickSettings());
    Autopilot pilot(stick);
    runtime.Start();
    const auto framesPerMinute = static_cast<int64_t>(60.0f / HeadlessRunner::kStep + 0.5f);
    int lastLevel = 0;
    while (runtime.gameSeconds() + 1e-6 < options.secondsPerHotel) {
        pilot.PlayFrame(runtime, HeadlessRunner::kStep);
        core::Context* context = runtime.GameContext();
        const level::GameManager* manager = context ? context->Find<level::GameManager>() : nullptr;
        if (!manager || !manager->Model()) {
            continue;
        }
        const game::GameModel& model = *manager->Model();
        if (const auto* view = context->Find<level::LevelView>(); view && model.Hotel == hotel) {
            run.lastLevel = view->MaxLevels();
        }
        if (model.Hotel != hotel) {
            run.elevatorSeconds = runtime.gameSeconds();
            break;
        }
        const int level = model.LoadLvl();
        if (level != lastLevel) {
            run.levels[std::to_string(level)] = std::round(runtime.gameSeconds());
            lastLevel = level;
            if (level == run.lastLevel) {
                run.lastLevelSeconds = runtime.gameSeconds();
            }
        }
        if (runtime.frames() % framesPerMinute == 0) {
            run.samples.push_back(
                {static_cast<int>(runtime.frames() / framesPerMinute), model.Cash, level});
            const level::GuestStats& stats = manager->Stats;
            run.fees = stats.EntranceFees + stats.StayFees + stats.ToiletFees;
            ShowProgress(out, terminal, hotel, runtime.gameSeconds(), options.secondsPerHotel);
        }
    }
    run.seconds = runtime.gameSeconds();
    if (terminal) {
        out << "\n";
    }
    return run;
}

std::string Svg(const std::vector<HotelRun>& runs, double totalSeconds) {
    constexpr int kWidth = 720, kHeight = 360, kLeft = 60, kBottom = 40, kTop = 20, kRight = 20;
    int64_t most = 1;
    for (const HotelRun& run : runs) {
        for (const Sample& sample : run.samples) {
            most = std::max(most, sample.cash);
        }
    }
    const double minutes = std::max(1.0, totalSeconds / 60.0);
    auto x = [&](double minute) { return kLeft + (kWidth - kLeft - kRight) * minute / minutes; };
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
        std::string points;
        for (const Sample& sample : runs[i].samples) {
            std::snprintf(text, sizeof text, "%.1f,%.1f ", x(sample.minute),
                          y(static_cast<double>(sample.cash)));
            points += text;
        }
        svg += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" +
               std::string(kColours[i % 3]) + "\" points=\"" + points + "\"/>\n";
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

}  // namespace

int BalanceReport::Run(const Options& options, std::ostream& out) {
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (error || !fs::is_directory(options.outDir)) {
        out << "bellhop: balance: cannot make the folder " << options.outDir.string() << "\n";
        return 1;
    }
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    const fs::path scratch = options.outDir / ".balance-saves";
    fs::remove_all(scratch, error);
    // Nothing is drawn: the figures only keep time.
    const platform::Animator::PosesScope posesUnapplied(false);
    const platform::Presentation::Scope nothingDrawn(false);
    platform::LogSink::SetMinimumLevel(platform::LogLevel::Warning);
    std::vector<HotelRun> runs;
    for (int i = 0; i < kHotels; ++i) {
        const int hotel = kFirstHotel + i;
        runs.push_back(PlayHotel(options, hotel, scratch / ("hotel" + std::to_string(hotel - 1)),
                                 out, terminal));
        if (!terminal) {
            out << "bellhop: balance: hotel " << hotel - 1 << " played\n";
        }
    }
    fs::remove_all(scratch, error);

    ordered_json report;
    report["seconds_per_hotel"] = options.secondsPerHotel;
    report["seed"] = options.seed;
    report["hotels"] = ordered_json::array();
    for (const HotelRun& run : runs) {
        ordered_json hotel;
        hotel["hotel"] = run.hotel - 1;
        hotel["time_to_level"] = run.levels;
        hotel["time_to_elevator"] =
            run.elevatorSeconds >= 0 ? ordered_json(std::round(run.elevatorSeconds)) : nullptr;
        // The last hotel's elevator leads nowhere and stays hidden: its end
        // is the last level, where the elevator would open.
        hotel["last_level"] = run.lastLevel;
        hotel["time_to_last_level"] = run.lastLevelSeconds >= 0
                                          ? ordered_json(std::round(run.lastLevelSeconds))
                                          : ordered_json(nullptr);
        hotel["income_per_minute"] =
            run.seconds > 0 ? std::round(static_cast<double>(run.fees) / (run.seconds / 60.0))
                            : 0.0;
        hotel["cash"] = ordered_json::array();
        for (const Sample& sample : run.samples) {
            hotel["cash"].push_back(
                {{"minute", sample.minute}, {"cash", sample.cash}, {"level", sample.level}});
        }
        report["hotels"].push_back(hotel);
    }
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
