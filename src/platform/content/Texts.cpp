/*
 * Keeps the game's texts in memory, one table per language, and answers lookups by key in the
 * language now shown. Load reads and cross-checks the files into fresh tables and swaps them into
 * a single shared store only when no problem was found; Validate runs the same checks but leaves
 * the store alone. Get, Has and Format read the table of the current language, which SetLanguage
 * switches. A generation counter in the store goes up with each load, clear and real change of
 * language, so that holders of an older text can tell it is stale.
 */
#include "platform/content/Texts.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/content/Resources.h"
#include "platform/storage/StoredSettings.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace bellhop::platform {

namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

// The state behind the static methods of Texts. The set of reported keys has two jobs: it limits
// the warning to one per key, and it owns the strings Get returns for keys without a text. Its
// nodes do not move when more keys are added, so those references last until Load or Clear empties
// it.
struct TextStore {
    std::array<TextTable, Texts::kLanguages.size()> tables;
    bool loaded = false;
    Language current = Language::English;
    uint64_t generation = 0;
    std::set<std::string, std::less<>> reported;
    Signal<> changed;
};

TextStore& textStore() {
    static TextStore s;
    return s;
}

// Relies on the enumerators counting up from 0 without gaps, since the result indexes an array
// sized by kLanguages.
size_t LanguageIndex(Language language) {
    return static_cast<size_t>(language);
}

std::filesystem::path TextFile(const std::filesystem::path& root, Language language) {
    return root / "texts" / (std::string(Texts::Code(language)) + ".json");
}

// The short path shown in messages. A root ending in a slash has an empty filename, so
// "game/content/" takes the name from its parent path and still gives "content/texts/en.json".
std::string TextFileDisplay(const std::filesystem::path& root, Language language) {
    std::string folder = root.filename().string();
    if (folder.empty()) {
        folder = root.parent_path().filename().string();
    }
    return folder + "/texts/" + std::string(Texts::Code(language)) + ".json";
}

// The texts of a group, keys joined with dots.
void FlattenTexts(const nlohmann::ordered_json& group, const std::string& prefix, TextTable& table,
                  const std::string& display, std::vector<std::string>& errors) {
    for (const auto& [name, value] : group.items()) {
        const std::string key = prefix.empty() ? name : prefix + "." + name;
        // With dots and empty names refused, two different places in a file cannot join to the
        // same key: a plain "shop.title" beside a group "shop" holding "title" would otherwise
        // clash.
        if (name.empty() || name.find('.') != std::string::npos) {
            errors.push_back(display + ": the key \"" + key +
                             "\" is not a name (empty, or holding a dot: nest a group instead)");
        } else if (value.is_object()) {
            FlattenTexts(value, key, table, display, errors);
        } else if (value.is_string()) {
            table.emplace(key, value.get<std::string>());
        } else {
            errors.push_back(display + ": \"" + key + "\" is a " + value.type_name() +
                             ", not a text or a group of texts");
        }
    }
}

// The {name} placeholders of a text.
std::set<std::string> TextPlaceholders(std::string_view text) {
    // A set, so translations may order or repeat placeholders as their grammar needs: "{count} of
    // {max}" and "{max}: {count}" compare equal.
    std::set<std::string> names;
    for (size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        names.emplace(text.substr(open + 1, close - open - 1));
    }
    return names;
}

std::string JoinedPlaceholders(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "{" : ", {") + name + "}";
    }
    return text.empty() ? "none" : text;
}

