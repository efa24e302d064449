#pragma once
#include "platform/prefs/PrefsValue.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite file behind the preferences store: one table of typed values in WAL mode,
// every save one durable transaction. It says why it cannot serve, and whether that is
// because the file itself is damaged (so keeping it aside and starting afresh helps) or
// because it cannot be reached right now (so trying again later may help).
class PrefsFile {
public:
    using Values = std::map<std::string, PrefsValue, std::less<>>;

    enum class Problem { None, Damaged, Unavailable };
    struct Outcome {
        Problem problem = Problem::None;
        std::string reason;
        explicit operator bool() const { return problem == Problem::None; }
    };

    // Opens or creates the file, checks it and reads every value into `values`.
    static std::unique_ptr<PrefsFile> Open(const std::filesystem::path& path, Values& values,
                                           Outcome& outcome);

    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;
    // Closing the last connection folds the write-ahead log back into the file.
    ~PrefsFile();

    // Reads every value of a file that cannot be opened for writing (a read-only or full
    // disk, a file locked by another program), checked as Open checks it. False when the
    // file is not a sound store of ours or cannot be read either.
    static bool ReadValues(const std::filesystem::path& path, Values& values);

    // Writes the named keys' values in one transaction that is on disk when this returns.
    Outcome Save(const Values& values, const std::set<std::string, std::less<>>& keys);

    // Renames a damaged file, with its journal files, to a name holding the local time it
    // was found, never replacing a file already there. The new name of the database, or
    // nothing with `error` set.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string& error);

private:
    explicit PrefsFile(sqlite3* db) : db(db) {}
    Outcome Prepare();
    Outcome Load(Values& values);
    // A file opened only for reading is neither given a journal mode nor created a table.
    Outcome CheckAndLoad(bool existed, bool writable, Values& values);

    sqlite3* db;
    sqlite3_stmt* upsert = nullptr;
    bool checked = false;
};
