/*
 * Turns a content JSON file into the settings the recogniser runs with, and finds the speech
 * model's folder. LoadResource drives the flow: it parses the file, hands the tree to FromJson,
 * then works out the content root so that ReadRivalWords can open the word list. FromJson starts
 * from the struct's defaults and overwrites what the file sets, so the word list's path must be
 * settled there before ReadRivalWords uses it.
 */
#include "platform/speech/RecogniserSettings.h"

#include "engine/resources/Resources.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
// Stream formatting keeps tiny bounds readable in error messages: 1e-30 prints as "1e-30", where
// std::to_string would give "0.000000".
std::string Text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
// Lower-case words of letters and apostrophes, one space between each two: as the pronunciation
// dictionary spells them.
bool IsWords(const std::string& text) {
    // True at the start and after a space, so a leading, doubled or trailing space is refused, and
    // so is empty text: "it is" passes, "it  is" fails at its second space.
    bool wordStart = true;
    for (char c : text) {
        if (c == ' ') {
            if (wordStart) return false;
            wordStart = true;
        } else if ((c >= 'a' && c <= 'z') || c == '\'') {
            wordStart = false;
        } else {
            return false;
        }
    }
    return !wordStart;
}
} // namespace

std::filesystem::path RecogniserSettings::DefaultModelDir() {
    const std::filesystem::path fallback = "/usr/share/pocketsphinx/model/en-us";
    // Passing an error code keeps is_directory from throwing; a folder that cannot be examined
    // counts as absent and the next candidate is tried.
    std::error_code ec;
#ifdef ZANDOR_ADAPTED_MODELDIR
    // The build tree's model hears children and noisy rooms better; a game run where that tree
    // is gone (copied elsewhere, or the tree cleaned) still has the Debian model.
    const std::filesystem::path adapted = ZANDOR_ADAPTED_MODELDIR;
    if (std::filesystem::is_directory(adapted / "en-us", ec)) return adapted;
#endif
#ifdef ZANDOR_POCKETSPHINX_MODELDIR
    const std::filesystem::path built = std::filesystem::path(ZANDOR_POCKETSPHINX_MODELDIR) / "en-us";
    if (std::filesystem::is_directory(built, ec)) return built;
#endif
    // Returned without a check that it exists, so a missing model only shows when the decoder
    // loads it.
    return fallback;
}

