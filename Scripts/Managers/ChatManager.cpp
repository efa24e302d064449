/*
 * Runs the pet's spoken chats. A random tree of a topic is started on the tree owner; the lines it
 * requests come back as dialogue events and are spoken by a coroutine whose callback moves the
 * tree on, while a choice is held until an answer picks an index. One instance stays across scene
 * loads and hears the dialogue and speech events through a weak anchor. Start builds the pools
 * that StartRandomTree draws from, and StopChat is the common reset that runs before each draw.
 */
#include "Scripts/Managers/ChatManager.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Utils/DialogueTreeOwner.h"

#include "platform/dialogue/DialogueEvents.h"
#include "platform/speech/SpeechService.h"

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zandor::Managers {

using DialogueEngine::DialogueTree;
using Trevam::Audio::AudioData;
using Trevam::Audio::AudioManager;
using Trevam::Audio::GameAudioClip;
using Trevam::Data::DataManager;
using TreeList = std::vector<std::shared_ptr<DialogueTree>>;

namespace {

// Null for a value outside the names table; StartRandomTree then logs the bare number instead.
const char* TopicName(ChatManager::TreeTypes type) {
    const auto& names = Engine::EnumNames<ChatManager::TreeTypes>::names;
    const auto index = static_cast<size_t>(type);
    return index < names.size() ? names[index] : nullptr;
}

// The trees of a topic are written in content as resource paths. A tree that is missing or
// cannot be read is left out with a line in the log, so one bad file costs one chat, not all.
TreeList LoadTrees(const char* field, const std::vector<std::string>& paths) {
    TreeList trees;
    for (const auto& path : paths) {
        if (auto tree = Engine::Resources::Load<DialogueTree>(path))
            trees.push_back(std::move(tree));
        else
            Engine::Log::Warning("ChatManager: " + std::string(field) + ": no usable dialogue tree at \"" +
                                 path + "\"; left out");
    }
    return trees;
}

// Visits a list of trees as their resource paths. The loaded trees are turned into paths, the
// visitor may change those, and the trees are loaded again only if the paths now differ, so a
// visit that changes nothing costs no loading.
void TreeField(Engine::FieldVisitor& v, const char* name, TreeList& trees) {
    std::vector<std::string> paths;
    for (const auto& tree : trees)
        paths.push_back(tree->ResourcePath());
    const auto before = paths;
    v.Field(name, paths);
    if (paths != before) trees = LoadTrees(name, paths);
}

PetBehaviour* Pet() {
    return PetBehaviour::Instance();
}

void SetPetState(PetManager::PetState state) {
    if (auto* pets = PetManager::Instance()) pets->SetCurrentState(state);
}

void ShowCancel(bool show) {
    if (auto* gui = GUIManager::Instance(); gui && gui->btnCancel) gui->btnCancel->SetActive(show);
}

// The audio manager must already exist. The database may be null, which each caller checks.
std::shared_ptr<AudioData> Audio() {
    return AudioManager::Instance()->Data();
}

} // namespace

// The handler captures a weak pointer to the anchor, not this. The events can outlive the manager;
// once OnDestroy drops the anchor, lock() fails and the call is skipped, so nothing has to be
// unsubscribed.
template <typename Event, typename Handler> void ChatManager::Subscribe(Event& event, Handler handler) {
    event += [self = std::weak_ptr<ChatManager*>(anchor), handler](auto&&... args) {
        if (auto alive = self.lock()) ((**alive).*handler)(args...);
    };
}

void ChatManager::Awake() {
    if (instance) return; // the first chat manager stays; a copy takes part in nothing
    if (console) console->SetActive(debug);
    instance = this;
    // The main scene's managers are separate objects; each keeps itself across room loads.
    Engine::GameObject::DontDestroyOnLoad(gameObject());
    // Must exist before the first Subscribe, which takes a weak pointer to it.
    anchor = std::make_shared<ChatManager*>(this);
    treeOwner = GetComponentInChildren<DialogueTreeOwner>();
    if (!treeOwner)
        Engine::Log::Warning("ChatManager: no DialogueTreeOwner on " + gameObject()->Path() +
                             "; no chat can run");

    Subscribe(DialogueEngine::DialogueStarted, &ChatManager::OnDialogueStarted);
    Subscribe(DialogueEngine::DialogueFinished, &ChatManager::OnDialogueFinished);
    Subscribe(DialogueEngine::SubtitlesRequested, &ChatManager::OnSubtitlesRequest);
    Subscribe(DialogueEngine::ChoiceRequested, &ChatManager::OnMultipleChoiceRequest);

    auto& speech = SpeechService::Instance();
    if (speech.EngineAvailable()) {
        Subscribe(speech.FinalResult, &ChatManager::OnFinalResult);
        Subscribe(speech.PartialResult, &ChatManager::OnPartialResult);
        Subscribe(speech.StartFailed, &ChatManager::OnError);
        Subscribe(speech.ListeningFailed, &ChatManager::OnError);
        Subscribe(speech.AuthorizationFetched, &ChatManager::OnAuthorizationStatusFetched);
        // The permission handler is subscribed by now, so an answer that comes at once is not
        // missed.
        speech.AskPermission();
        speech.SetLanguage(LanguageId);
    } else {
        Log("Sorry, but this device doesn't support speech recognition");
    }
    speech.BeginListening(true);
}

void ChatManager::Start() {
    // A duplicate left Awake without an anchor or handlers, so it is turned away here too.
    if (instance != this) return;
    if (auto audio = Audio()) {
        VONotRecognized = audio->VONotReconized;
        VOErrorYesOrNo = audio->VOErrorYesOrNo;
    }
    // Built once the lists are loaded. Before this the optionals hold no pool, and StartRandomTree
    // turns a request away with a warning.
    pooltreesChatIntro.emplace(treesChatIntro);
    pooltreesChatMusic.emplace(treesChatMusic);
    pooltreesChatBike.emplace(treesChatBike);
    pooltreesChatGames.emplace(treesChatGames);
    pooltreesChatFood.emplace(treesChatFood);
    pooltreesChatAnimals.emplace(treesChatAnimals);
    gameDB = DataManager::Instance().Get<Trevam::Data::GameData>();
}

void ChatManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    anchor.reset();
}

