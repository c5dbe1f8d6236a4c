#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
#include "platform/Time.h"
#include "platform/storage/BrokenFile.h"
#include "platform/storage/BrowserStorage.h"

namespace bellhop::platform {

namespace fs = std::filesystem;

namespace {

// Why Connect gave up. A broken file (not a database, damaged, unopenable,
// holding a foreign table) may be moved aside; any other failure (locked by
// another process, read-only, disk trouble, anything after the file passed
// its checks) leaves the file alone.
struct OpenFailure {
    int code;
    std::string message;
    bool broken;
};

bool BrokenFileCode(int code) {
    switch (code & 0xff) {
        // A file that cannot be opened (no permission, another user's) is
        // not damaged: it stays where it is.
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

// How long to wait for another process's write lock before giving up.
constexpr int kBusyTimeoutMs = 2000;

// Resets a cached statement when a call is done with it, errors included.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// SQLite's integrity report runs to one line per damaged page.
std::string Shortened(std::string report) {
    constexpr std::size_t kLongest = 160;
    for (char& c : report) {
        if (c == '\n') {
            c = ' ';
        }
    }
    if (report.size() > kLongest) {
        report.resize(kLongest);
        report += "...";
    }
    return report;
}

// Built by appending: prepending to a temporary makes GCC's optimiser
// imagine a copy larger than memory (-Wstringop-overflow).
std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted += '"';
    quoted += key;
    quoted += '"';
    return quoted;
}

// A failure for want of room: the disk (or the user's quota, or the file
// size limit) is full.
bool NoRoom(sqlite3* database, int code) {
    if ((code & 0xff) == SQLITE_FULL) {
        return true;
    }
    if ((code & 0xff) != SQLITE_IOERR) {
        return false;
    }
    const int error = sqlite3_system_errno(database);
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// The delays between retries of a save on a full disk, in up-time.
constexpr int64_t kFirstRetryMs = 1000;
constexpr int64_t kLongestRetryMs = 60000;

int64_t UpTimeMs() {
    return Time::Clock().Milliseconds();
}

bool FileExists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace

void StoredSettings::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void StoredSettings::DatabaseDeleter::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

std::unique_ptr<StoredSettings> StoredSettings::Open(const fs::path& folder) {
    if (_current != nullptr) {
        throw BellhopError("stored settings are already open at " + _current->_filePath.string());
    }
    const fs::path filePath = folder / kFileName;
    std::unique_ptr<StoredSettings> store(new StoredSettings(filePath));
    try {
        store->Connect();
    } catch (const OpenFailure& failure) {
        if (!failure.broken || !FileExists(filePath)) {
            throw BellhopError("cannot open stored settings " + filePath.string() + ": " +
                               failure.message);
        }
        const fs::path moved = BrokenFile::MoveAside(
            filePath, BrokenFile::Timestamp(std::chrono::system_clock::now()));
        LogSink::Write(LogLevel::Warning, "stored settings " + filePath.string() +
                                              " could not be read (" + failure.message +
                                              "); moved it to " + moved.string() +
                                              " and started new settings");
        try {
            store->Connect();
        } catch (const OpenFailure& again) {
            throw BellhopError("cannot open stored settings " + filePath.string() + ": " +
                               again.message);
        }
    }
    _current = store.get();
    return store;
}

StoredSettings& StoredSettings::Current() {
    if (_current == nullptr) {
        throw BellhopError("stored settings are used before they were opened");
    }
    return *_current;
}

bool StoredSettings::HasCurrent() {
    return _current != nullptr;
}

StoredSettings::StoredSettings(fs::path filePath) : _filePath(std::move(filePath)) {}

StoredSettings::~StoredSettings() {
    if (_current == this) {
        _current = nullptr;
    }
    if (_inTransaction && _rollback) {
        StatementUse use(_rollback.get());
        sqlite3_step(_rollback.get());
    }
}

void StoredSettings::Close() {
    _select.reset();
    _upsert.reset();
    _copy.reset();
    _delete.reset();
    _deleteAll.reset();
    _begin.reset();
    _commit.reset();
    _rollback.reset();
    _database.reset();
    _inTransaction = false;
}

void StoredSettings::Connect() {
    // Whatever a failed attempt left behind is dropped first.
    Close();

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(_filePath.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _database.reset(raw);
    bool checked = false;
    auto fail = [this, &checked](int code) -> OpenFailure {
        std::string message = _database ? sqlite3_errmsg(_database.get()) : sqlite3_errstr(code);
        // A folder where the file should be cannot be opened either, and is
        // moved aside like any file that is not a database.
        const bool folderInTheWay = (code & 0xff) == SQLITE_CANTOPEN && fs::is_directory(_filePath);
        OpenFailure failure{code, std::move(message),
                            !checked && (BrokenFileCode(code) || folderInTheWay)};
        // The file may be moved aside next: no handle may stay on it.
        Close();
        return failure;
    };
    if (opened != SQLITE_OK) {
        throw fail(opened);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing would otherwise fold the write-ahead log into the file, or
    // delete a log it cannot read, before a broken file is moved aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(raw, "main") == 1) {
        OpenFailure failure = fail(SQLITE_READONLY);
        failure.message = "the file is read-only";
        throw failure;
    }

    // Runs one set-up statement and returns its first column, if any.
    auto run = [&](const char* sql) -> std::string {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        Statement owned(statement);
        if (result != SQLITE_OK) {
            throw fail(result);
        }
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            return text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        if (result != SQLITE_DONE) {
            throw fail(result);
        }
        return "";
    };
    // Everything that can show the file is not ours only reads, so a file
    // that gets moved aside is moved exactly as it was found.
    const std::string check = run("PRAGMA quick_check");
    if (check != "ok") {
        OpenFailure failure = fail(SQLITE_CORRUPT);
        failure.message = "integrity check: " + Shortened(check);
        throw failure;
    }
    // A settings table of another program: a view, or a table whose writes
    // cannot name key as the conflict (no primary key on it).
    const std::string kind =
        run("SELECT type FROM sqlite_master WHERE name = 'settings' AND type IN ('table', 'view')");
    if (!kind.empty()) {
        auto foreign = [&](const std::string& why) {
            OpenFailure failure = fail(SQLITE_ERROR);
            failure.message = why;
            return failure;
        };
        if (kind != "table") {
            throw foreign("\"settings\" is a " + kind + ", not a table");
        }
        run("SELECT key, value FROM settings LIMIT 0");
        if (run("SELECT group_concat(name) FROM pragma_table_info('settings') WHERE pk > 0") !=
            "key") {
            throw foreign("the table \"settings\" does not have key as its primary key");
        }
    }

    checked = true;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (run("PRAGMA journal_mode=WAL") != "wal") {
        LogSink::Write(LogLevel::Warning, "stored settings " + _filePath.string() +
                                              ": write-ahead logging is not available here");
    }
    // Committed writes survive a crash of the game; after a power cut the
    // store may fall back to an earlier save, but never to a damaged one.
    run("PRAGMA synchronous=NORMAL");
    // The store is a few pages, rewritten by every save: a log of 1,000 saves
    // (SQLite's default, 4 MB) would outgrow it a thousand times, and fill a
    // small disk on its own. A checkpoint every 100 pages, and the log cut
    // back to 512 KiB after each, keep it about the size of the game's data.
    run("PRAGMA wal_autocheckpoint=100");
    run("PRAGMA journal_size_limit=524288");
    // value has no declared type, so integers stay integers and text stays text.
    run("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");

    auto prepare = [&](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        const int result =
            sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        Statement owned(statement);
        if (result != SQLITE_OK) {
            throw fail(result);
        }
        return owned;
    };
    _select = prepare("SELECT value FROM settings WHERE key = ?1");
    _upsert = prepare(
        "INSERT INTO settings(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _copy = prepare(
        "INSERT INTO settings(key, value) SELECT ?2, value FROM settings WHERE key = ?1 "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    _delete = prepare("DELETE FROM settings WHERE key = ?1");
    _deleteAll = prepare("DELETE FROM settings");
    _begin = prepare("BEGIN IMMEDIATE");
    _commit = prepare("COMMIT");
    _rollback = prepare("ROLLBACK");
}

nlohmann::ordered_json StoredSettings::Dump() const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_database.get(),
                           "SELECT key, value, typeof(value) FROM settings ORDER BY key", -1, &raw,
                           nullptr) != SQLITE_OK) {
        Fail("list the keys");
    }
    Statement statement(raw);
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string keyText = key ? key : "";
        switch (sqlite3_column_type(raw, 1)) {
            case SQLITE_INTEGER:
                dump[keyText] = sqlite3_column_int64(raw, 1);
                break;
            case SQLITE_TEXT:
                dump[keyText] = text ? text : "";
                break;
            default:
                dump[keyText] = {
                    {"type", reinterpret_cast<const char*>(sqlite3_column_text(raw, 2))},
                    {"text", text ? text : ""}};
                break;
        }
    }
    if (result != SQLITE_DONE) {
        Fail("list the keys");
    }
    return dump;
}

std::string StoredSettings::IntegrityCheck() const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_database.get(), "PRAGMA integrity_check", -1, &raw, nullptr) !=
        SQLITE_OK) {
        Fail("check the file's integrity");
    }
    Statement statement(raw);
    std::string report;
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (!report.empty()) {
            report += "\n";
        }
        report += line ? line : "";
    }
    if (result != SQLITE_DONE) {
        Fail("check the file's integrity");
    }
    return report;
}

