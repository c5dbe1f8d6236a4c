#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/Validation.h"
#include "platform/storage/Application.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StoredSettings.h"

namespace {

using bellhop::app::CommandLine;
using bellhop::app::Options;

int RunHeadless(const Options& options, float seconds, bool printReport) {
    bellhop::app::HeadlessRunner::Options run;
    run.seconds = seconds;
    if (options.scriptFile) {
        run.script = bellhop::app::InputScript::Load(*options.scriptFile);
    }
    if (options.reportFile) {
        run.reportFile = *options.reportFile;
    }
    run.printReport = printReport;
    bellhop::app::GameRuntime::Options runtimeOptions;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.fixedClock = true;
    bellhop::app::GameRuntime runtime(runtimeOptions);
    return bellhop::app::HeadlessRunner::Run(runtime, std::move(run), std::cout);
}

int Reset(const Options& options) {
    auto folder = bellhop::platform::DataFolder::Prepare(options.dataDir.value_or(""));
    auto settings = bellhop::platform::StoredSettings::Open(folder);
    settings->DeleteAll();
    settings->Save();
    std::cout << "bellhop: the saved game in " << folder.string() << " is deleted\n";
    return 0;
}

int Run(const Options& options) {
    switch (options.mode) {
        case Options::Mode::Help:
            std::cout << CommandLine::Usage();
            return 0;
        case Options::Mode::Version:
            std::cout << "bellhop " << bellhop::platform::Application::Version() << "\n";
            return 0;
        case Options::Mode::Validate:
            return bellhop::app::Validation::Run(options.validateDir, std::cout);
        case Options::Mode::Reset:
            return Reset(options);
        case Options::Mode::Headless:
            return RunHeadless(options, options.seconds.value_or(60.0f), !options.reportFile);
        case Options::Mode::Play:
        case Options::Mode::Screenshot:
        case Options::Mode::BenchRender:
            std::cout << "bellhop: the window arrives with the front end; running the headless "
                         "demo (60 game seconds) instead\n";
            return RunHeadless(options, 60.0f, true);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bellhop::app::CommandLineError error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::cerr << "bellhop: " << error.message << "\n";
        return 2;
    }
    try {
        return Run(*options);
    } catch (const bellhop::app::ScriptError& scriptError) {
        std::cerr << "bellhop: script " << scriptError.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "bellhop: " << failure.what() << "\n";
        return 1;
    }
}
