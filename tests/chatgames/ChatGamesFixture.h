#pragma once
#include "Scripts/Data/Records/ItemQuestion.h"
#include "Scripts/Data/Records/ThemeQuestions.h"
#include "Scripts/Managers/ChatManager.h"

#include "platform/speech/ScriptedSpeechBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Zandor::Managers {
class PetManager;
}
namespace Zandor::Behaviours {
class MainRoomBehaviour;
}

using Zandor::Data::ItemQuestion;
using Zandor::Data::QuestionType;
using Zandor::Managers::ChatManager;
using Strings = std::vector<std::string>;

// The stage of the chat games in a fresh world on the built content pack: the chat manager
// hearing through a scripted recogniser, the pet needs model (its gains stay pending, as there
// is no game controller to say the main room is open), a HUD with only its cancel button and
// speech feedback, the main room's balloon and the pet's animator, on the simulated clock at 30
// frames a second.
//
// What the child sees and hears is kept as one timeline: "play 1 cat_answer", "balloon Show",
// "pet RightAnswer" (the pet's triggers, and its bools when they turn on: "pet Listening"), and
// the objects in the balloon as they change: "cat black" (a silhouette), "cat colour",
// "cat gone".
class ChatGamesFixture : public ::testing::Test {
public:
    struct Event {
        double at;
        std::string what;
    };
    // A question of the pack's Guess or Quiz themes, by id, as a copy a test may change; as
    // the pack has it, whatever a test did to the themes since.
    static std::shared_ptr<ItemQuestion> PackQuestion(const std::string& id);

protected:
    void SetUp() override;
    void TearDown() override;

    void Frame();
    void Run(double seconds);
    // Runs until the pet listens (false after `limit` seconds without).
    bool RunUntilListening(double limit = 30);
    // Waits for the pet to listen, then the child says the words.
    void Answer(const std::string& words);
    // Runs until a game pays its reward or `limit` seconds have passed.
    bool RunUntilRewarded(double limit = 60);

    // Plays these questions, in this order, as a game started from the menu would.
    void Play(std::vector<std::shared_ptr<ItemQuestion>> questions);

    // The timeline, and the part of it from the first event equal to `from`.
    Strings Events() const;
    Strings EventsFrom(const std::string& from) const;
    // When the first event equal to `what`, at or after `from`, happened; fails the test and
    // gives -1 if none did.
    double TimeOf(const std::string& what, double from = 0) const;
    bool Happened(const std::string& what) const;
    double Now() const;

    // Fun gained (pending) since SetUp, in whole games' worth.
    float FunGames() const;
    bool CancelShown() const;
    // The names of the objects now in the balloon.
    Strings OnShow() const;

    ChatManager* chat = nullptr;
    Zandor::Managers::PetManager* pets = nullptr;
    Zandor::Behaviours::MainRoomBehaviour* room = nullptr;
    std::shared_ptr<ScriptedSpeechBackend> speech;
    Engine::GameObject* btnCancel = nullptr;
    std::vector<Event> timeline;
    // Warnings and errors of the engine log.
    Strings warnings;

private:
    void Record(const std::string& what);
    // Notes what changed in the balloon since it was last looked at.
    void LookAtBalloon();

    Engine::Transform* parentGuessObj = nullptr;
    std::map<const Engine::GameObject*, std::string> shown;
    static inline std::map<std::string, std::shared_ptr<ItemQuestion>> pack;
    float funAtStart = 0;
    int sink = 0, playedToken = 0, animToken = 0;
    std::filesystem::path prefs;
};
