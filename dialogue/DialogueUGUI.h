#pragma once
#include "dialogue/SubtitleDelays.h"

#include "platform/dialogue/ChoiceRequest.h"
#include "platform/dialogue/DialogueTree.h"
#include "platform/dialogue/SubtitleRequest.h"

#include "engine/core/Subscription.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
class Button;
class FieldVisitor;
class Image;
class Text;
class Transform;
} // namespace Engine

// Shows the dialogue runner's requests on screen: each line as a subtitle with the speaker's
// name and portrait, voiced or typed out letter by letter, and each choice as a column of
// buttons, optionally fading away until time runs out and the last option is taken. Nothing
// calls it: it hears every tree through the runner's global events. A scene whose chat manager
// already answers those requests must not hold one too.
class DialogueUGUI : public Engine::Component {
public:
    void OnEnable() override;
    void Start() override;
    void Fields(Engine::FieldVisitor& v) override;

    void OnDialogueStarted(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void OnDialoguePaused(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void OnDialogueFinished(std::shared_ptr<DialogueEngine::DialogueTree> tree);
    void OnSubtitlesRequest(const DialogueEngine::SubtitleRequest& info);
    void OnMultipleChoiceRequest(const DialogueEngine::ChoiceRequest& info);

    Engine::Routine Internal_OnSubtitlesRequestInfo(DialogueEngine::SubtitleRequest info);
    // Calls Do at the first frame, from this one on, with a key press or a tap.
    Engine::Routine CheckInput(std::function<void()> Do);
    // Waits at least `time` seconds of frame time, and at least one frame; or, with `cut`,
    // until the frame in which it is found set.
    Engine::Routine DelayPrint(float time, const bool* cut = nullptr);
    Engine::Routine CountDown(DialogueEngine::ChoiceRequest info);
    // Closes the choice and answers it with the option's index.
    void Finalize(const DialogueEngine::ChoiceRequest& info, int index);
    // The drawing alpha of every widget on root and below it.
    void SetMassAlpha(Engine::Transform* root, float alpha);
    // The presenter's own sound source, added to its object on first need.
    Engine::AudioSource* localSource();

    bool skipOnInput = false;
    bool waitForInput = false;
    Engine::Transform* subtitlesGroup = nullptr;
    Engine::Text* actorSpeech = nullptr;
    Engine::Text* actorName = nullptr;
    Engine::Image* actorPortrait = nullptr;
    Engine::Transform* waitInputIndicator = nullptr;
    SubtitleDelays subtitleDelays;
    Engine::Transform* optionsGroup = nullptr;
    Engine::Button* optionButton = nullptr;
    std::map<Engine::Button*, int> cachedButtons;
    Engine::Vector2 originalSubsPosition;
    bool isWaitingChoice = false;
    Engine::AudioSource* _localSource = nullptr;

private:
    // Removes the buttons of the choice on screen.
    void ClearButtons();
    // Ends a countdown still running for an earlier choice, which would otherwise answer
    // that choice late and take the buttons of the one on screen with it.
    void StopCountDown();
    void SetVisible(Engine::Transform* part, bool visible);

    Engine::Coroutine countDown;
    bool subscribed = false;
    // On the runner's process-wide events, which outlive the presenter.
    std::vector<Engine::Subscription> subscriptions;
};
