#include "LogCapture.h"
#include "PackManifest.h"
#include "ResourceFields.h"
#include "TempContent.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace Trevam;
using Zandor::Data::QuestionType;

namespace {
const fs::path BuiltContent = ZANDOR_CONTENT_DIR;
const std::vector<std::string> DatabasePaths{Data::GameData::Path,    Items::ItemData::Path,
                                             Data::KitchenData::Path, Data::PetData::Path,
                                             Data::RewardData::Path,  Audio::AudioData::Path};

nlohmann::json ReadDatabase(const std::string& resourcePath) {
    std::ifstream in(BuiltContent / (resourcePath + ".json"));
    return nlohmann::json::parse(in);
}

// Whether the media generator has filled the build tree's pack; until it has, the pack is
// checked against its manifests and loaded over stand-in files.
bool MediaGenerated(const PackManifest& manifest) {
    const auto files = manifest.GeneratedFiles();
    return std::any_of(files.begin(), files.end(),
                       [](const auto& f) { return fs::exists(BuiltContent / f); });
}

struct Pack {
    std::shared_ptr<Data::GameData> game;
    std::shared_ptr<Items::ItemData> items;
    std::shared_ptr<Data::KitchenData> kitchen;
    std::shared_ptr<Data::PetData> pet;
    std::shared_ptr<Data::RewardData> reward;
    std::shared_ptr<Audio::AudioData> audio;
    std::vector<std::string> problems;
};

// Registers the databases the way the game does at start-up: the audio database first.
Pack LoadPack() {
    LogCapture log;
    auto& registry = Data::DataManager::Instance();
    registry.Clear();
    registry.Register<Audio::AudioData>(Audio::AudioData::Path);
    registry.Register<Items::ItemData>(Items::ItemData::Path);
    registry.Register<Data::KitchenData>(Data::KitchenData::Path);
    registry.Register<Data::GameData>(Data::GameData::Path);
    registry.Register<Data::RewardData>(Data::RewardData::Path);
    registry.Register<Data::PetData>(Data::PetData::Path);
    Pack pack{registry.Get<Data::GameData>(),
              registry.Get<Items::ItemData>(),
              registry.Get<Data::KitchenData>(),
              registry.Get<Data::PetData>(),
              registry.Get<Data::RewardData>(),
              registry.Get<Audio::AudioData>(),
              {}};
    pack.problems = log.Problems();
    registry.Clear();
    return pack;
}

void ExpectWholePack(const Pack& pack) {
    for (const auto& p : pack.problems)
        ADD_FAILURE() << p;
    EXPECT_TRUE(pack.game && pack.items && pack.kitchen && pack.pet && pack.reward && pack.audio);
}

// The pack over stand-ins for every generated file, so its data can be checked before
// (and independently of) the generator.
class StandInPack {
public:
    StandInPack() {
        const PackManifest manifest(BuiltContent);
        fs::copy(BuiltContent / "Config", content.Root() / "Config", fs::copy_options::recursive);
        // The databases name templates (showcase objects, foods), which are content, not media.
        if (fs::is_directory(BuiltContent / "Templates"))
            fs::copy(BuiltContent / "Templates", content.Root() / "Templates", fs::copy_options::recursive);
        for (const auto& p : manifest.pictures)
            for (const char* suffix : {"", "_shadow", "_tint"})
                content.WritePicture(p.path + suffix);
        for (const auto* list : {&manifest.voice, &manifest.sounds})
            for (const auto& c : *list)
                content.WriteClip(c.path);
        pack = LoadPack();
    }
    TempContent content;
    Pack pack;
};
} // namespace

TEST(DefaultPack, ManifestsAreWellFormed) {
    const PackManifest manifest(BuiltContent);
    for (const auto& p : manifest.problems)
        ADD_FAILURE() << p;
}

TEST(DefaultPack, EveryResourcePathIsMadeByTheManifests) {
    const PackManifest manifest(BuiltContent);
    for (const auto& database : DatabasePaths)
        for (const auto& ref : ResourceFields::Find(ReadDatabase(database))) {
            const std::string where = database + ".json: " + ref.pointer + ": \"" + ref.path + "\"";
            switch (ref.kind) {
            case ResourceFields::Kind::Picture:
                EXPECT_TRUE(manifest.HasPicture(ref.path)) << where;
                break;
            case ResourceFields::Kind::Clip:
                EXPECT_TRUE(manifest.HasClip(ref.path)) << where;
                break;
            case ResourceFields::Kind::Template:
                EXPECT_TRUE(fs::is_regular_file(BuiltContent / (ref.path + ".json"))) << where;
                break;
            }
        }
}

TEST(DefaultPack, EveryResourcePathResolvesInTheBuiltPack) {
    const PackManifest manifest(BuiltContent);
    if (!MediaGenerated(manifest))
        GTEST_SKIP() << "the media of " << BuiltContent << " are not generated yet";
    Engine::Resources::SetRoot(BuiltContent);
    for (const auto& database : DatabasePaths)
        for (const auto& ref : ResourceFields::Find(ReadDatabase(database))) {
            const char* extension =
                ref.kind == ResourceFields::Kind::Picture ? Engine::Sprite::ResourceExtension
                : ref.kind == ResourceFields::Kind::Clip  ? Engine::AudioClip::ResourceExtension
                                                          : Engine::Template::ResourceExtension;
            const auto file = Engine::Resources::Resolve(ref.path, extension);
            EXPECT_TRUE(file && fs::is_regular_file(*file))
                << database << ".json: " << ref.pointer << ": \"" << ref.path << extension << "\" is missing";
        }
    for (const auto& file : manifest.GeneratedFiles())
        EXPECT_TRUE(fs::is_regular_file(BuiltContent / file)) << file << " was not generated";
}

