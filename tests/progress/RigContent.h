#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A throw-away content root holding only the pet and reward databases a test asks for,
// registered with the data registry the way the game controller registers them.
class RigContent {
public:
    RigContent();
    ~RigContent();
    RigContent(const RigContent&) = delete;
    RigContent& operator=(const RigContent&) = delete;

    // Rates per second and gains, on the 0 to 100 scale of the needs.
    struct Pet {
        float socialRate = -0.01f, hungerRate = -0.01f, bathRate = -0.01f, funRate = -0.01f;
        float gainSocial = 25, gainKitchen = 40, gainBathroom = 50, gainGameChat = 20, gainPerLevel = 10;
    };
    struct Reward {
        float xpSocial = 10, xpKitchen = 15, xpBathroom = 12, xpGameChat = 8, xpPerLevel = 5;
        float rewardSocial = 21, rewardKitchen = 22, rewardBathroom = 23, rewardFun = 24, dailyBonus = 50;
        std::vector<int> trophies{10, 30, 60};
    };
    void Register(const Pet& pet);
    void Register(const Reward& reward);

private:
    void Write(const std::string& resourcePath, const nlohmann::json& document) const;
    void WritePicture(const std::string& resourcePath) const;
    std::filesystem::path root;
};
