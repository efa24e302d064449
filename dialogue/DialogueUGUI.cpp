/*
 * Presents dialogue on screen: requests arrive as events, coroutines type or voice a line and time
 * a choice, and the request's own callback hands control back to the tree. Hiding the subtitles
 * panel doubles as the signal that makes a line still being typed give up without calling back.
 * Choices share one panel, one map of live buttons and one countdown, so each new choice first
 * clears what the last one left. Start must have recorded the panel's resting place before a
 * choice moves it.
 */
#include "dialogue/DialogueUGUI.h"

#include "platform/dialogue/DialogueEvents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

ENGINE_COMPONENT(DialogueUGUI, "DialogueUGUI");

using DialogueEngine::ChoiceRequest;
using DialogueEngine::DialogueTree;
using DialogueEngine::SubtitleRequest;

namespace {

bool AnyInput() {
    return Engine::Input::AnyKeyDown();
}

// Frame times are added up in double, with a little slack, so that a wait lasts as many whole
// frames as it needs and not one more: thirty frames of 1/30 s make one second.
bool StillWaiting(double timer, double limit) {
    return timer + 1e-6 < limit;
}

// The bytes of the UTF-8 character that starts at `at`: a line is typed a whole letter at a
// time, never half of one.
size_t CharacterLength(std::string_view text, size_t at) {
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE,
    // so three; 0xF0 >> 3 is 0x1E, so four. A stray continuation byte counts as one, so the typing
    // loop still advances.
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 1;
    // A character cut off at the end of the text yields the bytes that are left, which keeps the
    // view inside the string. `at` must be below the text's size.
    return std::min(length, text.size() - at);
}

} // namespace

void DialogueUGUI::Fields(Engine::FieldVisitor& v) {
    v.Field("skipOnInput", skipOnInput);
    v.Field("waitForInput", waitForInput);
    v.Field("subtitlesGroup", subtitlesGroup);
    v.Field("actorSpeech", actorSpeech);
    v.Field("actorName", actorName);
    v.Field("actorPortrait", actorPortrait);
    v.Field("waitInputIndicator", waitInputIndicator);
    v.Field("subtitleDelays", subtitleDelays);
    v.Field("optionsGroup", optionsGroup);
    v.Field("optionButton", optionButton);
}

void DialogueUGUI::OnEnable() {
    // Once: the events are never left, so a second subscription would present every request twice.
    if (subscribed) return;
    subscribed = true;
    // A presenter switched off leaves the requests to others.
    subscriptions.push_back(DialogueEngine::DialogueStarted.Listen([this](std::shared_ptr<DialogueTree> tree) {
        if (isActiveAndEnabled()) OnDialogueStarted(std::move(tree));
    }));
    subscriptions.push_back(DialogueEngine::DialoguePaused.Listen([this](std::shared_ptr<DialogueTree> tree) {
        if (isActiveAndEnabled()) OnDialoguePaused(std::move(tree));
    }));
    subscriptions.push_back(DialogueEngine::DialogueFinished.Listen([this](std::shared_ptr<DialogueTree> tree) {
        if (isActiveAndEnabled()) OnDialogueFinished(std::move(tree));
    }));
    subscriptions.push_back(DialogueEngine::SubtitlesRequested.Listen([this](const SubtitleRequest& info) {
        if (isActiveAndEnabled()) OnSubtitlesRequest(info);
    }));
    subscriptions.push_back(DialogueEngine::ChoiceRequested.Listen([this](const ChoiceRequest& info) {
        if (isActiveAndEnabled()) OnMultipleChoiceRequest(info);
    }));
}

void DialogueUGUI::Start() {
    SetVisible(subtitlesGroup, false);
    SetVisible(optionsGroup, false);
    // The button in the scene is only a template. It stays off, and each choice switches on its
    // own copies.
    if (optionButton) optionButton->gameObject()->SetActive(false);
    SetVisible(waitInputIndicator, false);
    if (subtitlesGroup) {
        const auto at = subtitlesGroup->position();
        // A choice that keeps the last line visible moves this panel above the options; Finalize
        // puts it back here.
        originalSubsPosition = {at.x, at.y};
    }
}

void DialogueUGUI::SetVisible(Engine::Transform* part, bool visible) {
    if (part) part->gameObject()->SetActive(visible);
}

void DialogueUGUI::OnDialogueStarted(std::shared_ptr<DialogueTree>) {
}

void DialogueUGUI::OnDialoguePaused(std::shared_ptr<DialogueTree>) {
    // The countdown must stop with the panels, or it would run out during the pause and answer a
    // choice nobody can see.
    StopCountDown();
    SetVisible(subtitlesGroup, false);
    SetVisible(optionsGroup, false);
}

void DialogueUGUI::OnDialogueFinished(std::shared_ptr<DialogueTree>) {
    StopCountDown();
    SetVisible(subtitlesGroup, false);
    SetVisible(optionsGroup, false);
}