int32_t StoredSettings::GetInt(std::string_view key, int32_t defaultValue) const {
    const std::optional<int64_t> value = GetInteger(key);
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(*value);
}

std::optional<int64_t> StoredSettings::GetInteger(std::string_view key) const {
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        Fail("read key " + Quoted(key));
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return int64_t{sqlite3_column_int64(statement, 0)};
}

StoredSettings::ValueType StoredSettings::TypeOf(std::string_view key) const {
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return ValueType::None;
    }
    if (result != SQLITE_ROW) {
        Fail("read key " + Quoted(key));
    }
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            return ValueType::Integer;
        case SQLITE_FLOAT:
            return ValueType::Real;
        case SQLITE_TEXT:
            return ValueType::Text;
        case SQLITE_BLOB:
            return ValueType::Blob;
        default:
            return ValueType::None;  // NULL: the table forbids it
    }
}

const char* StoredSettings::TypeName(ValueType type) {
    switch (type) {
        case ValueType::None:
            return "nothing";
        case ValueType::Integer:
            return "an integer";
        case ValueType::Real:
            return "a real number";
        case ValueType::Text:
            return "text";
        case ValueType::Blob:
            return "a blob";
    }
    return "?";
}

void StoredSettings::CopyValue(std::string_view from, std::string_view to) {
    BeginWrite();
    {
        sqlite3_stmt* statement = _copy.get();
        StatementUse use(statement);
        BindText(statement, 1, from);
        BindText(statement, 2, to);
        if (const int result = sqlite3_step(statement); result != SQLITE_DONE) {
            if (!NoRoom(_database.get(), result)) {
                Fail("copy key " + Quoted(from) + " to " + Quoted(to));
            }
            // The copy is redone from what the store holds once it is back.
            KeepUnsaved();
            CopyValue(from, to);
            return;
        }
    }
    NoteUnsaved(to);
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return std::string(defaultValue);
    }
    if (result != SQLITE_ROW) {
        Fail("read key " + Quoted(key));
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

bool StoredSettings::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Fail("read key " + Quoted(key));
    }
    return result == SQLITE_ROW;
}

