#pragma once

// The keys the saved state is kept under; each key's text is the constant's own name.
class PlayerPrefsConstants {
public:
    // The four needs, as need text, and when they were last saved, as date text.
    static constexpr const char* StatusSocial = "StatusSocial";
    static constexpr const char* StatusHunger = "StatusHunger";
    static constexpr const char* StatusBathroom = "StatusBathroom";
    static constexpr const char* StatusFun = "StatusFun";
    static constexpr const char* TimeUpdatedStatus = "TimeUpdatedStatus";

    // The experience total, a float.
    static constexpr const char* PlayerLevel = "PlayerLevel";

    // When the daily quest and each need's daily reward were last given, as date text.
    static constexpr const char* LastDailyQuestDate = "LastDailyQuestDate";
    static constexpr const char* LastDailyStatusSocial = "LastDailyStatusSocial";
    static constexpr const char* LastDailyStatusHunger = "LastDailyStatusHunger";
    static constexpr const char* LastDailyStatusBathroom = "LastDailyStatusBathroom";
    static constexpr const char* LastDailyStatusFun = "LastDailyStatusFun";

    // The level each minigame plays next, a 32-bit integer counted from 1.
    static constexpr const char* MaxLevelMinigameMemory = "MaxLevelMinigameMemory";
    static constexpr const char* MaxLevelMinigameCups = "MaxLevelMinigameCups";
    static constexpr const char* MaxLevelMinigameFind = "MaxLevelMinigameFind";
    static constexpr const char* MaxLevelMinigameBingo = "MaxLevelMinigameBingo";
    static constexpr const char* MaxLevelMinigameMatch = "MaxLevelMinigameMatch";
};