// Lines ------------------------------------------------------------------------------------

void DialogueUGUI::OnSubtitlesRequest(const SubtitleRequest& info) {
    Engine::Log::Info("OnSubtitlesRequest");
    StartCoroutine(Internal_OnSubtitlesRequestInfo(info));
}

// The request is taken by value because the coroutine outlives the event call that passed it;
// `speaker` refers into that copy.
Engine::Routine DialogueUGUI::Internal_OnSubtitlesRequestInfo(SubtitleRequest info) {
    const std::string text = info.text;
    const auto audio = info.audio;
    const auto& speaker = info.speaker;

    SetVisible(subtitlesGroup, true);
    if (actorSpeech) actorSpeech->SetText("");
    if (actorName) actorName->SetText(speaker.name);
    if (actorPortrait) {
        actorPortrait->gameObject()->SetActive(speaker.portrait != nullptr);
        if (speaker.portrait) actorPortrait->sprite = speaker.portrait;
    }

    if (audio) {
        // A speaker that stands in the scene with a sound source of its own is heard from
        // there; any other line comes from the presenter.
        Engine::AudioSource* source = nullptr;
        if (auto* object = speaker.FindTransform()) source = object->GetComponent<Engine::AudioSource>();
        if (!source) source = localSource();
        source->clip = audio;
        source->Play();
        if (actorSpeech) actorSpeech->SetText(text);
        double timer = 0;
        // The wait follows the clip's length on the frame clock and does not ask the source
        // whether it is still playing. The full text is up from the first frame.
        while (StillWaiting(timer, audio->Length())) {
            if (skipOnInput && AnyInput()) {
                source->Stop();
                break;
            }
            timer += Engine::Time::DeltaTime();
            co_await Engine::NextFrame();
        }
    } else {
        std::string tempText;
        auto inputDown = std::make_shared<bool>(false);
        Engine::Coroutine watch;
        // A separate watcher remembers a press made in the middle of a pause, since DelayPrint
        // looks only at the flag and never at the input. The shared pointer keeps the flag alive
        // for both coroutines.
        if (skipOnInput) watch = StartCoroutine(CheckInput([inputDown] { *inputDown = true; }));
        for (size_t at = 0; at < text.size();) {
            if (skipOnInput && *inputDown) {
                if (actorSpeech) actorSpeech->SetText(text);
                // One frame passes so that the tap which completed the text does not also count as
                // the tap that dismisses it below.
                co_await Engine::NextFrame();
                break;
            }
            // Paused or finished meanwhile: the line is dropped, and the tree is not moved on.
            if (subtitlesGroup && !subtitlesGroup->gameObject()->activeSelf()) {
                StopCoroutine(watch);
                co_return;
            }
            const size_t length = CharacterLength(text, at);
            const std::string_view c(text.data() + at, length);
            at += length;
            tempText += c;
            // A tap cuts the pause short too: the child should not wait half a second after a
            // full stop for the tap to take.
            const bool* cut = skipOnInput ? inputDown.get() : nullptr;
            co_await DelayPrint(subtitleDelays.characterDelay, cut);
            if (c == "." || c == "!" || c == "?") co_await DelayPrint(subtitleDelays.sentenceDelay, cut);
            if (c == ",") co_await DelayPrint(subtitleDelays.commaDelay, cut);
            // A letter appears after its own pauses: in "Hi." the full stop shows once the
            // character delay and then the sentence delay have gone by.
            if (actorSpeech) actorSpeech->SetText(tempText);
        }
        StopCoroutine(watch);
        // No `cut` is passed, so a tap does not shorten this last pause.
        if (!waitForInput) co_await DelayPrint(subtitleDelays.finalDelay);
    }

    if (waitForInput) {
        SetVisible(waitInputIndicator, true);
        while (!AnyInput())
            co_await Engine::NextFrame();
        SetVisible(waitInputIndicator, false);
    }
    co_await Engine::NextFrame();
    // Hidden before the callback, which may request the next line at once; hiding afterwards would
    // take that line off the screen.
    SetVisible(subtitlesGroup, false);
    if (info.onContinue) info.onContinue();
}

Engine::Routine DialogueUGUI::CheckInput(std::function<void()> Do) {
    while (!AnyInput())
        co_await Engine::NextFrame();
    if (Do) Do();
}

