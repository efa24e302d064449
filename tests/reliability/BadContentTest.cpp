// Every kind of content file, damaged in every way an author or a broken tool could damage
// it: the game refuses it with an error naming the file and the place in it, and never
// crashes or takes it half-read.
#include "ContentFile.h"
#include "ContentMutation.h"
#include "FileBytes.h"

#include "../content/LogCapture.h"

#include "app/Scenario.h"
#include "engine/resources/Resources.h"
#include "platform/dialogue/DialogueTree.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using Kind = ContentMutation::Kind;
// This limits the places chosen in one file, not the damaged texts: each chosen path gets two
// replacements, so 16 paths give 32 texts, while malformed JSON gives four whatever this number
// is.
constexpr size_t PerKind = 16;

// Where an error points must be a place in the file as it was loaded.
bool PointsIntoTheFile(const Engine::ContentError& error, const std::string& text, Kind kind) {
    // A line number is right only for text that cannot be parsed. Other damage leaves valid JSON,
    // so its error must give a pointer; malformed text with a pointer fails at the parse below.
    if (error.where.rfind("line ", 0) == 0) return kind == Kind::MalformedJson;
    auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return false;
    // Errors write the root as "/", which JSON Pointer syntax would read as a member with an empty
    // name, so it is accepted before the lookup.
    if (error.where == "/") return true;
    try {
        // The lookup is in the damaged text, so an error about a left-out member must name
        // something still there, such as the object that lost it.
        return document.contains(nlohmann::json::json_pointer(error.where));
    } catch (const nlohmann::json::exception&) {
        // Text that is no pointer at all, such as the "outside the template: " form from
        // ContentFile, makes the pointer's constructor throw and counts as a wrong place.
        return false;
    }
}

struct Tally {
    int tried = 0;
    int refused = 0;
};

} // namespace

// The baseline for the sweep below: if an untouched file were refused, a refusal of its damaged
// copies would prove nothing. The check for an empty list keeps the loop from passing without
// loading a file.
TEST(BadContent, EveryFileOfThePackLoadsAsItIs) {
    LogCapture log;
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    auto files = ContentFile::All(ZANDOR_CONTENT_DIR);
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        auto error = file.Load(FileBytes::Read(file.file));
        EXPECT_FALSE(error) << error->what();
    }
}

TEST(BadContent, EachDamageOfEachFileTypeIsRefusedNamingTheFileAndThePlace) {
    LogCapture log;
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    std::map<std::pair<std::string, std::string>, Tally> tallies;
    for (const auto& file : ContentFile::All(ZANDOR_CONTENT_DIR)) {
        for (const auto& mutation :
             ContentMutation::Of(FileBytes::Read(file.file), ZANDOR_CONTENT_DIR, PerKind)) {
            const std::string what = file.displayName + ", " + mutation.description;
            auto& tally = tallies[{file.type, ContentMutation::KindName(mutation.kind)}];
            ++tally.tried;
            // An empty result can mean "loaded" or "threw something else"; this flag tells them
            // apart, so an escape is not also judged as a load.
            bool escaped = false;
            auto error = [&]() -> std::optional<Engine::ContentError> {
                try {
                    return file.Load(mutation.text);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << what << ": the loader let escape " << e.what();
                    escaped = true;
                    return std::nullopt;
                }
            }();
            if (escaped) continue;
            if (!error) {
                // A wrong type or a missing field may hit something the loader does not insist on,
                // so only mutations marked mustFail have to be refused.
                EXPECT_FALSE(mutation.mustFail) << what << ": loaded without complaint";
                if (!mutation.laterPath.empty()) {
                    // Loading the file may have kept a dialogue path as plain text, so the path is
                    // resolved here, where nothing may come back.
                    EXPECT_FALSE(Engine::Resources::Load<DialogueEngine::DialogueTree>(mutation.laterPath))
                        << what << ": a tree outside the content root was loaded";
                }
                continue;
            }
            ++tally.refused;
            EXPECT_EQ(error->file, file.displayName) << what << ": " << error->what();
            EXPECT_TRUE(PointsIntoTheFile(*error, mutation.text, mutation.kind))
                << what << ": " << error->what();
            EXPECT_FALSE(error->problem.empty()) << what;
        }
    }
    // What the sweep covered, for the record of the run.
    std::ostringstream table;
    for (const auto& [key, tally] : tallies)
        table << key.first << " / " << key.second << ": " << tally.refused << " of " << tally.tried
              << " refused\n";
    ::testing::Test::RecordProperty("sweep", table.str());
    // Indexing the map creates a zero tally for a pair never met, so a type or kind that dropped
    // out of the sweep fails here.
    for (const char* type : {"databases", "scenes", "templates", "dialogue trees"})
        for (Kind kind : {Kind::MalformedJson, Kind::UnknownField, Kind::PathOutsideRoot})
            EXPECT_GT((tallies[{type, ContentMutation::KindName(kind)}].refused), 0)
                << "no " << type << " were damaged by " << ContentMutation::KindName(kind) << "\n"
                << table.str();
}

TEST(BadContent, ABadScenarioLineIsRefusedNamingItsLine) {
    // Each replaces one line of a real scenario.
    const char* badLines[] = {
        "frobnicate 3",
        "wait",
        "wait soon",
        "wait -2",
        "wait 1e400",
        "wait 1e300",
        "frames 2.5",
        "frames 1e300",
        "tap",
        "down 1",
        "swipe 1 2 3 4 -1",
        "key space",
        "focus maybe",
        "restart now",
        "screenshot shot.jpg",
        "clock 2026-02-30T08:00:00+01:00",
        "clock 2026-12-22T08:00:00",
        "clock \"2026-12-22T08:00:00+01:00\"",
        "down 1e300 5",
    };
    const auto root = std::filesystem::path(ZANDOR_CONTENT_DIR) / "scenarios";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".scn") continue;
        const std::string name = entry.path().filename().string();
        std::vector<std::string> lines;
        std::istringstream in(FileBytes::Read(entry.path()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_NO_THROW(App::Scenario::Parse(FileBytes::Read(entry.path()), name)) << name;
        const size_t at = lines.size() / 2;
        for (const char* bad : badLines) {
            auto damaged = lines;
            damaged[at] = bad;
            std::string text;
            for (const auto& line : damaged)
                text += line + "\n";
            try {
                App::Scenario::Parse(text, name);
                ADD_FAILURE() << name << ": accepted \"" << bad << "\"";
            } catch (const App::ScenarioError& e) {
                EXPECT_EQ(e.line, static_cast<int>(at) + 1) << e.what();
                EXPECT_EQ(std::string(e.what()).rfind(name + ":" + std::to_string(at + 1) + ": ", 0), 0u)
                    << e.what();
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << ", \"" << bad << "\": the parser let escape " << e.what();
            }
        }
    }
}
