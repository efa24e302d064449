#pragma once
#include "Scripts/Audio/GameAudioClip.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Records/ItemQuestion.h"
#include "Scripts/Utils/RandomPool.h"

#include "platform/dialogue/ChoiceRequest.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/SubtitleRequest.h"
#include "platform/speech/SpeechAuthorization.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DialogueTreeOwner;

namespace Engine {
class Image;
class MethodTable;
} // namespace Engine

namespace Zandor::Managers {

// The pet's voice and ears: runs the chat trees, speaks every line, listens to and matches the
// child's spoken answers, runs the spoken Guess and Quiz games, asks the standby question, and
// keeps the on-screen debug console.
class ChatManager : public Engine::Component {
public:
    enum class TreeTypes : int32_t {
        ChatIntro = 0,
        ChatMusic = 1,
        ChatBike = 2,
        ChatGames = 3,
        ChatFood = 4,
        ChatAnimals = 5,
    };
    // How a spoken line is framed: a Question shows the speech feedback while it plays.
    enum class DialogueType : int32_t {
        Default = 0,
        Question = 1,
    };

    static constexpr const char* LanguageId = "en-US";
    static constexpr const char* txtFeedbackDialogue = "Listen to the question.";
    static constexpr const char* txtFeedbackYesOrNo = "Yes or No.";
    static constexpr const char* txtFeedbackQuestion = "Answer the question.";
    static constexpr const char* CodeYES = "yes";
    static constexpr const char* CodeNO = "no";
    static constexpr const char* CodeOpenAnswer = "*";

