#pragma once
#include "app/GameHost.h"

#include <map>
#include <random>
#include <string>

// A child let loose on the game, seeded: taps on whatever button is on screen, swipes,
// spoken answers and failed listening, the back key, the game put in the background and
// brought back, and restarts, with idle stretches between.
class RandomPlay {
public:
    RandomPlay(App::GameHost& host, unsigned seed) : host(host), random(seed) {}

    // Plays until `seconds` more of simulated time have passed.
    void For(double seconds);

    // How many times each scene became the active one, so a run can show what it reached.
    const std::map<std::string, long>& ScenesEntered() const { return scenesEntered; }
    // How many times each button was tapped, by name (the chat games start from buttons
    // without a scene of their own).
    const std::map<std::string, long>& ButtonsTapped() const { return buttonsTapped; }

private:
    void Act();
    void Frames(long count);
    void Tap();
    void Swipe();
    void NoteScene();

    App::GameHost& host;
    std::mt19937 random;
    std::string activeScene;
    std::map<std::string, long> scenesEntered;
    std::map<std::string, long> buttonsTapped;
};
