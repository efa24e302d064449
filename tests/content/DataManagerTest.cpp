/*
 * Checks how the registry keeps one database per type: which registration wins, what Get returns,
 * and what is logged for a type without registration, a path without a file and a file that cannot
 * be read. All tests share the one DataManager instance, and each starts with a new TempContent
 * and counts on its types being unregistered by then.
 */
#include "Fixtures.h"
#include "LogCapture.h"
#include "TempContent.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"

#include <gtest/gtest.h>

#include <functional>

using Trevam::Data::DataManager;
using Trevam::Data::PetData;

namespace {
DataManager& Registry() {
    return DataManager::Instance();
}
} // namespace

TEST(DataManager, SecondRegistrationOfATypeKeepsTheFirstPath) {
    TempContent content;
    auto a = Fixtures::PetData();
    // 11 and 22 mark the two files, so the value read back tells which one was loaded.
    a["GainPerKitchen"] = 11;
    auto b = Fixtures::PetData();
    b["GainPerKitchen"] = 22;
    content.WriteDatabase("Config/PetA", a);
    content.WriteDatabase("Config/PetB", b);

    Registry().Register<PetData>("Config/PetA");
    Registry().Register<PetData>("Config/PetB");
    auto pet = Registry().Get<PetData>();
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->GainPerKitchen, 11);
    EXPECT_EQ(Registry().Get<PetData>(), pet) << "one database per type, loaded once";
}

TEST(DataManager, UnregisteredTypeWarnsWithItsShortName) {
    TempContent content;
    // Get picks its type when the test is compiled, so each call is wrapped in a function to let
    // one loop run them all.
    const std::vector<std::pair<std::string, std::function<bool()>>> types{
        {"GameData", [] { return Registry().Get<Trevam::Data::GameData>() == nullptr; }},
        {"KitchenData", [] { return Registry().Get<Trevam::Data::KitchenData>() == nullptr; }},
        {"PetData", [] { return Registry().Get<Trevam::Data::PetData>() == nullptr; }},
        {"RewardData", [] { return Registry().Get<Trevam::Data::RewardData>() == nullptr; }},
        {"ItemData", [] { return Registry().Get<Trevam::Items::ItemData>() == nullptr; }},
        {"AudioData", [] { return Registry().Get<Trevam::Audio::AudioData>() == nullptr; }},
    };
    for (const auto& [name, get] : types) {
        // A new capture for each type, so the comparison below also proves that the warning is
        // logged once.
        LogCapture log;
        EXPECT_TRUE(get()) << name;
        EXPECT_EQ(log.Of(Engine::LogLevel::Warning),
                  std::vector<std::string>{
                      "DataManager: You need to register the type before trying to get it! Type: " + name});
    }
}

TEST(DataManager, PathWithNothingBehindItRegistersEmptyWithoutAWord) {
    TempContent content;
    LogCapture log;
    Registry().Register<PetData>("Config/Nowhere");
    EXPECT_EQ(Registry().Get<PetData>(), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().second;

    // The empty entry stands: a later registration does not try again.
    content.WriteDatabase("Config/PetData", Fixtures::PetData());
    // The path now leads to a good file, yet Get still returns null. IsRegistered is what tells
    // this empty entry from a type that was not registered.
    Registry().Register<PetData>(PetData::Path);
    EXPECT_EQ(Registry().Get<PetData>(), nullptr);
    EXPECT_TRUE(Registry().IsRegistered<PetData>());
}

TEST(DataManager, MalformedFileIsLoggedWithFileAndPlaceAndRegistersEmpty) {
    struct Case {
        const char* what;
        std::string text;
        std::string where;
    };
    auto wrongType = Fixtures::PetData();
    wrongType["GainPerKitchen"] = "plenty";
    auto unknown = Fixtures::PetData();
    unknown["GainPerNap"] = 3;
    const std::vector<Case> cases{
        {"syntax error", "{\n  \"GainPerKitchen\": ,\n}", "line 2"},
        {"wrong type", wrongType.dump(2), "/GainPerKitchen"},
        {"unknown field", unknown.dump(2), "/GainPerNap"},
        {"not an object", "[1, 2]", "/"},
    };
    for (const auto& c : cases) {
        // A new pack for each case: a registration left from the case before would keep its empty
        // entry, and no error would be logged.
        TempContent content;
        content.WriteText("Config/PetData.json", c.text);
        LogCapture log;
        Registry().Register<PetData>(PetData::Path);
        const auto errors = log.Of(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("Config/PetData.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_EQ(Registry().Get<PetData>(), nullptr) << c.what;
        EXPECT_TRUE(log.Of(Engine::LogLevel::Warning).empty()) << "registered, so no warning: " << c.what;
    }
}
