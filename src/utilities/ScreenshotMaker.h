#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace bellhop::utilities {

// Saves a screenshot when the C key is pressed, to the data folder as
// Screenshot/Screen<yyyy-MM-dd_HH-mm-ss>.png (local time).
class ScreenshotMaker : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<ScreenshotMaker>& type);

    // The file a screenshot taken at `time` goes to.
    static std::filesystem::path FileFor(const std::filesystem::path& dataFolder, std::time_t time);

protected:
    void Update() override;
};

}  // namespace bellhop::utilities
