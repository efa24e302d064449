/*
 * Exercises the preference store against real files in a temporary folder. The store is static and
 * so shared by all tests, which is why the fixture closes it before and after each one. Most tests
 * write values, close and open the store again, and then read, so that what they compare has gone
 * through the file. Others damage the file beforehand, take the folder away, or end a child
 * process, and check what survives and how many errors were logged.
 */
#include "platform/prefs/PrefsStore.h"
#include "CommaLocale.h"
#include "Constants/PlayerPrefsConstants.h"
#include "engine/core/Log.h"
#include "platform/prefs/NeedText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that does not exist reads as an empty string, which the damage test relies on for logs
// that were never written.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content of the file. The folder must already exist.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Values left by an earlier test, even ones held only in memory, would otherwise show up
        // in this one.
        PrefsStore::Close();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "zandor-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.sqlite3";
        // Collects error messages only, so tests can count them without other log lines getting in
        // the way.
        sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        PrefsStore::Close();
        // Observers may refer to local variables of the finished test and must not be called
        // during the next one.
        PrefsStore::OnWrite.Clear();
        PrefsStore::OnFlush.Clear();
        // The sink captures this fixture, so it has to go before the object does.
        Engine::Log::RemoveSink(sink);
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed.
        fs::remove_all(dir, ec);
    }

    // Closing drops the values held in memory, so reads after this show what the file contains.
    void Reopen() {
        PrefsStore::Close();
        PrefsStore::Open(file);
    }

    // The files in the folder whose name starts with a prefix.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Lists the damaged databases without their logs: a name ending in ".sqlite3-wal" has a
    // different extension and is passed over.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (auto& path : FilesStartingWith("prefs.damaged-"))
            if (path.extension() == ".sqlite3") found.push_back(path);
        return found;
    }

    fs::path dir;
    fs::path file;
    int sink = 0;
    std::vector<std::string> errors;
};

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndOpeningAgain) {
    PrefsStore::Open(file);
    EXPECT_TRUE(PrefsStore::IsPersistent());
    PrefsStore::WriteText(PlayerPrefsConstants::StatusSocial, "55.5");
    PrefsStore::WriteFloat(PlayerPrefsConstants::PlayerLevel, 123.25f);
    PrefsStore::Flush();
    // Written after the last Flush: an orderly close still keeps them.
    PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameCups, 4);
    PrefsStore::WriteText(PlayerPrefsConstants::StatusSocial, "60");
    Reopen();
    EXPECT_EQ(PrefsStore::ReadText(PlayerPrefsConstants::StatusSocial), "60");
    EXPECT_EQ(PrefsStore::ReadFloat(PlayerPrefsConstants::PlayerLevel), 123.25f);
    EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameCups, 1), 4);
    EXPECT_TRUE(errors.empty());

    // The file is a WAL database whose log is folded back in on close.
    PrefsStore::Close();
    // SQLite removes the log when the last connection closes cleanly, so a remaining file would
    // mean an unfinished close.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    sqlite3* db = nullptr;
    // Looks at the file through SQLite itself, read-only, so the check does not depend on the
    // store.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // WAL mode is recorded in the database file, so a fresh connection reports it too.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(PrefsStoreTest, AnotherProcessThatExitsInOrderKeepsItsWrites) {
    // One child exits normally without Flush; one calls Flush and then dies at once.
    struct Child {
        bool flush;
        const char* key;
    };
    // The children use the same file one after the other; waiting for each keeps their writes
    // apart.
    for (Child child : {Child{false, "ExitedInOrder"}, Child{true, "FlushedThenKilled"}}) {
        // The store is still closed here, which matters because an SQLite connection must not be
        // carried across a fork.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PrefsStore::Open(file);
            PrefsStore::WriteText(child.key, "yes");
            PrefsStore::WriteInt(std::string(child.key) + "Level", 3);
            // _exit skips exit handlers and static destructors, so this child's values survive
            // only if Flush has already put them in the file.
            if (child.flush) {
                PrefsStore::Flush();
                ::_exit(0);
            }
            // A normal exit runs the handlers and static destructors, which gives the store its
            // chance to save without Flush.
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // Also catches a child that crashed, since death by a signal does not count as exiting.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PrefsStore::Open(file);
    EXPECT_EQ(PrefsStore::ReadText("ExitedInOrder"), "yes");
    EXPECT_EQ(PrefsStore::ReadInt("ExitedInOrderLevel"), 3);
    EXPECT_EQ(PrefsStore::ReadText("FlushedThenKilled"), "yes");
    EXPECT_EQ(PrefsStore::ReadInt("FlushedThenKilledLevel"), 3);
}

