#pragma once
#include <string>
#include <vector>

namespace Zandor::Managers {
class ChatManager;
}

namespace App {

// What the recogniser listens for each time listening starts: only what the chat manager
// will take as an answer to what it has just asked. A word heard against every phrase of the
// content is too often taken for another answer the child could not have meant then ("hat"
// for "cat" while the question was about a hat); against the few that answer this question,
// it is either one of them or nothing.
class ExpectedPhrases {
public:
    // For the live chat manager as it is now, from the loaded content.
    static std::vector<std::string> Now();
    // What `chat` matches a result against, in its own order (the standby question before a
    // tree's choice before a game's question), lower case with single spaces, sorted and
    // without repeats; empty when it waits for nothing in particular:
    // - the standby question: "yes" and "no" only, the words it takes;
    // - a choice with a yes or a no option: the yes words and the no words, both even where
    //   only one is offered, so that a "no" is never taken for the yes it is not;
    // - a game's question: its accepted answers.
    // A choice answered only by "*" takes anything at all, and one without voice options
    // nothing: neither expects particular words.
    static std::vector<std::string> Awaited(const Zandor::Managers::ChatManager& chat);
};

} // namespace App