// Reads every file; the tables are complete only when errors stays empty.
void ReadTextTables(const std::filesystem::path& root,
                    std::array<TextTable, Texts::kLanguages.size()>& tables,
                    std::vector<std::string>& errors) {
    for (Language language : Texts::kLanguages) {
        const std::string display = TextFileDisplay(root, language);
        const std::filesystem::path file = TextFile(root, language);
        if (!std::filesystem::is_regular_file(file)) {
            errors.push_back(display + ": missing (every language has its file of texts)");
            // Carries on with the other languages, so that one pass collects the problems of all
            // files.
            continue;
        }
        try {
            const Json document = Resources::ParseFile(file, display);
            if (!document.is_object()) {
                errors.push_back(display + ": not a JSON object of texts");
                continue;
            }
            FlattenTexts(document, "", tables[LanguageIndex(language)], display, errors);
        } catch (const ContentError& error) {
            errors.emplace_back(error.what());
        }
    }
    // A key one language has and another lacks, and placeholders that differ.
    for (Language language : Texts::kLanguages) {
        // Visits each pair of languages both ways, because a key can be lacking on either side.
        // Placeholders differ symmetrically, so the index comparison below reports that only once,
        // from the language with the lower index.
        for (Language other : Texts::kLanguages) {
            if (other == language || !std::filesystem::is_regular_file(TextFile(root, other))) {
                continue;
            }
            const TextTable& theirs = tables[LanguageIndex(other)];
            const TextTable& ours = tables[LanguageIndex(language)];
            for (const auto& [key, text] : theirs) {
                auto found = ours.find(key);
                if (found == ours.end()) {
                    errors.push_back(TextFileDisplay(root, language) + ": no text for the key \"" +
                                     key + "\" (" + TextFileDisplay(root, other) + " has one)");
                } else if (LanguageIndex(language) < LanguageIndex(other) &&
                           TextPlaceholders(found->second) != TextPlaceholders(text)) {
                    errors.push_back(TextFileDisplay(root, language) + ": the key \"" + key +
                                     "\" has the placeholders " +
                                     JoinedPlaceholders(TextPlaceholders(found->second)) + ", " +
                                     TextFileDisplay(root, other) + " has " +
                                     JoinedPlaceholders(TextPlaceholders(text)));
                }
            }
        }
    }
}

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(char*, BrowserLanguage, (), {
    return stringToNewUTF8(navigator.language || "");
});
// clang-format on
#endif

}  // namespace

std::string_view Texts::Code(Language language) {
    return language == Language::Chinese ? "zh" : "en";
}

std::optional<Language> Texts::FromCode(std::string_view code) {
    for (Language language : kLanguages) {
        if (code == Code(language)) {
            return language;
        }
    }
    return std::nullopt;
}

Language Texts::FromLocale(std::string_view locale) {
    // The length is tested first, so an empty or one-letter locale is never indexed past its end.
    const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                         (locale[1] == 'h' || locale[1] == 'H');
    return chinese ? Language::Chinese : Language::English;
}

Language Texts::SystemLanguage() {
#if defined(__EMSCRIPTEN__)
    char* language = BrowserLanguage();
    const Language found = FromLocale(language ? language : "");
    // stringToNewUTF8 allocates the string with malloc and hands it over, so it is freed here,
    // after FromLocale has read it.
    std::free(language);
    return found;
#else
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with a value decides, even when it names no known language: LC_ALL=C
        // with LANG=zh_CN.UTF-8 gives English.
        if (value != nullptr && *value != '\0') {
            return FromLocale(value);
        }
    }
    return Language::English;
#endif
}

Language Texts::Choose(std::optional<Language> forRun) {
    if (forRun) {
        return *forRun;
    }
    if (StoredSettings::HasCurrent()) {
        // A saved value that is no exact code, such as "EN", falls through to the system's
        // language.
        if (auto saved = FromCode(StoredSettings::Current().GetString(kSettingKey))) {
            return *saved;
        }
    }
    return SystemLanguage();
}

void Texts::Load(const std::filesystem::path& contentRoot) {
    // Filled apart from the store, so that a throw leaves the texts already loaded in use.
    std::array<TextTable, Texts::kLanguages.size()> tables;
    std::vector<std::string> errors;
    ReadTextTables(contentRoot, tables, errors);
    if (!errors.empty()) {
        throw ContentError(errors.front());
    }
    TextStore& s = textStore();
    s.tables = std::move(tables);
    s.loaded = true;
    // Ends the life of references Get gave out for missing keys, and lets keys still missing after
    // this load be logged again.
    s.reported.clear();
    ++s.generation;
}

void Texts::Validate(const std::filesystem::path& contentRoot, std::vector<std::string>& errors,
                     std::vector<std::string>* keys) {
    std::array<TextTable, Texts::kLanguages.size()> tables;
    ReadTextTables(contentRoot, tables, errors);
    if (keys != nullptr) {
        // Merges the tables, so a key held by several languages is listed once, in sorted order.
        std::set<std::string> all;
        for (const TextTable& table : tables) {
            for (const auto& entry : table) {
                all.insert(entry.first);
            }
        }
        keys->assign(all.begin(), all.end());
    }
}

