// Game code saves right after each change of a setting, so one Set + Save()
// is what a purchase or a finished level costs in storage. Compared here with
// the way phone platforms commonly keep an app's preferences: the whole set
// as one small XML file, rewritten to a temporary file, synced and renamed
// over the old one on every commit.
//
// Everything is measured in wall-clock time (the cost is mostly waiting for
// the disk) in a fresh folder under the system's temporary folder; set
// TMPDIR to measure on another disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;
using bellhop::platform::StoredSettings;

constexpr int kKeys = 40;
constexpr int kLongKey = 7;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "bellhop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

std::string Key(int index) {
    std::string key = "k";
    return key += std::to_string(index);
}

// The 200-byte value; the last character changes so that every save really
// changes the stored data.
std::string LongValue(int64_t iteration) {
    std::string value;
    for (int i = 0; i < 199; ++i) {
        value += static_cast<char>('a' + i % 26);
    }
    value += static_cast<char>('0' + iteration % 10);
    return value;
}

std::string ShortValue(int index) {
    std::string value = "v";
    return value += std::to_string(index * 37);
}

[[noreturn]] void Die(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// (a) The game's store: one SetString and a Save().
void BM_StoredSettingsSetAndSave(benchmark::State& state) {
    TempFolder folder;
    auto settings = StoredSettings::Open(folder.Path());
    for (int i = 0; i < kKeys; ++i) {
        if (i == kLongKey) {
            settings->SetString(Key(i), LongValue(0));
        } else {
            settings->SetString(Key(i), ShortValue(i));
        }
    }
    settings->Save();
    const std::string key = Key(kLongKey);
    int64_t iteration = 0;
    for (auto _ : state) {
        settings->SetString(key, LongValue(++iteration));
        settings->Save();
    }
}
BENCHMARK(BM_StoredSettingsSetAndSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            Die("write");
        }
        done += static_cast<std::size_t>(written);
    }
}

// (b) The preferences file: every commit serialises the whole map, writes it
// to a temporary file, fsyncs and closes that, and renames it over the old
// file. Argument 1 also fsyncs the folder afterwards, which a rename needs to
// be durable across a power cut but which the common platform implementation
// leaves out; argument 0 (the comparison) does the same as that platform.
void BM_PreferencesFileRewrite(benchmark::State& state) {
    const bool syncFolder = state.range(0) != 0;
    TempFolder folder;
    const std::string file = (folder.Path() / "prefs.xml").string();
    const std::string temporary = file + ".tmp";
    std::map<std::string, std::string> preferences;
    for (int i = 0; i < kKeys; ++i) {
        preferences[Key(i)] = i == kLongKey ? LongValue(0) : ShortValue(i);
    }
    const int folderFd = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd < 0) {
        Die("open " + folder.Path().string());
    }
    const std::string key = Key(kLongKey);
    int64_t iteration = 0;
    for (auto _ : state) {
        preferences[key] = LongValue(++iteration);
        std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
        for (const auto& [name, value] : preferences) {
            xml += "    <string name=\"" + Escaped(name) + "\">" + Escaped(value) + "</string>\n";
        }
        xml += "</map>\n";

        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
        if (fd < 0) {
            Die("open " + temporary);
        }
        WriteAll(fd, xml);
        if (fsync(fd) != 0) {
            Die("fsync " + temporary);
        }
        if (close(fd) != 0) {
            Die("close " + temporary);
        }
        if (rename(temporary.c_str(), file.c_str()) != 0) {
            Die("rename " + temporary);
        }
        if (syncFolder && fsync(folderFd) != 0) {
            Die("fsync " + folder.Path().string());
        }
    }
    close(folderFd);
}
BENCHMARK(BM_PreferencesFileRewrite)
    ->ArgName("sync_folder")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// For reference, not a setting of the store: the same table and statements
// with synchronous=FULL, which syncs the write-ahead log on every commit and
// so keeps the last save across a power cut as well, like the file rewrite.
void BM_SqliteFullSyncCommit(benchmark::State& state) {
    TempFolder folder;
    const std::string file = (folder.Path() / "full.sqlite3").string();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        throw std::runtime_error("cannot open " + file);
    }
    auto exec = [db](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
        }
    };
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=FULL");
    exec("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    auto put = [&](const std::string& key, const std::string& value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            throw std::runtime_error(std::string("upsert: ") + sqlite3_errmsg(db));
        }
        sqlite3_reset(upsert);
    };
    exec("BEGIN");
    for (int i = 0; i < kKeys; ++i) {
        put(Key(i), i == kLongKey ? LongValue(0) : ShortValue(i));
    }
    exec("COMMIT");
    const std::string key = Key(kLongKey);
    int64_t iteration = 0;
    for (auto _ : state) {
        const std::string value = LongValue(++iteration);
        exec("BEGIN IMMEDIATE");
        put(key, value);
        exec("COMMIT");
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteFullSyncCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
