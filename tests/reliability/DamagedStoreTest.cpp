// The store file damaged, unwritable, full or held by someone else: the game says so
// clearly, keeps a damaged file aside, goes on playing on what it has, and saves again
// as soon as it can.
#include "FileBytes.h"
#include "GameProcess.h"
#include "RunningGame.h"
#include "SavedState.h"
#include "ScratchFolder.h"
#include "SmallDisk.h"
#include "TraceLog.h"

#include "Constants/PlayerPrefsConstants.h"
#include "engine/scene/SceneManager.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sqlite3.h>

namespace fs = std::filesystem;
using Keys = PlayerPrefsConstants;

namespace {

// A store as a child leaves it after some days of play.
void WriteProgress(const fs::path& store) {
    // Going through PrefsStore gives the file the layout the game itself writes. PrefsStore is
    // called statically, so it is closed again at the end, before a game or SavedState::Read opens
    // the same path.
    PrefsStore::Open(store);
    for (const auto& key : SavedState::NeedKeys())
        PrefsStore::WriteText(key, "80");
    // One minute before the 08:00:00 at which both RunningGame and the scenario below start their
    // clock, so the game has exactly 60 seconds of absence to catch up on.
    PrefsStore::WriteText(Keys::TimeUpdatedStatus, "\"2026-12-22T07:59:00+01:00\"");
    PrefsStore::WriteFloat(Keys::PlayerLevel, 120);
    PrefsStore::WriteInt(Keys::MaxLevelMinigameCups, 3);
    PrefsStore::Close();
}

// The extension is what follows the last dot, so side files that SQLite names by adding to the
// whole file name, such as "x.damaged-1.sqlite3-wal", are not counted as a second kept store.
std::vector<fs::path> KeptAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        auto name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos && entry.path().extension() == ".sqlite3")
            found.push_back(entry.path());
    }
    return found;
}

// The game played on what the store held: one minute of decay takes 80 a little below.
void ExpectRunsOnTheSavedProgress() {
    // These reads go to the PrefsStore of the game running in this process, not to the file, so
    // this has to be called before Quit.
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain") << "the game stopped playing";
    EXPECT_EQ(PrefsStore::ReadFloat(Keys::PlayerLevel), 120.0f) << "the game forgot the experience total";
    EXPECT_EQ(PrefsStore::ReadInt(Keys::MaxLevelMinigameCups, 1), 3);
    float social = NeedText::Parse(PrefsStore::ReadText(Keys::StatusSocial));
    EXPECT_GT(social, 79.0f) << "the game started from other needs than the saved ones";
    EXPECT_LE(social, 80.0f);
}

// Opens the file afresh, so call it only once the game has quit and the disk can be used again.
void ExpectProgressSavedAgain(const fs::path& store) {
    auto saved = SavedState::Read(store);
    for (const auto& problem : saved.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(saved.experience, 120.0f);
    EXPECT_EQ(saved.minigameLevels[Keys::MaxLevelMinigameCups], 3);
    // Guards the two dereferences below. A failed ASSERT leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(saved.needs && saved.needsSaved);
    EXPECT_GT((*saved.needs)[0], 79.0f);
    // WriteProgress stamped 07:59:00, which would give -60 here. More than 1 second past the start
    // can only come from a save made during play.
    EXPECT_GT(saved.needsSaved->SecondsSince(*DateText::Parse("\"2026-12-22T08:00:00+01:00\"")), 1.0)
        << "the needs were not saved again";
}

} // namespace

