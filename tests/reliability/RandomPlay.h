#pragma once
#include "app/GameHost.h"
#include "engine/math/Vector2.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// A child let loose on the game, seeded: taps on whatever button or tappable thing is on
// screen, things dragged about, swipes, spoken answers and failed listening, the back key, the game put in
// the background and brought back, and restarts, with idle stretches between.
class RandomPlay {
public:
    RandomPlay(App::GameHost& host, unsigned seed) : host(host), random(seed) {}

    // Plays until `seconds` more of simulated time have passed.
    void For(double seconds);

    // How many times each scene became the active one, so a run can show what it reached.
    const std::map<std::string, long>& ScenesEntered() const { return scenesEntered; }
    // How many times each thing was tapped (or dragged), by name: the chat games start from
    // buttons without a scene of their own.
    const std::map<std::string, long>& Tapped() const { return tapped; }

private:
    enum class Want { Tappable, GameThing, Draggable };
    std::vector<Engine::GameObject*> OnScreen(Want want) const;
    void Act();
    void Frames(long count);
    void Tap();
    void Swipe();
    void Stroke(Engine::Vector2 from, Engine::Vector2 to);
    void NoteScene();

    App::GameHost& host;
    std::mt19937 random;
    std::string activeScene;
    std::map<std::string, long> scenesEntered;
    std::map<std::string, long> tapped;
};
