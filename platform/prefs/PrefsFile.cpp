#include "platform/prefs/PrefsFile.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// "ZAND": marks the file as ours, so that some other database given by mistake is
// recognised instead of being written into.
constexpr int ApplicationId = 0x5A414E44;
constexpr int SchemaVersion = 1;
// Long enough to ride out a checkpoint by another connection, short enough not to stall a frame.
constexpr int BusyTimeoutMs = 200;
constexpr const char* NotANumber = "NaN";
// SQLite's files beside the database; they belong to it and move with it.
constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

PrefsFile::Outcome Failure(sqlite3* db, int rc, const std::string& doing) {
    int primary = rc & 0xff;
    auto problem = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? PrefsFile::Problem::Damaged
                                                                         : PrefsFile::Problem::Unavailable;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {problem, doing + ": " + message};
}

PrefsFile::Outcome Damaged(std::string reason) {
    return {PrefsFile::Problem::Damaged, std::move(reason)};
}

// Runs one statement that yields a single integer.
int QueryInt(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    int value = 0;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return value;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

} // namespace

std::unique_ptr<PrefsFile> PrefsFile::Open(const std::filesystem::path& path, Values& values,
                                           Outcome& outcome) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            outcome = {Problem::Unavailable, "cannot create its folder: " + ec.message()};
            return nullptr;
        }
    }
    bool existed = fs::exists(fs::symlink_status(path, ec));
    // A write-ahead log without its database would be replayed onto a new, empty one.
    if (!existed &&
        (fs::exists(path.string() + Companions[0], ec) || fs::exists(path.string() + Companions[2], ec))) {
        outcome = Damaged("its journal is there but the database itself is missing");
        return nullptr;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<PrefsFile> file(new PrefsFile(db)); // closes db on every early return
    if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") == 1) {
        outcome = rc != SQLITE_OK ? Failure(db, rc, "cannot open it")
                                  : Outcome{Problem::Unavailable, "it is read-only"};
        // A file that is there but cannot be opened is as good as damaged: keeping it aside
        // and starting a new one lets the game save again.
        if (existed) outcome.problem = Problem::Damaged;
        return nullptr;
    }
    // Until the file has passed its checks, closing it must leave it and its log exactly
    // as found: by default the last connection checkpoints into the file and deletes the
    // log, even one that does not belong to a database at all.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    outcome = file->CheckAndLoad(existed, true, values);
    if (!outcome) return nullptr;
    outcome = file->Prepare();
    if (!outcome) return nullptr;
    file->checked = true;
    return file;
}

PrefsFile::Outcome PrefsFile::CheckAndLoad(bool existed, bool writable, Values& values) {
    // quick_check reads every page, so a file that is not a database, or is cut short,
    // shows here rather than at some later save.
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        std::vector<std::string> findings;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) findings.push_back(ColumnText(stmt, 0));
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Failure(db, rc, "cannot read it");
        if (findings.size() != 1 || findings[0] != "ok")
            return Damaged("it fails the integrity check: " + (findings.empty() ? "no result" : findings[0]));
    }

    int rc = SQLITE_OK;
    int applicationId = QueryInt(db, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its header");
    int version = QueryInt(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its header");
    int objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot read its schema");

    bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != ApplicationId)
        return Damaged(existed ? "it is not a preferences store of this game" : "unexpected contents");
    if (!fresh && version != SchemaVersion)
        return Damaged("it has an unknown schema version " + std::to_string(version));

    if (!writable) {
        if (fresh) {
            values.clear();
            return {};
        }
        return Load(values);
    }

    char* error = nullptr;
    // synchronous=FULL makes every commit wait for the log to reach the disk: a save
    // that returned is a save that survives a power cut.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot set its journal");

    if (fresh) {
        // The type check is spelt with OR: an IN list would make every insert build a
        // temporary index, which tripled the cost of a save.
        std::string create = "BEGIN IMMEDIATE;"
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
                             " type TEXT NOT NULL CHECK(type = 'text' OR type = 'int' OR type = 'float'),"
                             " value NOT NULL) WITHOUT ROWID;"
                             "PRAGMA application_id=" +
                             std::to_string(ApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(SchemaVersion) + ";COMMIT";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return Failure(db, rc, "cannot create its table");
        }
    }

    return Load(values);
}

