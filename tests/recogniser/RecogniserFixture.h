#pragma once
#include "SyntheticSpeech.h"

#include "Scripts/Managers/ChatManager.h"

#include "platform/speech/ClockedAudioInput.h"
#include "platform/speech/PocketSphinxBackend.h"
#include "platform/speech/RecogniserSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Strings = std::vector<std::string>;

// The real recogniser on the headless microphone, in a fresh world on the built content
// pack, at 30 frames a second of simulated time: each frame runs the world, then lets a
// frame's sound go by and waits (boundedly) for the decoder thread to deal with it, as the
// headless runner does. Everything the recogniser reports is kept in `heard`, in order.
class RecogniserFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings the content pack tunes the recogniser with.
    static RecogniserSettings Tuned();
    // Installs the recogniser as the game's speech service, listening for what the game
    // does: the phrases the chat manager waits for, or all of the loaded content's.
    void MakeRecogniser(RecogniserSettings settings = Tuned());
    // The chat manager of the main scene, with its tree owner; after MakeRecogniser.
    void AddChatManager();

    void Frame();
    double Now() const;
    // Runs frames until `done` or `limit` seconds of simulated time; whether it was done.
    bool RunUntil(const std::function<bool()>& done, double limit);
    void Run(double seconds);
    // The child says it now.
    void Say(const std::string& words, const SyntheticSpeech::Voice& voice);
    // Starts listening with partial results, as the chat manager does.
    void Listen();
    // The recogniser's reports since the last call, and clears them.
    Strings TakeHeard();
    bool Logged(const std::string& line, size_t from = 0) const;

    std::shared_ptr<PocketSphinxBackend> recogniser;
    ClockedAudioInput* microphone = nullptr;
    Zandor::Managers::ChatManager* chat = nullptr;
    Strings heard;
    Strings log;
    Strings warnings;
    // Set when a report arrived on any thread but the main one.
    bool offMainThread = false;

private:
    std::thread::id mainThread;
    std::filesystem::path prefs;
    int sink = 0;
};
