// The spoken chat games Guess and Quiz. Their rounds are not built yet: the entry points are
// here so that the menus and the answer matching reach real code, and each says plainly that
// the game cannot be played in this build.
#include "Scripts/Managers/ChatManager.h"

#include "engine/core/Log.h"

namespace Zandor::Managers {

namespace {
void NotBuilt(const char* game) {
    Engine::Log::Warning(std::string("ChatManager: the ") + game +
                         " chat game is not part of this build yet");
}
} // namespace

void ChatManager::StartMinigameGuess() {
    Log("StartMinigameGuess");
    StopChat();
    NotBuilt("Guess");
}

void ChatManager::StartMinigameQuiz() {
    Log("StartMinigameQuiz");
    StopChat();
    NotBuilt("Quiz");
}

// No question is ever dealt while the games are not built, so no answer can reach here.
void ChatManager::AnswerQuestion(bool isRight) {
    Log(std::string("AnswerQuestion ") + (isRight ? "True" : "False"));
    NotBuilt("Guess and Quiz");
}

} // namespace Zandor::Managers
