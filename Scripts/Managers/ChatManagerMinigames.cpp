// The spoken chat games Guess and Quiz: a short series of questions from one theme, staged in
// the main room's speech balloon, answered aloud, with a second chance before the pet says the
// answer itself.
#include "Scripts/Managers/ChatManager.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Pet/PetBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Zandor::Managers {

using Behaviours::MainRoomBehaviour;
using Data::QuestionType;
using Trevam::Audio::AudioManager;

namespace {

MainRoomBehaviour* Room() {
    return MainRoomBehaviour::Instance();
}

PetBehaviour* Pet() {
    return PetBehaviour::Instance();
}

std::shared_ptr<Engine::AudioClip> Clip(Trevam::Audio::GameAudioClip Trevam::Audio::AudioData::*line) {
    auto audio = AudioManager::Instance()->Data();
    return audio ? ((*audio).*line).audio : nullptr;
}

bool ShowsObjectWhileAsked(QuestionType type) {
    return type == QuestionType::ShowObjBefore || type == QuestionType::ShowObjShadow;
}

} // namespace

void ChatManager::StartMinigameGuess() {
    Log("StartMinigameGuess");
    StopChat();
    StartMinigame(gameDB ? gameDB->GetRandomGuessTheme() : nullptr);
}

void ChatManager::StartMinigameQuiz() {
    Log("StartMinigameQuiz");
    StopChat();
    StartMinigame(gameDB ? gameDB->GetRandomQuizTheme() : nullptr);
}

void ChatManager::StartMinigame(const std::shared_ptr<Data::ThemeQuestions>& theme) {
    if (!theme) {
        Engine::Log::Warning("ChatManager: no theme to play (the game database is not loaded); no game");
        return;
    }
    currentItems = theme->GetQuestions(maxGuessQuestions);
    GetNextMinigameItem();
}

void ChatManager::GetNextMinigameItem() {
    Log("GetNextMinigameItem");
    tryCounter = 0;
    minigameAnswerOpen = false;
    // Only a game under way can end: the reward is paid once, by the game that earned it.
    if (!currentItems) return;
    if (currentItems->empty()) {
        currentItems.reset();
        selectedQuestion.reset();
        if (auto* pets = PetManager::Instance()) {
            pets->UpdateStatusFun(RewardManager::XPType::GameChat, 1);
            // Free again: a pet left "chatting" would never ask whether the child is still
            // there, nor say that it is hungry.
            pets->SetCurrentState(PetManager::PetState::Idle);
        }
        if (auto* gui = GUIManager::Instance()) gui->ToggleCancel(false);
        ToggleSpeechFeedback(false);
        return;
    }
    selectedQuestion = currentItems->front();
    currentItems->erase(currentItems->begin());
    AskCurrentQuestion();
}

void ChatManager::AskCurrentQuestion() {
    Log("AskCurrentQuestion");
    if (!selectedQuestion) return;
    if (auto* pets = PetManager::Instance()) pets->SetCurrentState(PetManager::PetState::Chating);
    if (auto* gui = GUIManager::Instance()) gui->ToggleCancel(true);
    // A reveal or a surprise still running in the balloon ends by closing it and removing
    // whatever is on show; a question asked before then would lose its object to it.
    if (Engine::Time::TimeSinceStartup() < stageHeldUntil) {
        StartCoroutine(AskOnceStageIsFree());
        return;
    }
    StageCurrentQuestion();
}

Engine::Routine ChatManager::AskOnceStageIsFree() {
    co_await Engine::WaitUntil([this] { return Engine::Time::TimeSinceStartup() >= stageHeldUntil; });
    // The room's routine is due in the same frame as this one; a frame later it has surely run.
    co_await Engine::NextFrame();
    StageCurrentQuestion();
}

void ChatManager::StageCurrentQuestion() {
    if (!selectedQuestion) return;
    const auto& question = *selectedQuestion;
    auto* room = Room();
    if (ShowsObjectWhileAsked(question.type) && question.prefabObj && room)
        room->ShowcaseObj(question.prefabObj, question.type == QuestionType::ShowObjShadow);
    if (tryCounter > 0 && question.clipQuestionShort) {
        // Asked again after a miss: the child has heard the whole question and its clue once,
        // and now sees the answer among the pictures; only the question's end is said again.
        Speak(question.clipQuestionShort, DialogueType::Question, [this] { OpenForMinigameAnswer(); });
        return;
    }
    if (question.type == QuestionType::ShowObjAfter)
        Speak(question.clipQuestion, DialogueType::Question, [this] { ListenNoise(); });
    else
        Speak(question.clipQuestion, DialogueType::Question, [this] { OpenForMinigameAnswer(); });
}