PrefsFile::Outcome PrefsFile::Load(Values& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        int primary = rc & 0xff;
        sqlite3_finalize(stmt);
        // Our marks but not our table: someone else's file, or one cut short by hand.
        if (primary == SQLITE_ERROR) return Damaged("its table is missing or has other columns");
        return Failure(db, rc, "cannot read its table");
    }
    Values loaded;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnText(stmt, 0);
        std::string type = ColumnText(stmt, 1);
        PrefsValue value;
        if (type == "text") {
            value.data = ColumnText(stmt, 2);
        } else if (type == "int") {
            auto number = sqlite3_column_int64(stmt, 2);
            if (number < INT32_MIN || number > INT32_MAX) {
                sqlite3_finalize(stmt);
                return Damaged("the integer under key \"" + key + "\" is out of range");
            }
            value.data = static_cast<std::int32_t>(number);
        } else if (sqlite3_column_type(stmt, 2) == SQLITE_TEXT && ColumnText(stmt, 2) == NotANumber) {
            value.data = std::numeric_limits<float>::quiet_NaN();
        } else {
            value.data = static_cast<float>(sqlite3_column_double(stmt, 2));
        }
        loaded[std::move(key)] = std::move(value);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Failure(db, rc, "cannot read its table");
    values = std::move(loaded);
    return {};
}

namespace {

// A file: URI naming exactly the path: every byte that could mean something in a URI is
// percent-encoded, so no name can add parameters or change which file is opened.
std::string FileUri(const std::filesystem::path& path, const char* parameters) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + parameters;
}

} // namespace

bool PrefsFile::ReadValues(const std::filesystem::path& path, Values& values) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    // A plain read sees the latest saves, those still in the write-ahead log too; where the
    // log's index cannot be made (a read-only or full disk) or the file is locked, the file
    // is read as it stands on the disk.
    for (const char* parameters : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(FileUri(path, parameters).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::unique_ptr<PrefsFile> file(new PrefsFile(db));
        if (rc != SQLITE_OK) continue;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_extended_result_codes(db, 1);
        Values read;
        if (file->CheckAndLoad(true, false, read)) {
            values = std::move(read);
            return true;
        }
    }
    return false;
}

PrefsFile::Outcome PrefsFile::Prepare() {
    // Keys and values are always bound, never written into the SQL text.
    int rc =
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot prepare saving");
    return {};
}

PrefsFile::Outcome PrefsFile::Save(const Values& values, const std::set<std::string, std::less<>>& keys) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc, "cannot start saving");

    for (const auto& key : keys) {
        auto found = values.find(key);
        if (found == values.end()) continue;
        const PrefsValue& value = found->second;
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, PrefsValue::TypeName(value.GetType()), -1, SQLITE_STATIC);
        switch (value.GetType()) {
        case PrefsValue::Type::Text: {
            const auto& text = std::get<std::string>(value.data);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            break;
        }
        case PrefsValue::Type::Int:
            sqlite3_bind_int(upsert, 3, std::get<std::int32_t>(value.data));
            break;
        case PrefsValue::Type::Float:
            // SQLite turns NaN into NULL; keep it as a word so that one odd value cannot
            // block every later save.
            if (float number = std::get<float>(value.data); std::isnan(number))
                sqlite3_bind_text(upsert, 3, NotANumber, -1, SQLITE_STATIC);
            else
                sqlite3_bind_double(upsert, 3, number);
            break;
        }
        rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE) {
            auto outcome = Failure(db, rc, "cannot save key \"" + key + "\"");
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }

    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        auto outcome = Failure(db, rc, "cannot finish saving");
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return outcome;
    }
    return {};
}

PrefsFile::~PrefsFile() {
    // A sound file gets its log folded back in and removed, leaving one self-contained file.
    if (checked) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_finalize(upsert);
    sqlite3_close_v2(db);
}

namespace {

// Renames without ever replacing: a hard link fails when the name is taken. Where the
// file system has no hard links, checks first and renames.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, bool& taken,
                          std::string& error) {
    taken = false;
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return true;
        error = std::error_code(errno, std::generic_category()).message();
        ::unlink(to.c_str());
        return false;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        taken = true;
        return false;
    }
    std::filesystem::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}

std::string LocalStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

} // namespace

std::optional<std::filesystem::path> PrefsFile::MoveAside(const std::filesystem::path& path,
                                                          std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string stamp = LocalStamp();
    bool hasMain = fs::exists(fs::symlink_status(path, ec));
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string suffix = ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "");
        fs::path aside = path.parent_path() / (path.stem().string() + suffix + path.extension().string());
        // The whole set of names must be free, so that a journal never lands beside a
        // database it does not belong to.
        bool free = !fs::exists(fs::symlink_status(aside, ec));
        for (const char* companion : Companions)
            free = free && !fs::exists(fs::symlink_status(aside.string() + companion, ec));
        if (!free) continue;

        bool taken = false;
        if (hasMain && !MoveWithoutReplacing(path, aside, taken, error)) {
            if (taken) continue;
            return std::nullopt;
        }
        for (const char* companion : Companions) {
            fs::path from = path.string() + companion;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            if (!MoveWithoutReplacing(from, aside.string() + companion, taken, error)) {
                if (taken) error = "the name " + aside.string() + companion + " was taken meanwhile";
                return std::nullopt;
            }
        }
        return aside;
    }
    error = "no free name to keep it under";
    return std::nullopt;
}
