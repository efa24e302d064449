// The acoustic model the build adapts to young voices and noisy rooms (tools/speechmodel):
// the recogniser takes it, it was never taught the speech the recogniser is measured on, and
// its bad inputs are named.
#include "../recogniser/SyntheticSpeech.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include "platform/speech/PhraseDecoder.h"
#include "platform/speech/RecogniserSettings.h"

#include "engine/resources/Resources.h"
#include "tools/mediagen/ProcessRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

#ifdef ZANDOR_ADAPTED_MODELDIR
// With the model built, each path comes from a definition the build passes in, so the tests check
// that build's own output and run its own tools instead of whatever is installed on the machine.
const fs::path Adapted = ZANDOR_ADAPTED_MODELDIR;
const fs::path Stock = ZANDOR_STOCK_ACOUSTIC_MODEL;
const fs::path Tool = ZANDOR_SPEECH_MODEL_TOOL;
const fs::path Python = ZANDOR_PYTHON;
const fs::path MdefConvert = ZANDOR_MDEF_CONVERT;
const fs::path SphinxTrain = ZANDOR_SPHINXTRAIN_DIR;
const fs::path Suppressor = ZANDOR_SUPPRESSOR;
const fs::path SuppressorSource = ZANDOR_SUPPRESSOR_SOURCE;
// Expands to nothing here, so the same test bodies run in full when there is a model.
#define SKIP_WITHOUT_MODEL()
#else
// Empty paths under the same names let the test bodies compile without a model. They are not used,
// because each test skips before its first use of one.
const fs::path Adapted, Stock, Tool, Python, MdefConvert, SphinxTrain, Suppressor, SuppressorSource;
// GTEST_SKIP returns from the function it stands in, so this has to be the first statement of the
// test body itself; in a helper it would leave only the helper.
#define SKIP_WITHOUT_MODEL()                                                                                 \
    GTEST_SKIP() << "this build adapts no speech model (ZANDOR_ADAPT_SPEECH_MODEL is off)"
#endif