void ChatManager::ListenNoise() {
    Log("ListenNoise");
    StartCoroutine(DoListenNoise());
}

Engine::Routine ChatManager::DoListenNoise() {
    Log("DoListenNoise");
    if (auto* pet = Pet()) pet->AnimListenNoise(true);
    const auto sound = selectedQuestion ? selectedQuestion->clipQuestionAux : nullptr;
    AudioManager::Instance()->Play(sound, 0);
    // Measured in frame time, as the sound itself plays on.
    const float length = sound ? sound->Length() : 0.0f;
    float timer = 0;
    while (timer < length) {
        timer += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    OpenForMinigameAnswer();
}

void ChatManager::OpenForMinigameAnswer() {
    Log("OpenForMinigameAnswer");
    if (!selectedQuestion) return;
    if (auto* pet = Pet()) pet->AnimIdle();
    if (selectedQuestion->clipAnswer) {
        minigameAnswerOpen = true;
        OnStartRecordingPressed();
    } else {
        // Nothing is listened for, so nothing heard during the cheer may answer it again.
        awaitingAnwer = false;
        AnswerQuestion(true);
    }
}

void ChatManager::AnswerQuestion(bool isRight) {
    Log(std::string("AnswerQuestion ") + (isRight ? "True" : "False"));
    minigameAnswerOpen = false;
    if (!selectedQuestion) return;
    if (isRight) {
        StartCoroutine(ReactCorrectAnswer());
        return;
    }
    const auto question = selectedQuestion;
    auto* room = Room();
    const bool lastTry = tryCounter >= maxGuessTries;
    if (lastTry && question->type == QuestionType::ShowObjShadow && room && room->currentShowcaseObj) {
        // The child never saw the object itself: it turns into colour while the pet names it,
        // and the next question waits until the reveal has taken it away.
        room->RevealAndHide();
        HoldStage();
    } else if (ShowsObjectWhileAsked(question->type) && room) {
        room->HideShowcaseObj();
    }
    if (!lastTry) {
        Speak(Clip(&Trevam::Audio::AudioData::VOTryAgain), DialogueType::Default,
              [this] { AskCurrentQuestion(); });
        return;
    }
    // The question stays selected, no longer listened for, until the pet has said the answer:
    // a stop during the answer line then also takes away an object still on show.
    Speak(question->clipAnswer, DialogueType::Default, [this] { GetNextMinigameItem(); });
}

Engine::Routine ChatManager::ReactCorrectAnswer() {
    Log("ReactCorrectAnswer");
    // Held by the routine: the answer matching forgets the question as soon as this returns.
    const auto question = selectedQuestion;
    AudioManager::Instance()->Play(Clip(&Trevam::Audio::AudioData::SFXCorrect), 0);
    auto* room = Room();
    auto* pet = Pet();
    switch (question->type) {
    case QuestionType::Standard:
        if (pet) pet->AnimRightAnswer();
        break;
    case QuestionType::ShowObjBefore:
        if (room) room->HideShowcaseObj();
        if (pet) pet->AnimRightAnswer();
        break;
    case QuestionType::ShowObjAfter:
        if (room) {
            room->ReactToObjMinigame(question->prefabObj);
            HoldStage();
        }
        break;
    case QuestionType::ShowObjShadow:
        if (room) {
            room->RevealAndHide();
            HoldStage();
        }
        if (pet) pet->AnimRightAnswer();
        break;
    }
    co_await Engine::WaitForSeconds(MainRoomBehaviour::ShowSeconds);
    Speak(Clip(&Trevam::Audio::AudioData::VOGoodJob), DialogueType::Default,
          [this] { GetNextMinigameItem(); });
    selectedQuestion.reset();
}

void ChatManager::HoldStage() {
    stageHeldUntil = Engine::Time::TimeSinceStartup() + MainRoomBehaviour::ShowSeconds;
}

} // namespace Zandor::Managers
