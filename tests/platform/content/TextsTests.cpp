/*
 * Exercises the language tables behind Texts with small en.json and zh.json files in a temporary
 * folder, and the order in which a language is picked. The loaded tables and the current language
 * are static state of Texts, so the fixture resets both after each test. The locale test likewise
 * changes the process environment and puts it back through a guard object. The last test works on
 * the game's own tables: it scans the sources with regular expressions and looks up each key it
 * finds in the list Texts::Validate hands out.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/content/Resources.h"
#include "platform/content/Texts.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Text.h"

namespace bellhop::platform {
namespace {

// Two languages' texts in a folder of their own; the texts are forgotten
// after each test.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The English text uses {n} twice and the Chinese one once, and Load accepts the pair: the
        // files must agree on placeholder names, not on how often each is used.
        Write("en.json", R"({"shop": {"title": "Shop", "wait": "{n} min left, {n}!"},
                            "level": "Level {level}"})");
        Write("zh.json", R"({"shop": {"title": "商店", "wait": "还剩{n}分钟"},
                            "level": "等级 {level}"})");
    }
    // A test that ends in Chinese must not hand that language on to the next test in the process.
    void TearDown() override {
        Texts::Clear();
        Texts::SetLanguage(Language::English);
    }
    // create_directories does nothing when the folder is there already, so a test can call this
    // again to replace a file that SetUp wrote.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder / "texts");
        testing::TempFolder::WriteFile(folder.Path() / "texts" / name, text);
    }
    // Validates the files as they stand now, without loading them, into a fresh list, so two calls
    // in one test do not add up.
    std::vector<std::string> Problems() {
        std::vector<std::string> errors;
        Texts::Validate(folder.Path(), errors);
        return errors;
    }

    testing::TempFolder folder;
};

// The files are loaded once and only the current language changes, so Load has to bring in both
// tables.
TEST_F(TextsTest, GroupedKeysFollowTheLanguageAndFillTheirPlaceholders) {
    Texts::Load(folder.Path());
    Texts::SetLanguage(Language::Chinese);
    EXPECT_EQ(Texts::Get("shop.title"), "商店");
    EXPECT_EQ(Texts::Format("level", {{"level", "3"}}), "等级 3");
    Texts::SetLanguage(Language::English);
    EXPECT_EQ(Texts::Get("shop.title"), "Shop");
    // Every occurrence is filled; a placeholder without a value stays visible.
    EXPECT_EQ(Texts::Format("shop.wait", {{"n", "4"}}), "4 min left, 4!");
    EXPECT_EQ(Texts::Format("level", {}), "Level {level}");
    // A key no table has shows as itself.
    EXPECT_EQ(Texts::Get("shop.nothing"), "shop.nothing");
    // Get alone cannot tell an absent key from a text that equals its key; Has can.
    EXPECT_FALSE(Texts::Has("shop.nothing"));
}

// SetKey is called once. The widget must notice the language change by itself, both in text() and
// in the parsed runs, until SetText drops the key.
TEST_F(TextsTest, ATextWidgetWithAKeyFollowsTheLanguageUntilCodeGivesItAText) {
    Texts::Load(folder.Path());
    Text text;
    text.SetRichText(false);
    text.SetKey("shop.title");
    // This has to stop the test on failure, as runs()[0] below would be out of bounds on an empty
    // list.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "Shop");
    Texts::SetLanguage(Language::Chinese);
    EXPECT_EQ(text.text(), "商店");
    EXPECT_EQ(text.runs()[0].text, "商店");  // parsed again for the new language
    text.SetText("12");
    EXPECT_TRUE(text.key().empty());
    Texts::SetLanguage(Language::English);
    EXPECT_EQ(text.runs()[0].text, "12");
}

TEST_F(TextsTest, EveryProblemOfTheFilesNamesFileAndKey) {
    Write("en.json", R"({"shop": {"title": "Shop", "close": "Close", "count": 3},
                        "level": "Level {level}", "a.b": "x"})");
    Write("zh.json", R"({"shop": {"title": "商店"}, "level": "等级 {lvl}", "extra": "多"})");
    const std::string en = folder.Path().filename().string() + "/texts/en.json";
    const std::string zh = folder.Path().filename().string() + "/texts/zh.json";
    // The vectors compare element by element, so the order counts: faults within en.json, then
    // what en.json lacks or has different placeholders for, then what zh.json lacks. The rejected
    // entries shop.count and a.b are not reported a second time as missing from zh.json.
    EXPECT_EQ(Problems(),
              (std::vector<std::string>{
                  en + ": \"shop.count\" is a number, not a text or a group of texts",
                  en + ": the key \"a.b\" is not a name (empty, or holding a dot: nest a group "
                       "instead)",
                  en + ": no text for the key \"extra\" (" + zh + " has one)",
                  en + ": the key \"level\" has the placeholders {level}, " + zh + " has {lvl}",
                  zh + ": no text for the key \"shop.close\" (" + en + " has one)",
              }));
    // Load refuses what Validate reports, and a refused load leaves nothing behind.
    EXPECT_THROW(Texts::Load(folder.Path()), ContentError);
    EXPECT_FALSE(Texts::IsLoaded());

    std::filesystem::remove(folder.Path() / "texts" / "zh.json");
    Write("en.json", "{\"shop\": ");
    const std::vector<std::string> missing = Problems();
    // With no file readable there are no keys to compare, so one line per file is expected.
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_NE(missing[0].find(en + ": bad JSON"), std::string::npos) << missing[0];
    EXPECT_EQ(missing[1], zh + ": missing (every language has its file of texts)");
}

// The locale variables as they were before the test.
class SavedLocale {
public:
    SavedLocale() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            // A null result leaves the optional empty, which keeps an unset variable apart from
            // one set to an empty string. The value is copied because a later setenv may
            // invalidate the pointer.
            if (const char* value = std::getenv(kNames[i])) {
                _values[i] = value;
            }
        }
    }
    SavedLocale(const SavedLocale&) = delete;
    SavedLocale& operator=(const SavedLocale&) = delete;
    ~SavedLocale() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (_values[i]) {
                ::setenv(kNames[i], _values[i]->c_str(), 1);
            } else {
                ::unsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Matched to kNames by index.
    std::array<std::optional<std::string>, 3> _values;
};

TEST(TextsLanguage, LocalesCodesAndTheOrderOfChoice) {
    const SavedLocale saved;
    struct Case {
        const char* locale;
        Language language;
    };
    // Only the language part counts, whatever its letter case and the separator after it.
    // Everything else falls to English, including "z", which is shorter than a language code.
    for (const Case& c : {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh-TW", Language::Chinese},
                          Case{"ZH", Language::Chinese}, Case{"en_GB.UTF-8", Language::English},
                          Case{"C", Language::English}, Case{"", Language::English},
                          Case{"z", Language::English}, Case{"de_DE", Language::English}}) {
        EXPECT_EQ(Texts::FromLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_EQ(Texts::FromCode("zh"), Language::Chinese);
    EXPECT_EQ(Texts::FromCode("en"), Language::English);
    // Unlike FromLocale, an unknown code gives no language at all instead of English.
    EXPECT_EQ(Texts::FromCode("fr"), std::nullopt);

    // LC_ALL before LC_MESSAGES before LANG; an empty one does not count.
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Texts::SystemLanguage(), Language::Chinese);
    ::setenv("LC_ALL", "C", 1);
    // "C" is not empty, so it counts and hides the Chinese LC_MESSAGES that decided the check
    // before.
    EXPECT_EQ(Texts::SystemLanguage(), Language::English);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Texts::SystemLanguage(), Language::Chinese);

    // The run's choice, then the saved one, then the system's.
    testing::TempFolder data;
    // Choose is handed no store, yet it must see what is written through this one. The folder is
    // declared first and so outlives it.
    auto settings = StoredSettings::Open(data.Path());
    EXPECT_EQ(Texts::Choose(std::nullopt), Language::Chinese);
    settings->SetString(Texts::kSettingKey, "en");
    EXPECT_EQ(Texts::Choose(std::nullopt), Language::English);
    EXPECT_EQ(Texts::Choose(Language::Chinese), Language::Chinese);
    // An unknown saved code is passed over, and LANG, still zh_TW, decides.
    settings->SetString(Texts::kSettingKey, "klingon");
    EXPECT_EQ(Texts::Choose(std::nullopt), Language::Chinese);
}

// Every key the game's code names exists in the game's table: code asks
// Texts::Get and Texts::Format with literal keys, and constants that name a
// word hold its key.
TEST(TextsOfTheGame, EveryKeyTheCodeNamesIsInTheTable) {
    std::vector<std::string> errors;
    std::vector<std::string> keys;
    Texts::Validate(Resources::DefaultRoot(), errors, &keys);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const std::set<std::string> known(keys.begin(), keys.end());
    // Captures the literal that comes first in the call; \s* lets it stand on the next line. Keys
    // put together at run time are not seen.
    const std::regex call(R"re(Texts::(?:Get|Format)\(\s*"([^"]+)")re");
    // Takes constants whose name starts with an underscore and whose value has a dot, such as
    // "shop.title".
    const std::regex word(R"re(static constexpr const char\* _\w+ = "([a-z]+\.[A-Za-z.]+)")re");
    const std::filesystem::path source =
        std::filesystem::path(BELLHOP_FIXTURES_DIR) / ".." / ".." / "src";
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loops below.
        const std::string text = testing::TempFolder::ReadFile(entry.path());
        for (const std::regex* pattern : {&call, &word}) {
            for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end;
                 ++it) {
                ++found;
                EXPECT_EQ(known.count((*it)[1].str()), 1u)
                    << entry.path().filename().string() << " names the key " << (*it)[1].str()
                    << ", which no file of texts/ holds";
            }
        }
    }
    // Without this the test would pass on finding nothing, for instance after the sources moved or
    // the constants were declared differently. Uses are counted, not distinct keys.
    EXPECT_GE(found, 25) << "the code's keys were not found where they are looked for";
}

}  // namespace
}  // namespace bellhop::platform