    static ChatManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    // Speaking and the chat trees.
    void Speak(std::shared_ptr<Engine::AudioClip> clip, DialogueType dialogueType,
               std::function<void()> onComplete = {});
    Engine::Routine DoSpeak(std::shared_ptr<Engine::AudioClip> clip, DialogueType dialogueType,
                            std::function<void()> onComplete);
    // A line is being said, or its half second after the clip has not run out yet.
    bool IsSpeaking() const { return currentRoutineSpeak && !currentRoutineSpeak.IsDone(); }
    void StartRandomTree(TreeTypes type);
    // One tree chosen by its caller rather than drawn from a topic.
    void StartTree(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void StartRandomChatTree();
    void StopChat();
    void StopMinigames();

    // The standby question.
    void CallForStandbyCheck();
    void OnFinishCallForStandby();
    void OnStandbyConfirmation(const std::string& code);

    // Handlers of the dialogue engine's events.
    void OnDialogueStarted(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void OnDialogueFinished(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void OnSubtitlesRequest(const DialogueEngine::SubtitleRequest& info);
    void OnMultipleChoiceRequest(const DialogueEngine::ChoiceRequest& info);
    void SelectMultipleChoice(int index);

    void SetRecordingIcon(Engine::Color color, bool active = true);
    void Log(const std::string& log);
    void GoToRecordingScene();

    // Listening and answer matching.
    void OnStartRecordingPressed();
    Engine::Routine DoStartRecording();
    void StartRecording();
    void OnFinalResult(const std::string& result);
    void OnPartialResult(const std::string& result);
    void CheckSpeechResult(const std::string& result);
    bool CompareAnswers(const std::vector<std::string>& answersA, const std::vector<std::string>& answersB);
    void OnError(const std::string& error);
    void OnEndOfSpeech();
    void ConfirmChoice(int index);
    // A tapped answer button: the answer goes exactly the way the same words said aloud would,
    // also while the recogniser is not listening or cannot listen at all.
    void OnTappedAnswer(const std::string& answer);
    void OnAuthorizationStatusFetched(SpeechAuthorization status);

    // The spoken chat games.
    void StartMinigameGuess();
    void StartMinigameQuiz();
    void GetNextMinigameItem();
    void AskCurrentQuestion();
    void ListenNoise();
    Engine::Routine DoListenNoise();
    void OpenForMinigameAnswer();
    void AnswerQuestion(bool isRight);
    Engine::Routine ReactCorrectAnswer();

    int32_t maxSpeechTries = 5;
    int32_t maxGuessTries = 2;
    int32_t maxGuessQuestions = 5;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatIntro;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatMusic;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatBike;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatGames;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatFood;
    std::vector<std::shared_ptr<DialogueEngine::DialogueTree>> treesChatAnimals;
    Engine::Image* recording_icon = nullptr;
    bool debug = false;
    Engine::GameObject* console = nullptr;
    std::shared_ptr<Engine::Template> debugText;
    Engine::Event<> onStartSpeech;
    Engine::Event<> onFinishSpeech;
    Engine::Event<> onStartDialogue;
    Engine::Event<> onFinishDialogue;
    Engine::Event<> onFinishChat;
    Engine::Event<const DialogueEngine::ChoiceRequest&> onStartMultipleChoice;
    std::optional<DialogueEngine::ChoiceRequest> selectedInfo;
    Engine::Coroutine currentRoutineSpeak;
    int32_t tryCounter = 0;
    std::vector<Trevam::Audio::GameAudioClip> VONotRecognized;
    std::vector<Trevam::Audio::GameAudioClip> VOErrorYesOrNo;
    std::vector<std::string> AnswersYes{"yes"};
    std::vector<std::string> AnswersNo{"no", "new"};
    // Built at start over the topic arrays above, in the same order.
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>>
        pooltreesChatIntro;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>>
        pooltreesChatMusic;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>> pooltreesChatBike;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>>
        pooltreesChatGames;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>> pooltreesChatFood;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>>
        pooltreesChatAnimals;
    DialogueTreeOwner* treeOwner = nullptr;
    std::shared_ptr<Trevam::Data::GameData> gameDB;
    bool chating = false;
    Engine::Transform* consoleRoot = nullptr;
    bool standbyChecking = false;
    std::optional<std::vector<std::shared_ptr<Zandor::Data::ItemQuestion>>> currentItems;
    std::shared_ptr<Zandor::Data::ItemQuestion> selectedQuestion;
    bool awaitingAnwer = true;
    // The chat-game question now asked has been said (with its sound) and waits for its
    // answer, by voice or by a tapped picture, until it is answered or missed.
    bool minigameAnswerOpen = false;

    static inline ChatManager* instance = nullptr;

private:
    // The pool of a topic, or null for a value outside the six topics.
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueEngine::DialogueTree>>>*
    PoolOf(TreeTypes type);
    // Stacks the console's lines under one another and drops those the view cannot show.
    void LayOutConsole();
    // The speech-feedback frame, when the HUD is there.
    void ToggleSpeechFeedback(bool show);
    void SetSpeechFeedback(const char* text);
    // One of several recordings of a line, uniformly; none, with a warning, when the content
    // left the list empty (`what` names it).
    static std::shared_ptr<Engine::AudioClip> PickLine(const std::vector<Trevam::Audio::GameAudioClip>& lines,
                                                       const char* what);
    // Subscribes a handler to one of the process-wide events (dialogue engine, speech service),
    // which outlive this component: the subscription goes with it.
    template <typename Event, typename Handler> void Subscribe(Event& event, Handler handler);

    // A chat game over the questions of one theme; nothing without a theme.
    void StartMinigame(const std::shared_ptr<Zandor::Data::ThemeQuestions>& theme);
    // Shows the asked question's object, if it has one, and says its line.
    void StageCurrentQuestion();
    Engine::Routine AskOnceStageIsFree();
    // The balloon is busy with a reveal or a surprise for the next 3 s: the room's routine
    // ends by removing whatever is on show.
    void HoldStage();
    double stageHeldUntil = -1;
    // The opening of listening still waiting out its delay; a tapped answer makes it moot.
    Engine::Coroutine routineStartRecording;

    std::vector<Engine::Subscription> subscriptions;
};

} // namespace Zandor::Managers

template <> struct Engine::EnumNames<Zandor::Managers::ChatManager::TreeTypes> {
    static constexpr std::array names{"ChatIntro", "ChatMusic", "ChatBike",
                                      "ChatGames", "ChatFood",  "ChatAnimals"};
};
template <> struct Engine::EnumNames<Zandor::Managers::ChatManager::DialogueType> {
    static constexpr std::array names{"Default", "Question"};
};
