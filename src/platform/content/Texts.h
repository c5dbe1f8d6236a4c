#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Signal.h"

namespace bellhop::platform {

enum class Language { English, Chinese };

// Every text the game shows, by key, in each language: content/texts/<code>.json
// ("en.json", "zh.json"). A file is one JSON object of texts; an object inside
// it is a group whose keys are joined with a dot ({"shop": {"title": ...}} is
// the key "shop.title"). Placeholders are named in braces: "Level {level}".
//
// This is the one lookup every layer that shows text uses: code asks
// Texts::Get or Texts::Format, and a Text widget given a key in content
// shows Texts::Get of it and follows a change of language by itself.
// Main thread only, like the rest of the game.
class Texts {
public:
    static constexpr std::array<Language, 2> kLanguages = {Language::English, Language::Chinese};
    // Where the game keeps the choice made on the settings screen: "en" or "zh".
    static constexpr std::string_view kSettingKey = "Language";

    // "en", "zh".
    static std::string_view Code(Language language);
    // The language of a code ("en", "zh"); nullopt for anything else.
    static std::optional<Language> FromCode(std::string_view code);
    // Chinese for a locale starting with "zh" ("zh_CN.UTF-8", "zh-TW"),
    // English for any other (also "", "C", "POSIX").
    static Language FromLocale(std::string_view locale);
    // The system's choice: LC_ALL, else LC_MESSAGES, else LANG (the first
    // that is set and not empty); in the browser the page's navigator.language.
    static Language SystemLanguage();
    // Which language a run shows: the run's own choice (--lang), else the one
    // saved from the settings screen (when settings are open and hold a
    // valid one), else the system's.
    static Language Choose(std::optional<Language> forRun);

    // Reads every language's file under contentRoot/texts/. Throws
    // ContentError naming the file (and key) when one is missing, is not
    // JSON, holds something other than texts, or lacks a key another has.
    static void Load(const std::filesystem::path& contentRoot);
    // Every problem Load would stop at, collected (for `bellhop validate`);
    // keys, when given, receives every key the files hold.
    static void Validate(const std::filesystem::path& contentRoot, std::vector<std::string>& errors,
                         std::vector<std::string>* keys = nullptr);
    static bool IsLoaded();
    // Forgets the texts (keys then show as themselves).
    static void Clear();

    static Language Current();
    // Changes the shown language; keyed Text widgets follow on their next
    // draw, and Changed() is raised for views that write texts themselves.
    // In the browser the page's lang attribute follows.
    static void SetLanguage(Language language);
    static Signal<>& Changed();
    // The player's choice: saved in the open stored settings (it then wins
    // over the system's language on every start) and shown at once. In the
    // browser the page keeps a copy, so that its own texts speak it too.
    static void SaveChoice(Language language);
    // Bumped by every load and change of language.
    static uint64_t Generation();

    // The text of key in the current language; the key itself when no table
    // has it (logged once per key), so a missing text shows, never crashes.
    static const std::string& Get(std::string_view key);
    static bool Has(std::string_view key);
    // The text of key with each {name} replaced by its value.
    struct Arg {
        std::string_view name;
        std::string value;
    };
    static std::string Format(std::string_view key, std::initializer_list<Arg> args);
};

}  // namespace bellhop::platform
