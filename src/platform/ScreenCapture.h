#pragma once

#include <filesystem>
#include <functional>

namespace bellhop::platform {

// Saving the picture on screen. The front end that draws the picture plugs
// in the saver; headless runs have none, and a capture there does nothing.
class ScreenCapture {
public:
    using Saver = std::function<void(const std::filesystem::path& file)>;

    static void SetSaver(Saver saver) { Current() = std::move(saver); }
    static bool IsAvailable() { return static_cast<bool>(Current()); }
    // Saves the current frame as a PNG at file (folders are created);
    // false when nothing can take pictures.
    static bool Capture(const std::filesystem::path& file) {
        if (!Current()) {
            return false;
        }
        std::filesystem::create_directories(file.parent_path());
        Current()(file);
        return true;
    }

private:
    static Saver& Current() {
        static Saver saver;
        return saver;
    }
};

}  // namespace bellhop::platform
