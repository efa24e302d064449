/*
 * Gives each test a temporary content folder, the engine running over it and a timed record of
 * what happens. SetUp writes the content, resets the engine, installs its services and then
 * subscribes the recording callbacks; TearDown undoes this in the opposite direction, with the
 * folder going last. Simulated time moves on through Frames, which Run, PressEscape and Touch all
 * use. The callbacks stamp their entries with Now, so the recorded times can be compared with each
 * other.
 */
#include "SpineFixture.h"

#include "GameSandbox.h"

#include "Scripts/Audio/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Trevam::Audio::AudioManager;

namespace {
// The game's real content, named by a build definition. Tests copy from it and write only below
// root.
const fs::path Pack = ZANDOR_CONTENT_DIR;

// Writes silence as 16-bit mono PCM, a 44-byte header followed by the samples. Two seconds give
// 16000 samples and 32000 data bytes. The numbers go out in the machine's own byte order, which
// has to be little-endian to match the RIFF format.
void WriteWav(const fs::path& file, double seconds) {
    constexpr uint32_t rate = 8000;
    const auto count = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples(count, 0);
    const uint32_t dataBytes = count * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the data, so 32036
    // for a two-second clip.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // one 2-byte channel and must change together with the sample type.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}
} // namespace

void SpineTest::SetUp() {
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // tests within one process apart.
    static int counter = 0;
    root = fs::temp_directory_path() /
           ("zandor-spine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by an earlier process that had the same id would otherwise mix its files into
    // this test.
    fs::remove_all(root);
    fs::create_directories(root);

    for (const char* file : {"Scenes/Splash.json", "Templates/MainScene/GameController.json",
                             "Sprites/Spine/loading.png", "Config/PetData.json"}) {
        // copy_file does not create folders, so the parent has to exist first. A file absent from
        // the pack throws here and fails the test in SetUp.
        fs::create_directories((root / file).parent_path());
        fs::copy_file(Pack / file, root / file);
    }
    // The hunger reminder is put off beyond any test: its lines would cut the ones under test.
    WriteText("Scenes/MainScene.json", R"({"name": "MainScene", "objects": [
        {"template": "Templates/MainScene/GameController"},
        {"name": "ChatManager", "components": [{"type": "ChatManager"}]},
        {"name": "PetManager", "components": [{"type": "PetManager", "alertHungerInterval": 1e9}]}]})");
    for (const char* room : {"RoomKitchen", "RoomBathroom", "Bingo"})
        WriteText(std::string("Scenes/") + room + ".json", std::string(R"({"name": ")") + room +
                                                               R"(", "objects": [{"name": ")" + room +
                                                               R"(Marker"}]})");
    WriteText("Scenes/RoomMain.json", R"({"name": "RoomMain", "objects": [{"name": "RoomMainMarker"},
        {"name": "Pet", "components": [{"type": "Animator"}, {"type": "PetBehaviour"}]}]})");
    WriteAudioDatabase();

    // State left by an earlier test goes before this test's recogniser, content root and services
    // are put in place.
    GameSandbox::Reset();
    speech = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(speech);
    Engine::Resources::SetRoot(root);
    Engine::SceneManager::Install();
    Engine::Input::Install();
    Engine::AudioSystem::Install();

    // The four callbacks capture this fixture, so their tokens are kept for TearDown to remove
    // them while the fixture still exists.
    logSink = Engine::Log::AddSink(
        [this](Engine::LogLevel, const std::string& text) { logLines.emplace_back(Now(), text); });
    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        heard.push_back({Now(), "play " + std::to_string(channel) + " " + clip});
    });
    stoppedToken = AudioManager::Stopped.Subscribe([this](int channel) {
        heard.push_back({Now(), "stop " + std::to_string(channel)});
    });
    sceneToken = Engine::SceneEvents::SceneLoaded.Subscribe(
        [this](const std::string& name) { scenes.emplace_back(Now(), name); });
}

void SpineTest::TearDown() {
    // Listeners leave before the reset, so nothing that the reset logs or stops ends up in this
    // test's records.
    Engine::Log::RemoveSink(logSink);
    AudioManager::Played.Unsubscribe(playedToken);
    AudioManager::Stopped.Unsubscribe(stoppedToken);
    Engine::SceneEvents::SceneLoaded.Unsubscribe(sceneToken);
    GameSandbox::Reset();
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(root, ec);
}

