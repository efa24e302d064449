/*
 * Finds the pack's JSON files and runs any text through the loader that belongs to a given file,
 * turning a ContentError into a return value and letting other exceptions through. The folder
 * decides the type, and for databases the resource path picks the class that reads them. Scenes
 * and templates are built into the one shared World, which is emptied after each build, so loads
 * must not overlap or run beside a live scene.
 */
#include "ContentFile.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/World.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/speech/RecogniserSettings.h"

#include <algorithm>

namespace {

template <typename Database> void ReadDatabase(const Engine::JsonNode& root) {
    root.Expect(nlohmann::json::value_t::object, "an object");
    std::make_shared<Database>()->Read(root);
}

// A built tree is thrown away again unwoken: only the building is under test.
void BuildAndDiscard(const Engine::JsonNode& root) {
    try {
        Engine::ObjectBuilder::BuildScene(root);
    } catch (...) {
        // A build that throws may already have put objects into the World; they must go before the
        // next file is built. The bare rethrow keeps the exception's own type, which Load depends
        // on.
        Engine::World::Instance().Clear();
        throw;
    }
    Engine::World::Instance().Clear();
}

// A template is built as the game places it: as the one object of a scene. Its own
// pointers are what an error must name, so the wrapping is taken off again.
void BuildTemplate(const std::string& text, const std::string& displayName) {
    // The prefix holds no line break, so line numbers in parse errors still match the template's
    // own text.
    const std::string prefix = "{\"objects\": [";
    try {
        BuildAndDiscard(Engine::JsonNode::ParseText(prefix + text + "\n]}", displayName));
    } catch (const Engine::ContentError& e) {
        std::string where = e.where;
        // "/objects/0" is 10 characters long: "/objects/0/type" becomes "/type", and "/objects/0"
        // itself becomes empty and is written as "/" below. Line numbers pass unchanged.
        if (where.rfind("/objects/0", 0) == 0)
            where = where.substr(10);
        else if (where.rfind("line ", 0) != 0)
            where = "outside the template: " + where;
        throw Engine::ContentError(e.file, where.empty() ? "/" : where, e.problem);
    }
}

} // namespace

std::optional<Engine::ContentError> ContentFile::Load(const std::string& text) const {
    try {
        // Templates go first because they must be wrapped as text before parsing; the other types
        // share the parse below.
        if (type == "templates") {
            BuildTemplate(text, displayName);
            return std::nullopt;
        }
        auto root = Engine::JsonNode::ParseText(text, displayName);
        if (type == "scenes") {
            BuildAndDiscard(root);
        } else if (type == "dialogue trees") {
            DialogueEngine::DialogueTree::FromJson(root, resourcePath);
        } else if (resourcePath == Trevam::Data::GameData::Path) {
            ReadDatabase<Trevam::Data::GameData>(root);
        } else if (resourcePath == Trevam::Items::ItemData::Path) {
            ReadDatabase<Trevam::Items::ItemData>(root);
        } else if (resourcePath == Trevam::Data::KitchenData::Path) {
            ReadDatabase<Trevam::Data::KitchenData>(root);
        } else if (resourcePath == Trevam::Data::PetData::Path) {
            ReadDatabase<Trevam::Data::PetData>(root);
        } else if (resourcePath == Trevam::Data::RewardData::Path) {
            ReadDatabase<Trevam::Data::RewardData>(root);
        } else if (resourcePath == Trevam::Audio::AudioData::Path) {
            ReadDatabase<Trevam::Audio::AudioData>(root);
        } else if (resourcePath == RecogniserSettings::Path) {
            RecogniserSettings::FromJson(root);
        } else {
            // This is no ContentError, so the catch below lets it out and the tests fail for a
            // file under Config that has no branch here.
            throw std::logic_error("no loader for " + displayName +
                                   ": a new kind of database wants its loader here");
        }
    } catch (const Engine::ContentError& e) {
        return e;
    }
    return std::nullopt;
}

std::vector<ContentFile> ContentFile::All(const std::filesystem::path& root) {
    const std::pair<const char*, const char*> folders[] = {{"Config", "databases"},
                                                           {"Scenes", "scenes"},
                                                           {"Templates", "templates"},
                                                           {"Dialogue", "dialogue trees"}};
    std::vector<ContentFile> files;
    for (const auto& [folder, type] : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // The tree format's examples, which the dialogue tests give stand-in media of
            // their own; the game never loads them.
            if (entry.path().parent_path().filename() == "Examples") continue;
            // "Config/GameData.json" under the root becomes "Config/GameData". The generic form
            // has forward slashes on every platform, as the comparisons with the Path constants in
            // Load need.
            auto relative = entry.path().lexically_relative(root).replace_extension().generic_string();
            files.push_back({type, relative, relative + ".json", entry.path()});
        }
    }
    // Directory iteration has no set order; sorting gives the tests the same sequence each time.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.resourcePath < b.resourcePath; });
    return files;
}
