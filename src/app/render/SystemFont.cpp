#include "app/render/SystemFont.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace bellhop::app {

#if defined(__EMSCRIPTEN__)

// The browser has no fonts to search: the page preloads the game's one font
// into the virtual file system, at kBrowserFontFile.
std::optional<SystemFont::Face> SystemFont::Find(std::string_view family) {
    if (family != kBrowserFontFamily) {
        return std::nullopt;
    }
    return Face{kBrowserFontFile, 0};
}

#else

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

bool HasFamily(FcPattern* match, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const std::string wanted(family);
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<SystemFont::Face> SystemFont::Find(std::string_view family) {
    // Loading fontconfig's configuration and font list takes tens of
    // milliseconds, and every build of the font atlas asks: a face found is
    // remembered for the rest of the run.
    static std::map<std::string, Face, std::less<> > found;
    if (auto known = found.find(family); known != found.end()) {
        return known->second;
    }
    // A configuration of our own, freed here: nothing of fontconfig stays
    // loaded for the rest of the run.
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        return std::nullopt;
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(
        FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || !HasFamily(match.get(), family)) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    Face face;
    face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
    found.emplace(std::string(family), face);
    return face;
}

#endif

}  // namespace bellhop::app