// A read of the wrong type gives the caller's default and converts nothing: the text "5" read as
// an int gives -1 here, not 5.
TEST_F(PrefsStoreTest, MissingKeysAndKeysOfAnotherTypeGiveTheDefaults) {
    PrefsStore::Open(file);
    EXPECT_EQ(PrefsStore::ReadText(PlayerPrefsConstants::StatusHunger), "");
    EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameMemory), 0);
    EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 1), 1);
    EXPECT_EQ(PrefsStore::ReadFloat(PlayerPrefsConstants::PlayerLevel), 0.0f);
    EXPECT_FALSE(PrefsStore::HasValue(PlayerPrefsConstants::TimeUpdatedStatus));

    PrefsStore::WriteText("text", "5");
    PrefsStore::WriteInt("int", 7);
    PrefsStore::WriteFloat("float", 2.5f);
    PrefsStore::WriteText("empty", "");
    // The first pass reads values just written, the second the same values from the file, so both
    // must follow the same type rules.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        EXPECT_EQ(PrefsStore::ReadInt("text", -1), -1);
        EXPECT_EQ(PrefsStore::ReadFloat("text", -1), -1);
        EXPECT_EQ(PrefsStore::ReadText("int"), "");
        EXPECT_EQ(PrefsStore::ReadFloat("int"), 0.0f);
        EXPECT_EQ(PrefsStore::ReadInt("float", 9), 9);
        EXPECT_EQ(PrefsStore::ReadText("float"), "");
        for (const char* key : {"text", "int", "float", "empty"})
            EXPECT_TRUE(PrefsStore::HasValue(key)) << key;
        Reopen();
    }

    // A write replaces the value and its type.
    PrefsStore::WriteText("int", "now text");
    Reopen();
    // Getting -1 rather than the old 7 shows that the int did not survive beside the new text.
    EXPECT_EQ(PrefsStore::ReadInt("int", -1), -1);
    EXPECT_EQ(PrefsStore::ReadText("int"), "now text");
}

TEST_F(PrefsStoreTest, ValuesKeepEveryBitAndByte) {
    // Extremes at which a detour through decimal text or a narrower conversion would lose
    // something.
    const float floats[] = {std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            0.1f,
                            std::numeric_limits<float>::infinity()};
    const std::int32_t ints[] = {std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), 0, -1};
    // The explicit length of 10 keeps the part after the NUL, where a plain C string would end
    // after "nul".
    const std::string texts[] = {std::string("nul\0inside", 10), "Grüße 🐶", "'\"\\;--",
                                 std::string(100000, 'x')};
    PrefsStore::Open(file);
    for (size_t i = 0; i < std::size(floats); ++i)
        PrefsStore::WriteFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i)
        PrefsStore::WriteInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        PrefsStore::WriteText("t" + std::to_string(i), texts[i]);
    // NaN is kept out of the table because only its being NaN is checked, not its exact bits.
    PrefsStore::WriteFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // 42 is not among the written values, so a missing key cannot pass for a stored one.
        float back = PrefsStore::ReadFloat("f" + std::to_string(i), 42);
        // Compares bytes because == treats -0.0 and 0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i];
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PrefsStore::ReadInt("i" + std::to_string(i)), ints[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(PrefsStore::ReadText("t" + std::to_string(i)), texts[i]);
    EXPECT_TRUE(std::isnan(PrefsStore::ReadFloat("nan")));
    EXPECT_TRUE(errors.empty());
}

