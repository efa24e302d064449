// Which common words are heard beside the expected answers as rivals of them.
#include "platform/speech/RivalWords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A small dictionary in the model's own spelling of sounds.
const std::map<std::string, std::string> Dictionary = {
    {"no", "N OW"},      {"know", "N OW"},          {"nose", "N OW Z"},
    {"snow", "S N OW"},  {"now", "N AW"},           {"hello", "HH AH L OW"},
    {"yes", "Y EH S"},   {"yet", "Y EH T"},         {"yesterday", "Y EH S T ER D EY"},
    {"cat", "K AE T"},   {"cats", "K AE T S"},      {"cut", "K AH T"},
    {"a", "AH"},         {"hat", "HH AE T"},        {"hats", "HH AE T S"},
    {"had", "HH AE D"},  {"giraffe", "JH ER AE F"}, {"boxes", "B AA K S AH Z"},
    {"box", "B AA K S"}, {"fox", "F AA K S"},       {"fat", "F AE T"},
    {"bus", "B AH S"},   {"above", "AH B AH V"},
};

std::string Lookup(const std::string& word) {
    const auto found = Dictionary.find(word);
    return found == Dictionary.end() ? "" : found->second;
}

// Most common first, as the build writes them; "zzyzx" is not in the dictionary.
const std::vector<std::string> Common = {"know",    "now",   "yet",  "yesterday", "hello", "nose",
                                         "snow",    "cut",   "cats", "had",       "hats",  "zzyzx",
                                         "giraffe", "boxes", "fox",  "no",        "hat"};

TEST(RivalWordsTest, WordsTheDictionaryLacksAreLeftOut) {
    EXPECT_EQ(RivalWords(Common, Lookup).Size(), Common.size() - 1);
}

TEST(RivalWordsTest, NearWordsAreRivalsButNotTheAnswerSaidNorItsPlural) {
    const RivalWords rivals(Common, Lookup);
    const struct {
        std::set<std::string> phrases;
        std::vector<std::string> rivals; // in the order of the list
    } cases[] = {
        // "know" sounds exactly like "no": it is the answer said. "hello" differs in three sounds.
        {{"no"}, {"now", "nose", "snow"}},
        {{"yes", "no"}, {"now", "yet", "yesterday", "nose", "snow"}},
        // A word that starts or ends with all of an answer's sounds, however long.
        {{"yes"}, {"yet", "yesterday"}},
        // A plural is the answer said of more than one; a word of the phrase is no rival of it.
        {{"cat"}, {"cut", "hat"}},
        {{"hat", "a hat"}, {"had"}},
        {{"box"}, {"fox"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.phrases));
        EXPECT_EQ(rivals.Near(c.phrases, 0.34, Lookup), c.rivals);
    }
}

TEST(RivalWordsTest, TheShareSetsHowFarARivalMayBe) {
    const RivalWords rivals(Common, Lookup);
    // One sound may always differ, and no word of the list is that close to "giraffe".
    EXPECT_THAT(rivals.Near({"hat"}, 0, Lookup), ElementsAre("had"));
    EXPECT_THAT(rivals.Near({"giraffe"}, 0.34, Lookup), IsEmpty());
    // Two of three: "cats" is no plural of "hat".
    EXPECT_THAT(rivals.Near({"hat"}, 0.67, Lookup), ElementsAre("yet", "cut", "cats", "had"));
}

// In a noisy room a hiss in place of a word's first or last sound is the room's; one added
// to a word, or a change inside it, is not.
TEST(RivalWordsTest, ARivalIsNoiseLikeWhenAHissTakesTheEdgeOfAnAnswer) {
    const struct {
        const char* word;
        std::set<std::string> phrases;
        bool noiseLike;
    } cases[] = {
        {"fat", {"cat"}, true},     {"fat", {"a cat"}, true}, // a word of the phrase
        {"above", {"a bus"}, true},                           // the whole phrase's last sound
        {"fox", {"box"}, true},     {"had", {"hat"}, false},  // "D" is no hiss
        {"cut", {"cat"}, false},    {"snow", {"no"}, false},  {"nose", {"no"}, false},
        {"cats", {"cat"}, false},   {"cat", {"cat"}, false},  {"zzyzx", {"cat"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(RivalWords::NoiseLike(c.word, c.phrases, Lookup), c.noiseLike);
    }
}

} // namespace
