/*
 * Runs minigame tests against a simulated game: one linked copy of the content pack serves the
 * whole suite, while the sandbox is started and stopped around each test. SetUpTestSuite has to
 * run before anything reads or writes content, because the helpers use the shared pack directly. A
 * test drives the game through thin forwards to the sandbox, then reads back texts that the
 * recorder and the preference subscription gathered.
 */
#include "MinigameFixture.h"

#include "LinkedPack.h"

#include "Scripts/LevelDebugTool.h"

#include "engine/scene/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "platform/prefs/PrefsStore.h"

#include <memory>

namespace {
std::unique_ptr<LinkedPack> pack;
}

void MinigameTest::SetUpTestSuite() {
    pack = std::make_unique<LinkedPack>("minigames-test");
}

void MinigameTest::TearDownTestSuite() {
    pack.reset();
}

void MinigameTest::WriteScene(const std::string& name, const std::string& json) {
    WriteContent("Scenes/" + name + ".json", json);
}

void MinigameTest::WriteContent(const std::string& path, const std::string& text) {
    pack->Write(path, text);
    // A resource cached before this write would keep its old text, so the cache is emptied after
    // every change.
    Engine::Resources::ClearCache();
}

std::string MinigameTest::ReadContent(const std::string& path) {
    return pack->Read(path);
}

void MinigameTest::SetUp() {
    Zandor::DebugTool::LevelDebugTool::SetAvailable(false);
    GameSandbox::Start(pack->Root(), 11);
    // The callback captures this fixture, so the token is kept for TearDown to end the
    // subscription before the object dies.
    prefsToken = PrefsStore::OnWrite.Subscribe([this](const std::string& key, const std::string& value) {
        if (key.starts_with("MaxLevel")) saved.push_back({Now(), key + " " + value});
    });
    // Drops what starting the sandbox may have recorded, so a test's lists begin empty.
    ClearRecords();
}

void MinigameTest::TearDown() {
    PrefsStore::OnWrite.Unsubscribe(prefsToken);
    GameSandbox::Stop();
    Zandor::DebugTool::LevelDebugTool::SetAvailable(false);
}

void MinigameTest::Boot() {
    // A failed ASSERT_TRUE leaves only Boot; the calling test itself runs on.
    ASSERT_TRUE(GameSandbox::BootMainRoom(false)); // no greeting chat in the way
    Run(0.4); // the room settles what was pending
    ClearRecords();
}

void MinigameTest::LoadAlone(const std::string& scene) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene(scene));
    Frames(1); // the game's Start
}

void MinigameTest::Frames(int count) {
    GameSandbox::Frames(count);
}

void MinigameTest::Run(double seconds) {
    GameSandbox::Run(seconds);
}

double MinigameTest::Now() {
    return GameSandbox::Now();
}

void MinigameTest::Tap(const std::string& name) {
    GameSandbox::Tap(name);
}

void MinigameTest::PressEscape() {
    GameSandbox::PressEscape();
}

Engine::GameObject* MinigameTest::Find(const std::string& name) {
    return Engine::GameObject::Find(name);
}
std::string MinigameTest::ActiveScene() {
    return GameSandbox::ActiveScene();
}

std::vector<std::string> MinigameTest::Heard() const {
    return GameRecorder::Texts(recorder.heard);
}
std::vector<std::string> MinigameTest::Saved() const {
    return GameRecorder::Texts(saved);
}
std::vector<std::string> MinigameTest::Scenes() const {
    return GameRecorder::Texts(recorder.scenes);
}

double MinigameTest::HeardAt(const std::string& text) const {
    for (auto& r : recorder.heard)
        if (r.text == text) return r.at;
    return -1;
}

void MinigameTest::ClearRecords() {
    recorder.Clear();
    saved.clear();
}
