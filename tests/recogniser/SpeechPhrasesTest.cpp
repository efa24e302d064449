// The phrases the recogniser listens for come from the content as loaded.
#include "RecogniserFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include "platform/dialogue/DialogueTree.h"

#include "engine/json/JsonNode.h"

#include <algorithm>

namespace {

using Trevam::Utils::SpeechPhrases;

// The match is exact, case and spaces included, so callers pass the phrase in the form the list
// holds.
bool Has(const Strings& phrases, const std::string& phrase) {
    return std::find(phrases.begin(), phrases.end(), phrase) != phrases.end();
}

class SpeechPhrasesTest : public RecogniserFixture {
protected:
    // Hands out the shared loaded data, not a copy: a test that edits it changes what the next
    // FromLoadedContent call reads.
    std::shared_ptr<Trevam::Data::GameData> Game() {
        return Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    }
};

TEST_F(SpeechPhrasesTest, EveryAnswerOfTheLoadedGamesAndTheChatManagersWordsAreListenedFor) {
    MakeRecogniser();
    AddChatManager();
    const auto phrases = SpeechPhrases::FromLoadedContent();
    int answers = 0;
    for (const auto* themes : {&Game()->GuessGame, &Game()->QuizGame})
        for (const auto& theme : *themes)
            for (const auto& question : theme->items)
                for (const auto& answer : question->answers) {
                    // Counted so that the test cannot pass on empty content, where these loops
                    // would check nothing.
                    ++answers;
                    EXPECT_TRUE(Has(phrases, SpeechPhrases::Normalise(answer))) << answer;
                }
    EXPECT_GT(answers, 50);
    // These words are looked up as stored, without Normalise, so the fixture's lists must already
    // be in normalised form.
    for (const auto& word : chat->AnswersYes)
        EXPECT_TRUE(Has(phrases, word)) << word;
    for (const auto& word : chat->AnswersNo)
        EXPECT_TRUE(Has(phrases, word)) << word;
    // Sorted order is checked first because adjacent_find sees only neighbours: in a sorted list
    // equal phrases stand side by side.
    EXPECT_TRUE(std::is_sorted(phrases.begin(), phrases.end()));
    EXPECT_EQ(std::adjacent_find(phrases.begin(), phrases.end()), phrases.end());

    // What the content holds when listening starts is what is listened for.
    Game()->QuizGame.front()->items.front()->answers.push_back("  Orange   Juice ");
    chat->AnswersYes.push_back("Yeah");
    const auto changed = SpeechPhrases::FromLoadedContent();
    EXPECT_TRUE(Has(changed, "orange juice"));
    EXPECT_TRUE(Has(changed, "yeah"));
    // The earlier list is a result of its own, so later edits to the content do not reach it.
    EXPECT_FALSE(Has(phrases, "yeah"));
}

TEST_F(SpeechPhrasesTest, ATreesOptionsBringTheWordsTheyAreAnsweredWith) {
    const auto tree = DialogueEngine::DialogueTree::FromJson(
        Engine::JsonNode::ParseText(
            R"({"speakers": {"pet": {"name": "Zandor"}}, "speaker": "pet", "nodes": [
                {"kind": "choice", "options": [{"text": "Yes"}, {"text": "*"}, {"text": "Maybe"}]},
                {"kind": "choice", "options": [{"text": "NO"}]}]})",
            "Dialogue/Test/Options.json"),
        "Dialogue/Test/Options");
    // Stops here on a null tree, which the call below would dereference.
    ASSERT_TRUE(tree);
    Strings out;
    // "Yes" brings the whole first list and "NO", whatever its case, the whole second, in the
    // order of the nodes and unsorted.
    SpeechPhrases::AddTreeOptions(*tree, {"yes", "yeah"}, {"no", "nope"}, out);
    // "*" takes any answer and "Maybe" cannot be chosen by voice: neither is a phrase.
    EXPECT_EQ(out, (Strings{"yes", "yeah", "no", "nope"}));
}

TEST_F(SpeechPhrasesTest, WithoutAChatManagerOrGamesTheYesAndNoWordsRemain) {
    Trevam::Data::DataManager::Instance().Clear();
    EXPECT_EQ(SpeechPhrases::FromLoadedContent(), (Strings{"new", "no", "yes"}));
}

} // namespace
