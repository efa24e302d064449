#include "app/ExpectedPhrases.h"

#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Utils/SpeechPhrases.h"

#include <algorithm>
#include <cctype>

namespace App {

using Trevam::Utils::SpeechPhrases;
using Zandor::Managers::ChatManager;

namespace {

// The chat manager tells options apart by their text lower-cased, nothing trimmed.
std::string Lower(std::string text) {
    for (auto& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> Tidy(std::vector<std::string> phrases) {
    for (auto& phrase : phrases)
        phrase = SpeechPhrases::Normalise(phrase);
    std::erase(phrases, std::string());
    std::sort(phrases.begin(), phrases.end());
    phrases.erase(std::unique(phrases.begin(), phrases.end()), phrases.end());
    return phrases;
}

} // namespace

std::vector<std::string> ExpectedPhrases::Awaited(const ChatManager& chat) {
    if (chat.standbyChecking) return {ChatManager::CodeNO, ChatManager::CodeYES};
    if (chat.selectedInfo) {
        const auto& options = chat.selectedInfo->options;
        const bool yesOrNo = std::any_of(options.begin(), options.end(), [](const auto& option) {
            const auto t = Lower(option.text);
            return t == ChatManager::CodeYES || t == ChatManager::CodeNO;
        });
        if (!yesOrNo) return {};
        auto words = chat.AnswersYes;
        words.insert(words.end(), chat.AnswersNo.begin(), chat.AnswersNo.end());
        return Tidy(std::move(words));
    }
    if (chat.selectedQuestion) return Tidy(chat.selectedQuestion->answers);
    return {};
}

std::vector<std::string> ExpectedPhrases::Now() {
    if (const auto* chat = ChatManager::Instance())
        if (auto awaited = Awaited(*chat); !awaited.empty()) return awaited;
    // Nothing in particular is asked (the listening the chat manager starts when it is
    // created, a choice any words answer): whatever is said is heard as the content's own
    // phrase or as none of them.
    return SpeechPhrases::FromLoadedContent();
}

} // namespace App