// Covers quotes, wildcards, an empty key, an embedded NUL, and keys that differ from a real one
// only by case or a trailing space.
TEST_F(PrefsStoreTest, KeysThatLookLikeSqlAreOrdinaryKeys) {
    const std::string keys[] = {
        "'); DROP TABLE prefs;--",  "\"quoted\"", "it's", "x' OR '1'='1",  "",
        std::string("nul\0key", 7), "%",          "_",    "StatusSocial ", "statussocial",
    };
    PrefsStore::Open(file);
    PrefsStore::WriteText(PlayerPrefsConstants::StatusSocial, "ordinary");
    // Each key gets its own number, so two keys treated as one would show: "StatusSocial " holds
    // 108 and "statussocial" 109.
    for (size_t i = 0; i < std::size(keys); ++i)
        PrefsStore::WriteInt(keys[i], static_cast<int>(i) + 100);
    PrefsStore::Flush();
    Reopen();
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(PrefsStore::HasValue(keys[i])) << keys[i];
        EXPECT_EQ(PrefsStore::ReadInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    }
    EXPECT_EQ(PrefsStore::ReadText(PlayerPrefsConstants::StatusSocial), "ordinary");
    // A key cut off at its NUL would have been stored under this name.
    EXPECT_FALSE(PrefsStore::HasValue("nul"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefsStoreTest, ANeedSavedUnderADecimalCommaReadsBackUnchanged) {
    DeviceNumberFormat comma(CommaLocale());
    const float needs[] = {0.0f, 33.333332f, 57.1f, 99.99999f, 100.0f};
    PrefsStore::Open(file);
    for (size_t i = 0; i < std::size(needs); ++i)
        PrefsStore::WriteText("need" + std::to_string(i), NeedText::Format(needs[i]));
    PrefsStore::Flush();
    Reopen();
    // Pins the stored text itself: 57.1 is saved with the comma of the device format.
    EXPECT_EQ(PrefsStore::ReadText("need2"), "57,1");
    for (size_t i = 0; i < std::size(needs); ++i)
        EXPECT_EQ(NeedText::Parse(PrefsStore::ReadText("need" + std::to_string(i))), needs[i]);
    // A need never saved reads as 0, as does one holding text that is no number.
    PrefsStore::WriteText(PlayerPrefsConstants::StatusHunger, "hungry");
    EXPECT_EQ(NeedText::Parse(PrefsStore::ReadText(PlayerPrefsConstants::StatusHunger)), 0.0f);
    EXPECT_EQ(NeedText::Parse(PrefsStore::ReadText(PlayerPrefsConstants::StatusFun)), 0.0f);
}

// Damaged files: each is kept aside untouched and the game starts on its defaults.
TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Builds a genuine store and cuts it to its first keepBytes bytes. The 200 values of 100
    // characters make 20,000 bytes before any overhead, so even the longest cut used below removes
    // something.
    auto realStore = [this](size_t keepBytes) {
        PrefsStore::Open(file);
        for (int i = 0; i < 200; ++i)
            PrefsStore::WriteText("key" + std::to_string(i), std::string(100, 'v'));
        PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 5);
        PrefsStore::Close();
        std::string bytes = ReadBytes(file);
        EXPECT_GT(bytes.size(), keepBytes);
        WriteBytes(file, bytes.substr(0, keepBytes));
    };
    // A store whose last save is still in its write-ahead log, as after a power cut, with
    // the database's header then overwritten.
    auto damagedWithLiveLog = [this] {
        PrefsStore::Open(file);
        PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 5);
        PrefsStore::Close();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // Without this setting, closing the last connection would fold the log into the database
        // and delete it, and the case would have no live log.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "UPDATE prefs SET value = 6", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Confirms that the setup really left a log behind.
        EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);
        std::string bytes = ReadBytes(file);
        // The replacement text is exactly 16 bytes, the length of the signature that opens an
        // SQLite file, so everything after it stays at its place.
        WriteBytes(file, "garbage garbage " + bytes.substr(16));
    };
    // Damage no read of the values would meet, only the next save: a free-page list that
    // points past the end of the file.
    auto brokenFreeList = [this] {
        PrefsStore::Open(file);
        PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 5);
        PrefsStore::Close();
        std::string bytes = ReadBytes(file);
        // In the SQLite header, bytes 32 to 35 name the first free-list page and bytes 36 to 39
        // count the free pages, both big-endian. This claims page 0x03E7, which is 999, and 5 free
        // pages.
        const char trunk[4] = {0, 0, 0x03, (char)0xE7}, count[4] = {0, 0, 0, 5};
        bytes.replace(32, 4, trunk, 4);
        bytes.replace(36, 4, count, 4);
        WriteBytes(file, bytes);
    };
    // A sound SQLite database that is not a preference store: it must be recognised by its
    // content, not by a read error.
    auto foreignDatabase = [this] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db, "CREATE TABLE photos(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO photos VALUES(1, x'00')",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    // Opening and closing the store first gives the file the store's own marks; only then is the
    // table swapped for one with other columns.
    auto oursWithOtherTable = [this] {
        PrefsStore::Open(file);
        PrefsStore::Close();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "DROP TABLE prefs; CREATE TABLE prefs(k, v)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto garbage = [this](size_t size) {
        // The fixed seed produces the same bytes on every run.
        std::mt19937 random(3);
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        WriteBytes(file, bytes);
    };

    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { garbage(10000); }},
        {"text", [&] { WriteBytes(file, "StatusSocial=50\n"); }},
        {"garbage with a write-ahead log",
         [&] {
             // The log is written after the database so that both exist, unreadable, when the
             // store opens.
             garbage(8192);
             WriteBytes(file.string() + "-wal", "not a log");
         }},
        {"a live write-ahead log", damagedWithLiveLog},
        {"a database header only", [&] { realStore(100); }},
        {"cut after the first page", [&] { realStore(4096); }},
        {"cut in the middle", [&] { realStore(20000); }},
        {"a broken free-page list", brokenFreeList},
        {"another program's database", foreignDatabase},
        {"our marks with another table", oursWithOtherTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears out the previous case, including its set-aside files, so that exactly one can be
        // expected below. The store is closed at this point.
        for (auto& entry : fs::directory_iterator(dir))
            fs::remove_all(entry.path());
        c.damage();
        // Both files are copied before opening, because opening moves them away.
        std::string damaged = ReadBytes(file);
        std::string log = ReadBytes(file.string() + "-wal");
        // Preparing the damage may itself have used the store, and only errors from the opening
        // below should count.
        errors.clear();

        PrefsStore::Open(file);
        EXPECT_TRUE(PrefsStore::IsPersistent());
        // Asserted rather than expected, since the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        // The message has to name both the damaged file and the place where it is kept.
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        EXPECT_EQ(ReadBytes(aside[0]), damaged);
        // Its log goes with it (opening may have added an empty one).
        EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), log);

        // These two keys existed in the real stores before the damage, so finding them gone shows
        // that nothing was taken over.
        EXPECT_FALSE(PrefsStore::HasValue("key0"));
        EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 1), 1);
        PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 2);
        Reopen();
        EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameMemory, 1), 2);
        // Still one error: the fresh store that replaced the damaged file opens again without
        // complaint.
        EXPECT_EQ(errors.size(), 1u);
        PrefsStore::Close();
    }
}