// Builds the database in memory and writes it once at the end. Entries come in two shapes, a
// single object or an array of variants, and those with an "audio" field get a real two-second
// clip file written along the way.
void SpineTest::WriteAudioDatabase() const {
    using nlohmann::json;
    json db = json::object();
    // The position in this array is the channel number that the clips and the "play N" records
    // use, so the order matters. The explicit array call keeps the list a list, since nlohmann
    // reads braces full of string-led pairs as an object.
    db["Channels"] = json::array({{{"name", "Effects"}, {"size", 2}},
                                  {{"name", "Voice"}, {"size", 2}},
                                  {{"name", "Music"}, {"size", 1}, {"loop", true}, {"ignorePause", true}}});
    for (const char* one : {"GameTheme", "GameplayTheme", "VictoryTheme", "DefeatTheme", "VOGoodJob",
                            "VOTryAgain", "VOStandbyYes", "VOStandbyNo", "VOBored", "VONotBathroom",
                            "SFXClick", "SFXCorrect", "SFXToiletFlush", "SFXChewing", "SFXDailyReward",
                            "SFXDailyQuest", "SFXLevelUp", "SFXSlidePlate", "SFXPooping"})
        db[one] = json::object();
    // An array with one empty object keeps the several-variants shape even though there is just
    // one to choose.
    for (const char* several :
         {"VONotReconized", "VOErrorYesOrNo", "VOHungry", "VONotHungry", "VOLikeFood", "VODislikeFood"})
        db[several] = json::array({json::object()});
    db["VOStandbyAlert"] = json::array({{{"audio", WriteClip("standbyAlert", 2)}, {"channel", 1}}});
    // Two variants, so a test should not count on one particular good-night clip.
    db["VOStandbySleep"] = json::array({{{"audio", WriteClip("goodNight1", 2)}, {"channel", 1}},
                                        {{"audio", WriteClip("goodNight2", 2)}, {"channel", 1}}});
    WriteText("Config/audio.json", db.dump(2));
}

// Returns the resource path without its extension, the form the database stores: "standbyAlert" is
// written to Audio/Test/standbyAlert.wav and returned as "Audio/Test/standbyAlert". Using a name
// again overwrites the earlier clip.
std::string SpineTest::WriteClip(const std::string& name, double seconds) const {
    const std::string resource = "Audio/Test/" + name;
    fs::create_directories(root / "Audio/Test");
    WriteWav(root / (resource + ".wav"), seconds);
    return resource;
}

// Creates the folders on the way and replaces an existing file. The stream is a temporary, so the
// text is flushed and the file closed by the end of the statement.
void SpineTest::WriteText(const std::string& relativeFile, const std::string& text) const {
    fs::create_directories((root / relativeFile).parent_path());
    std::ofstream(root / relativeFile) << text;
}

// Gives null when the template does not load, so callers should check before using the object.
Engine::GameObject* SpineTest::PlaceController() {
    auto source = Engine::Resources::Load<Engine::Template>("Templates/MainScene/GameController");
    return source ? Engine::GameObject::Instantiate(*source) : nullptr;
}

void SpineTest::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::World::Instance().Frame(FrameNanos);
}

// Adding a half rounds to the nearest frame: 1.3 s is 41.6 frames and runs 42, or 1.3125 s. Less
// than half a frame, such as 0.01 s, runs none.
void SpineTest::Run(double seconds) {
    Frames(static_cast<int>(seconds / FrameSeconds + 0.5));
}

double SpineTest::Now() {
    return Engine::Time::TimeSinceStartup();
}

// A frame follows each injection so that the press and the release are processed apart. The call
// moves the clock on by two frames, 62.5 ms.
void SpineTest::PressEscape() {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Frames(1);
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    Frames(1);
}

void SpineTest::Touch() {
    // The middle of the 720 x 1280 headless screen.
    Engine::Input::InjectPointerDown({360, 640});
    Frames(1);
    Engine::Input::InjectPointerUp({360, 640});
    Frames(1);
}

bool SpineTest::Logged(const std::string& text) const {
    return !LogTimes(text).empty();
}

// Matches the text anywhere in a line, and an empty text matches every line. The times come in the
// order of logging.
std::vector<double> SpineTest::LogTimes(const std::string& text) const {
    std::vector<double> times;
    for (auto& [at, line] : logLines)
        if (line.find(text) != std::string::npos) times.push_back(at);
    return times;
}

std::vector<std::string> SpineTest::heardNames() const {
    std::vector<std::string> names;
    for (auto& h : heard)
        names.push_back(h.what);
    return names;
}
