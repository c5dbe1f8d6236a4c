/*
 * Checks the settings store through its own calls and, beside it, through a second SQLite
 * connection that plants values, holds a lock or reads what reached the disk. The fixture gives
 * each test a folder of its own. A process may have only one store open, so tests that reopen the
 * file first let the earlier store go out of scope at the end of a block. Unusable files come as
 * test parameters: each case builds one, and a shared test checks that opening moves it aside
 * unchanged and logs a single warning. The last test puts in a clock set by hand and a simulated
 * full disk to step through the retries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/BellhopError.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "platform/storage/CapturedLog.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/TempFolder.h"

namespace bellhop::platform {
namespace {

namespace fs = std::filesystem;
using testing::CapturedLog;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::TempFolder;

// GoogleTest builds a new fixture object for every test, so no test sees the files of another.
class StoredSettingsTest : public ::testing::Test {
protected:
    // The path the store itself uses inside the folder, for tests that plant, read or lock the
    // file without going through the store.
    fs::path File() const { return _folder / std::string(StoredSettings::kFileName); }

    // The caller owns the store. Destroying the pointer closes it and makes room for the next
    // Open(), which throws while another store is still alive.
    std::unique_ptr<StoredSettings> Open() { return StoredSettings::Open(_folder.Path()); }

    // Files in the folder other than the live database and its companions.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> moved;
        for (const auto& entry : fs::directory_iterator(_folder.Path())) {
            // Matches on the marker in the name, so a moved write-ahead log such as
            // "settings.sqlite3.broken-20240611-093000-wal" is listed along with its database.
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                moved.push_back(entry.path());
            }
        }
        return moved;
    }

    // What a file or folder holds, to show it was moved untouched.
    static std::string Contents(const fs::path& path) {
        // Plain files end the recursion with their bytes. A folder becomes a listing of its
        // entries, so the Folder case below gives "inside=kept;".
        if (!fs::is_directory(path)) {
            return TempFolder::ReadFile(path);
        }
        std::string listing;
        for (const auto& entry : fs::directory_iterator(path)) {
            listing += entry.path().filename().string() + "=" + Contents(entry.path()) + ";";
        }
        return listing;
    }

    TempFolder _folder;
};

// Reads the file with SQLite directly, the way a person at a shell would.
class RawDatabase {
public:
    // Creates the file when it is missing, which lets the broken-file cases build databases from
    // nothing. A failed open is recorded as a test failure but does not throw, so the object still
    // exists afterwards.
    explicit RawDatabase(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails. The message is read
            // from it here, and the destructor still has to close it.
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(_db);
        }
    }
    ~RawDatabase() { sqlite3_close(_db); }
    // A copy would hold the same handle, and both destructors would close it.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Every row of a query, its columns joined with '|'.
    std::vector<std::string> Rows(const char* sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves the statement null, so the early return has nothing to finalize.
        if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (column > 0) {
                    row += '|';
                }
                // SQLite converts each value to text, so the integer 3 arrives as "3". An SQL NULL
                // comes back as a null pointer, which must not be appended to a string.
                const auto* text = sqlite3_column_text(statement, column);
                row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
        // sqlite3_close() refuses to close a connection that still has unfinalized statements, so
        // each query cleans up after itself.
        sqlite3_finalize(statement);
        return rows;
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        // sqlite3_exec() allocates the message and leaves it to the caller to free. After a
        // success the pointer is null, which sqlite3_free() ignores.
        sqlite3_free(error);
    }

private:
    sqlite3* _db = nullptr;
};

TEST_F(StoredSettingsTest, SavedValuesComeBackAfterReopening) {
    // Text outside ASCII together with both kinds of quote shows that the bytes come back
    // unchanged, with no escaping left in them.
    const std::string chinese = "接待处 \"房间\" 'x'";
    {
        auto settings = Open();
        settings->SetInt("HotelLvl2", 7);
        // The two ends of the range show that no value of an int32_t is cut short or kept back as
        // a special marker.
        settings->SetInt("min", std::numeric_limits<int32_t>::min());
        settings->SetInt("max", std::numeric_limits<int32_t>::max());
        settings->SetString("model", chinese);
        settings->SetString("empty", "");
        settings->SetInt("overwritten", 1);
        settings->SetInt("overwritten", 2);
        settings->Save();
    }
    auto settings = Open();
    EXPECT_EQ(settings->GetInt("HotelLvl2"), 7);
    EXPECT_EQ(settings->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(settings->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(settings->GetString("model"), chinese);
    EXPECT_TRUE(settings->HasKey("empty"));
    EXPECT_EQ(settings->GetString("empty", "default"), "");
    EXPECT_EQ(settings->GetInt("overwritten"), 2);
    EXPECT_FALSE(settings->HasKey("never"));
    EXPECT_EQ(settings->GetInt("never", 5), 5);
    EXPECT_EQ(settings->GetString("never", "none"), "none");
}

TEST_F(StoredSettingsTest, TheOtherKindOfValueReadsAsTheDefault) {
    auto settings = Open();
    settings->SetInt("number", 12);
    // The text looks like a number on purpose: a getter that converted would return 12 instead of
    // the default -1.
    settings->SetString("text", "12");
    EXPECT_EQ(settings->GetString("number", "default"), "default");
    EXPECT_EQ(settings->GetInt("text", -1), -1);
    EXPECT_TRUE(settings->HasKey("number"));

    // A key changes kind when written with the other setter.
    settings->SetString("number", "now text");
    EXPECT_EQ(settings->GetInt("number", -1), -1);
    EXPECT_EQ(settings->GetString("number"), "now text");
}

TEST_F(StoredSettingsTest, ValuesPutInByHandThatAreNotInt32ReadAsTheDefault) {
    // Opening and closing once creates the file with its table, so the raw connection below has
    // somewhere to insert.
    Open().reset();
    {
        RawDatabase raw(File());
        raw.Exec(
            "INSERT INTO settings VALUES('big', 4294967296), ('real', 1.5), "
            "('blob', x'0102')");
    }
    auto settings = Open();
    // 4294967296 is 2 to the power of 32, so cutting it to 32 bits would give 0. Expecting -1
    // proves the range is checked. In the same way 1.5 must not be rounded or cut to a whole
    // number.
    EXPECT_EQ(settings->GetInt("big", -1), -1);
    EXPECT_EQ(settings->GetInt("real", -1), -1);
    EXPECT_EQ(settings->GetInt("blob", -1), -1);
    EXPECT_EQ(settings->GetString("blob", "d"), "d");
}

TEST_F(StoredSettingsTest, KeysAreDataNeverSql) {
    // The last key holds a zero byte, so its length of 8 is passed explicitly; built from the bare
    // literal it would end after "with". The others would change the statement, or match other
    // rows, if they were pasted into the SQL text.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE settings;--", "'", "\"", "key' OR '1'='1", "?1", "%", "", "键",
        std::string("with\0nul", 8)};
    {
        auto settings = Open();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            settings->SetString(keys[i], "value " + std::to_string(i));
        }
        // A row with a harmless key, read again after the reopening and after the delete, shows
        // that no odd key dropped the table or removed rows other than its own.
        settings->SetInt("canary", 42);
        settings->Save();
    }
    auto settings = Open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(settings->GetString(keys[i]), "value " + std::to_string(i))
            << "key #" << i << ": " << keys[i];
    }
    EXPECT_EQ(settings->GetInt("canary"), 42);
    EXPECT_FALSE(settings->HasKey("x"));
    // Would be true if the key with the zero byte had been cut off at that byte on its way into
    // the database.
    EXPECT_FALSE(settings->HasKey("with"));
    settings->DeleteKey(keys[0]);
    EXPECT_FALSE(settings->HasKey(keys[0]));
    EXPECT_EQ(settings->GetInt("canary"), 42);
}

TEST_F(StoredSettingsTest, TheFileShowsIntegersAsIntegersAndTextAsText) {
    auto settings = Open();
    settings->SetInt("HotelLvl2", 3);
    // 3000000000 is above the int32_t maximum of 2147483647 and is kept as text. The typeof check
    // below shows that the column does not turn digits into an integer.
    settings->SetString("CashHotel2Room0", "3000000000");
    settings->Save();

    // A second reader, like the sqlite3 shell, while the game still runs.
    RawDatabase raw(File());
    EXPECT_THAT(raw.Rows("SELECT key, value, typeof(value) FROM settings ORDER BY key"),
                ::testing::ElementsAre("CashHotel2Room0|3000000000|text", "HotelLvl2|3|integer"));
    // WAL mode is recorded in the database file, so a connection that never asked for it reports
    // it too. It lets this reader work while the store stays open.
    EXPECT_THAT(raw.Rows("PRAGMA journal_mode"), ::testing::ElementsAre("wal"));
}

TEST_F(StoredSettingsTest, ReadsSeeWritesThatAreNotSavedYet) {
    auto settings = Open();
    EXPECT_FALSE(settings->HasUnsavedChanges());
    settings->SetInt("a", 1);
    EXPECT_TRUE(settings->HasUnsavedChanges());
    EXPECT_EQ(settings->GetInt("a"), 1);
    settings->DeleteKey("a");
    EXPECT_FALSE(settings->HasKey("a"));
    settings->Save();
    EXPECT_FALSE(settings->HasUnsavedChanges());
    // Another reader sees only what was saved.
    settings->SetInt("b", 2);
    RawDatabase raw(File());
    // Empty for two reasons: "a" was deleted before the Save(), and "b" was written after it.
    EXPECT_TRUE(raw.Rows("SELECT * FROM settings").empty());
}

TEST_F(StoredSettingsTest, ClosingWithoutSaveKeepsTheLastSavedState) {
    {
        auto settings = Open();
        settings->SetInt("saved", 1);
        settings->SetString("kept", "yes");
        settings->Save();
        // An overwrite, a new key and a delete are all left unsaved, so each kind of change has to
        // be undone by closing.
        settings->SetInt("saved", 2);
        settings->SetInt("unsaved", 3);
        settings->DeleteKey("kept");
    }
    auto settings = Open();
    EXPECT_EQ(settings->GetInt("saved"), 1);
    EXPECT_FALSE(settings->HasKey("unsaved"));
    EXPECT_EQ(settings->GetString("kept"), "yes");
}

TEST_F(StoredSettingsTest, DeleteAllRemovesEveryKeyOnceSaved) {
    {
        auto settings = Open();
        settings->SetInt("a", 1);
        settings->SetString("b", "2");
        settings->Save();
        settings->DeleteAll();
        EXPECT_FALSE(settings->HasKey("a"));
        // Written after DeleteAll() but before the Save(), so it must survive: the clearing covers
        // only the keys that existed when it was called.
        settings->SetInt("after", 1);
        settings->Save();
    }
    auto settings = Open();
    EXPECT_FALSE(settings->HasKey("a"));
    EXPECT_FALSE(settings->HasKey("b"));
    EXPECT_EQ(settings->GetInt("after"), 1);
}

using StoredSettingsCrashTest = StoredSettingsTest;

TEST_F(StoredSettingsCrashTest, AProcessDyingMidWriteLeavesTheSavedState) {
    // The child stops dead: no destructors, no close, the WAL left as it is.
    EXPECT_EXIT(
        {
            auto settings = Open();
            settings->SetInt("saved", 1);
            settings->SetString("model", "{\"Cash\":10}");
            settings->Save();
            settings->SetInt("saved", 2);
            settings->SetInt("unsaved", 3);
            settings->DeleteKey("model");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The store was opened only in the child, so this process has none current and may open one.
    // It finds the files just as the dead process left them.
    auto settings = Open();
    EXPECT_EQ(settings->GetInt("saved"), 1);
    EXPECT_FALSE(settings->HasKey("unsaved"));
    EXPECT_EQ(settings->GetString("model"), "{\"Cash\":10}");
}

TEST_F(StoredSettingsTest, OnlyOneStoreIsCurrentAtATime) {
    EXPECT_FALSE(StoredSettings::HasCurrent());
    EXPECT_THROW(StoredSettings::Current(), BellhopError);
    {
        auto settings = Open();
        EXPECT_EQ(&StoredSettings::Current(), settings.get());
        // A different folder, so the refusal can only come from the rule of one store per process
        // and not from a clash over the same file.
        TempFolder other;
        try {
            StoredSettings::Open(other.Path());
            ADD_FAILURE() << "a second store opened";
        } catch (const BellhopError& error) {
            // The message names the store that is already open, not the one that was asked for.
            EXPECT_THAT(error.what(), HasSubstr(File().string()));
        }
        // The refused attempt must leave the first store current and usable.
        EXPECT_EQ(&StoredSettings::Current(), settings.get());
    }
    EXPECT_FALSE(StoredSettings::HasCurrent());
    EXPECT_THROW(StoredSettings::Current(), BellhopError);
}

TEST_F(StoredSettingsTest, AMissingFolderIsAnErrorNamingTheFile) {
    // SQLite creates a missing file but not missing folders, so opening fails here with nothing on
    // disk to move aside.
    const fs::path missing = _folder / "no" / "such";
    try {
        StoredSettings::Open(missing);
        FAIL() << "opened a store in a missing folder";
    } catch (const BellhopError& error) {
        EXPECT_THAT(error.what(), HasSubstr((missing / "settings.sqlite3").string()));
    }
    // A failed Open() must not stay registered, or every later one in this process would be
    // refused.
    EXPECT_FALSE(StoredSettings::HasCurrent());
}

TEST_F(StoredSettingsTest, AStoreLockedByAnotherProcessIsNotTakenForBroken) {
    {
        auto settings = Open();
        settings->SetInt("a", 1);
        settings->Save();
    }
    RawDatabase other(File());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. In WAL mode
    // readers still get through, so the store can open and read while the lock is held.
    other.Exec("BEGIN IMMEDIATE");
    auto settings = Open();
    EXPECT_EQ(settings->GetInt("a"), 1);
    EXPECT_TRUE(MovedAside().empty());
    other.Exec("ROLLBACK");
}

// Values another program stored come back with their kind, and copy as
// they are.
TEST_F(StoredSettingsTest, ValuesOfEveryKindAreTypedAndCopiedAsTheyAre) {
    {
        auto settings = Open();
        // Any saved value will do: the point is to have the file and its table ready for the raw
        // insert.
        settings->SetString("seed", "x");
        settings->Save();
    }
    {
        RawDatabase raw(File());
        raw.Exec(
            "INSERT INTO settings VALUES('integer', 7), ('real', 2.5), ('text', 'abc'), "
            "('blob', x'00ff10')");
    }
    struct Case {
        const char* key;
        StoredSettings::ValueType type;
        const char* name;
        // typeof and value of the copy, as SQLite shows them.
        const char* copied;
    };
    // The order matters at the end: blob comes last, so "copy" holds a blob when the missing key
    // is tried.
    const Case cases[] = {
        {"integer", StoredSettings::ValueType::Integer, "an integer", "integer|7"},
        {"real", StoredSettings::ValueType::Real, "a real number", "real|2.5"},
        {"text", StoredSettings::ValueType::Text, "text", "text|abc"},
        {"blob", StoredSettings::ValueType::Blob, "a blob", "blob|00FF10"},
    };
    auto settings = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings->TypeOf(c.key), c.type);
        EXPECT_STREQ(StoredSettings::TypeName(c.type), c.name);
        settings->CopyValue(c.key, "copy");
        settings->Save();
        EXPECT_EQ(settings->TypeOf("copy"), c.type);
        RawDatabase raw(File());
        // Blobs are compared in hex because Rows() reads C strings: x'00ff10' starts with a zero
        // byte and would come out as nothing.
        EXPECT_EQ(raw.Rows("SELECT typeof(value), CASE typeof(value) WHEN 'blob' THEN "
                           "hex(value) ELSE value END FROM settings WHERE key = 'copy'"),
                  std::vector<std::string>{c.copied});
    }
    // Copying a missing key changes nothing.
    settings->CopyValue("missing", "copy");
    EXPECT_EQ(settings->TypeOf("missing"), StoredSettings::ValueType::None);
    EXPECT_EQ(settings->TypeOf("copy"), StoredSettings::ValueType::Blob);
}

// Another user's file (owned by root, mode 0600, opened as nobody; or mode
// 000 when the tests do not run as root) cannot be opened: it is not broken,
// so it stays exactly where it is and opening fails with the file's name.
TEST_F(StoredSettingsTest, AFileThatCannotBeOpenedStaysInPlace) {
    {
        auto settings = Open();
        settings->SetInt("a", 1);
        settings->Save();
    }
    const std::string before = Contents(File());
    // Turns the outcome into text so that both branches can check it. "opened" cannot be mistaken
    // for the expected error message.
    auto openAsSomeoneElse = [this]() -> std::string {
        try {
            StoredSettings::Open(_folder.Path());
            return "opened";
        } catch (const BellhopError& error) {
            return error.what();
        }
    };
    std::string outcome;
    // Root ignores permission bits, so the test has to give up root to be refused. That cannot be
    // undone, hence the child process.
    if (::geteuid() == 0) {
        // The other user may enter and change the folder, so only the file itself stands in the
        // way. Moving it aside would be possible, which gives the check that it stayed put its
        // meaning.
        fs::permissions(_folder.Path(), fs::perms::all);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        // The child reports through its exit code: 0 when opening failed
        // with the file's name.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user is no longer root, the process may not change
            // its group. Exit code 3 keeps a failure here apart from a wrong result, which is 1.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(3);
            }
            const std::string what = openAsSomeoneElse();
            ::_exit(what.find("cannot open stored settings " + File().string()) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the store opened or the message is wrong";
    } else {
        fs::permissions(File(), fs::perms::none);
        outcome = openAsSomeoneElse();
        // Access is given back before the checks at the end, because Contents() has to read the
        // file again.
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_THAT(outcome, HasSubstr("cannot open stored settings " + File().string()));
    }
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Contents(File()), before);
}

// One way for the file to be unusable. The name becomes part of the test's name, and the error is
// a piece of text the logged warning must contain.
struct BrokenCase {
    const char* name;
    // Makes the unusable file in the folder.
    void (*make)(const fs::path& file);
    const char* error;
};

// GoogleTest calls this to print the parameter; without it the struct would be shown as raw bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
    *out << brokenCase.name;
}

class StoredSettingsBrokenTest : public StoredSettingsTest,
                                 public ::testing::WithParamInterface<BrokenCase> {
protected:
    // The one moved-aside database (companions end in -wal, -shm, -journal).
    fs::path MovedDatabase() const {
        std::vector<fs::path> databases;
        for (const fs::path& path : MovedAside()) {
            const std::string name = path.filename().string();
            if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) {
                databases.push_back(path);
            }
        }
        // An ASSERT would not compile in a function that returns a value, so a wrong count is
        // recorded and the test goes on, with an empty path if nothing was found.
        EXPECT_EQ(databases.size(), 1u);
        return databases.empty() ? fs::path() : databases[0];
    }
};

TEST_P(StoredSettingsBrokenTest, AnUnusableFileIsMovedAsideAndReported) {
    GetParam().make(File());
    // Has to be read before Open(), which puts a fresh database at this path.
    const std::string before = Contents(File());

    CapturedLog log;
    auto settings = Open();
    settings->SetInt("fresh", 1);
    settings->Save();
    EXPECT_EQ(settings->GetInt("fresh"), 1);

    const fs::path moved = MovedDatabase();
    // The pattern must match the whole name, for example
    // "settings.sqlite3.broken-20240611-093000".
    EXPECT_THAT(moved.filename().string(),
                MatchesRegex("settings\\.sqlite3\\.broken-[0-9]{8}-[0-9]{6}"));
    EXPECT_EQ(Contents(moved), before);

    // ASSERT rather than EXPECT, because the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr(File().string()));
    EXPECT_THAT(log.Lines()[0].text, HasSubstr(moved.string()));
    EXPECT_THAT(log.Lines()[0].text, HasSubstr(GetParam().error));
}

TEST_F(StoredSettingsTest, TheLogOfABrokenFileTravelsWithIt) {
    // A write-ahead log left next to a fresh database would be replayed into it.
    TempFolder::WriteFile(File(), std::string(4096, 'x'));
    TempFolder::WriteFile(File().string() + "-wal", "stale log");
    // Takes in the warning about the moved file, which this test does not check.
    CapturedLog quiet;
    {
        auto settings = Open();
        settings->SetInt("fresh", 1);
        settings->Save();
    }
    // The second opening shows that the fresh database was really saved and is not itself taken
    // for broken.
    auto settings = Open();
    EXPECT_EQ(settings->GetInt("fresh"), 1);
    const auto moved = MovedAside();
    const auto movedLog = std::find_if(moved.begin(), moved.end(), [](const fs::path& path) {
        return path.string().ends_with("-wal");
    });
    ASSERT_NE(movedLog, moved.end()) << ::testing::PrintToString(moved);
    EXPECT_EQ(TempFolder::ReadFile(*movedLog), "stale log");
    // It keeps the moved database's name, so the two still open together.
    const std::string logName = movedLog->string();
    // Cutting the four characters of "-wal" leaves the name the database must have. SQLite finds a
    // log only by adding that suffix to the database's own name.
    EXPECT_TRUE(fs::exists(logName.substr(0, logName.size() - 4)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoredSettingsBrokenTest,
    ::testing::Values(
        BrokenCase{"Garbage",
                   [](const fs::path& file) {
                       // The file is as long as a database page but lacks the header SQLite looks
                       // for at the start.
                       std::string garbage(4096, 'x');
                       garbage += " not a database";
                       TempFolder::WriteFile(file, garbage);
                   },
                   "file is not a database"},
        BrokenCase{"ForeignTable",
                   [](const fs::path& file) {
                       RawDatabase raw(file);
                       // With a rollback journal everything is in the one file once the connection
                       // closes, so no log or shared-memory file is left beside it.
                       raw.Exec("PRAGMA journal_mode=DELETE");
                       // A valid database with a table of the right name but neither a key nor a
                       // value column, so it fails only when those columns are asked for.
                       raw.Exec("CREATE TABLE settings(name TEXT, data BLOB)");
                   },
                   "no such column"},
        BrokenCase{"SettingsWithoutPrimaryKey",
                   [](const fs::path& file) {
                       RawDatabase raw(file);
                       raw.Exec("PRAGMA journal_mode=DELETE");
                       // Both columns exist and can be queried, so only a look at the table's
                       // definition reveals the problem. Without a primary key, the same key could
                       // be stored twice.
                       raw.Exec("CREATE TABLE settings(key TEXT, value)");
                       raw.Exec("INSERT INTO settings VALUES('a', 1)");
                   },
                   "the table \"settings\" does not have key as its primary key"},
        BrokenCase{"SettingsAsAView",
                   [](const fs::path& file) {
                       RawDatabase raw(file);
                       raw.Exec("PRAGMA journal_mode=DELETE");
                       // Reads from this view work just as they do from a table, so a trial query
                       // alone would accept it.
                       raw.Exec("CREATE VIEW settings AS SELECT 'a' AS key, 1 AS value");
                   },
                   "\"settings\" is a view, not a table"},
        BrokenCase{"DamagedPages",
                   [](const fs::path& file) {
                       {
                           RawDatabase raw(file);
                           raw.Exec("PRAGMA journal_mode=DELETE");
                           raw.Exec(
                               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value NOT "
                               "NULL)");
                           // 2000 rows of 80 hex digits each come to well over 160,000 bytes, so
                           // the table fills many pages and the 12,288 bytes overwritten below lie
                           // well inside the file.
                           raw.Exec(
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 2000) INSERT INTO settings SELECT 'Key' || i, "
                               "hex(randomblob(40)) FROM n");
                       }
                       // Scribble over the pages after the header page.
                       std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
                       // With pages of 4096 bytes this skips page 1 and overwrites pages 2 to 4.
                       // The header and the table definitions on page 1 stay readable, so the
                       // damage shows up in the integrity check rather than at the first look.
                       bytes.seekp(4096);
                       const std::string scribble(3 * 4096, '\x5a');
                       bytes.write(scribble.data(), static_cast<std::streamsize>(scribble.size()));
                   },
                   "integrity check: *** in database main *** Page 2"},
        BrokenCase{"Folder",
                   [](const fs::path& file) {
                       // A folder in the file's place cannot be opened either, but unlike a file
                       // without access rights it is moved aside, along with what it holds.
                       fs::create_directory(file);
                       TempFolder::WriteFile(file / "inside", "kept");
                   },
                   "unable to open"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop::platform

namespace bellhop::platform {
namespace {

// Saves on a full disk (simulated: every commit fails and is rolled back, as
// SQLite may roll one back on a real full disk): the writes stay readable,
// the failure is logged once, retries wait 1, 2, 4 ... up to 60 seconds of
// up-time, and the first one that finds room saves every kind of write.
TEST_F(StoredSettingsTest, AFullDiskKeepsEveryWriteUntilASaveFindsRoom) {
    ManualClock upTime;
    // The clock is passed by address, so it is taken out again before upTime goes out of scope.
    // The inner block closes the store while the clock is still in place.
    Time::SetClock(&upTime);
    {
        auto settings = Open();
        settings->SetInt("kept", 1);
        settings->SetString("gone", "x");
        settings->SetString("blob source", "b");
        settings->Save();
        {
            RawDatabase raw(File());
            // SetInt() and SetString() cannot store a blob, so the second connection turns the
            // text into one. It closes before the disk is made to look full.
            raw.Exec("UPDATE settings SET value = x'00ff' WHERE key = 'blob source'");
        }
        CapturedLog log;
        StoredSettings::SimulateFullDisk(true);
        // An overwrite, a new key, a delete and a copy: each has to be put back after the
        // rollback, and each is checked again after the final reopening.
        settings->SetInt("kept", 2);
        settings->SetString("text", "abc");
        settings->DeleteKey("gone");
        settings->CopyValue("blob source", "blob copy");
        settings->Save();
        EXPECT_TRUE(settings->SaveFailing());
        EXPECT_EQ(settings->GetInt("kept"), 2) << "the rolled-back writes are back";
        EXPECT_EQ(settings->GetString("text"), "abc");
        EXPECT_FALSE(settings->HasKey("gone"));
        EXPECT_EQ(settings->TypeOf("blob copy"), StoredSettings::ValueType::Blob);

        // Retries only when due, each delay twice the one before.
        std::vector<int32_t> retries;
        for (int32_t ms = 0; ms <= 200000; ms += 100) {
            upTime.Set(ms);
            const int64_t before = settings->FailedSaves();
            // The game goes on writing and saving during the outage. Save() must not try the disk
            // on every step either, or the recorded times would be 100 ms apart.
            settings->SetInt("kept", 3);
            settings->Save();
            settings->RetryIfDue();
            if (settings->FailedSaves() != before) {
                retries.push_back(ms);
            }
        }
        // The first failure is at 0 and the waits are 1, 2, 4, 8, 16 and 32 seconds, giving 1000,
        // 3000, 7000, 15000, 31000 and 63000. Doubling again would make 64, so the limit of 60
        // applies: 123000, then 183000.
        EXPECT_EQ(retries,
                  (std::vector<int32_t>{1000, 3000, 7000, 15000, 31000, 63000, 123000, 183000}));
        ASSERT_EQ(log.Lines().size(), 1u) << "one line per outage";
        EXPECT_THAT(log.Lines()[0].text, HasSubstr("cannot save: the disk is full"));

        StoredSettings::SimulateFullDisk(false);
        // 60 seconds after the last failure at 183000, the moment the next attempt is due.
        upTime.Set(243000);
        settings->RetryIfDue();
        EXPECT_FALSE(settings->SaveFailing());
        // The first Save() and the eight retries. The attempt that succeeded is not counted.
        EXPECT_EQ(settings->FailedSaves(), 9);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_THAT(log.Lines()[1].text, HasSubstr("saved again, after 9 attempts failed"));
    }
    Time::SetClock(nullptr);
    auto settings = Open();
    // The value from the loop, written while the disk was full, and not the 2 from before it.
    EXPECT_EQ(settings->GetInt("kept"), 3);
    EXPECT_EQ(settings->GetString("text"), "abc");
    EXPECT_FALSE(settings->HasKey("gone"));
    EXPECT_EQ(settings->TypeOf("blob copy"), StoredSettings::ValueType::Blob);
}

}  // namespace
}  // namespace bellhop::platform