// Each case runs the real executable as a child, so its exit code, trace and error output are
// checked along with the files it leaves behind. The two cases that start from real progress show
// that nothing of it leaks into the new store.
TEST(DamagedStore, TheGamePlaysOnDefaultsKeepsTheDamagedFileAsideAndSavesAnew) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"cut short",
         [](const fs::path& store) {
             WriteProgress(store);
             auto bytes = FileBytes::Read(store);
             FileBytes::Write(store, bytes.substr(0, bytes.size() / 2));
         }},
        {"garbage bytes",
         [](const fs::path& store) {
             // The fixed seed gives the same garbage on each run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(12288, '\0');
             for (char& c : bytes)
                 c = static_cast<char>(random());
             FileBytes::Write(store, bytes);
         }},
        {"header overwritten",
         [](const fs::path& store) {
             WriteProgress(store);
             auto bytes = FileBytes::Read(store);
             // The new text is 16 characters long, the same as the SQLite header string it
             // replaces, so the length and every later byte of the file stay as they were.
             FileBytes::Write(store, "Not a database!!" + bytes.substr(16));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder("damaged");
        const auto store = folder / "prefs.sqlite3";
        c.damage(store);
        // Taken before the run, because afterwards the store path holds a new file and only this
        // copy tells what the damaged one contained.
        const auto damaged = FileBytes::Read(store);
        FileBytes::Write(folder / "play.scn", "clock 2026-12-22T08:00:00+01:00\nwait 3\n");

        auto outcome =
            GameProcess::Run(folder / "play.scn", store, folder / "trace.txt", folder / "errors.txt");
        EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << FileBytes::Read(folder / "errors.txt");
        auto trace = TraceLog::Load(folder / "trace.txt");
        auto aside = KeptAside(folder.Path());
        // The checks below index aside[0], so none or several must stop here. This ASSERT sits in
        // the test body and also skips the remaining cases.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes::Read(aside[0]), damaged) << "the damaged file was not kept as it was";
        auto told = trace.Find("warn", store.string() + " were damaged");
        ASSERT_EQ(told.size(), 1u) << "no clear log line about the damaged store";
        // The warning has to name the kept file's path too, so that a player can find it.
        EXPECT_NE(told[0].args.find(aside[0].string()), std::string::npos) << told[0].args;
        EXPECT_FALSE(trace.Find("scene", "RoomMain").empty()) << "the game did not reach the main room";

        // Defaults, saved into a new, sound store.
        auto saved = SavedState::Read(store);
        for (const auto& problem : saved.problems)
            ADD_FAILURE() << problem;
        ASSERT_TRUE(saved.needs);
        // In the cut and overwritten cases the old store held 120, so 0 shows that the game began
        // from defaults and did not salvage part of the file.
        EXPECT_EQ(saved.experience, 0.0f);
    }
}

TEST(UnavailableStore, AReadOnlyDiskKeepsTheProgressInMemoryUntilItCanBeSaved) {
    ScratchFolder folder("readonly");
    SmallDisk disk(folder / "disk");
    if (!disk.CanBeReadOnly())
        GTEST_SKIP() << "no read-only disk here: mounting is refused and root ignores permissions";
    const auto store = disk.Path() / "prefs.sqlite3";
    // The progress has to be written while the disk still takes writes; only then is it made
    // read-only.
    WriteProgress(store);
    disk.SetReadOnly(true);
    {
        // The inner block destroys the game before the file is read again below.
        RunningGame game(store);
        game.Play(5);
        // Five seconds of play with one matching line means that repeated failures stay quiet
        // after the first.
        EXPECT_EQ(game.ErrorsWith(store.string()).size(), 1u) << "say it once, clearly, and not every second";
        ExpectRunsOnTheSavedProgress();

        // Two seconds of play on the writable disk leave time for a save before the orderly quit.
        disk.SetReadOnly(false);
        game.Play(2);
        game.Quit();
    }
    EXPECT_TRUE(KeptAside(disk.Path()).empty()) << "an unwritable store is not a damaged one";
    ExpectProgressSavedAgain(store);
}

