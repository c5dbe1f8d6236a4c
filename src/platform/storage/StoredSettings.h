#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
// A full disk never stops the game. A save that fails for want of room
// keeps every write since the last good save in memory (reads go on seeing
// them), logs one warning, and is tried again after a growing delay of
// up-time (1, 2, 4 ... 60 seconds): Save() before the delay is up does
// nothing, and RetryIfDue() (every frame) makes the retry when it is due.
// The first save that succeeds writes everything kept and logs how many
// attempts failed. What was saved before the disk filled stays as it was.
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
    // The integer under key, of any size; nothing when it is missing or of
    // another kind.
    std::optional<int64_t> GetInteger(std::string_view key) const;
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
    // A failure for want of room (SQLITE_FULL, or a write refused with
    // ENOSPC, EDQUOT or EFBIG) does not throw: see above.
    void Save();
    bool HasUnsavedChanges() const { return _inTransaction; }
    // Save() ignoring the retry delay (the last chance at exit).
    void Flush();
    // Save() when a retry after a full disk is due; nothing otherwise.
    void RetryIfDue();

    // Whether the last save failed for want of room (and nothing has been
    // saved since): the window shows a notice while it is.
    bool SaveFailing() const { return _fullDisk.has_value(); }
    // Saves that failed for want of room since the store opened.
    int64_t FailedSaves() const { return _failedSaves; }
    // Until it is turned off, every commit fails as on a full disk, and as
    // SQLite may on one, rolls back what it was saving (soak and tests).
    static void SimulateFullDisk(bool full) { _simulatedFullDisk = full; }

    // Every stored key and its value, in key order, as one JSON object:
    // integers as numbers, text as strings (a value of any other kind, which
    // only a foreign writer can leave, as {"type": ..., "text": ...}). Pending
    // writes are included.
    nlohmann::ordered_json Dump() const;
    // "ok", or the problems SQLite's full integrity check found, one a line.
    std::string IntegrityCheck() const;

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
    void Commit();
    // After a failed commit: the transaction again holds every unsaved write.
    void KeepUnsaved();
    // Notes the value key holds now as unsaved (nothing: deleted).
    void NoteUnsaved(std::string_view key);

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

    // Every key written since the last good save and what it holds now, so a
    // failed commit that SQLite rolled back can be written into a new
    // transaction again.
    // Nothing (deleted), an integer, text, a real number or a blob.
    using Value =
        std::variant<std::monostate, int64_t, std::string, double, std::vector<unsigned char>>;
    std::map<std::string, Value, std::less<>> _unsaved;
    // Writes value under key in the transaction; a full disk keeps it unsaved.
    void Apply(std::string_view key, const Value& value);
    // The one statement that writes value under key; SQLite's result.
    int Write(std::string_view key, const Value& value);
    bool _unsavedDeleteAll = false;
    // While saves fail for want of room: when to try again and the delay
    // after that (up-time milliseconds).
    struct FullDisk {
        int64_t retryAt;
        int64_t delay;
    };
    std::optional<FullDisk> _fullDisk;
    int64_t _failedSaves = 0;
    int64_t _failedSinceLastSave = 0;

    static inline StoredSettings* _current = nullptr;
    static inline bool _simulatedFullDisk = false;
};

}  // namespace bellhop::platform
