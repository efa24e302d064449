/*
 * Builds a temporary content folder on disk and points the engine's resources at it, so that a
 * test runs against generated data. Each Register overload turns a struct of numbers into a JSON
 * document, writes it under the root and then hands its path to the data registry; the reward
 * overload also writes the pictures its trophies name. The resource root and the registry are
 * shared by the whole process, so constructing a second instance redirects and empties what the
 * first one set up.
 */
#include "RigContent.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"

#include "engine/resources/Resources.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <unistd.h>

RigContent::RigContent() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter separates
    // instances within one program: the first folder ends in "-0", the next in "-1".
    root = std::filesystem::temp_directory_path() /
           ("zandor-progress-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was killed may have left a folder of this name.
    // Removing a path that does not exist is no error.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
    Engine::Resources::ClearCache();
    Trevam::Data::DataManager::Instance().Clear();
}

RigContent::~RigContent() {
    Trevam::Data::DataManager::Instance().Clear();
    Engine::Resources::ClearCache();
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void RigContent::Register(const Pet& p) {
    Write(Trevam::Data::PetData::Path, {{"StatSocialDecayRate", p.socialRate},
                                        {"StatFunDecayRate", p.funRate},
                                        {"StatHungerDecayRate", p.hungerRate},
                                        {"StatBathDecayRate", p.bathRate},
                                        {"GainPerSocialChat", p.gainSocial},
                                        {"GainPerKitchen", p.gainKitchen},
                                        {"GainPerBathroom", p.gainBathroom},
                                        {"GainPerGameChat", p.gainGameChat},
                                        {"GainPerMinigamePerLevel", p.gainPerLevel}});
    Trevam::Data::DataManager::Instance().Register<Trevam::Data::PetData>(Trevam::Data::PetData::Path);
}

void RigContent::Register(const Reward& r) {
    // Made an array explicitly, so that an empty trophy list is written as [] and not as null.
    nlohmann::json trophies = nlohmann::json::array();
    for (int level : r.trophies) {
        // Level 10 gives the id "trophy10" with the pictures Sprites/trophy10.png and
        // Sprites/trophy10_shadow.png. A level listed twice would repeat the id and overwrite its
        // pictures.
        const std::string id = "trophy" + std::to_string(level);
        WritePicture("Sprites/" + id);
        WritePicture("Sprites/" + id + "_shadow");
        trophies.push_back({{"id", id},
                            {"spriteMain", "Sprites/" + id},
                            {"spriteShadow", "Sprites/" + id + "_shadow"},
                            {"levelsToUnlock", level}});
    }
    Write(Trevam::Data::RewardData::Path, {{"XPSocialChat", r.xpSocial},
                                           {"XPKitchen", r.xpKitchen},
                                           {"XPBathroom", r.xpBathroom},
                                           {"XPGameChat", r.xpGameChat},
                                           {"XPMinigamePerLevel", r.xpPerLevel},
                                           {"RewardSocial", r.rewardSocial},
                                           {"RewardKitchen", r.rewardKitchen},
                                           {"RewardBathroom", r.rewardBathroom},
                                           {"RewardFun", r.rewardFun},
                                           {"RewardDailyBonus", r.dailyBonus},
                                           {"Trophys", trophies}});
    Trevam::Data::DataManager::Instance().Register<Trevam::Data::RewardData>(Trevam::Data::RewardData::Path);
}

void RigContent::Write(const std::string& resourcePath, const nlohmann::json& document) const {
    auto file = root / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the document is complete
    // on disk before Register passes its path on.
    std::ofstream(file) << document.dump(2);
}

void RigContent::WritePicture(const std::string& resourcePath) const {
    // The header is all the engine reads of a picture: signature and IHDR with its size.
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                             'R',  0,   0,   0,   4,    0,    0,    0,    4, 8, 6, 0,  0,   0};
    auto file = root / (resourcePath + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}
