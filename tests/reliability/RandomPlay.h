#pragma once
#include "app/GameHost.h"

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

private:
    void Act();
    void Frames(long count);
    void Tap();
    void Swipe();

    App::GameHost& host;
    std::mt19937 random;
};
