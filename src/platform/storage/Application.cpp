/*
 * Answers questions about the build, the data folder and the device. The data folder lives in one
 * process-wide slot that SetDataFolderPath must fill before DataFolderPath reads it.
 * DeviceUniqueIdentifier relies on the current StoredSettings: it returns the text kept there, or
 * makes a UUID, stores it and saves before returning.
 */
#include "platform/storage/Application.h"

#include <sys/utsname.h>

#include <array>
#include <cstdio>
#include <random>
#include <utility>

#include "platform/BellhopError.h"
#include "platform/storage/StoredSettings.h"

namespace bellhop::platform {

namespace {

std::filesystem::path& DataFolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

std::string NewUuid() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // One draw gives 32 bits, spread over four bytes from the low end, so four draws fill the
        // array.
        const uint32_t word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    // The masks keep the random low bits: 0xab in byte 6 becomes 0x4b, and 0xff in byte 8 becomes
    // 0xbf.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

std::string_view Application::Version() {
    return BELLHOP_VERSION;
}

bool Application::IsDevelopmentBuild() {
#if defined(BELLHOP_DEVELOPMENT_BUILD) && BELLHOP_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

const std::filesystem::path& Application::DataFolderPath() {
    const std::filesystem::path& folder = DataFolderSlot();
    // An empty path stands for not set, so setting an empty one makes this throw again.
    if (folder.empty()) {
        throw BellhopError("the data folder is used before it was set");
    }
    return folder;
}

void Application::SetDataFolderPath(std::filesystem::path folder) {
    DataFolderSlot() = std::move(folder);
}

std::string Application::DeviceUniqueIdentifier() {
    StoredSettings& settings = StoredSettings::Current();
    std::string identifier = settings.GetString(kDeviceIdentifierKey);
    if (identifier.empty()) {
        identifier = NewUuid();
        settings.SetString(kDeviceIdentifierKey, identifier);
        // An identifier lost to a crash would come back different next time.
        settings.Save();
    }
    return identifier;
}

std::string Application::DeviceModel() {
    utsname name{};
    if (uname(&name) != 0) {
        return "unknown";
    }
    return std::string(name.sysname) + " " + name.machine;
}

}  // namespace bellhop::platform
