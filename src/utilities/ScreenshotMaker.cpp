/*
 * Polls the C key on each update and, when it goes down, captures the screen to a time-stamped
 * file and logs the path if the capture reports success.
 */
#include "utilities/ScreenshotMaker.h"

#include <array>

#include "platform/LogSink.h"
#include "platform/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/storage/Application.h"

namespace bellhop::utilities {

// The component has no fields to describe, so the builder is left untouched.
void ScreenshotMaker::Describe(platform::TypeBuilder<ScreenshotMaker>&) {}

std::filesystem::path ScreenshotMaker::FileFor(const std::filesystem::path& dataFolder,
                                               std::time_t time) {
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, which shares a static one.
    localtime_r(&time, &local);
    // The stamp takes 19 characters and a terminator.
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d_%H-%M-%S", &local);
    return dataFolder / "Screenshot" / (std::string("Screen") + stamp.data() + ".png");
}

void ScreenshotMaker::Update() {
    if (!platform::Input::GetKeyDown(platform::Key::C)) {
        return;
    }
    const std::filesystem::path file =
        FileFor(platform::Application::DataFolderPath(), std::time(nullptr));
    if (platform::ScreenCapture::Capture(file)) {
        platform::LogSink::Write(platform::LogLevel::Info, "Screenshot saved: " + file.string());
    }
}

}  // namespace bellhop::utilities