bool Texts::IsLoaded() {
    return textStore().loaded;
}

// The chosen language and the subscribers to Changed stay; only the texts go.
void Texts::Clear() {
    TextStore& s = textStore();
    for (TextTable& table : s.tables) {
        table.clear();
    }
    s.loaded = false;
    s.reported.clear();
    ++s.generation;
}

Language Texts::Current() {
    return textStore().current;
}

void Texts::SetLanguage(Language language) {
    // The page attribute is set even when the language stays the same: the store starts as
    // English, so a first call with English would otherwise leave the page untouched.
    TextStore& s = textStore();
#if defined(__EMSCRIPTEN__)
    // clang-format off
    EM_ASM({ document.documentElement.lang = $0 ? "zh-CN" : "en"; },
           language == Language::Chinese ? 1 : 0);
    // clang-format on
#endif
    if (s.current != language) {
        // Set before raising, so that listeners calling Get already receive the new language.
        s.current = language;
        ++s.generation;
        s.changed.Raise();
    }
}

void Texts::SaveChoice(Language language) {
    // Needs open stored settings. The choice is stored before SetLanguage raises Changed, so
    // listeners find it there.
    StoredSettings& settings = StoredSettings::Current();
    settings.SetString(kSettingKey, Code(language));
    settings.Save();
#if defined(__EMSCRIPTEN__)
    // clang-format off
    EM_ASM({
        try { localStorage.setItem("bellhop.language", $0 ? "zh" : "en"); } catch (e) {}
    }, language == Language::Chinese ? 1 : 0);
    // clang-format on
#endif
    SetLanguage(language);
}

Signal<>& Texts::Changed() {
    return textStore().changed;
}

uint64_t Texts::Generation() {
    return textStore().generation;
}

const std::string& Texts::Get(std::string_view key) {
    TextStore& s = textStore();
    const TextTable& table = s.tables[LanguageIndex(s.current)];
    if (auto found = table.find(key); found != table.end()) {
        return found->second;
    }
    // The key stands in for its text: kept so that the reference stays valid.
    auto [reported, first] = s.reported.emplace(key);
    // Before a load every key is missing, so nothing is logged then; Load empties the set, and a
    // key truly missing is still reported afterwards. The set is shared by the languages: a key
    // logged in English is not logged again in Chinese.
    if (first && s.loaded) {
        LogSink::Write(LogLevel::Warning, "no " + std::string(Code(s.current)) +
                                              " text for the key \"" + *reported + "\"");
    }
    return *reported;
}

bool Texts::Has(std::string_view key) {
    const TextTable& table = textStore().tables[LanguageIndex(textStore().current)];
    return table.find(key) != table.end();
}

// Copies the pattern piece by piece. For "Level {level}" with level "3", the brace opens at 6 and
// closes at 12: "Level " is copied, "3" added, and the scan resumes at 13, the end. Inserted
// values are not scanned again, so braces inside them stay as they are.
std::string Texts::Format(std::string_view key, std::initializer_list<Arg> args) {
    const std::string& pattern = Get(key);
    std::string text;
    text.reserve(pattern.size() + 16);
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        if (open == std::string::npos) {
            break;
        }
        const size_t close = pattern.find('}', open);
        if (close == std::string::npos) {
            break;
        }
        text.append(pattern, at, open - at);
        const std::string_view name(pattern.data() + open + 1, close - open - 1);
        const Arg* arg = nullptr;
        // Runs through all arguments, so the last one wins when a name is given twice.
        for (const Arg& candidate : args) {
            if (candidate.name == name) {
                arg = &candidate;
            }
        }
        if (arg != nullptr) {
            text += arg->value;
        } else {
            text.append(pattern, open, close - open + 1);  // shows what is missing
        }
        at = close + 1;
    }
    // Adds what follows the last placeholder, including a brace that never closes. When nothing is
    // left, the position equals the size, which append accepts.
    text.append(pattern, at, std::string::npos);
    return text;
}

}  // namespace bellhop::platform
