#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/BellhopError.h"
#include "platform/LogSink.h"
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
    sqlite3_stmt* statement = _select.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return defaultValue;
    }
    if (result != SQLITE_ROW) {
        Fail("read key " + Quoted(key));
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<int32_t>(value);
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
    sqlite3_stmt* statement = _copy.get();
    StatementUse use(statement);
    BindText(statement, 1, from);
    BindText(statement, 2, to);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("copy key " + Quoted(from) + " to " + Quoted(to));
    }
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
    BeginWrite();
    sqlite3_stmt* statement = _upsert.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    sqlite3_bind_int(statement, 2, value);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("write key " + Quoted(key));
    }
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    BeginWrite();
    sqlite3_stmt* statement = _upsert.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    BindText(statement, 2, value);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("write key " + Quoted(key));
    }
}

void StoredSettings::DeleteKey(std::string_view key) {
    BeginWrite();
    sqlite3_stmt* statement = _delete.get();
    StatementUse use(statement);
    BindText(statement, 1, key);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("delete key " + Quoted(key));
    }
}

void StoredSettings::DeleteAll() {
    BeginWrite();
    StatementUse use(_deleteAll.get());
    if (sqlite3_step(_deleteAll.get()) != SQLITE_DONE) {
        Fail("delete all keys");
    }
}

void StoredSettings::Save() {
    if (!_inTransaction) {
        return;
    }
    StatementUse use(_commit.get());
    if (sqlite3_step(_commit.get()) != SQLITE_DONE) {
        Fail("save");
    }
    _inTransaction = false;
    BrowserStorage::Persist();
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