TEST(DefaultPack, LoadsWithoutWarningsOverStandInMedia) {
    ExpectWholePack(StandInPack().pack);
}

TEST(DefaultPack, LoadsWithoutWarningsFromTheBuiltPack) {
    if (!MediaGenerated(PackManifest(BuiltContent)))
        GTEST_SKIP() << "the media of " << BuiltContent << " are not generated yet";
    Engine::Resources::SetRoot(BuiltContent);
    ExpectWholePack(LoadPack());
    Engine::Resources::ClearCache();
}

// What the games rely on the content for, beyond what loading checks.
// A card drawn like the stamp that marks a found card could be taken for one already found.
TEST(DefaultPack, NoBingoCardLooksLikeTheFoundStamp) {
    const PackManifest manifest(BuiltContent);
    const auto emojiOf = [&](const std::string& sprite) {
        for (const auto& p : manifest.pictures)
            if (p.path == sprite) return p.rest;
        ADD_FAILURE() << "no picture " << sprite;
        return std::string();
    };
    const auto scene = ReadDatabase("Scenes/Bingo");
    std::string stampPath;
    for (const auto& component : scene["objects"][0]["components"])
        if (component.value("type", "") == "BingoManager") stampPath = component.value("objFeedbackRight", "");
    ASSERT_FALSE(stampPath.empty());
    const auto stamp = ReadDatabase(stampPath);
    std::string stampSprite;
    for (const auto& component : stamp["components"])
        if (component.value("type", "") == "Image") stampSprite = component.value("sprite", "");
    const std::string stampEmoji = emojiOf(stampSprite);

    const auto game = ReadDatabase(Data::GameData::Path);
    std::map<std::string, nlohmann::json> themes;
    for (const auto& theme : game["Themes"])
        themes[theme["id"]] = theme;
    for (const auto& level : game["BingoGame"]["levels"])
        for (const auto& id : level["themes"])
            for (const auto& item : themes.at(id)["items"])
                EXPECT_NE(emojiOf(item["spriteMain"]), stampEmoji)
                    << level["id"] << ": " << item["id"] << " looks like the found stamp " << stampSprite;
}

TEST(DefaultPack, HoldsWhatTheGamesRelyOn) {
    const StandInPack standIn;
    const auto& pack = standIn.pack;
    ASSERT_TRUE(pack.game && pack.kitchen && pack.pet);

    // The kitchen removes every food it asks for, so each row can only be built from distinct
    // foods when the table is big enough for all three rows.
    const auto& k = *pack.kitchen;
    const int foods = static_cast<int>(k.Foods.size());
    EXPECT_GE(foods, k.Level1.foodsOptions);
    EXPECT_GE(foods, k.Level1.foodsToEat + k.Level2.foodsOptions);
    EXPECT_GE(foods, k.Level1.foodsToEat + k.Level2.foodsToEat + k.Level3.foodsOptions);
    for (const auto* level : {&k.Level1, &k.Level2, &k.Level3})
        EXPECT_LE(level->foodsToEat, level->foodsOptions);

    // Spoken answers are matched in lower case, so an answer with a capital can never match.
    for (const auto* list : {&pack.game->GuessGame, &pack.game->QuizGame})
        for (const auto& theme : *list) {
            std::set<QuestionType> staged;
            for (const auto& q : theme->items) {
                staged.insert(q->type);
                EXPECT_TRUE(q->clipAnswer) << theme->id << "/" << q->id;
                EXPECT_FALSE(q->answers.empty()) << theme->id << "/" << q->id;
                for (const auto& a : q->answers) {
                    std::string lower = a;
                    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                    EXPECT_EQ(a, lower) << theme->id << "/" << q->id;
                }
            }
            EXPECT_EQ(staged.size(), 4u) << theme->id << " does not stage its questions in all four ways";
        }

    // A coloured Find board redraws the decoy's colour until it differs from the called one.
    std::set<std::string> colourIds;
    for (const auto& c : pack.game->Colors)
        colourIds.insert(c->id);
    EXPECT_EQ(colourIds.size(), pack.game->Colors.size()) << "colour ids must be distinct";
    for (const auto& level : pack.game->Find().levels)
        if (level->hasColorVariation) {
            EXPECT_GE(colourIds.size(), 2u) << level->id;
        }

    // Every need falls, and a full one lasts the night and the next day: a need filled in
    // the evening is not empty the next morning, nor does a day away leave it full.
    for (float rate : {pack.pet->StatSocialDecayRate, pack.pet->StatFunDecayRate,
                       pack.pet->StatHungerDecayRate, pack.pet->StatBathDecayRate}) {
        ASSERT_LT(rate, 0);
        const double hours = 100.0 / -rate / 3600.0;
        EXPECT_GE(hours, 36);
        EXPECT_LE(hours, 48);
    }
}