RecogniserSettings RecogniserSettings::FromJson(const Engine::JsonNode& root) {
    root.Expect(nlohmann::json::value_t::object, "an object");
    // A new setting needs its key here as well as its read below. The model folder is not among
    // the keys, so content cannot choose it.
    root.CheckKeys({"acceptMargin", "noisyAcceptMargin", "loopSoundProbability", "timeLimit", "maxUtterance",
                    "endSilence", "partialInterval", "listenAhead", "voiceScales", "voiceScaleAnswers",
                    "rivalWords", "rivalShare", "rivalWeight", "rivalBar", "noisyRivalBar", "ownFramesWeight",
                    "leadIns", "leadInWeight", "leadInBar"});
    RecogniserSettings s;
    auto number = [&](const char* key, double fallback, double lo, double hi) {
        const double v = root.Get<double>(key, fallback);
        // Both bounds are allowed. NaN needs the isfinite test, since it compares false with
        // either bound and would slip through.
        if (!std::isfinite(v) || v < lo || v > hi)
            root[key].Fail("must be a number from " + Text(lo) + " to " + Text(hi));
        return v;
    };
    s.acceptMargin = number("acceptMargin", s.acceptMargin, -1000, 1000);
    s.noisyAcceptMargin = number("noisyAcceptMargin", s.noisyAcceptMargin, -1000, 1000);
    // Zero leaves the whole utterance's margin alone to decide. With 0.5, margins of -12 overall
    // and -6 over the phrase's own frames blend to (-12 + 0.5 * -6) / 1.5 = -10.
    s.ownFramesWeight = number("ownFramesWeight", s.ownFramesWeight, 0, 100);
    s.loopSoundProbability = number("loopSoundProbability", s.loopSoundProbability, 1e-30, 1);
    s.timeLimit = number("timeLimit", s.timeLimit, 0.5, 600);
    s.maxUtterance = number("maxUtterance", s.maxUtterance, 0.5, 120);
    s.endSilence = number("endSilence", s.endSilence, 0.05, 5);
    s.partialInterval = number("partialInterval", s.partialInterval, 0.01, 5);
    s.listenAhead = number("listenAhead", s.listenAhead, 0, 5);
    if (auto scales = root.Find("voiceScales"); scales && !scales->IsNull()) {
        scales->Expect(nlohmann::json::value_t::array, "an array of numbers");
        // The first scale is the one heard through until one is chosen, so the list cannot be
        // empty. A list given here replaces the defaults instead of adding to them.
        if (scales->Size() == 0) scales->Fail("must list at least one scale");
        s.voiceScales.clear();
        for (const auto& e : scales->Elements()) {
            const double v = e.As<double>();
            if (!std::isfinite(v) || v < 0.5 || v > 1.5) e.Fail("must be a number from 0.5 to 1.5");
            s.voiceScales.push_back(v);
        }
    }
    const double answers = number("voiceScaleAnswers", s.voiceScaleAnswers, 0, 100);
    // Read as a double so that 2.5 is refused rather than cut to 2; the range check before it
    // makes the cast to int fit.
    if (answers != std::floor(answers)) root["voiceScaleAnswers"].Fail("must be a whole number");
    s.voiceScaleAnswers = int(answers);
    s.rivalShare = number("rivalShare", s.rivalShare, 0, 1);
    s.rivalWeight = number("rivalWeight", s.rivalWeight, 1e-30, 1);
    s.rivalBar = number("rivalBar", s.rivalBar, -1000, 1000);
    s.noisyRivalBar = number("noisyRivalBar", s.noisyRivalBar, -1000, 1000);
    s.leadInWeight = number("leadInWeight", s.leadInWeight, 1e-30, 1);
    s.leadInBar = number("leadInBar", s.leadInBar, -1000, 1000);
    if (auto leadIns = root.Find("leadIns"); leadIns && !leadIns->IsNull()) {
        leadIns->Expect(nlohmann::json::value_t::array, "an array of strings");
        // Unlike the scales, an empty array is accepted here and leaves no lead-ins at all.
        s.leadIns.clear();
        for (const auto& e : leadIns->Elements()) {
            const auto text = e.As<std::string>();
            if (!IsWords(text)) e.Fail("must be lower-case words separated by single spaces");
            s.leadIns.push_back(text);
        }
    }
    if (auto file = root.Find("rivalWords"); file && !file->IsNull()) {
        s.rivalWordsFile = file->As<std::string>();
        // An empty path skips the check: it means no rivals, and ReadRivalWords reports success
        // for it.
        if (!s.rivalWordsFile.empty() && !Engine::Resources::IsSafePath(s.rivalWordsFile))
            file->Fail("must be a path inside the content pack");
    }
    return s;
}

bool RecogniserSettings::ReadRivalWords(const std::filesystem::path& contentRoot) {
    // Cleared first, so a second call does not append to the first one's words, and a failed read
    // leaves none.
    rivalWords.clear();
    if (rivalWordsFile.empty()) return true;
    std::ifstream in(contentRoot / rivalWordsFile);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        // Strips trailing blanks, including the carriage return of a Windows line ending. The cast
        // matters because isspace is undefined for negative char values, which bytes beyond ASCII
        // can be.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (!line.empty()) rivalWords.push_back(line);
    }
    return true;
}

std::shared_ptr<RecogniserSettings> RecogniserSettings::LoadResource(const std::filesystem::path& file,
                                                                     const std::string& resourcePath) {
    const auto json = Engine::JsonNode::ParseFile(file, resourcePath + ResourceExtension);
    auto settings = std::make_shared<RecogniserSettings>(FromJson(json));
    // The content root is where the resource path starts.
    const std::filesystem::path relative(resourcePath);
    std::filesystem::path root = file.parent_path();
    // The file's own folder already accounts for the last part of the resource path, so the climb
    // is one step fewer than its parts: "Config/Recogniser" has two, and one step up from the
    // Config folder gives the root.
    for (auto up = std::distance(relative.begin(), relative.end()); up > 1; --up)
        root = root.parent_path();
    // A list that cannot be read is an error only when the JSON names it; if the default path is
    // missing, the settings load with no rivals.
    if (!settings->ReadRivalWords(root))
        if (auto named = json.Find("rivalWords"); named && !named->IsNull())
            named->Fail("names no word list in the content pack");
    return settings;
}
