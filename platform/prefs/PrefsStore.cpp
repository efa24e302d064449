#include "platform/prefs/PrefsStore.h"

#include "engine/core/Log.h"
#include "platform/prefs/PrefsFile.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <set>
#include <unistd.h>

namespace {

class StoreState {
public:
    StoreState() {
        // No sink has id 0; the call only makes sure the log exists before this state,
        // so that it still exists when a failed save at exit is reported.
        Engine::Log::RemoveSink(0);
    }
    ~StoreState() { Close(); }

    void Open(const std::filesystem::path& file) {
        Close();
        path = file;
        if (path.empty()) {
            Engine::Log::Error("Saved preferences: no file to keep them in; values are kept in memory only");
            return;
        }
        TryOpen();
    }

    void Close() {
        if (!path.empty() && !pending.empty()) {
            if (!db) TryOpen();
            if (db) Save();
            if (!pending.empty())
                Engine::Log::Error("Saved preferences " + path.string() +
                                   ": the latest changes could not be saved");
        }
        db.reset();
        path.clear();
        values.clear();
        pending.clear();
        lastProblem.clear();
        fileRead = false;
    }

    void Flush() {
        if (!path.empty()) {
            if (!db) TryOpen();
            if (db && !pending.empty()) Save();
        }
        PrefsStore::OnFlush.Invoke();
    }

    void Write(std::string_view key, PrefsValue value) {
        std::string text = value.ToText();
        auto [at, inserted] = values.insert_or_assign(std::string(key), std::move(value));
        pending.insert(at->first);
        PrefsStore::OnWrite.Invoke(at->first, text);
    }

    const PrefsValue* Find(std::string_view key) const {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    const std::filesystem::path& File() const { return path; }
    bool IsPersistent() const { return db != nullptr; }

private:
    void TryOpen() {
        PrefsFile::Values loaded;
        PrefsFile::Outcome outcome;
        db = PrefsFile::Open(path, loaded, outcome);
        if (!db && !fileRead) {
            // A store that cannot be written now may still be read: the game then goes on
            // with the child's progress rather than the defaults, and saves it once it can.
            PrefsFile::Values readable;
            if (PrefsFile::ReadValues(path, readable)) {
                fileRead = true;
                for (auto& [key, value] : readable)
                    values.try_emplace(key, std::move(value));
            }
        }
        if (outcome.problem == PrefsFile::Problem::Damaged) {
            std::string error;
            auto aside = PrefsFile::MoveAside(path, error);
            if (!aside) {
                Report(
                    fileRead
                        ? "Saved preferences " + path.string() + " cannot be written (" + outcome.reason +
                              "); the game goes on with the values they hold, and saving will be tried again"
                        : "Saved preferences " + path.string() + " are damaged (" + outcome.reason +
                              ") and could not be kept aside (" + error +
                              "); values are kept in memory until that works");
                return;
            }
            Engine::Log::Error("Saved preferences " + path.string() +
                               (fileRead ? " could not be written (" : " were damaged (") + outcome.reason +
                               "); the file is kept as " + aside->string() + " and a new store starts with " +
                               (fileRead ? "the values it held" : "default values"));
            loaded.clear();
            db = PrefsFile::Open(path, loaded, outcome);
        }
        if (!db) {
            Report("Saved preferences " + path.string() + " cannot be used (" + outcome.reason + "); " +
                   (fileRead ? "the game goes on with the values they hold" : "values are kept in memory") +
                   " and saving will be tried again");
            return;
        }
        fileRead = true;
        // What this run wrote before the file could be used wins over what the file says;
        // all of it is saved again, since none of it may be in the file yet.
        for (auto& [key, value] : loaded)
            values.try_emplace(key, std::move(value));
        for (auto& [key, value] : values)
            pending.insert(key);
    }

    void Save(bool afterRecovery = false) {
        auto outcome = db->Save(values, pending);
        if (outcome) {
            pending.clear();
            // Only a save that went through ends the trouble: a file that opens again may
            // still refuse the next save, and that is no news worth a line every second.
            if (!lastProblem.empty())
                Engine::Log::Info("Saved preferences " + path.string() + " are usable again");
            lastProblem.clear();
            return;
        }
        // Reopening checks the file again: a damaged one is then kept aside and replaced,
        // an unreachable one is tried again at the next Flush.
        db.reset();
        if (outcome.problem == PrefsFile::Problem::Damaged && !afterRecovery) {
            TryOpen();
            if (db) Save(true);
            return;
        }
        Report("Saved preferences " + path.string() + " could not be saved (" + outcome.reason +
               "); values are kept in memory and saving will be tried again");
    }

    // The same trouble on every retry is reported once.
    void Report(const std::string& message) {
        if (message == lastProblem) return;
        lastProblem = message;
        Engine::Log::Error(message);
    }

    std::filesystem::path path;
    std::unique_ptr<PrefsFile> db;
    PrefsFile::Values values;
    std::set<std::string, std::less<>> pending;
    std::string lastProblem;
    // Whether the file's own values have been taken in since it was opened.
    bool fileRead = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

} // namespace

void PrefsStore::Open(const std::filesystem::path& file) {
    State().Open(file);
}
void PrefsStore::Close() {
    State().Close();
}
std::filesystem::path PrefsStore::File() {
    return State().File();
}
bool PrefsStore::IsPersistent() {
    return State().IsPersistent();
}
void PrefsStore::Flush() {
    State().Flush();
}

std::filesystem::path PrefsStore::DefaultPath() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        base = data;
    } else {
        std::filesystem::path home;
        if (const char* env = std::getenv("HOME"); env && *env) {
            home = env;
        } else {
            passwd entry{};
            passwd* found = nullptr;
            char buffer[4096];
            if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
                found->pw_dir)
                home = found->pw_dir;
        }
        if (home.empty()) return {};
        base = home / ".local" / "share";
    }
    return base / "zandor" / "prefs.sqlite3";
}

std::string PrefsStore::ReadText(std::string_view key) {
    auto* value = State().Find(key);
    if (!value || value->GetType() != PrefsValue::Type::Text) return {};
    return std::get<std::string>(value->data);
}

void PrefsStore::WriteText(std::string_view key, std::string_view text) {
    State().Write(key, PrefsValue{std::string(text)});
}

std::int32_t PrefsStore::ReadInt(std::string_view key, std::int32_t defaultValue) {
    auto* value = State().Find(key);
    if (!value || value->GetType() != PrefsValue::Type::Int) return defaultValue;
    return std::get<std::int32_t>(value->data);
}

void PrefsStore::WriteInt(std::string_view key, std::int32_t value) {
    State().Write(key, PrefsValue{value});
}

float PrefsStore::ReadFloat(std::string_view key, float defaultValue) {
    auto* value = State().Find(key);
    if (!value || value->GetType() != PrefsValue::Type::Float) return defaultValue;
    return std::get<float>(value->data);
}

void PrefsStore::WriteFloat(std::string_view key, float value) {
    State().Write(key, PrefsValue{value});
}

bool PrefsStore::HasValue(std::string_view key) {
    return State().Find(key) != nullptr;
}
