#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Small, valid databases for tests to load as they are or to spoil one field at a time.
namespace Fixtures {

nlohmann::json Item(const std::string& id);
nlohmann::json Question(const std::string& id, const std::string& type = "Standard");
nlohmann::json Level(const std::string& id, std::vector<std::string> themes);

// Five levels in every table (ids "bingo-1" to "bingo-5" and so on), themes "animals"
// (cat, dog, cow) and "toys" (ball, kite), two guess themes, three quiz themes, three
// colours, and movement lists for 3 and 4 cups.
nlohmann::json GameData();
nlohmann::json KitchenData();
nlohmann::json PetData();
nlohmann::json RewardData();
nlohmann::json Items();
nlohmann::json Audio();

} // namespace Fixtures