// Each opening sets a damaged file aside, and the next round damages its replacement. The names
// have to differ even when the openings follow at once, or a later file would overwrite an earlier
// one.
TEST_F(PrefsStoreTest, DamageFoundTwiceInOneSecondKeepsBothFiles) {
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        PrefsStore::Close();
        WriteBytes(file, bytes);
        PrefsStore::Open(file);
    }
    std::vector<std::string> kept;
    for (auto& path : Aside())
        kept.push_back(ReadBytes(path));
    // Compares contents in sorted order, so the test does not depend on how the kept files are
    // named.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(PrefsStoreTest, WithNoUsableFolderValuesStayInMemoryAndSavingIsRetried) {
    // A plain file where the folder should be: nothing can be created below it (even as root).
    fs::path blocker = dir / "blocked";
    WriteBytes(blocker, "in the way");
    // Two levels below the blocking file, so once that is gone the store must also create the
    // missing folders.
    file = blocker / "zandor" / "prefs.sqlite3";

    PrefsStore::Open(file);
    EXPECT_FALSE(PrefsStore::IsPersistent());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    PrefsStore::WriteText(PlayerPrefsConstants::StatusFun, "40");
    // Without a file the store still works as memory for the running game.
    EXPECT_EQ(PrefsStore::ReadText(PlayerPrefsConstants::StatusFun), "40");
    for (int i = 0; i < 3; ++i)
        PrefsStore::Flush();
    EXPECT_EQ(errors.size(), 1u) << "the same trouble is reported once";

    // With the obstacle gone, the next Flush has to create the file and save everything, including
    // the value written while there was none.
    fs::remove(blocker);
    PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameFind, 3);
    PrefsStore::Flush();
    EXPECT_TRUE(PrefsStore::IsPersistent());
    EXPECT_TRUE(fs::exists(file));
    // Reading after a reopen shows that both values reached the file, not just memory.
    Reopen();
    EXPECT_EQ(PrefsStore::ReadText(PlayerPrefsConstants::StatusFun), "40");
    EXPECT_EQ(PrefsStore::ReadInt(PlayerPrefsConstants::MaxLevelMinigameFind), 3);
}

