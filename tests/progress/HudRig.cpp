/*
 * Builds the managers and a HUD out of live game objects, without loading a scene. The constructor
 * creates the managers first, then hangs the need bars, the trophy parent and, if asked for, the
 * level bar under an inactive root, and wakes them together at the end. The rig keeps plain
 * pointers to these objects, so destroying the rig does not destroy them.
 */
#include "HudRig.h"

#include "Scripts/Behaviours/UI/LevelBar.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "engine/anim/Animator.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"

namespace {
// Reads straight from the built content pack, so "Templates/HUD/Trophy" becomes
// Templates/HUD/Trophy.json under ZANDOR_CONTENT_DIR.
std::shared_ptr<Engine::Template> PackTemplate(const std::string& resourcePath) {
    const std::string file = std::string(ZANDOR_CONTENT_DIR) + "/" + resourcePath + ".json";
    return Engine::Template::FromJson(Engine::JsonNode::ParseFile(file, resourcePath + ".json"),
                                      resourcePath);
}

template <typename T> T* Child(Engine::GameObject* parent, const std::string& name) {
    return Engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
}
} // namespace

HudRig::HudRig(Parts parts) {
    using namespace Zandor::Managers;
    // Without parts.pets the pointer stays null, so tests that use rig->pets must ask for it.
    if (parts.pets) pets = Engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
    rewards = Engine::GameObject::Create("RewardManager")->AddComponent<RewardManager>();

    // Built inactive, so that the GUI manager wakes with its bars already wired.
    auto* root = Engine::GameObject::Create("GUI");
    root->SetActive(false);
    gui = root->AddComponent<GUIManager>();
    using S = StatusBar::Status;
    social = std::make_unique<NeedBarRig>("Social", S::Social, root->transform());
    hunger = std::make_unique<NeedBarRig>("Hunger", S::Hunger, root->transform());
    bathroom = std::make_unique<NeedBarRig>("Bathroom", S::Bathroom, root->transform());
    fun = std::make_unique<NeedBarRig>("Fun", S::Fun, root->transform());
    gui->barSocial = social->bar;
    gui->barHunger = hunger->bar;
    gui->barBathroom = bathroom->bar;
    gui->barFun = fun->bar;
    gui->prefabTrophy = PackTemplate("Templates/HUD/Trophy");
    gui->parentTrophies = Engine::GameObject::Create("parentTrophies", root->transform())->transform();

    if (parts.levelBar) {
        auto* bar = Engine::GameObject::Create("levelBar", root->transform());
        levelFill = Child<Engine::Image>(bar, "slider");
        levelFill->fillMethod = Engine::Image::FillMethod::Horizontal;
        // A nonzero start makes that emptying visible: LevelBarTest expects a fill below 0.01 one
        // step after the rig is made.
        levelFill->fillAmount = 0.6f; // the bar empties itself when it wakes
        auto* next = Engine::GameObject::Create("imgNextTrophy", bar->transform());
        nextTrophy = next->AddComponent<Engine::Image>();
        animNextTrophy = next->AddComponent<Engine::Animator>();
        animFxTrophy = Child<Engine::Animator>(bar, "animFxTrophy");
        levelBar = bar->AddComponent<Zandor::UI::Elements::LevelBar>();
        levelBar->slider = levelFill;
        levelBar->imgNextTrophy = nextTrophy;
        levelBar->animNextTrophy = animNextTrophy;
        levelBar->animFxTrophy = animFxTrophy;
    }
    // All wiring must be done before this line, because activating the root wakes the GUI manager
    // and the bars with whatever their fields hold now.
    root->SetActive(true);
}