TEST(UnavailableStore, AFullDiskKeepsTheProgressInMemoryAndSavingIsRetried) {
    ScratchFolder folder("full");
    SmallDisk disk(folder / "disk");
    ::testing::Test::RecordProperty("fullDisk", disk.How());
    const auto store = disk.Path() / "prefs.sqlite3";
    WriteProgress(store);
    {
        // The first three seconds run with room to spare, so the disk fills up under a store that
        // is already open and in use.
        RunningGame game(store);
        game.Play(3);
        disk.Fill();
        game.Play(20);
        // Closing the store after a failed save folds its log back in and frees that room,
        // so some later saves still go through: each new failure follows a save that worked.
        auto told = game.ErrorsWith(store.string());
        ASSERT_FALSE(told.empty()) << "the failed saves went unsaid";
        for (const auto& line : told)
            EXPECT_NE(line.find("saving will be tried again"), std::string::npos) << line;
        // Allows one failure more than there were recoveries: with two "usable again" lines, up to
        // three errors pass. A fourth would mean that a failure was repeated with no working save
        // between.
        EXPECT_LE(told.size(), game.InfosWith("usable again").size() + 1) << ::testing::PrintToString(told);
        ExpectRunsOnTheSavedProgress();

        disk.Free();
        game.Play(2);
        game.Quit();
    }
    EXPECT_TRUE(KeptAside(disk.Path()).empty()) << "a full disk does not make a damaged store";
    ExpectProgressSavedAgain(store);
}

TEST(UnavailableStore, AFullDiskAtStartStillPlaysOnTheSavedProgress) {
    ScratchFolder folder("fullstart");
    SmallDisk disk(folder / "disk");
    if (!disk.Mounted()) GTEST_SKIP() << "a file-size limit cannot stop the store from being opened";
    const auto store = disk.Path() / "prefs.sqlite3";
    WriteProgress(store);
    // Filled before the game exists, unlike the test above, so that opening the store already
    // meets the full disk.
    disk.Fill();
    {
        RunningGame game(store);
        game.Play(5);
        EXPECT_EQ(game.ErrorsWith(store.string()).size(), 1u);
        ExpectRunsOnTheSavedProgress();
        disk.Free();
        game.Play(2);
        game.Quit();
    }
    EXPECT_TRUE(KeptAside(disk.Path()).empty());
    ExpectProgressSavedAgain(store);
}

// The second connection lives in this same process, but SQLite treats it like any other program's.
// The first case lets the game open the store and blocks only its writes; the second is in the way
// from the start.
TEST(UnavailableStore, ADatabaseLockedByAnotherProgramIsWaitedForAndNeverKeptAside) {
    // Another program holds the write lock while the game saves, or locks the whole file
    // (exclusive locking mode) before the game opens it.
    struct Case {
        const char* what;
        const char* lock;
        bool beforeStart;
    };
    const Case cases[] = {
        {"a write in progress", "BEGIN IMMEDIATE", false},
        {"an exclusive lock at start", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder("locked");
        const auto store = folder / "prefs.sqlite3";
        WriteProgress(store);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
        // An ASSERT inside the lambda returns from the lambda only, so a failed lock is reported
        // but the case runs on.
        auto lock = [&] { ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK); };
        // The exclusive lock must be held before the game opens the file; the write lock is taken
        // after three seconds of normal play.
        if (c.beforeStart) lock();
        {
            RunningGame game(store);
            game.Play(3);
            if (!c.beforeStart) lock();
            game.Play(5);
            auto told = game.ErrorsWith(store.string());
            ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
            // The message must give the lock as the cause, so that it can be told from a full or
            // read-only disk.
            EXPECT_NE(told[0].find("locked"), std::string::npos) << told[0];
            ExpectRunsOnTheSavedProgress();

            // ROLLBACK ends the transaction, but in exclusive locking mode the connection keeps
            // its file lock until it is closed. Both calls are needed before the game's last two
            // seconds, or it could not save.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            game.Play(2);
            game.Quit();
        }
        EXPECT_TRUE(KeptAside(folder.Path()).empty()) << "a locked store is not a damaged one";
        ExpectProgressSavedAgain(store);
    }
}