void ChatManager::Fields(Engine::FieldVisitor& v) {
    v.Field("maxSpeechTries", maxSpeechTries);
    v.Field("maxGuessTries", maxGuessTries);
    v.Field("maxGuessQuestions", maxGuessQuestions);
    TreeField(v, "treesChatIntro", treesChatIntro);
    TreeField(v, "treesChatMusic", treesChatMusic);
    TreeField(v, "treesChatBike", treesChatBike);
    TreeField(v, "treesChatGames", treesChatGames);
    TreeField(v, "treesChatFood", treesChatFood);
    TreeField(v, "treesChatAnimals", treesChatAnimals);
    v.Field("recording_icon", recording_icon);
    v.Field("debug", debug);
    v.Field("console", console);
    v.Field("debugText", debugText);
    v.Field("AnswersYes", AnswersYes);
    v.Field("AnswersNo", AnswersNo);
}

void ChatManager::Methods(Engine::MethodTable& m) {
    m.Method("StartRandomChatTree", [this] { StartRandomChatTree(); });
    m.Method("StopChat", [this] { StopChat(); });
    m.Method("StartRecording", [this] { StartRecording(); });
    m.Method("OnStartRecordingPressed", [this] { OnStartRecordingPressed(); });
    m.Method("GoToRecordingScene", [this] { GoToRecordingScene(); });
    m.Method("StartMinigameGuess", [this] { StartMinigameGuess(); });
    m.Method("StartMinigameQuiz", [this] { StartMinigameQuiz(); });
}

// Speaking ---------------------------------------------------------------------------------

void ChatManager::Speak(std::shared_ptr<Engine::AudioClip> clip, DialogueType dialogueType,
                        std::function<void()> onComplete) {
    Log("Speak" + (clip ? clip->Name() : std::string()));
    // The line being spoken is abandoned: whoever waited on it is never told it ended.
    if (currentRoutineSpeak) StopCoroutine(currentRoutineSpeak);
    currentRoutineSpeak = StartCoroutine(DoSpeak(std::move(clip), dialogueType, std::move(onComplete)));
}

