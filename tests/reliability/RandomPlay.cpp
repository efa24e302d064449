#include "RandomPlay.h"

#include "app/EngineBridge.h"
#include "engine/core/Time.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include <vector>

namespace {
const char* const Words[] = {"yes",         "no",    "cat",  "dog", "pizza", "banana", "red",  "blue",
                             "I like cake", "maybe", "yes.", "car", "ball",  "hello",  "what", "apple"};
}

void RandomPlay::NoteScene() {
    std::string name = Engine::SceneManager::GetActiveSceneName();
    if (name == activeScene) return;
    ++scenesEntered[name];
    activeScene = std::move(name);
}

void RandomPlay::Frames(long count) {
    for (long i = 0; i < count; ++i) {
        host.Frame();
        // The back key in the main room closes the game; the child opens it again.
        if (host.QuitRequested()) host.Restart();
        NoteScene();
    }
}

std::vector<Engine::GameObject*> RandomPlay::OnScreen(Want want) const {
    std::vector<Engine::GameObject*> found;
    for (auto* root : Engine::World::Instance().RootObjects()) {
        if (want != Want::Draggable && want != Want::GameThing) {
            for (auto* button : root->GetComponentsInChildren<Engine::Button>())
                if (button->interactable) found.push_back(button->gameObject());
        }
        if (want == Want::Tappable || want == Want::GameThing) {
            // What a game makes tappable without a button: cups, cards, hidden things.
            for (auto* handler : root->GetComponentsInChildren<Engine::IPointerClickHandler>())
                if (auto* c = dynamic_cast<Engine::Component*>(handler); c && c->isActiveAndEnabled())
                    found.push_back(c->gameObject());
        }
        if (want == Want::Draggable) {
            for (auto* handler : root->GetComponentsInChildren<Engine::IBeginDragHandler>())
                if (auto* c = dynamic_cast<Engine::Component*>(handler); c && c->isActiveAndEnabled())
                    found.push_back(c->gameObject());
        }
    }
    return found;
}

void RandomPlay::Tap() {
    // A child in a game mostly plays it: three taps in four go to the game's own things
    // when there are any, so that a game is played for a while before it is left.
    auto targets = OnScreen(Want::GameThing);
    if (targets.empty() || random() % 4 == 0) targets = OnScreen(Want::Tappable);
    if (targets.empty()) return;
    auto* target = targets[random() % targets.size()];
    ++tapped[target->name];
    const Engine::Vector2 at = Engine::Camera::ScreenCentreOf(*target);
    App::EngineBridge::PointerDown(at);
    Frames(1);
    App::EngineBridge::PointerUp(at);
    Frames(1);
}

void RandomPlay::Stroke(Engine::Vector2 from, Engine::Vector2 to) {
    App::EngineBridge::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        App::EngineBridge::PointerMove(from + (to - from) * (static_cast<float>(i) / 10));
        Frames(1);
    }
    App::EngineBridge::PointerUp(to);
    Frames(1);
}

void RandomPlay::Swipe() {
    std::uniform_real_distribution<float> x(0, 720), y(0, 1280);
    // Half the time something that can be dragged is carried onto something tappable (a
    // card onto its slot), or dropped anywhere.
    const auto draggable = OnScreen(Want::Draggable);
    if (!draggable.empty() && random() % 2 == 0) {
        auto* card = draggable[random() % draggable.size()];
        ++tapped[card->name + " dragged"];
        const auto targets = OnScreen(Want::Tappable);
        const Engine::Vector2 to = targets.empty() || random() % 4 == 0
                                       ? Engine::Vector2{x(random), y(random)}
                                       : Engine::Camera::ScreenCentreOf(*targets[random() % targets.size()]);
        return Stroke(Engine::Camera::ScreenCentreOf(*card), to);
    }
    const Engine::Vector2 from{x(random), y(random)};
    Stroke(from, {x(random), y(random)});
}

void RandomPlay::Act() {
    const int roll = static_cast<int>(random() % 100);
    if (roll < 45) return Tap();
    if (roll < 52) return Swipe();
    if (roll < 70) return host.Speech().InjectFinalResult(Words[random() % std::size(Words)]);
    if (roll < 74) return host.Speech().InjectPartialResult(Words[random() % std::size(Words)]);
    if (roll < 77) return host.Speech().InjectListeningFailure("the microphone heard nothing");
    if (roll < 80) {
        Engine::World::Instance().SetFocus(false);
        Frames(30);
        Engine::World::Instance().SetFocus(true);
        return;
    }
    if (roll < 82) {
        App::EngineBridge::KeyDown("escape");
        Frames(1);
        App::EngineBridge::KeyUp("escape");
        return Frames(1);
    }
    if (roll < 83) return host.Restart();
}

void RandomPlay::For(double seconds) {
    const double frameSeconds = static_cast<double>(host.FrameNanos()) / 1e9;
    // Mostly short gaps between actions, now and then a long idle stretch (standby, sleep).
    std::exponential_distribution<double> gap(1.0 / 8);
    double left = seconds;
    while (left > 0) {
        Act();
        const double idle = std::min(left, std::min(gap(random), 900.0));
        Frames(static_cast<long>(idle / frameSeconds) + 1);
        left -= idle + frameSeconds;
    }
}