// A time of zero or less finishes without giving up a frame. `cut` is a raw pointer, so the caller
// must keep the flag alive until the wait ends.
Engine::Routine DialogueUGUI::DelayPrint(float time, const bool* cut) {
    double timer = 0;
    while (StillWaiting(timer, time) && !(cut && *cut)) {
        timer += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
}

Engine::AudioSource* DialogueUGUI::localSource() {
    // Created for the first line that needs it, then reused.
    if (!_localSource) {
        _localSource = gameObject()->AddComponent<Engine::AudioSource>();
        _localSource->playOnAwake = false;
    }
    return _localSource;
}

// Choices ----------------------------------------------------------------------------------

void DialogueUGUI::OnMultipleChoiceRequest(const ChoiceRequest& info) {
    if (!optionsGroup || !optionButton) {
        Engine::Log::Warning("DialogueUGUI: " + gameObject()->Path() +
                             " has no options panel or option button; the choice is not shown");
        return;
    }
    // A choice left open by a stopped tree must not answer late, nor leave its buttons behind.
    StopCountDown();
    ClearButtons();

    SetVisible(optionsGroup, true);
    const auto* buttonRect = optionButton->transform();
    const float h = buttonRect->sizeDelta.y;
    // With buttons 40 high and three options the panel becomes 140 high, and the copies sit at 0,
    // -40 and -80 from the template.
    optionsGroup->sizeDelta = {optionsGroup->sizeDelta.x, h * static_cast<float>(info.options.size()) + 20};

    int k = 0;
    for (const auto& option : info.options) {
        auto* copy = Engine::GameObject::Instantiate(optionButton->gameObject(), optionsGroup);
        if (!copy) continue;
        copy->SetActive(true);
        copy->transform()->localPosition = {buttonRect->localPosition.x,
                                            buttonRect->localPosition.y - h * static_cast<float>(k), 0};
        if (auto* label = copy->GetComponentInChildren<Engine::Text>(true)) label->SetText(option.text);
        auto* button = copy->GetComponent<Engine::Button>();
        // The answer is the option's own index, not its row, so the two may differ.
        cachedButtons[button] = option.index;
        // The request is captured by value because the click comes long after this call has
        // returned.
        button->onClick += [this, info, button] {
            // A button of a choice already answered (two taps in one frame) answers nothing.
            auto it = cachedButtons.find(button);
            if (it != cachedButtons.end()) Finalize(info, it->second);
        };
        ++k;
    }

    if (info.showLastLine && subtitlesGroup) {
        SetVisible(subtitlesGroup, true);
        const auto at = subtitlesGroup->position();
        // The last line goes just above the options: a panel at y 100 and 140 high puts it at 241.
        subtitlesGroup->SetPosition({at.x, optionsGroup->position().y + optionsGroup->sizeDelta.y + 1, 0});
    }
    // A limit of zero or less leaves the choice open until a button is pressed.
    if (info.timeLimit > 0) countDown = StartCoroutine(CountDown(info));
}

Engine::Routine DialogueUGUI::CountDown(ChoiceRequest info) {
    isWaitingChoice = true;
    double timer = 0;
    while (StillWaiting(timer, info.timeLimit)) {
        if (!isWaitingChoice) co_return;
        timer += Engine::Time::DeltaTime();
        // The panel fades as time runs out: one second into a limit of four leaves alpha at 0.75.
        SetMassAlpha(optionsGroup, 1 - static_cast<float>(std::clamp(timer / info.timeLimit, 0.0, 1.0)));
        co_await Engine::NextFrame();
    }
    if (!isWaitingChoice) co_return;
    // The handle is emptied first, because Finalize stops the countdown and would otherwise stop
    // this very coroutine while it is still running.
    countDown = {};
    // Running out of time picks the last option.
    Finalize(info, info.options.back().index);
}

void DialogueUGUI::Finalize(const ChoiceRequest& info, int index) {
    isWaitingChoice = false;
    StopCountDown();
    // Undoes the countdown's fade, which would otherwise carry over to the next choice on the same
    // panel.
    SetMassAlpha(optionsGroup, 1);
    SetVisible(optionsGroup, false);
    if (info.showLastLine && subtitlesGroup) {
        SetVisible(subtitlesGroup, false);
        subtitlesGroup->SetPosition({originalSubsPosition.x, originalSubsPosition.y, 0});
    }
    ClearButtons();
    // Called last, with panel and buttons already cleared, since the answer may lead straight to
    // another choice that fills them again.
    if (info.onSelect) info.onSelect(index);
}

void DialogueUGUI::SetMassAlpha(Engine::Transform* root, float alpha) {
    if (!root) return;
    // Inactive children are included, so hidden graphics keep the same alpha as the visible ones.
    for (auto* widget : root->gameObject()->GetComponentsInChildren<Engine::Graphic>(true))
        widget->color.a = alpha;
}

void DialogueUGUI::ClearButtons() {
    for (auto& [button, index] : cachedButtons)
        if (button) Engine::GameObject::Destroy(button->gameObject());
    // Emptying the map also disarms late clicks: a button's handler looks itself up here and does
    // nothing when it is gone.
    cachedButtons.clear();
}

void DialogueUGUI::StopCountDown() {
    isWaitingChoice = false;
    if (countDown) StopCoroutine(countDown);
    countDown = {};
}
