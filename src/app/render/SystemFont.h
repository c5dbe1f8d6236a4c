#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bellhop::app {

// A font installed on the system, found by family name through fontconfig,
// so the game needs no path of one distribution's font layout.
class SystemFont {
public:
    struct Face {
        std::string file;
        int index = 0;  // the face within a collection (.ttc)
    };

    // The file and face of that family; nullopt when no installed font has
    // it (fontconfig would otherwise offer a substitute without its glyphs).
    static std::optional<Face> Find(std::string_view family);

    // In the browser build, the one family there is and where its file is
    // preloaded.
    static constexpr std::string_view kBrowserFontFamily = "WenQuanYi Micro Hei";
    static constexpr const char* kBrowserFontFile = "/fonts/bellhop.ttf";
};

}  // namespace bellhop::app
