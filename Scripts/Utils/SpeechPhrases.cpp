/*
 * Gathers the phrases a spoken answer may consist of into one clean list. FromLoadedContent finds
 * the live sources and passes them to Build, which collects raw words, calling AddTreeOptions for
 * each chat tree, and tidies them all at the end through Normalise.
 */
#include "Scripts/Utils/SpeechPhrases.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Managers/ChatManager.h"

#include "platform/dialogue/DialogueTree.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Trevam::Utils {

using Zandor::Managers::ChatManager;

// Reading word by word with >> drops outer whitespace and collapses inner runs, so "  Yes  PLEASE
// " becomes "yes please". Text of whitespace alone gives an empty string.
std::string SpeechPhrases::Normalise(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string word; in >> word;) {
        // The cast matters: std::tolower is undefined for a negative char, which bytes above 127
        // can be.
        for (auto& c : word)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

void SpeechPhrases::AddTreeOptions(const DialogueEngine::DialogueTree& tree,
                                   const std::vector<std::string>& yes, const std::vector<std::string>& no,
                                   std::vector<std::string>& out) {
    // Words are appended as they are, once for every matching option, so repeats pile up here;
    // Build removes them.
    for (const auto& node : tree.Nodes()) {
        for (const auto& option : node.options) {
            // Only yes and no options are answered by words; "*" takes anything, and any other
            // option cannot be chosen by voice at all.
            const auto text = Normalise(option.text);
            if (text == ChatManager::CodeYES)
                out.insert(out.end(), yes.begin(), yes.end());
            else if (text == ChatManager::CodeNO)
                out.insert(out.end(), no.begin(), no.end());
        }
    }
}

std::vector<std::string> SpeechPhrases::Build(const ChatManager* chat, const Trevam::Data::GameData* game) {
    // Starting with the two codes keeps the list useful even when both sources are null.
    std::vector<std::string> out = {ChatManager::CodeYES, ChatManager::CodeNO};
    if (chat) {
        out.insert(out.end(), chat->AnswersYes.begin(), chat->AnswersYes.end());
        out.insert(out.end(), chat->AnswersNo.begin(), chat->AnswersNo.end());
        for (const auto* trees : {&chat->treesChatIntro, &chat->treesChatMusic, &chat->treesChatBike,
                                  &chat->treesChatGames, &chat->treesChatFood, &chat->treesChatAnimals})
            for (const auto& tree : *trees)
                if (tree) AddTreeOptions(*tree, chat->AnswersYes, chat->AnswersNo, out);
    }
    if (game) {
        for (const auto* themes : {&game->GuessGame, &game->QuizGame})
            for (const auto& theme : *themes)
                if (theme)
                    for (const auto& item : theme->items)
                        if (item) out.insert(out.end(), item->answers.begin(), item->answers.end());
    }
    // Normalising comes first so that variants become equal: "Dog" and " dog" end as one "dog".
    // Sorting must precede std::unique, which drops only neighbouring repeats.
    for (auto& phrase : out)
        phrase = Normalise(phrase);
    std::erase(out, std::string());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> SpeechPhrases::FromLoadedContent() {
    auto& data = Trevam::Data::DataManager::Instance();
    std::shared_ptr<Trevam::Data::GameData> game;
    // Without a registered database the pointer stays null, and Build leaves out the game answers.
    if (data.IsRegistered<Trevam::Data::GameData>()) game = data.Get<Trevam::Data::GameData>();
    // Before the chat manager exists (or in a scene without one) its words are its defaults.
    static const ChatManager defaults;
    // Looked up on every call, so a chat manager created later replaces the defaults the next time
    // phrases are built.
    const ChatManager* chat = ChatManager::Instance();
    return Build(chat ? chat : &defaults, game.get());
}

} // namespace Trevam::Utils
