#pragma once
#include "engine/core/WallClock.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What a store file holds of the game's saved state, read the way the game reads it at
// start-up, with every value that is not in the form the game writes named as a problem.
struct SavedState {
    // Opens the store as the game does; an error the store logs while opening is a problem.
    static SavedState Read(const std::filesystem::path& store);

    std::vector<std::string> problems;
    // Every key of the saved state that is present.
    std::vector<std::string> keys;

    // The needs in key order (social, hunger, bathroom, fun), present only as a whole group.
    std::optional<std::vector<float>> needs;
    std::optional<Engine::LocalDateTime> needsSaved;
    std::string needsSavedText;
    float experience = 0;
    std::map<std::string, int> minigameLevels;

    bool Has(const std::string& key) const;

    // The needs' keys in the order the game saves them.
    static const std::vector<std::string>& NeedKeys();
};