TEST_F(PrefsStoreTest, ObserversSeeEveryWriteAndFlush) {
    std::vector<std::string> seen;
    // Values arrive as text whatever their type: the string unchanged, the int in decimal, and
    // 0.1f in its short form "0.1".
    PrefsStore::OnWrite += [&](const std::string& key, const std::string& value) {
        seen.push_back("prefs " + key + " " + value);
    };
    PrefsStore::OnFlush += [&] { seen.push_back("flush"); };
    PrefsStore::Open(file);
    PrefsStore::WriteText(PlayerPrefsConstants::StatusSocial, "12,5");
    PrefsStore::WriteInt(PlayerPrefsConstants::MaxLevelMinigameBingo, 2);
    PrefsStore::WriteFloat(PlayerPrefsConstants::PlayerLevel, 0.1f);
    PrefsStore::Flush();
    // A second Flush with nothing new to save is still announced.
    PrefsStore::Flush();
    EXPECT_EQ(seen, (std::vector<std::string>{"prefs StatusSocial 12,5", "prefs MaxLevelMinigameBingo 2",
                                              "prefs PlayerLevel 0.1", "flush", "flush"}));
}

// SetUp only closes the store, so no file has been named here. Flush then has nowhere to save and
// reports no error, and Close forgets the value.
TEST_F(PrefsStoreTest, BeforeOpeningValuesLiveInMemoryOnly) {
    PrefsStore::WriteInt("k", 1);
    EXPECT_EQ(PrefsStore::ReadInt("k"), 1);
    PrefsStore::Flush();
    EXPECT_FALSE(PrefsStore::IsPersistent());
    PrefsStore::Close();
    EXPECT_FALSE(PrefsStore::HasValue("k"));
    EXPECT_TRUE(errors.empty());
}

// XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives way to
// .local/share under HOME.
TEST(PrefsStoreDefaultPath, FollowsTheDataHomeOfTheUser) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/kid", "/data/zandor/prefs.sqlite3"},
        {nullptr, "/home/kid", "/home/kid/.local/share/zandor/prefs.sqlite3"},
        {"", "/home/kid", "/home/kid/.local/share/zandor/prefs.sqlite3"},
        {"relative/dir", "/home/kid", "/home/kid/.local/share/zandor/prefs.sqlite3"},
    };
    // Copies the value, because the pointer from getenv may become invalid once setenv runs. An
    // unset variable becomes nullopt and stays distinct from an empty one.
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // Unsets the variable for nullopt, so the loop can also use it to set up the case without
    // XDG_DATA_HOME.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    // Read before the loop changes either variable, so the process gets its own environment back
    // at the end.
    auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const auto& c : cases) {
        restore("XDG_DATA_HOME", c.xdg ? std::optional<std::string>(c.xdg) : std::nullopt);
        ::setenv("HOME", c.home, 1);
        // An expectation rather than an assertion, so a failing case still reaches the lines that
        // restore the environment.
        EXPECT_EQ(PrefsStore::DefaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

} // namespace