// Plays a line and waits it out in two stages: onFinishDialogue fires once the clip's length has
// passed, onComplete half a second later. A 2-second clip reports its end at about 2.0 s and moves
// the caller on at about 2.5 s. A null clip counts as length 0, so only the half second is waited.
Engine::Routine ChatManager::DoSpeak(std::shared_ptr<Engine::AudioClip> clip, DialogueType dialogueType,
                                     std::function<void()> onComplete) {
    Log("DoSpeak" + (clip ? clip->Name() : std::string()));
    SpeechService::Instance().StopListeningIfActive(); // the pet never listens while it talks
    if (dialogueType == DialogueType::Question) {
        ToggleSpeechFeedback(true);
        SetSpeechFeedback(txtFeedbackDialogue);
    }
    onStartDialogue.Invoke();
    AudioManager::Instance()->Play(clip, 1);

    // Measured in frame time, as the clip itself plays on.
    const float length = clip ? clip->Length() : 0.0f;
    float timer = 0;
    while (timer < length) {
        timer += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    onFinishDialogue.Invoke();
    // The same timer runs on, so any overshoot of the first loop counts towards the half second.
    while (timer < length + 0.5f) {
        timer += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
    // Kept last, because the callback may start another line or a new chat, which stops this very
    // routine while it is still running.
    if (onComplete) onComplete();
}

// Chat trees -------------------------------------------------------------------------------

std::optional<Trevam::Utils::RandomPool<std::shared_ptr<DialogueTree>>>* ChatManager::PoolOf(TreeTypes type) {
    // The address of the optional is returned, not the pool, so the caller can tell an unknown
    // topic (null) from one whose pool is not built yet (an empty optional).
    switch (type) {
    case TreeTypes::ChatIntro:
        return &pooltreesChatIntro;
    case TreeTypes::ChatMusic:
        return &pooltreesChatMusic;
    case TreeTypes::ChatBike:
        return &pooltreesChatBike;
    case TreeTypes::ChatGames:
        return &pooltreesChatGames;
    case TreeTypes::ChatFood:
        return &pooltreesChatFood;
    case TreeTypes::ChatAnimals:
        return &pooltreesChatAnimals;
    }
    return nullptr;
}

// The running chat is stopped before the topic is checked, so even a request that fails leaves the
// pet idle.
void ChatManager::StartRandomTree(TreeTypes type) {
    StopChat();
    const char* topic = TopicName(type);
    Log("StartRandomTree" + std::string(topic ? topic : std::to_string(static_cast<int32_t>(type))));
    auto* pool = PoolOf(type);
    if (!pool) return;
    if (!*pool) {
        Engine::Log::Warning("ChatManager: StartRandomTree before the chat manager has started; no chat");
        return;
    }
    auto tree = (*pool)->GetRandom();
    // Null when the topic's list is empty, for instance because LoadTrees left out each path it
    // named.
    if (!tree) {
        Engine::Log::Warning(std::string("ChatManager: the topic ") + topic + " has no trees; no chat");
        return;
    }
    if (treeOwner) treeOwner->StartTree(std::move(tree));
}

// Range leaves out its upper bound, as the index drawn in PickLine relies on, so the topic drawn
// here has a number from 1 to 5.
void ChatManager::StartRandomChatTree() {
    Log("StartRandomChatTree");
    // The intro topic is left to the main room's greeting.
    StartRandomTree(static_cast<TreeTypes>(Engine::Random::Range(1, 6)));
}

void ChatManager::StopChat() {
    Log("StopChat");
    chating = false; // before the tree ends, so that the stopped chat earns nothing
    // A child who cancels or starts something else is plainly still there: an open standby
    // question would otherwise catch the next answer meant for something else.
    standbyChecking = false;
    if (treeOwner) treeOwner->Stop();
    // Dropped unanswered: onSelect is not called, and a late SelectMultipleChoice finds nothing to
    // do.
    selectedInfo.reset();
    // The voice channel carries the songs too, so a song falls silent here; its dance ends with
    // it, or the song's end would later set the pet idle and hide the cancel button in the
    // middle of whatever comes next.
    if (auto* controller = GameController::Instance(); controller && controller->SongPlaying())
        controller->StopSong();
    AudioManager::Instance()->Stop(0);
    AudioManager::Instance()->Stop(1);
    // StopAllCoroutines below cuts DoSpeak off before it can report the end of its line, so the
    // end is reported here. It is sent even when nothing was being spoken, so listeners must
    // accept an end without a start.
    onFinishDialogue.Invoke();
    StopMinigames();
    StopAllCoroutines();
    ShowCancel(false);
}

void ChatManager::StopMinigames() {
    Log("StopMinigames");
    SetPetState(PetManager::PetState::Idle);
    if (auto* pet = Pet()) pet->AnimIdle();
    // These two types put the object on show before the question is asked, so it is taken away
    // here. The check reads selectedQuestion, which is therefore reset only afterwards.
    if (selectedQuestion && (selectedQuestion->type == Data::QuestionType::ShowObjBefore ||
                             selectedQuestion->type == Data::QuestionType::ShowObjShadow)) {
        if (auto* room = Behaviours::MainRoomBehaviour::Instance()) room->HideShowcaseObj();
    }
    selectedQuestion.reset();
    if (currentItems) currentItems->clear();
}

// Handlers of the dialogue engine ---------------------------------------------------------

void ChatManager::OnDialogueStarted(std::shared_ptr<DialogueTree>) {
    Log("OnDialogueStarted");
    Log("OnDialogueStarted");
    chating = true;
    SetPetState(PetManager::PetState::Chating);
    SetRecordingIcon({1, 0, 0, 1});
}

// Serves a stopped tree as well as one that reached its end: the cleanup is the same, and only the
// social reward depends on chating.
void ChatManager::OnDialogueFinished(std::shared_ptr<DialogueTree>) {
    Log("OnDialogueFinished");
    ToggleSpeechFeedback(false);
    if (chating) {
        if (auto* pets = PetManager::Instance()) pets->UpdateStatusSocial(RewardManager::XPType::SocialChat);
    }
    chating = false;
    ShowCancel(false);
    SetPetState(PetManager::PetState::Idle);
    onFinishChat.Invoke();
    SetRecordingIcon({0, 0, 0, 1});
}

void ChatManager::OnSubtitlesRequest(const DialogueEngine::SubtitleRequest& info) {
    Log("OnSubtitlesRequest " + info.text);
    ShowCancel(true);
    // Every line of a tree is framed as a question; the tree goes on half a second after it.
    Speak(info.audio, DialogueType::Question, info.onContinue);
}

void ChatManager::OnMultipleChoiceRequest(const DialogueEngine::ChoiceRequest& info) {
    Log("OnMultipleChoiceRequest " + Engine::FloatText::Shortest(info.timeLimit));
    // The copy keeps the onSelect callback for SelectMultipleChoice. It is stored before recording
    // starts, so that an answer finds an open choice, and it replaces any choice still open.
    selectedInfo = info;
    tryCounter = 0;
    onStartMultipleChoice.Invoke(info);
    OnStartRecordingPressed(); // the choice is made by voice; no time limit applies
    SetRecordingIcon({0, 0, 0, 1});
}

void ChatManager::SelectMultipleChoice(int index) {
    Log("SelectMultipleChoice " + std::to_string(index));
    // A second answer to the same choice is ignored. The index goes to the tree as given, so
    // callers must pass one that belongs to the open request.
    if (!selectedInfo) return;
    // Cleared first: the answer may move the tree straight on to its next choice.
    auto info = std::move(*selectedInfo);
    selectedInfo.reset();
    info.onSelect(index);
}

// The standby question ---------------------------------------------------------------------

void ChatManager::CallForStandbyCheck() {
    Log("CallForStandbyCheck");
    auto audio = Audio();
    auto line = PickLine(audio ? audio->VOStandbyAlert : std::vector<GameAudioClip>{}, "VOStandbyAlert");
    // Raised before the line is spoken, so that StopChat can lower it while the line plays;
    // OnFinishCallForStandby checks it and does not start recording for an abandoned question.
    standbyChecking = true;
    Speak(std::move(line), DialogueType::Question, [this] { OnFinishCallForStandby(); });
}

void ChatManager::OnFinishCallForStandby() {
    Log("OnFinishCallForStandby");
    if (!standbyChecking) return;
    tryCounter = 0;
    OnStartRecordingPressed();
}

// Settles the standby question. A yes cancels the standby, speaks a reply and starts a random
// topic half a second after it; a no only gets its reply; any other code closes the question
// without a word.
void ChatManager::OnStandbyConfirmation(const std::string& code) {
    Log("OnStandbyConfirmation " + code);
    standbyChecking = false;
    auto audio = Audio();
    if (code == CodeNO) {
        // Only the reply: the count towards sleep goes on.
        Speak(audio ? audio->VOStandbyNo.audio : nullptr, DialogueType::Default);
    } else if (code == CodeYES) {
        if (auto* controller = GameController::Instance()) controller->OnCancelStandby();
        Speak(audio ? audio->VOStandbyYes.audio : nullptr, DialogueType::Default,
              [this] { StartRandomChatTree(); });
    }
}

void ChatManager::GoToRecordingScene() {
    Engine::SceneManager::LoadScene("SetLanguage");
}

std::shared_ptr<Engine::AudioClip> ChatManager::PickLine(const std::vector<GameAudioClip>& lines,
                                                         const char* what) {
    if (lines.empty()) {
        // Said as silence: the turn still goes on as if the line had been heard.
        Engine::Log::Warning(std::string("ChatManager: the audio database has no ") + what + " line");
        return nullptr;
    }
    // With three lines the index is 0, 1 or 2. The chosen entry's audio may itself be null, which
    // DoSpeak treats as a line of length 0.
    return lines[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(lines.size())))].audio;
}

void ChatManager::ToggleSpeechFeedback(bool show) {
    if (auto* gui = GUIManager::Instance()) gui->ToggleSpeechFeedbackVisibilty(show);
}

void ChatManager::SetSpeechFeedback(const char* text) {
    // The GUI manager or its text may be absent; the chat then goes on without written feedback.
    if (auto* gui = GUIManager::Instance(); gui && gui->txtSpeechFeedback)
        gui->txtSpeechFeedback->SetText(text);
}

} // namespace Zandor::Managers

using Zandor::Managers::ChatManager;
ENGINE_COMPONENT(ChatManager, "ChatManager");
