/*
 * Builds a world for chat game tests, steps it frame by frame and turns what happens into one
 * ordered timeline. Sounds and animator changes arrive through subscriptions and go to Record,
 * while the balloon is compared with its last known content after each frame and before each
 * recorded event. The waiting helpers all advance time through Frame, so they keep that comparison
 * going. The queries then search the timeline by text and time. SetUp hooks into services that
 * outlive a single test, and TearDown has to unhook them again.
 */
#include "ChatGamesFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Pet/PetBehaviour.h"
#include "Scripts/Utils/DialogueTreeOwner.h"

#include "platform/prefs/PrefsStore.h"
#include "platform/speech/SpeechService.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <unistd.h>

using Zandor::Behaviours::MainRoomBehaviour;
using Zandor::Managers::GUIManager;
using Zandor::Managers::PetManager;

namespace {
// Whole nanoseconds, rounded down to 33,333,333, so thirty frames come to 10 nanoseconds less than
// a second.
constexpr int64_t Frame30 = 1'000'000'000 / 30;

// A silhouette is painted opaque black; anything else shows the object's own colours.
std::string Look(const Engine::GameObject* object) {
    // The first graphic found speaks for the whole object, and an object without one gets a word
    // of its own instead of passing for coloured.
    auto* picture = object->GetComponentInChildren<Engine::Graphic>(true);
    if (!picture) return "unpainted";
    const auto c = picture->color;
    return c.r == 0 && c.g == 0 && c.b == 0 ? "black" : "colour";
}
} // namespace

void ChatGamesFixture::SetUp() {
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    // A fixed seed makes the random picks repeat from run to run.
    Engine::Random::Seed(11);
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    // The process id keeps test processes that run side by side out of each other's store, and
    // removing a leftover file makes the preferences start empty.
    prefs = std::filesystem::temp_directory_path() /
            ("zandor-chatgames-" + std::to_string(getpid()) + ".sqlite3");
    std::filesystem::remove(prefs);
    PrefsStore::Open(prefs);
    auto& data = Trevam::Data::DataManager::Instance();
    data.Clear();
    data.Register<Trevam::Data::GameData>("Config/GameData");
    data.Register<Trevam::Data::PetData>("Config/PetData");
    pack.clear();
    auto games = data.Get<Trevam::Data::GameData>();
    // Indexes the questions by id for PackQuestion. If an id occurred twice the later one would
    // win, with the quiz list read after the guess list.
    for (const auto* list : {&games->GuessGame, &games->QuizGame})
        for (const auto& theme : *list)
            for (const auto& question : theme->items)
                pack[question->id] = question;
    sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
        if (level != Engine::LogLevel::Info) warnings.push_back(text);
    });

    // Installed before the chat manager is created, because the manager opens listening at that
    // moment. The pointer keeps its concrete type so that Answer can inject results.
    speech = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(speech);
    using Trevam::Audio::AudioManager;
    AudioManager::Instance();
    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        Record("play " + std::to_string(channel) + " " + clip);
    });
    animToken = Engine::Animator::ParameterChanged.Subscribe(
        [this](Engine::Animator* animator, const std::string& parameter, const std::string& value) {
            // Triggers and bools that turn on are recorded. A bool that turns off, or a number,
            // leaves no event.
            if (value == "trigger") Record(animator->gameObject()->name + " " + parameter);
            if (value == "true") Record(animator->gameObject()->name + " " + parameter);
        });

    auto* chatObject = Engine::GameObject::Create("ChatManager");
    chatObject->AddComponent<DialogueTreeOwner>();
    chat = chatObject->AddComponent<ChatManager>();
    pets = Engine::GameObject::Create("PetManager")->AddComponent<PetManager>();

    auto* gui = Engine::GameObject::Create("GUI")->AddComponent<GUIManager>();
    btnCancel = Engine::GameObject::Create("btnCancel", gui->transform());
    // Starts hidden, so CancelShown can only become true when the game shows the button.
    btnCancel->SetActive(false);
    gui->btnCancel = btnCancel;
    gui->frameSpeechFeedback = Engine::GameObject::Create("frameSpeechFeedback", gui->transform());
    gui->txtSpeechFeedback =
        Engine::GameObject::Create("txtSpeechFeedback", gui->frameSpeechFeedback->transform())
            ->AddComponent<Engine::Text>();

    // No greeting: the intro chat would stop the game it finds running.
    MainRoomBehaviour::initialized = true;
    auto* roomObject = Engine::GameObject::Create("RoomMain");
    auto* balloon = Engine::GameObject::Create("balloon", roomObject->transform());
    parentGuessObj = Engine::GameObject::Create("parentGuessObj", balloon->transform())->transform();
    // No frame runs until the links below are set, so the room's first update already finds its
    // balloon and its parent object.
    room = roomObject->AddComponent<MainRoomBehaviour>();
    room->baloonAnim = balloon->AddComponent<Engine::Animator>();
    room->parentGuessObj = parentGuessObj;
    auto* pet = Engine::GameObject::Create("pet", roomObject->transform());
    pet->AddComponent<PetBehaviour>()->anim = pet->AddComponent<Engine::Animator>();

    // Past the room's own start, which settles gains earned before it opened.
    Run(1.5);
    // Taken after the settling time, so FunGames counts only what the test itself earns.
    funAtStart = pets->targetStatusFun;
    // Only the events are dropped. What the balloon showed last is kept, so objects already there
    // are not reported as new.
    timeline.clear();
}

