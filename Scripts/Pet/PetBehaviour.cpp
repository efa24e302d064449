/*
 * Translates calls from the room into animator parameters: lasting states such as speaking,
 * listening and dancing are booleans, short gestures are triggers. Starting to speak or listen
 * clears the other lasting states first, so one replaces the other. Boredom runs as a routine that
 * hands over to the chat manager, whose completion callback starts a random chat.
 */
#include "Scripts/Pet/PetBehaviour.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/ChatManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MethodTable.h"

ENGINE_COMPONENT(PetBehaviour, "PetBehaviour");

using Zandor::Managers::ChatManager;

void PetBehaviour::Awake() {
    anim = GetComponentInChildren<Engine::Animator>(true);
    instance = this;
}

void PetBehaviour::OnDestroy() {
    // The next room's pet may already have registered itself when this one is destroyed, and its
    // entry has to survive.
    if (instance == this) instance = nullptr;
}

void PetBehaviour::Methods(Engine::MethodTable& m) {
    m.Method("AnimHello", [this] { AnimHello(); });
    m.Method("AnimBore", [this] { AnimBore(); });
    m.Method("AnimSurprise", [this] { AnimSurprise(); });
    m.Method("AnimRightAnswer", [this] { AnimRightAnswer(); });
}

void PetBehaviour::SetBool(const char* parameter, bool value) {
    if (anim) anim->SetBool(parameter, value);
}

void PetBehaviour::SetTrigger(const char* parameter) {
    if (anim) anim->SetTrigger(parameter);
}

void PetBehaviour::AnimIdle() {
    SetBool(Anim_Speaking, false);
    SetBool(Anim_Listening, false);
    SetBool(Anim_ListenNoise, false);
    SetBool(Anim_Dancing, false);
}

void PetBehaviour::StartSpeaking() {
    AnimIdle();
    SetBool(Anim_Speaking, true);
}

void PetBehaviour::StopSpeaking() {
    SetBool(Anim_Speaking, false);
}

void PetBehaviour::StartListening() {
    AnimIdle();
    SetBool(Anim_Listening, true);
}

void PetBehaviour::StopListening() {
    SetBool(Anim_Listening, false);
}

// Unlike StartListening, this leaves the other states as they are, so it can overlap with them.
void PetBehaviour::AnimListenNoise(bool doAnim) {
    SetBool(Anim_ListenNoise, doAnim);
}

void PetBehaviour::AnimDancing(bool doEnable) {
    // The option is set before the flag, so the animator already has the new choice when dancing
    // begins.
    if (doEnable && anim) anim->SetInteger(Anim_DanceOption, Engine::Random::Range(1, 4));
    SetBool(Anim_Dancing, doEnable);
}

void PetBehaviour::AnimHello() {
    SetTrigger(Anim_Hello);
}

void PetBehaviour::AnimRightAnswer() {
    SetTrigger(Anim_RightAnswer);
}

void PetBehaviour::AnimSurprise() {
    SetTrigger(Anim_Surprise);
}

void PetBehaviour::AnimBore() {
    // The flag is up during the routine's wait, so repeated calls in those 4 seconds do not queue
    // several bored lines.
    if (!boring) StartCoroutine(BoreRoutine());
}

void PetBehaviour::StartChat() {
    if (auto* chat = ChatManager::Instance()) chat->StartRandomChatTree();
}

Engine::Routine PetBehaviour::BoreRoutine() {
    boring = true;
    SetTrigger(Anim_Bore);
    co_await Engine::WaitForSeconds(BoreSeconds);
    boring = false;
    auto* chat = ChatManager::Instance();
    if (!chat) co_return;
    auto line = Trevam::Audio::AudioManager::Instance()->Data();
    chat->Speak(line ? line->VOBored.audio : nullptr, ChatManager::DialogueType::Default,
                lifetime.Guard([this] { StartChat(); }));
}
