#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The persistent key-value store the game keeps its saved state in, reached statically
// from anywhere on the main thread. The application opens it once on a file; until then
// (and after Close) values live in memory only, which is what tests of game code want.
//
// Writes are held until Flush, which saves them all in one durable transaction; Close
// (also run at an orderly exit) saves what is still held. A file that is damaged or
// cannot be opened is kept aside under a time-stamped name and a new one is started; if
// no file can be used at all, values stay in memory and every Flush tries again.
// Reads are answered from memory; every call belongs on the main thread.
class PrefsStore {
public:
    // Closes any store already open, then opens (or creates) this one.
    static void Open(const std::filesystem::path& file);
    // Saves what is held and closes the file; the store is then empty and in memory.
    static void Close();
    // $XDG_DATA_HOME/zandor/prefs.sqlite3, or ~/.local/share/zandor/prefs.sqlite3.
    static std::filesystem::path DefaultPath();
    // The file opened last (empty when none), and whether it is in use right now.
    static std::filesystem::path File();
    static bool IsPersistent();

    // The text under the key; empty when there is none (or the key holds a number).
    static std::string ReadText(std::string_view key);
    static void WriteText(std::string_view key, std::string_view text);
    // The integer under the key, or the default when there is none (or it holds another type).
    static std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue = 0);
    static void WriteInt(std::string_view key, std::int32_t value);
    // The float under the key, or the default when there is none (or it holds another type).
    static float ReadFloat(std::string_view key, float defaultValue = 0.0f);
    static void WriteFloat(std::string_view key, float value);
    // Whether any value, of any type, is stored under the key.
    static bool HasValue(std::string_view key);
    // Writes every held change to the disk now.
    static void Flush();

    // Raised on every write with the key and the value as text, and on every Flush.
    static inline Engine::Event<const std::string&, const std::string&> OnWrite;
    static inline Engine::Event<> OnFlush;
};
