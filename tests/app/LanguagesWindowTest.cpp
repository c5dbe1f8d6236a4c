// Every screen in both languages: the built `bellhop` renders the real
// content with --lang, saves the frame and the texts it drew (--texts), and
// the texts are checked for what an untranslated screen would show: a key
// instead of its text, an unfilled placeholder, Chinese in the English game,
// or a Chinese screen without Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "BellhopProcess.h"
#include "DisplayEnvironment.h"
#include "PngImage.h"
#include "app/frontend/Utf8.h"
#include "platform/content/Resources.h"
#include "platform/content/Texts.h"
#include "platform/storage/Application.h"

namespace bellhop::app::testing {
namespace {

// One screen to visit: the input script that opens it, the frames to run and further arguments.
// The frames must outlast the script's last step, or the shot shows the screen before it; screens
// needing a second click at 3.0 therefore get 210 or 240 frames instead of 180.
struct Screen {
    const char* name;
    const char* script;
    int frames;
    std::vector<std::string> extra;
    bool developmentOnly = false;
};

// A screen in one language, the parameter of the test. The plain pointers are fine to copy around
// because they point at string literals.
struct Case {
    Screen screen;
    const char* language;
};

// GoogleTest finds this by its name and argument type and prints "Shop/zh" for a failing case;
// without it the parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.screen.name << "/" << c.language;
}

// Besides ideographs such as 中 (U+4E2D), the ranges take in CJK punctuation and full-width forms,
// so a lone full-width comma (U+FF0C) left in an English text counts too.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool HasCjk(const std::string& text) {
    // The loop has no step of its own: Next moves `at` past the character it returns. Going by
    // whole characters matters because the ranges are code points, not bytes.
    for (size_t at = 0; at < text.size();) {
        if (IsCjk(Utf8::Next(text, at))) {
            return true;
        }
    }
    return false;
}

// Every key of the game's table.
const std::set<std::string>& Keys() {
    // Built on the first call and shared by the later cases in the process, so the tables are read
    // once.
    static const std::set<std::string> keys = [] {
        std::vector<std::string> errors;
        std::vector<std::string> all;
        platform::Texts::Validate(platform::Resources::DefaultRoot(), errors, &all);
        return std::set<std::string>(all.begin(), all.end());
    }();
    return keys;
}

class LanguagesWindowTest : public ::testing::TestWithParam<Case> {};

// Each case plays its script in a child process with a fresh data folder, then judges the list of
// texts that the run wrote rather than the picture. The picture only has to load and be 720 wide.
TEST_P(LanguagesWindowTest, NoTextLeaksUntranslated) {
    BELLHOP_REQUIRE_DISPLAY();
    const Case& c = GetParam();
    if (c.screen.developmentOnly && !platform::Application::IsDevelopmentBuild()) {
        GTEST_SKIP() << "the button to this screen shows in development builds only";
    }
    TestFolder folder;
    // The unnamed stream is closed by the end of this statement, before the child process starts
    // and reads the script.
    std::ofstream(folder / "script.json") << c.screen.script;
    std::vector<std::string> args = {"--data-dir",   (folder / "data").string(),
                                     "--screenshot", (folder / "shot.png").string(),
                                     "--texts",      (folder / "texts.json").string(),
                                     "--frames",     std::to_string(c.screen.frames),
                                     "--script",     (folder / "script.json").string(),
                                     "--lang",       c.language,
                                     "--size",       "720x1280"};
    args.insert(args.end(), c.screen.extra.begin(), c.screen.extra.end());
    const BellhopRun run = RunBellhop(args, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Png png;
    ASSERT_TRUE(LoadPng(folder / "shot.png", png));
    EXPECT_EQ(png.width, 720);

    std::ifstream file(folder / "texts.json");
    const std::vector<std::string> texts =
        nlohmann::json::parse(file).get<std::vector<std::string>>();
    // With no texts the loop below would check nothing and the English cases would pass.
    ASSERT_FALSE(texts.empty());
    // A key shows as itself when no table has it: dotted names.
    static const std::regex kKeyShape("[a-z][A-Za-z0-9]*(\\.[a-z][A-Za-z0-9]*)+");
    // The language is a C string, so it is made a std::string first; comparing directly with "en"
    // would compare addresses.
    const bool english = std::string(c.language) == "en";
    bool anyChinese = false;
    for (const std::string& text : texts) {
        // This catches a key that the table has but the screen shows raw. The next check catches
        // one that the table lacks, by shape alone: "shop.title" matches as a whole, while "3.5"
        // does not, since each part must start with a small letter.
        EXPECT_EQ(Keys().count(text), 0u) << "a raw key: " << text;
        EXPECT_FALSE(std::regex_match(text, kKeyShape)) << "a key no table has: " << text;
        EXPECT_EQ(text.find('{'), std::string::npos) << "an unfilled placeholder: " << text;
        // The language buttons name each language in its own script.
        if (english && text != "中文") {
            // Only a text that is exactly the button's label is let off; a longer one containing
            // it still fails.
            EXPECT_FALSE(HasCjk(text)) << "Chinese in the English game: " << text;
        }
        // One Chinese text is enough for the whole screen, as amounts and other numbers have no
        // Chinese in them.
        anyChinese = anyChinese || HasCjk(text);
    }
    if (!english) {
        EXPECT_TRUE(anyChinese) << "a Chinese screen showing no Chinese";
    }
}

// Nine screens in two languages give 18 cases. Screens behind another one list both clicks, the
// second half a second after the first, so that the first panel is there to be clicked.
std::vector<Case> Cases() {
    const std::vector<Screen> screens = {
        {"Launch", "[]", 150, {"--launch-panel"}},
        {"Play", "[]", 180, {}},
        {"Shop", R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Shop"}])", 180, {}},
        {"Video",
         R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Shop"},
             {"at": 3.0, "click": "Game/Canvas/ShopHud/Panel/Cards/CashSmall"}])",
         240,
         {}},
        {"Settings", R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Settings"}])", 180, {}},
        {"Players", R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Players"}])", 180, {}},
        {"Hotels", R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Hotels"}])", 180, {}, true},
        {"Developer",
         R"([{"at": 2.5, "click": "Game/Canvas/GamePlayHud/Settings"},
             {"at": 3.0, "click": "Game/Canvas/SettingsHud/Panel/Developer"}])",
         210,
         {},
         true},
        {"Exit", R"([{"at": 2.5, "key": "Escape"}])", 180, {}},
    };
    std::vector<Case> cases;
    for (const Screen& screen : screens) {
        for (const char* language : {"en", "zh"}) {
            cases.push_back({screen, language});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LanguagesWindowTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Names such as "Shop_zh" must be unique and hold only letters,
                             // digits and underscores, which GoogleTest demands; a new screen's
                             // name has to keep to that.
                             return std::string(info.param.screen.name) + "_" + info.param.language;
                         });

}  // namespace
}  // namespace bellhop::app::testing