void StoredSettings::SetInt(std::string_view key, int32_t value) {
    _unsaved.insert_or_assign(std::string(key), Value(int64_t{value}));
    Apply(key, _unsaved.find(key)->second);
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    _unsaved.insert_or_assign(std::string(key), Value(std::string(value)));
    Apply(key, _unsaved.find(key)->second);
}

void StoredSettings::DeleteKey(std::string_view key) {
    _unsaved.insert_or_assign(std::string(key), Value());
    Apply(key, _unsaved.find(key)->second);
}

void StoredSettings::DeleteAll() {
    _unsaved.clear();
    _unsavedDeleteAll = true;
    BeginWrite();
    StatementUse use(_deleteAll.get());
    if (const int result = sqlite3_step(_deleteAll.get()); result != SQLITE_DONE) {
        if (!NoRoom(_database.get(), result)) {
            Fail("delete all keys");
        }
        KeepUnsaved();
    }
}

void StoredSettings::Apply(std::string_view key, const Value& value) {
    BeginWrite();
    if (const int result = Write(key, value); result != SQLITE_DONE) {
        if (!NoRoom(_database.get(), result)) {
            Fail((std::holds_alternative<std::monostate>(value) ? "delete key " : "write key ") +
                 Quoted(key));
        }
        // The write is among the unsaved ones, which go back in whole.
        KeepUnsaved();
    }
}

int StoredSettings::Write(std::string_view key, const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        sqlite3_stmt* statement = _delete.get();
        StatementUse use(statement);
        BindText(statement, 1, key);
        return sqlite3_step(statement);
    }
    sqlite3_stmt* statement = _upsert.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (const auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, 2, *text);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else {
        const auto& blob = std::get<std::vector<unsigned char>>(value);
        sqlite3_bind_blob64(statement, 2, blob.data(), blob.size(), SQLITE_STATIC);
    }
    return sqlite3_step(statement);
}

