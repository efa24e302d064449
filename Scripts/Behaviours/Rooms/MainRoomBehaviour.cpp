/*
 * Starts its work once, on the first enable: one coroutine settles the needs and the daily quest,
 * another leads up to the spoken greeting, and a third watches for the pet leaving its idle state,
 * which silences that greeting. The remaining methods run the speech balloon by copying a template
 * under parentGuessObj and triggering the balloon's animator. ShowcaseObj keeps its copy in
 * currentShowcaseObj, which RevealAndHide and HideShowcaseObj later use and clear.
 * ReactToObjMinigame keeps its copy inside its own coroutine, so both paths share the balloon but
 * not the object.
 */
#include "Scripts/Behaviours/Rooms/MainRoomBehaviour.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/Pet/PetBehaviour.h"

#include "platform/dialogue/DialogueTree.h"
#include "platform/prefs/PrefsStore.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"

using Zandor::Behaviours::MainRoomBehaviour;
ENGINE_COMPONENT(MainRoomBehaviour, "MainRoomBehaviour");

namespace Zandor::Behaviours {

using Zandor::Managers::ChatManager;
using Zandor::Managers::GameController;
using Zandor::Managers::PetManager;
using Zandor::Managers::RewardManager;

namespace {
// A restart of the application greets the child again.
void ForgetGreetingOnRestart() {
    // Awake runs for every room that is created, so this flag keeps the handler from being added
    // again each time. The handler captures no room and so may outlive them all.
    static bool subscribed = false;
    if (subscribed) return;
    subscribed = true;
    Engine::World::Cleared += [] { MainRoomBehaviour::initialized = false; };
}
} // namespace

void MainRoomBehaviour::Fields(Engine::FieldVisitor& v) {
    v.Field("parentGuessObj", parentGuessObj);
    v.Field("baloonAnim", baloonAnim);
    v.Field("greetOnFirstVisit", greetOnFirstVisit);
    v.Field("treeFirstMeeting", treeFirstMeeting);
}

void MainRoomBehaviour::Awake() {
    ForgetGreetingOnRestart();
    instance = this;
}

void MainRoomBehaviour::OnEnable() {
    // firstEnable belongs to this component while initialized is shared by the whole run: a newly
    // created room settles the needs again but does not repeat the greeting.
    if (!firstEnable) return;
    firstEnable = false;
    StartCoroutine(Init());
    if (greetOnFirstVisit && !initialized) {
        // Set before the greeting is spoken, so one that is dropped because something else started
        // is not tried again on the next visit.
        initialized = true;
        // The needs' time stamp is saved within the first second of every run, so a store
        // without one has never seen the child play.
        firstMeeting = !PrefsStore::HasValue(PlayerPrefsConstants::TimeUpdatedStatus);
        StartCoroutine(WatchForOtherStarts());
        StartCoroutine(IntroChat());
    }
}

void MainRoomBehaviour::OnDestroy() {
    // A room destroyed after its successor has woken must not wipe the successor's pointer.
    if (instance == this) instance = nullptr;
}

Engine::Routine MainRoomBehaviour::Init() {
    co_await Engine::WaitForSeconds(InitDelay);
    if (auto* pets = PetManager::Instance()) pets->CheckForUpdatedStatus();
    if (auto* rewards = RewardManager::Instance()) rewards->CheckForDailyQuest();
}

Engine::Routine MainRoomBehaviour::IntroChat() {
    co_await Engine::WaitUntil([] {
        auto* controller = GameController::Instance();
        return !controller || controller->SceneLoaded();
    });
    // Checked here and again after the wave, because the child can start something during either
    // wait.
    if (SomethingElseStarted()) co_return;
    if (auto* pet = PetBehaviour::Instance()) pet->AnimHello();
    co_await Engine::WaitForSeconds(HelloSeconds);
    if (SomethingElseStarted()) co_return;
    auto* chat = ChatManager::Instance();
    if (!chat) co_return;
    // firstMeeting was read when the room was enabled; by now the HelloSeconds wait alone has
    // outlasted the first second, and the time stamp would already be there. An empty tree name
    // goes straight to the random intro, while a tree that fails to load does so with a warning.
    if (firstMeeting && !treeFirstMeeting.empty()) {
        if (auto tree = Engine::Resources::Load<DialogueEngine::DialogueTree>(treeFirstMeeting)) {
            chat->StartTree(std::move(tree));
            co_return;
        }
        Engine::Log::Warning("MainRoomBehaviour: treeFirstMeeting: no usable dialogue tree at \"" +
                             treeFirstMeeting + "\"; greeted with an intro chat instead");
    }
    chat->StartRandomTree(ChatManager::TreeTypes::ChatIntro);
}

namespace {
bool PetBusy() {
    auto* pets = PetManager::Instance();
    // Without a pet manager the pet counts as idle, so the greeting is not held back.
    return pets && pets->CurrentState() != PetManager::PetState::Idle;
}
} // namespace

Engine::Routine MainRoomBehaviour::WatchForOtherStarts() {
    co_await Engine::WaitUntil(PetBusy);
    // Stays set once raised: an activity that began and ended during the loading wait still
    // cancels the greeting, which a look at the current state alone would miss.
    otherStarted = true;
}

bool MainRoomBehaviour::SomethingElseStarted() const {
    return otherStarted || PetBusy();
}

void MainRoomBehaviour::ShowBalloon() {
    if (!baloonAnim) return;
    // The object is switched on before the trigger is set, so that the animator is active when it
    // receives it.
    baloonAnim->gameObject()->SetActive(true);
    baloonAnim->SetTrigger(Trigger_Show);
}

void MainRoomBehaviour::HideBaloon() {
    if (baloonAnim) baloonAnim->SetTrigger(Trigger_Hide);
}

Engine::GameObject* MainRoomBehaviour::PlaceInBalloon(const std::shared_ptr<Engine::Template>& obj) {
    if (!obj) {
        Engine::Log::Warning("MainRoomBehaviour: no object to show");
        return nullptr;
    }
    auto* copy = Engine::GameObject::Instantiate(*obj, parentGuessObj);
    if (!copy) return nullptr;
    // The copy's root position and scale are overwritten, whatever the template held, so it sits
    // at the parent's origin.
    copy->transform()->localPosition = Engine::Vector3::Zero();
    copy->transform()->localScale = Engine::Vector3::One();
    return copy;
}

void MainRoomBehaviour::Paint(Engine::GameObject* object, bool shadow) {
    if (!object) return;
    auto* picture = object->GetComponentInChildren<Engine::Graphic>(true);
    if (!picture) {
        Engine::Log::Warning("MainRoomBehaviour: \"" + object->name + "\" has no picture to colour");
        return;
    }
    // White lets the picture show its own colours again; opaque black leaves just its outline.
    picture->color = shadow ? Engine::Color(0, 0, 0, 1) : Engine::Color(1, 1, 1, 1);
}

void MainRoomBehaviour::ShowcaseObj(std::shared_ptr<Engine::Template> obj, bool isShadow) {
    ShowBalloon();
    auto* copy = PlaceInBalloon(obj);
    if (!copy) return;
    currentShowcaseObj = copy;
    if (isShadow) Paint(copy, true);
}

void MainRoomBehaviour::HideShowcaseObj() {
    if (currentShowcaseObj) {
        Engine::GameObject::Destroy(currentShowcaseObj);
        currentShowcaseObj = nullptr;
    }
    HideBaloon();
}

void MainRoomBehaviour::RevealAndHide() {
    StartCoroutine(RoutineRevealAndHide());
}

Engine::Routine MainRoomBehaviour::RoutineRevealAndHide() {
    if (!currentShowcaseObj) co_return;
    Paint(currentShowcaseObj, false);
    co_await Engine::WaitForSeconds(ShowSeconds);
    HideBaloon();
    // Looked at again after the wait, since HideShowcaseObj may have destroyed the copy and
    // cleared the pointer meanwhile.
    if (currentShowcaseObj) {
        Engine::GameObject::Destroy(currentShowcaseObj);
        currentShowcaseObj = nullptr;
    }
}

void MainRoomBehaviour::ReactToObjMinigame(std::shared_ptr<Engine::Template> obj) {
    StartCoroutine(ReactRoutine(std::move(obj)));
}

// The template is taken by value, so the coroutine holds its own share of it across the wait.
Engine::Routine MainRoomBehaviour::ReactRoutine(std::shared_ptr<Engine::Template> obj) {
    ShowBalloon();
    if (auto* pet = PetBehaviour::Instance()) pet->AnimSurprise();
    auto* copy = PlaceInBalloon(obj);
    co_await Engine::WaitForSeconds(ShowSeconds);
    HideBaloon();
    // This copy is known to no other method here and no one resets the pointer, so the world is
    // asked whether the object still exists. It is null when there was no template to copy.
    if (copy && Engine::World::Instance().IsAlive(copy)) Engine::GameObject::Destroy(copy);
}

} // namespace Zandor::Behaviours
