#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bellhop::platform {

// The game's persistent key-value store: string keys, integer or text values,
// kept in one SQLite database in the data folder.
//
// Writes are held in an open transaction until Save() commits them; reads see
// them at once. Destruction does not commit: an exit without Save() loses the
// same writes a crash would, so the two behave alike and the last saved state
// is always what comes back. The application saves at shutdown.
//
// A file that is not a usable database (not a database, damaged, holding a
// settings table or view of another program) is moved aside (BrokenFile),
// reported through LogSink, and a fresh store starts in its place. A file
// that cannot be opened, is read-only or locked is left alone: Open throws.
//
// Main thread only, like the rest of the game. One store per folder at a time.
class StoredSettings {
public:
    static constexpr std::string_view kFileName = "settings.sqlite3";

    // Opens (or creates) the store of folder and makes it Current() until
    // the returned object is destroyed. The application owns it. Throws
    // BellhopError naming the file when no store can be opened there, and
    // when another store is already current.
    static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& folder);
    // The open store; throws BellhopError when none is open.
    static StoredSettings& Current();
    static bool HasCurrent();

    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // A key that is missing or holds the other kind of value gives the
    // default, as does an integer outside the 32-bit range.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The kind of value stored under key: a file written by hand or by
    // another program may hold any of SQLite's.
    enum class ValueType { None, Integer, Real, Text, Blob };
    ValueType TypeOf(std::string_view key) const;
    // "an integer", "a blob", ... for messages.
    static const char* TypeName(ValueType type);
    // Copies the value under from, whatever its kind, to the key to (nothing
    // when from is missing).
    void CopyValue(std::string_view from, std::string_view to);

    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every write since the last Save(). Throws BellhopError naming
    // the file when the commit fails (the writes stay pending when SQLite
    // keeps the transaction, and are lost when it rolled it back).
    void Save();
    bool HasUnsavedChanges() const { return _inTransaction; }

    // The database file.
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct DatabaseDeleter {
        void operator()(sqlite3* database) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

    explicit StoredSettings(std::filesystem::path filePath);

    // Opens the file and prepares the statements; throws OpenFailure.
    void Connect();
    void Close();
    void BeginWrite();
    [[noreturn]] void Fail(const std::string& action) const;

    std::filesystem::path _filePath;
    Database _database;
    Statement _select;
    Statement _upsert;
    Statement _copy;
    Statement _delete;
    Statement _deleteAll;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    // Writes since the last Save(); SQLite may end the transaction on a failure.
    mutable bool _inTransaction = false;

    static inline StoredSettings* _current = nullptr;
};

}  // namespace bellhop::platform
