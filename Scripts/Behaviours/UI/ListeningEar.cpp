/*
 * Each frame works out whether an answer is awaited, shows or hides the ear to match, and scales
 * it by a smoothed microphone level. The level comes from one source function shared by all ears.
 */
#include "Scripts/Behaviours/UI/ListeningEar.h"

#include "Scripts/Managers/ChatManager.h"

#include "platform/speech/SpeechService.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

using Zandor::UI::Elements::ListeningEar;
ENGINE_COMPONENT(ListeningEar, "ListeningEar");

namespace Zandor::UI::Elements {

namespace {
std::function<float()>& LevelSource() {
    // Created on first use, so the host can set the source before any ear exists.
    static std::function<float()> source;
    return source;
}
} // namespace

void ListeningEar::SetLevelSource(std::function<float()> source) {
    LevelSource() = std::move(source);
}

void ListeningEar::Fields(Engine::FieldVisitor& v) {
    v.Field("objListeningEar", objListeningEar);
    v.Field("pulseGain", pulseGain);
    v.Field("pulseMax", pulseMax);
    v.Field("pulseFollow", pulseFollow);
}

void ListeningEar::LateUpdate() {
    using Managers::ChatManager;
    auto* chat = ChatManager::Instance();
    // Only while an answer is awaited and the recogniser runs: the session open since start-up
    // waits for nothing, and without a recogniser the child taps instead.
    const bool listening = chat && chat->awaitingAnwer &&
                           (chat->standbyChecking || chat->selectedInfo || chat->selectedQuestion) &&
                           SpeechService::Instance().IsListening();
    if (!objListeningEar) return;
    if (objListeningEar->activeSelf() != listening) objListeningEar->SetActive(listening);
    if (!listening) {
        // The next turn to listen then starts from the ear's normal size.
        shownLevel = 0;
        return;
    }
    const auto& source = LevelSource();
    // With a gain of 4, a level of 0.1 becomes 0.4, and anything from 0.25 up counts as full.
    const float level = source ? std::clamp(source() * pulseGain, 0.0f, 1.0f) : 0.0f;
    // At 60 frames a second the ear covers about 0.2 of the gap per frame; the cap of 1 stops a
    // long frame from overshooting the level.
    const float step = std::min(1.0f, pulseFollow * static_cast<float>(Engine::Time::DeltaTime()));
    shownLevel += (level - shownLevel) * step;
    const float scale = 1 + pulseMax * shownLevel;
    objListeningEar->transform()->localScale = {scale, scale, 1};
}

} // namespace Zandor::UI::Elements
