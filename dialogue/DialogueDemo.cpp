/*
 * Loads a dialogue tree once at start and hands it to a runner of its own, which the delayed
 * coroutine and the "Replay" method both start through the same call.
 */
#include "dialogue/DialogueDemo.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MethodTable.h"

ENGINE_COMPONENT(DialogueDemo, "DialogueDemo");

void DialogueDemo::Fields(Engine::FieldVisitor& v) {
    v.Field("tree", tree);
    v.Field("startDelay", startDelay);
}

void DialogueDemo::Methods(Engine::MethodTable& m) {
    m.Method("Replay", [this] { Replay(); });
}

void DialogueDemo::Start() {
    auto loaded = Engine::Resources::Load<DialogueEngine::DialogueTree>(tree);
    if (!loaded) {
        Engine::Log::Warning("DialogueDemo: no usable dialogue tree at \"" + tree + "\"; nothing to show");
        return;
    }
    runner.SetTree(std::move(loaded));
    StartCoroutine(StartAfterDelay());
}

Engine::Routine DialogueDemo::StartAfterDelay() {
    co_await Engine::WaitForSeconds(startDelay);
    Replay();
}

void DialogueDemo::Replay() {
    // Without a tree, before Start or after a failed load, a replay does nothing.
    if (runner.Tree()) runner.Run();
}
