#pragma once
#include "dialogue/DialogueUGUI.h"

#include "platform/dialogue/ChoiceRequest.h"
#include "platform/dialogue/SubtitleRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Button;
class GameObject;
} // namespace Engine

// One presenter in a fresh world, laid out as a scene would lay it out: a line panel with the
// speaker's name, portrait, text and the wait indicator; an options panel holding the hidden
// option button (40 high, its centre 30 below the panel's top). The requests reach it through
// the dialogue runner's global events, as they would from any runner. Simulated clock at 30
// frames a second.
class PresenterFixture : public ::testing::Test {
protected:
    static constexpr double OneFrame = 1.0 / 30;

    void SetUp() override;
    void TearDown() override;

    void Frame();
    void Run(double seconds);
    double Now() const;
    // A key goes down in the next frame (and up in the one after).
    void Press();

    // A line as the runner asks for it; `audio` null for a typed line; `speakerObject` the
    // path of the speaker's scene object, if any. Counts its continues.
    void Say(const std::string& text, std::shared_ptr<Engine::AudioClip> audio = nullptr,
             const std::string& speakerObject = "");
    // A choice of these options; remembers every selection made.
    void Ask(const std::vector<std::string>& options, float timeLimit = 0, bool showLastLine = false);
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& path);

    // The option buttons on screen, in order.
    std::vector<Engine::Button*> Buttons() const;
    std::string Speech() const;
    bool Shown(Engine::Transform* part) const;

    DialogueUGUI* ui = nullptr;
    int continues = 0;
    std::vector<int> selections;
    // When the label changed, and to what.
    struct Change {
        double at;
        std::string text;
    };
    std::vector<Change> speech;

private:
    int textToken = 0;
};