// Reads a whole file unchanged. A file that cannot be opened gives an empty string and no error,
// so callers have to notice that themselves, by a size check or a parse that fails.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A scratch folder, removed again when the test ends.
class Scratch {
public:
    // The process id keeps test processes running side by side apart, and whatever an earlier
    // process with the same id left is cleared first. Two of these alive in one process would
    // share the folder, and the second would empty it under the first.
    Scratch() : root(fs::temp_directory_path() / ("zandor-speechmodel-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Scratch() { fs::remove_all(root); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path root;
};

// The distinct words of a text in lower case, a word being an unbroken run of letters. Anything
// else separates: "Don't stop, stop" gives "don", "stop" and "t".
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    // A word is stored only when a non-letter follows it, so the added space is what brings in the
    // last one.
    for (char c : text + " ") {
        // The cast matters because isalpha is undefined for the negative values a plain char can
        // hold.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

TEST(SpeechModelTest, TheAdaptedModelIsTheDefaultAndLoads) {
    SKIP_WITHOUT_MODEL();
    EXPECT_EQ(RecogniserSettings::DefaultModelDir(), Adapted);
    EXPECT_EQ(RecogniserSettings().modelDir, Adapted);
    std::string error;
    EXPECT_TRUE(PhraseDecoder::Load(RecogniserSettings(), error)) << error;
    // Adapted, not copied: what MAP moves differs from the stock model.
    for (const char* part : {"means", "variances", "sendump"}) {
        // A missing adapted file would read as empty and so pass as different; the size comparison
        // after this catches that.
        EXPECT_NE(Bytes(Adapted / "en-us" / part), Bytes(Stock / part)) << part;
        EXPECT_EQ(Bytes(Adapted / "en-us" / part).size(), Bytes(Stock / part).size()) << part;
    }
}

// The recogniser's tests and benchmark measure it on the content's answers and on phrases that
// answer nothing, said by the voices of SyntheticSpeech: a model taught those words, or taught
// in those voices, would pass them for reasons that do not hold for a child.
TEST(SpeechModelTest, TheAdaptationSpeechSharesNoWordNorVoiceWithWhatTheRecogniserIsMeasuredOn) {
    SKIP_WITHOUT_MODEL();
    std::set<std::string> spoken;
    {
        // Words are kept as the file writes them and looked up in the lower-case form Words gives,
        // so the list must be in lower case to match.
        std::ifstream in(Adapted / "corpus-words.txt");
        for (std::string w; in >> w;)
            spoken.insert(w);
    }
    // An empty set would let every lookup below pass without comparing anything, so the test stops
    // here. The same goes for the measured phrases and the voices further down.
    ASSERT_GT(spoken.size(), 500u) << "the word list beside the model is missing or short";

    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    auto& data = Trevam::Data::DataManager::Instance();
    // The data manager is one instance shared by the process, so it is cleared before the game
    // data is registered and again once the phrases have been taken from it.
    data.Clear();
    data.Register<Trevam::Data::GameData>(Trevam::Data::GameData::Path);
    auto measured = Trevam::Utils::SpeechPhrases::FromLoadedContent();
    data.Clear();
    ASSERT_GT(measured.size(), 50u) << "the content's answers were not loaded";
    const auto& unrelated = SyntheticSpeech::UnrelatedPhrases();
    measured.insert(measured.end(), unrelated.begin(), unrelated.end());
    for (const auto& phrase : measured)
        for (const auto& word : Words(phrase))
            EXPECT_FALSE(spoken.count(word)) << "\"" << word << "\" of \"" << phrase << "\"";

    const auto recipe = nlohmann::json::parse(Bytes(Adapted / "adaptation.json"))["recipe"];
    // By variant: the same variant in another accent is still the same voice.
    std::set<std::string> voices;
    for (const auto& v : recipe["voices"])
        voices.insert(v.get<std::string>());
    ASSERT_FALSE(voices.empty());
    auto heard = SyntheticSpeech::Voices();
    for (const auto& set : {SyntheticSpeech::ChildVoices(), SyntheticSpeech::NoisyReportVoices(),
                            SyntheticSpeech::OtherChildVoices(), SyntheticSpeech::OtherNoisyVoices()})
        heard.insert(heard.end(), set.begin(), set.end());
    for (const auto& voice : heard) {
        // The part after the plus sign is the variant: "en+f3" is looked up as "f3". A name
        // without a plus has no variant to compare and is passed over.
        const auto plus = voice.name.find('+');
        if (plus == std::string::npos) continue;
        EXPECT_FALSE(voices.count(voice.name.substr(plus + 1)))
            << voice.name << " is a voice the recogniser is measured on";
    }
}

// bw and map_adapt start from the stock mixture weights expanded out of the sendump: what
// SphinxTrain quantises back from that expansion must be the stock model again, but for
// weights under mk_s2sendump's floor.
TEST(SpeechModelTest, TheStockMixtureWeightsComeBackFromTheirExpansionForSphinxTrain) {
    SKIP_WITHOUT_MODEL();
    using MediaGen::ProcessRunner;
    Scratch scratch;
    // The expectation inside prints the program's output on failure; the returned flag lets the
    // caller's ASSERT_TRUE end the test, since each step reads files the one before wrote.
    const auto run = [](const fs::path& program, const std::vector<std::string>& args) {
        const auto r = ProcessRunner::Run(program, args);
        EXPECT_EQ(r.exitCode, 0) << program << ":\n" << r.output;
        return r.exitCode == 0;
    };
    const fs::path weights = scratch.root / "mixture_weights", mdef = scratch.root / "mdef.txt",
                   back = scratch.root / "sendump";
    ASSERT_TRUE(
        run(Python, {(Tool / "sendump.py").string(), (Stock / "sendump").string(), weights.string()}));
    ASSERT_TRUE(run(MdefConvert, {"-text", (Stock / "mdef").string(), mdef.string()}));
    // One value serves both as the tool's floor and as the tolerance below, so the two cannot
    // drift apart. For 1e-8, -ln(1e-8) / ln(1.0001) is about 184216, and divided by 1024 and cut
    // to a whole number that is byte 179.
    const char* floor = "1e-8";
    ASSERT_TRUE(run(SphinxTrain / "mk_s2sendump",
                    {"-pocketsphinx", "yes", "-moddeffn", mdef.string(), "-mixwfn", weights.string(),
                     "-sendumpfn", back.string(), "-mwfloor", floor}));
    // A byte q stands for the weight 1.0001^-(1024 q): the floor's byte and all above it are
    // weights of nothing.
    const int floorByte = int(-std::log(std::atof(floor)) / std::log(1.0001) / 1024);
    const std::string stock = Bytes(Stock / "sendump"), again = Bytes(back);
    // Equal sizes are needed before the loop, which indexes both strings by the length of the
    // first.
    ASSERT_EQ(again.size(), stock.size());
    int differ = 0;
    for (size_t i = 0; i < stock.size(); ++i) {
        // Read as unsigned, since bytes above 127 could otherwise turn negative and fall under the
        // floor byte.
        const int a = static_cast<unsigned char>(stock[i]), b = static_cast<unsigned char>(again[i]);
        // A difference counts if either byte is below the floor's: with 179, the pair 178 and 200
        // fails, while 179 and 200 passes. The counter comes last so that it moves only on such
        // differences, and only the first five are reported.
        if (a != b && std::min(a, b) < floorByte && differ++ < 5)
            ADD_FAILURE() << "byte " << i << ": " << a << " in the stock model, " << b
                          << " after the round trip";
    }
}

TEST(SpeechModelTest, ABadInputIsNamed) {
    SKIP_WITHOUT_MODEL();
    Scratch scratch;
    const fs::path noModel = scratch.root / "no-model", truncated = scratch.root / "truncated";
    fs::create_directories(noModel);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // script reads it. The 1000 bytes kept are the position the last case expects in the message.
    std::ofstream(truncated, std::ios::binary) << Bytes(Stock / "sendump").substr(0, 1000);
    const std::string words = fs::path(ZANDOR_CONTENT_DIR) / "Speech" / "Words.txt";
    const std::string dictionary = Stock.parent_path() / "cmudict-en-us.dict";
    // Builds a full command line for speechmodel.py. Each case using it replaces one good argument
    // with a bad one, so the failure can be put down to that argument. Output and cache stay
    // inside the scratch folder.
    const auto adapt = [&](const std::string& stock, const std::string& words, const std::string& exclude,
                           const std::string& sphinxtrain, const std::string& suppressor = Suppressor) {
        return std::vector<std::string>{(Tool / "speechmodel.py").string(),
                                        "--stock",
                                        stock,
                                        "--dict",
                                        dictionary,
                                        "--words",
                                        words,
                                        "--exclude",
                                        exclude,
                                        "--sphinxtrain",
                                        sphinxtrain,
                                        "--suppressor",
                                        suppressor,
                                        "--suppressor-source",
                                        SuppressorSource.string(),
                                        "--out",
                                        (scratch.root / "out").string(),
                                        "--cache",
                                        (scratch.root / "cache").string()};
    };
    const std::string stock = Stock, content = ZANDOR_CONTENT_DIR, sphinxtrain = SphinxTrain;
    const struct {
        const char* what;
        std::vector<std::string> args;
        // Texts that must all appear in the output, such as the bad path itself.
        std::vector<std::string> named;
    } cases[] = {
        {"a stock model folder without its files",
         adapt(noModel, words, content, sphinxtrain),
         {(noModel / "feat.params").string(), "pocketsphinx-en-us"}},
        {"no common-words list",
         adapt(stock, "/nonexistent/Words.txt", content, sphinxtrain),
         {"/nonexistent/Words.txt"}},
        {"no folder to exclude the words of",
         adapt(stock, words, "/nonexistent/content", sphinxtrain),
         {"/nonexistent/content"}},
        {"SphinxTrain elsewhere",
         adapt(stock, words, content, "/nonexistent/sphinxtrain"),
         {"bw", "/nonexistent/sphinxtrain", "sphinxtrain"}},
        {"no noise suppressor",
         adapt(stock, words, content, sphinxtrain, "/nonexistent/zandor_suppressnoise"),
         {"/nonexistent/zandor_suppressnoise", "zandor_suppressnoise"}},
        {"a truncated sendump",
         {(Tool / "sendump.py").string(), truncated.string(), (scratch.root / "w").string()},
         {truncated.string(), "ends at byte 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = MediaGen::ProcessRunner::Run(Python, c.args);
        // Python also exits with 1 on an uncaught exception, so the code alone does not show that
        // the input was named; the texts checked next do.
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (const auto& name : c.named)
            EXPECT_THAT(r.output, testing::HasSubstr(name));
        // The cases share this folder, so an output left by one would fail the later ones too.
        EXPECT_FALSE(fs::exists(scratch.root / "out")) << "an output was written";
    }
}

} // namespace
