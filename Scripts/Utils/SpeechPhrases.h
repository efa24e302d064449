#pragma once
#include <memory>
#include <string>
#include <vector>

namespace DialogueEngine {
class DialogueTree;
}
namespace Trevam::Data {
class GameData;
}
namespace Zandor::Managers {
class ChatManager;
}

namespace Trevam::Utils {

// The phrases a child's answer can be, read from the content as it is loaded, for the
// recogniser to listen for: the chat manager's yes and no words (and the plain "yes" and
// "no" that answer the standby question), the words of the yes and no options of its chat
// trees, and every accepted answer of every Guess and Quiz question. Phrases are lower case
// with single spaces, as the chat manager compares them, sorted and without repeats.
class SpeechPhrases {
public:
    // From whatever is loaded now: the live chat manager (or, before there is one, the
    // words a chat manager starts with) and the registered game database, if any.
    static std::vector<std::string> FromLoadedContent();
    // Either may be null: the plain "yes" and "no" remain.
    static std::vector<std::string> Build(const Zandor::Managers::ChatManager* chat,
                                          const Trevam::Data::GameData* game);
    // The words a chat tree's options can be answered with by voice, given the yes and no words.
    static void AddTreeOptions(const DialogueEngine::DialogueTree& tree, const std::vector<std::string>& yes,
                               const std::vector<std::string>& no, std::vector<std::string>& out);
    // Lower case, single spaces, nothing around: the form the chat manager compares.
    static std::string Normalise(const std::string& text);
};

} // namespace Trevam::Utils