void StoredSettings::NoteUnsaved(std::string_view key) {
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        _unsaved.insert_or_assign(std::string(key), Value());
        return;
    }
    if (result != SQLITE_ROW) {
        Fail("read key " + Quoted(key));
    }
    Value value;
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            value = int64_t{sqlite3_column_int64(statement, 0)};
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(statement, 0);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            break;
        }
        default: {
            const auto* bytes =
                static_cast<const unsigned char*>(sqlite3_column_blob(statement, 0));
            value = std::vector<unsigned char>(
                bytes, bytes + static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
            break;
        }
    }
    _unsaved.insert_or_assign(std::string(key), std::move(value));
}

void StoredSettings::KeepUnsaved() {
    if (!_fullDisk) {
        _fullDisk = FullDisk{UpTimeMs() + kFirstRetryMs, kFirstRetryMs};
    }
    // A transaction SQLite kept after such a failure may hold a pager in its
    // error state, which fails every later commit the same way: it is rolled
    // back, and the writes go into a new one.
    if (sqlite3_get_autocommit(_database.get()) == 0) {
        StatementUse use(_rollback.get());
        sqlite3_step(_rollback.get());
    }
    _inTransaction = false;
    // The write-ahead log only shrinks after a checkpoint, and on a small
    // disk it may be what filled it: fold it into the file and cut it, so
    // the next commit may find room without anyone freeing any.
    sqlite3_wal_checkpoint_v2(_database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                              nullptr);
    // The unsaved writes live in memory in the new transaction until a commit
    // finds room.
    BeginWrite();
    if (_unsavedDeleteAll) {
        StatementUse use(_deleteAll.get());
        if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
            Fail("keep the unsaved writes");
        }
    }
    for (const auto& [key, value] : _unsaved) {
        if (Write(key, value) != SQLITE_DONE) {
            Fail("keep the unsaved writes");
        }
    }
}

void StoredSettings::Save() {
    if (!_inTransaction || (_fullDisk && UpTimeMs() < _fullDisk->retryAt)) {
        return;
    }
    Commit();
}

void StoredSettings::Flush() {
    if (_inTransaction) {
        Commit();
    }
}

void StoredSettings::RetryIfDue() {
    if (_fullDisk && _inTransaction && UpTimeMs() >= _fullDisk->retryAt) {
        Commit();
    }
}

void StoredSettings::Commit() {
    int result = SQLITE_FULL;
    if (_simulatedFullDisk) {
        StatementUse use(_rollback.get());
        sqlite3_step(_rollback.get());
    } else {
        StatementUse use(_commit.get());
        result = sqlite3_step(_commit.get());
    }
    if (result == SQLITE_DONE) {
        _inTransaction = false;
        _unsaved.clear();
        _unsavedDeleteAll = false;
        if (_fullDisk) {
            LogSink::Write(LogLevel::Info, "stored settings " + _filePath.string() +
                                               ": saved again, after " +
                                               std::to_string(_failedSinceLastSave) +
                                               " attempts failed on a full disk");
            _fullDisk.reset();
            _failedSinceLastSave = 0;
        }
        BrowserStorage::Persist();
        return;
    }
    if (!_simulatedFullDisk && !NoRoom(_database.get(), result)) {
        Fail("save");
    }
    ++_failedSaves;
    ++_failedSinceLastSave;

    if (!_fullDisk) {
        // Once per outage: the retries that follow stay quiet.
        LogSink::Write(LogLevel::Warning,
                       "stored settings " + _filePath.string() +
                           ": cannot save: the disk is full (" +
                           (_simulatedFullDisk ? std::string("simulated")
                                               : std::string(sqlite3_errmsg(_database.get()))) +
                           "); the game plays on from memory and tries again");
    } else {
        _fullDisk->delay = std::min(_fullDisk->delay * 2, kLongestRetryMs);
        _fullDisk->retryAt = UpTimeMs() + _fullDisk->delay;
    }
    KeepUnsaved();
}

void StoredSettings::BeginWrite() {
    if (_inTransaction) {
        return;
    }
    StatementUse use(_begin.get());
    if (sqlite3_step(_begin.get()) != SQLITE_DONE) {
        Fail("start writing");
    }
    _inTransaction = true;
}

void StoredSettings::Fail(const std::string& action) const {
    std::string message = "stored settings " + _filePath.string() + ": cannot " + action + ": " +
                          sqlite3_errmsg(_database.get());
    // Some failures (a full disk) make SQLite roll the whole transaction back.
    _inTransaction = sqlite3_get_autocommit(_database.get()) == 0;
    throw BellhopError(message);
}

}  // namespace bellhop::platform
