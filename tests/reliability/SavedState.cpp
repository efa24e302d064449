/*
 * Opens a store through PrefsStore, reads the saved keys and checks each value against the form
 * the game writes. What does not fit is added to problems and reading goes on, so one pass reports
 * everything wrong with a file. Absent keys are allowed, except that the needs and their time
 * stamp must be present together. PrefsStore is shared by the whole process, so Read must not run
 * while a game in the same process has its store open.
 */
#include "SavedState.h"

#include "../content/LogCapture.h"

#include "Constants/PlayerPrefsConstants.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

using Keys = PlayerPrefsConstants;

namespace {

const std::vector<std::string>& DateKeys() {
    static const std::vector<std::string> keys{Keys::LastDailyQuestDate, Keys::LastDailyStatusSocial,
                                               Keys::LastDailyStatusHunger, Keys::LastDailyStatusBathroom,
                                               Keys::LastDailyStatusFun};
    return keys;
}

const std::vector<std::string>& MinigameKeys() {
    static const std::vector<std::string> keys{Keys::MaxLevelMinigameMemory, Keys::MaxLevelMinigameCups,
                                               Keys::MaxLevelMinigameFind, Keys::MaxLevelMinigameBingo,
                                               Keys::MaxLevelMinigameMatch};
    return keys;
}

// A typed read of another type gives the default, so an impossible default tells a value of
// the wrong type from a missing one.
bool IsText(const std::string& key) {
    // A stored integer 3 reads back as 3 and not INT_MIN, so it is no text. The float check uses
    // isnan because NaN never compares equal, even to itself.
    return PrefsStore::HasValue(key) && PrefsStore::ReadInt(key, INT_MIN) == INT_MIN &&
           std::isnan(PrefsStore::ReadFloat(key, std::numeric_limits<float>::quiet_NaN()));
}

} // namespace

const std::vector<std::string>& SavedState::NeedKeys() {
    // The order matters to callers: needs[0] in a SavedState is the value of StatusSocial.
    static const std::vector<std::string> keys{Keys::StatusSocial, Keys::StatusHunger, Keys::StatusBathroom,
                                               Keys::StatusFun};
    return keys;
}

bool SavedState::Has(const std::string& key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

SavedState SavedState::Read(const std::filesystem::path& store) {
    SavedState state;
    // Made before Open, so that errors logged while opening are caught too.
    LogCapture log;
    PrefsStore::Open(store);
    if (!PrefsStore::IsPersistent()) state.problems.push_back("the store did not open");

    std::vector<std::string> all = NeedKeys();
    all.insert(all.end(), {Keys::TimeUpdatedStatus, Keys::PlayerLevel});
    all.insert(all.end(), DateKeys().begin(), DateKeys().end());
    all.insert(all.end(), MinigameKeys().begin(), MinigameKeys().end());
    for (const auto& key : all)
        if (PrefsStore::HasValue(key)) state.keys.push_back(key);

    // The needs and their time stamp are one save group: all of it is there, or none.
    size_t groupPresent = 0;
    // HasValue adds 1 for each key present. With four needs and the time stamp a whole group
    // counts 5; 1 to 4 means that a save was split.
    for (const auto& key : NeedKeys())
        groupPresent += PrefsStore::HasValue(key);
    groupPresent += PrefsStore::HasValue(Keys::TimeUpdatedStatus);
    if (groupPresent != 0 && groupPresent != NeedKeys().size() + 1)
        state.problems.push_back("only part of the needs' save group is there");

    if (groupPresent == NeedKeys().size() + 1) {
        std::vector<float> needs;
        for (const auto& key : NeedKeys()) {
            std::string text = PrefsStore::ReadText(key);
            // If 80 is written as "80", then "80.0" parses to the same number but formats back
            // differently, and is reported.
            float value = NeedText::Parse(text);
            // The game writes the shortest text that reads back exactly: anything else is damage.
            if (!IsText(key) || NeedText::Format(value) != text || value < 0 || value > 100)
                state.problems.push_back(key + " holds \"" + text + "\", which is no need the game wrote");
            // A bad value is kept as well, so the list stays as long as NeedKeys and the positions
            // still match.
            needs.push_back(value);
        }
        state.needs = needs;
        state.needsSavedText = PrefsStore::ReadText(Keys::TimeUpdatedStatus);
        // Empty when the text is no date, so callers must check needsSaved even when needs is set.
        state.needsSaved = DateText::Parse(state.needsSavedText);
        if (!IsText(Keys::TimeUpdatedStatus) || !state.needsSaved)
            state.problems.push_back(std::string(Keys::TimeUpdatedStatus) + " holds " + state.needsSavedText +
                                     ", which is no date text");
    }

    if (PrefsStore::HasValue(Keys::PlayerLevel)) {
        // The NaN default makes a value of another type fail the isfinite check below, where a
        // default of 0 would pass for a new player's total.
        state.experience = PrefsStore::ReadFloat(Keys::PlayerLevel, std::numeric_limits<float>::quiet_NaN());
        if (!std::isfinite(state.experience) || state.experience < 0)
            state.problems.push_back("PlayerLevel is no experience total");
    }
    // A date that is missing is no problem; one that is there must be stored as text and parse.
    for (const auto& key : DateKeys())
        if (PrefsStore::HasValue(key) && (!IsText(key) || !DateText::Parse(PrefsStore::ReadText(key))))
            state.problems.push_back(key + " holds " + PrefsStore::ReadText(key) + ", which is no date text");
    for (const auto& key : MinigameKeys()) {
        if (!PrefsStore::HasValue(key)) continue;
        // A value of another type comes back as INT_MIN, which is below 1 and so is reported like
        // any impossible level.
        int level = PrefsStore::ReadInt(key, INT_MIN);
        if (level < 1) state.problems.push_back(key + " is no level");
        state.minigameLevels[key] = level;
    }

    // Closed before the log is read, so errors logged while closing count as problems too.
    PrefsStore::Close();
    for (const auto& error : log.Of(Engine::LogLevel::Error))
        state.problems.push_back("the store said: " + error);
    return state;
}
