#pragma once
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Utils/DialogueTreeOwner.h"

#include "platform/dialogue/DialogueTree.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Zandor::Managers::ChatManager;
using Strings = std::vector<std::string>;

// One chat manager with its tree owner in a fresh world, on the built content pack (its voice
// lines are real clips of known length), hearing through a scripted recogniser, on the
// simulated clock at 30 frames a second. What the child would hear is kept as "play CHANNEL
// CLIP" lines, and the chat manager's own log lines beside them.
class ChatFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until at least `seconds` of simulated time have passed.
    void Run(double seconds);
    void Frame();
    // What the child says, heard at the next frame as the recogniser delivers it.
    void Say(const std::string& words);
    void SayPartly(const std::string& words);
    void FailListening(const std::string& reason);
    // Runs until the pet listens (or `limit` seconds pass).
    bool RunUntilListening(double limit = 30);

    // A tree from JSON text ("nodes" only; the pet speaks every line).
    std::shared_ptr<DialogueEngine::DialogueTree> Tree(const std::string& name, const std::string& nodes);
    // The pack's clip for a resource path.
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& path);
    // A pet needs model on its own object, as the main scene has one; its gains stay pending
    // (no main room) so a test can read them.
    Zandor::Managers::PetManager* AddPetManager();

    // The play lines since the last call, and clears them.
    Strings TakePlays();
    bool Logged(const std::string& line) const;
    int CountLogged(const std::string& line) const;

    // Set before SetUp: a device whose recogniser is missing.
    bool recognitionEngine = true;

    ChatManager* chat = nullptr;
    DialogueTreeOwner* owner = nullptr;
    std::shared_ptr<ScriptedSpeechBackend> speech;
    Strings plays;
    Strings log;
    Strings warnings;

private:
    int sink = 0;
    int playedToken = 0;
    int stoppedToken = 0;
    std::filesystem::path prefs;
};