void ChatGamesFixture::TearDown() {
    // The handlers capture this fixture and look into the balloon, so they go before the world is
    // cleared. The log sink stays until afterwards and still catches warnings from the clearing.
    Trevam::Audio::AudioManager::Played.Unsubscribe(playedToken);
    Engine::Animator::ParameterChanged.Unsubscribe(animToken);
    Engine::World::Instance().Clear();
    Engine::Log::RemoveSink(sink);
    PrefsStore::Close();
    std::filesystem::remove(prefs);
    Trevam::Data::DataManager::Instance().Clear();
}

void ChatGamesFixture::Frame() {
    Engine::World::Instance().Frame(Frame30);
    LookAtBalloon();
}

void ChatGamesFixture::Run(double seconds) {
    const double end = Now() + seconds;
    // Ends on the first frame at or past the target, so a run can be up to a frame too long. The
    // tiny margin absorbs rounding in the sum.
    while (Now() < end - 1e-9)
        Frame();
}

double ChatGamesFixture::Now() const {
    return Engine::Time::TimeSinceStartup();
}

bool ChatGamesFixture::RunUntilListening(double limit) {
    const double end = Now() + limit;
    while (!speech->IsListening() && Now() < end)
        Frame();
    return speech->IsListening();
}

void ChatGamesFixture::Answer(const std::string& words) {
    // A failed assertion leaves only this helper. The calling test goes on, but the words are not
    // injected.
    ASSERT_TRUE(RunUntilListening()) << "nobody listened for \"" << words << "\"";
    speech->InjectFinalResult(words);
    // Gives the game one frame to act on the words before the test looks at the result.
    Frame();
}

bool ChatGamesFixture::RunUntilRewarded(double limit) {
    const double end = Now() + limit;
    const float before = FunGames();
    // Any change ends the wait, a loss of fun too, but only a rise counts as a reward.
    while (FunGames() == before && Now() < end)
        Frame();
    return FunGames() > before;
}

std::shared_ptr<ItemQuestion> ChatGamesFixture::PackQuestion(const std::string& id) {
    // The copy keeps a test's changes away from the stored question, which later calls in the same
    // test hand out again.
    if (auto found = pack.find(id); found != pack.end())
        return std::make_shared<ItemQuestion>(*found->second);
    ADD_FAILURE() << "the pack has no question \"" << id << "\"";
    // An empty question instead of null lets the caller carry on after the recorded failure
    // without a crash.
    return std::make_shared<ItemQuestion>();
}

void ChatGamesFixture::Play(std::vector<std::shared_ptr<ItemQuestion>> questions) {
    // The old game ends while its own list is still in place. Only then does the new list go in,
    // and the last call starts on it.
    chat->StopChat();
    chat->currentItems = std::move(questions);
    chat->GetNextMinigameItem();
}

void ChatGamesFixture::Record(const std::string& what) {
    LookAtBalloon(); // what was shown before the sound started comes first
    timeline.push_back({Now(), what});
}

void ChatGamesFixture::LookAtBalloon() {
    // Sounds and animator changes can be recorded during SetUp, before the balloon exists.
    if (!parentGuessObj) return;
    std::map<const Engine::GameObject*, std::string> now;
    for (auto* child : parentGuessObj->Children()) {
        auto* object = child->gameObject();
        // A destroyed object may still hang under its parent, but it counts as gone from here on.
        if (object->IsDestroyed()) continue;
        now[object] = object->name + " " + Look(object);
    }
    // Removals are noted before arrivals, so a swap reads "cat gone" and then "dog black". The cut
    // at the first space turns the stored "cat black" into "cat".
    for (const auto& [object, look] : shown)
        if (!now.contains(object)) timeline.push_back({Now(), look.substr(0, look.find(' ')) + " gone"});
    for (const auto& [object, look] : now) {
        // Objects are told apart by address, so two with the same name are followed separately. A
        // look that has not changed adds nothing.
        auto before = shown.find(object);
        if (before == shown.end() || before->second != look) timeline.push_back({Now(), look});
    }
    shown = std::move(now);
}

Strings ChatGamesFixture::Events() const {
    Strings out;
    for (const auto& e : timeline)
        out.push_back(e.what);
    return out;
}

Strings ChatGamesFixture::EventsFrom(const std::string& from) const {
    auto all = Events();
    auto first = std::find(all.begin(), all.end(), from);
    // If the event is missing the test fails, and the result is an empty list because the search
    // stopped at the end.
    EXPECT_NE(first, all.end()) << "no \"" << from << "\"";
    return Strings(first, all.end());
}

double ChatGamesFixture::TimeOf(const std::string& what, double from) const {
    // Events are appended as time passes, so the first match is also the earliest.
    for (const auto& e : timeline)
        if (e.what == what && e.at >= from) return e.at;
    ADD_FAILURE() << "no \"" << what << "\"";
    return -1;
}

bool ChatGamesFixture::Happened(const std::string& what) const {
    return std::any_of(timeline.begin(), timeline.end(), [&](const Event& e) { return e.what == what; });
}

float ChatGamesFixture::FunGames() const {
    // With a gain of 20 per game, a target that has risen by 40 gives 2.
    return (pets->targetStatusFun - funAtStart) / pets->petDB->GainPerGameChat;
}

bool ChatGamesFixture::CancelShown() const {
    return btnCancel->activeSelf();
}

Strings ChatGamesFixture::OnShow() const {
    Strings out;
    for (auto* child : parentGuessObj->Children())
        if (!child->gameObject()->IsDestroyed()) out.push_back(child->gameObject()->name);
    return out;
}
