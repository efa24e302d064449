/*
 * Builds a small presenter layout from JSON, steps a simulated world frame by frame, and plays the
 * dialogue runner by raising its global events. Requests go out through Say and Ask; their
 * callbacks feed continues and selections, while a global text listener fills speech with timed
 * label changes. Simulated time moves only in Frame, so a test sends a request, advances with
 * Frame or Run, then reads what was recorded. World, clock, log and event are shared by the whole
 * process, so SetUp and TearDown must stay paired.
 */
#include "PresenterFixture.h"

#include "platform/dialogue/DialogueEvents.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/json/JsonNode.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Integer division drops the remainder, giving 33,333,333, so thirty frames fall just short of a
// full second.
constexpr int64_t Frame30 = 1'000'000'000 / 30;

// The paths start at the root's own name, so renaming "Rig" means changing each of them. No part
// is marked inactive here, which leaves the hiding to the presenter.
constexpr const char* Rig = R"({
  "name": "Rig",
  "components": [{
    "type": "DialogueUGUI",
    "subtitlesGroup": "Rig/subtitlesGroup",
    "actorSpeech": "Rig/subtitlesGroup/actorSpeech",
    "actorName": "Rig/subtitlesGroup/actorName",
    "actorPortrait": "Rig/subtitlesGroup/actorPortrait",
    "waitInputIndicator": "Rig/subtitlesGroup/waitInputIndicator",
    "optionsGroup": "Rig/optionsGroup",
    "optionButton": "Rig/optionsGroup/optionButton"
  }],
  "children": [
    {"name": "subtitlesGroup", "position": [360, 300], "size": [600, 200],
     "components": [{"type": "Image"}],
     "children": [
       {"name": "actorSpeech", "components": [{"type": "Text"}]},
       {"name": "actorName", "components": [{"type": "Text"}]},
       {"name": "actorPortrait", "components": [{"type": "Image"}]},
       {"name": "waitInputIndicator", "components": [{"type": "Image"}]}
     ]},
    {"name": "optionsGroup", "position": [360, 700], "size": [400, 10], "pivot": [0.5, 1],
     "components": [{"type": "Image", "color": [1, 1, 1, 1]}],
     "children": [
       {"name": "optionButton", "position": [0, -30], "size": [300, 40],
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "label", "components": [{"type": "Text"}]}]}
     ]}
  ]
})";

} // namespace

void PresenterFixture::SetUp() {
    Engine::World::Instance().Clear();
    Engine::Time::Reset();
    Engine::Log::SetQuiet(true);
    Engine::Resources::SetRoot(ZANDOR_CONTENT_DIR);
    auto rig = Engine::Template::FromJson(Engine::JsonNode::ParseText(Rig, "Rig.json"), "Rig");
    auto* root = Engine::GameObject::Instantiate(*rig);
    ASSERT_TRUE(root);
    ui = root->GetComponent<DialogueUGUI>();
    ASSERT_TRUE(ui);
    // Subscribed only once ui is set, because the handler reads it on each label change in the
    // world and keeps just the speech label's.
    textToken = Engine::Text::Changed.Subscribe([this](Engine::Text* label, const std::string& text) {
        if (label == ui->actorSpeech) speech.push_back({Now(), text});
    });
    Frame(); // the presenter lays itself out at its start
}

void PresenterFixture::TearDown() {
    // Comes before the world is cleared: the handler captures this fixture and follows ui into
    // objects that Clear removes.
    Engine::Text::Changed.Unsubscribe(textToken);
    Engine::World::Instance().Clear();
    Engine::Log::SetQuiet(false);
}

void PresenterFixture::Frame() {
    Engine::World::Instance().Frame(Frame30);
}

void PresenterFixture::Run(double seconds) {
    const double end = Now() + seconds;
    // Time passes in whole frames, so a run may overshoot: Run(0.05) takes two, ending near 0.067
    // s. The small tolerance absorbs rounding in the clock sum.
    while (Now() < end - 1e-9)
        Frame();
}

double PresenterFixture::Now() const {
    return Engine::Time::TimeSinceStartup();
}

void PresenterFixture::Press() {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Space);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Space);
}

void PresenterFixture::Say(const std::string& text, std::shared_ptr<Engine::AudioClip> audio,
                           const std::string& speakerObject) {
    DialogueEngine::SubtitleRequest line;
    line.speaker.name = "Zandor";
    line.speaker.transform = speakerObject;
    line.text = text;
    line.audio = std::move(audio);
    line.onContinue = [this] { ++continues; };
    DialogueEngine::SubtitlesRequested.Invoke(line);
}

void PresenterFixture::Ask(const std::vector<std::string>& options, float timeLimit, bool showLastLine) {
    DialogueEngine::ChoiceRequest choice;
    for (const auto& text : options)
        choice.options.push_back({text, static_cast<int>(choice.options.size())});
    choice.timeLimit = timeLimit;
    choice.showLastLine = showLastLine;
    choice.onSelect = [this](int index) { selections.push_back(index); };
    DialogueEngine::ChoiceRequested.Invoke(choice);
}

std::shared_ptr<Engine::AudioClip> PresenterFixture::Clip(const std::string& path) {
    auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
    // A missing clip fails the test without stopping it, and the null returned would make Say send
    // a typed line.
    EXPECT_TRUE(clip) << path;
    return clip;
}

std::vector<Engine::Button*> PresenterFixture::Buttons() const {
    std::vector<Engine::Button*> out;
    for (auto* child : ui->optionsGroup->Children()) {
        auto* object = child->gameObject();
        // Leaves out the inactive template button, and buttons already destroyed but still listed
        // as children.
        if (object->IsDestroyed() || !object->activeSelf()) continue;
        if (auto* button = object->GetComponent<Engine::Button>()) out.push_back(button);
    }
    return out;
}

std::string PresenterFixture::Speech() const {
    return ui->actorSpeech->text();
}

bool PresenterFixture::Shown(Engine::Transform* part) const {
    // Looks at the part's own flag only; a part under a hidden parent can still count as shown.
    return part->gameObject()->activeSelf();
}
