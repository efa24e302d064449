// The whole game in-process on the default content pack, with the saved state in a real
// store file: the needs model, the reward manager and the HUD as the main scene wires them,
// with rooms really loaded. The kitchen and the bathroom stand in as empty rooms; what they
// would ask of the needs model the test asks itself, at the moment the room would.
#include "ProgressFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Keys = PlayerPrefsConstants;
using namespace Zandor::Managers;
using XP = RewardManager::XPType;

class GameFlowTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("zandor-progress-flow-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakePack();
        App::Options options;
        options.headless = true;
        options.prefs = dir / "prefs.sqlite3";
        options.content = dir / "content";
        host = std::make_unique<App::GameHost>(options);
        sceneLoads = Engine::SceneEvents::SceneLoaded.Subscribe([this](const std::string& name) {
            loads.push_back({name, Engine::Time::TimeSinceStartup()});
        });
    }
    void TearDown() override {
        Engine::SceneEvents::SceneLoaded.Unsubscribe(sceneLoads);
        host.reset();
        ProgressTest::TearDown();
        Engine::Resources::ClearCache();
        fs::remove_all(dir);
    }

    // The pack as built, with stand-ins for the kitchen and the bathroom.
    void MakePack() {
        const fs::path pack = ZANDOR_CONTENT_DIR;
        std::error_code linkFailed;
        fs::copy(pack, dir / "content", fs::copy_options::recursive | fs::copy_options::create_hard_links,
                 linkFailed);
        if (linkFailed) {
            fs::remove_all(dir / "content");
            fs::copy(pack, dir / "content", fs::copy_options::recursive);
        }
        // Empty rooms, also where the pack has the real one, so that only the needs model acts
        // on a visit. The copy's files may be links to the pack's: unlink before writing.
        for (const char* room : {"RoomKitchen", "RoomBathroom"}) {
            const fs::path scene = dir / "content" / "Scenes" / (std::string(room) + ".json");
            fs::remove(scene);
            std::ofstream(scene) << R"({"name": ")" << room << R"(", "objects": []})";
        }
    }

    // Saved state as an earlier run left it, written to the store file before the game starts.
    void SaveBeforeStart(const std::function<void()>& write) {
        PrefsStore::Open(dir / "prefs.sqlite3");
        write();
        PrefsStore::Close();
    }
    static void SaveNeeds(float social, float hunger, float bathroom, float fun, const std::string& at) {
        PrefsStore::WriteText(Keys::StatusSocial, NeedText::Format(social));
        PrefsStore::WriteText(Keys::StatusHunger, NeedText::Format(hunger));
        PrefsStore::WriteText(Keys::StatusBathroom, NeedText::Format(bathroom));
        PrefsStore::WriteText(Keys::StatusFun, NeedText::Format(fun));
        PrefsStore::WriteText(Keys::TimeUpdatedStatus, DateText::Format(At(at)));
    }

    // Starts the game at that local time and runs it until the main room has settled.
    void Boot(const std::string& clock) {
        host->Boot();
        SetClock(clock); // the engine clock starts again from zero with the process
        ASSERT_TRUE(RunUntil(
            [] {
                auto* c = GameController::Instance();
                return c && c->SceneLoaded() && Engine::SceneManager::GetActiveSceneName() == "RoomMain";
            },
            5));
    }
    void Restart(const std::string& clock) {
        host->Shutdown();
        loads.clear();
        Boot(clock);
    }
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Step); ++i) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }
    // Opens a room the way the HUD does and waits for it to load.
    void OpenRoom(const std::string& room) {
        GameController::Instance()->ChangeRoom(room, true);
        ASSERT_TRUE(RunUntil([&] { return Engine::SceneManager::GetActiveSceneName() == room; }, 3)) << room;
    }
    double LoadedAt(const std::string& scene) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->first == scene) return it->second;
        ADD_FAILURE() << scene << " never loaded";
        return 0;
    }

    static PetManager& Pets() { return *PetManager::Instance(); }
    static RewardManager& Rewards() { return *RewardManager::Instance(); }
    static const Trevam::Data::PetData& PetDB() { return *Pets().petDB; }
    static const Trevam::Data::RewardData& RewardDB() { return *Rewards().rewardDB; }

    fs::path dir;
    std::unique_ptr<App::GameHost> host;
    std::vector<std::pair<std::string, double>> loads;
    int sceneLoads = 0;
};

TEST_F(GameFlowTest, TheManagersComeUpWithTheMainSceneAndKeepAcrossRooms) {
    Boot("2026-12-22T08:00:00+01:00");
    auto* pets = PetManager::Instance();
    auto* rewards = RewardManager::Instance();
    ASSERT_TRUE(pets && rewards && GUIManager::Instance());
    EXPECT_TRUE(pets->initialized);
    EXPECT_NE(pets->petDB, nullptr);
    EXPECT_NE(rewards->rewardDB, nullptr);
    EXPECT_EQ(GUIManager::Instance()->trophies.size(), RewardDB().Trophys.size());
    OpenRoom("RoomKitchen");
    OpenRoom("RoomMain");
    EXPECT_EQ(PetManager::Instance(), pets);
    EXPECT_EQ(RewardManager::Instance(), rewards);
}

TEST_F(GameFlowTest, AMealIsAppliedWhenTheMainRoomHasBeenOpenForOnePointTwoSeconds) {
    SaveBeforeStart([] { SaveNeeds(50, 30, 50, 50, "2026-12-22T08:00:00+01:00"); });
    Boot("2026-12-22T08:00:00+01:00");
    OpenRoom("RoomKitchen");
    const float before = Pets().statusHunger;
    Pets().UpdateStatusHunger(XP::Kitchen); // the pet finished its meal
    Run(3);
    EXPECT_EQ(Pets().targetStatusHunger, PetDB().GainPerKitchen);
    EXPECT_LE(Pets().statusHunger, before);

    GameController::Instance()->ChangeRoom("RoomMain", true);
    ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::GetActiveSceneName() == "RoomMain"; }, 3));
    const double opened = LoadedAt("RoomMain");
    ASSERT_TRUE(RunUntil([] { return Pets().targetStatusHunger == 0; }, 3));
    EXPECT_NEAR(Engine::Time::TimeSinceStartup() - opened, 1.2, 0.05);
    EXPECT_NEAR(Pets().statusHunger, before + PetDB().GainPerKitchen, 0.05);
    EXPECT_NEAR(NeedText::Parse(PrefsStore::ReadText(Keys::StatusHunger)), Pets().statusHunger, 1e-4);

    // Saved with the gain; the HUD shows it when the star lands.
    const float level = GUIManager::Instance()->LevelShown();
    EXPECT_EQ(Rewards().Level(), level + RewardDB().XPKitchen);
    Run(1.45);
    EXPECT_EQ(GUIManager::Instance()->LevelShown(), level);
    Run(0.1);
    EXPECT_EQ(GUIManager::Instance()->LevelShown(), level + RewardDB().XPKitchen);
}

TEST_F(GameFlowTest, AChatFinishedInTheMainRoomIsAppliedAtOnce) {
    Boot("2026-12-22T08:00:00+01:00");
    Run(2);
    const float before = Pets().statusSocial;
    Pets().UpdateStatusSocial(XP::SocialChat);
    EXPECT_NEAR(Pets().statusSocial, before + PetDB().GainPerSocialChat, 1e-3);
    EXPECT_EQ(Pets().targetStatusSocial, 0);
}

TEST_F(GameFlowTest, RegainingFocusAppliesTheHourAwayAndSavesIt) {
    SaveBeforeStart([] { SaveNeeds(80, 60, 50, 40, "2026-12-22T08:00:00+01:00"); });
    Boot("2026-12-22T08:00:00+01:00");
    const float hunger = Pets().statusHunger;
    Engine::World::Instance().SetFocus(false);
    SetClock("2026-12-22T09:00:00+01:00");
    Engine::World::Instance().SetFocus(true);
    // The hour, plus the fraction of a second since the last regular save.
    EXPECT_NEAR(Pets().statusHunger, hunger + PetDB().StatHungerDecayRate * 3600, 0.01);
    EXPECT_EQ(PrefsStore::ReadText(Keys::TimeUpdatedStatus), DateText::Format(Engine::WallClock::Now()));
    EXPECT_NEAR(NeedText::Parse(PrefsStore::ReadText(Keys::StatusHunger)), Pets().statusHunger, 1e-4);
}

TEST_F(GameFlowTest, AHungryIdlePetRemindsWithAHungryLine) {
    SaveBeforeStart([] { SaveNeeds(80, 20, 80, 80, "2026-12-22T08:00:00+01:00"); });
    int spoken = 0;
    Boot("2026-12-22T08:00:00+01:00");
    // The greeting chat keeps the pet busy, and the reminder waits for it; the child cancels it.
    Run(3);
    ASSERT_EQ(Pets().CurrentState(), PetManager::PetState::Chating);
    const float counted = Pets().conAlertHunger;
    GUIManager::Instance()->OnClickCancel();
    ASSERT_EQ(Pets().CurrentState(), PetManager::PetState::Idle);
    const double cancelled = Engine::Time::TimeSinceStartup();
    auto* chat = ChatManager::Instance();
    ASSERT_NE(chat, nullptr);
    const int token = chat->onStartDialogue.Subscribe([&] { ++spoken; });
    std::vector<std::string> lines;
    const int sink = Engine::Log::AddSink([&](Engine::LogLevel, const std::string& text) {
        if (text.starts_with("Speak")) lines.push_back(text);
    });
    ASSERT_TRUE(RunUntil([&] { return !TriggerTimes("frameHunger", "Jump").empty(); }, 60 - counted + 0.1));
    chat->onStartDialogue.Unsubscribe(token);
    Engine::Log::RemoveSink(sink);
    EXPECT_NEAR(TriggerTimes("frameHunger", "Jump")[0] - cancelled, 60 - counted, 0.1);
    EXPECT_EQ(spoken, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("SpeakVOHungry_")) << lines[0];
}

TEST_F(GameFlowTest, NeedsTotalAndRewardsSurviveARestartThroughTheStore) {
    SaveBeforeStart([] { SaveNeeds(80, 60, 50, 40, "2026-12-22T08:00:00+01:00"); });
    Boot("2026-12-22T08:00:00+01:00");
    Pets().UpdateStatusSocial(XP::SocialChat); // 80 + 25: full, today's social reward
    EXPECT_FALSE(Rewards().allowRewardStatusSocial);
    Run(2);
    const float total = RewardDB().XPSocialChat + RewardDB().RewardSocial;
    EXPECT_EQ(Rewards().Level(), total);
    const float hunger = Pets().statusHunger;

    // Closed, and opened again two hours later.
    Restart("2026-12-22T10:00:00+01:00");
    EXPECT_EQ(Rewards().Level(), total);
    EXPECT_FALSE(Rewards().allowRewardStatusSocial);
    EXPECT_NEAR(Pets().statusHunger, hunger + PetDB().StatHungerDecayRate * 7200, 0.05);
    EXPECT_NEAR(Pets().statusSocial, 100 + PetDB().StatSocialDecayRate * 7200, 0.05);
}

TEST_F(GameFlowTest, FourDailyRewardsInOneRunCompleteTheQuestWithItsBonus) {
    SaveBeforeStart([] { SaveNeeds(90, 90, 90, 90, "2026-12-22T08:00:00+01:00"); });
    Boot("2026-12-22T08:00:00+01:00");
    auto* popup = GUIManager::Instance()->dailyQuest;
    ASSERT_NE(popup, nullptr);
    Pets().UpdateStatusSocial(XP::SocialChat); // in the main room: at once
    OpenRoom("RoomKitchen");
    Pets().UpdateStatusHunger(XP::Kitchen);
    OpenRoom("RoomBathroom");
    Pets().UpdateStatusBathroom(XP::Bathroom);
    OpenRoom("RoomMain");
    Run(1.3); // the hunger and bathroom rewards come with the room
    EXPECT_EQ(Rewards().dailyRewardCon, 3);
    EXPECT_TRUE(Rewards().allowRewardDailyQuest);
    EXPECT_FALSE(popup->activeSelf());

    const float before = GUIManager::Instance()->LevelShown();
    Run(2);
    const float landed = GUIManager::Instance()->LevelShown();
    EXPECT_GT(landed, before);
    EXPECT_EQ(Rewards().Level(), landed);
    Pets().UpdateStatusFun(XP::GameChat, 1); // the last item of a chat game: the fourth reward
    EXPECT_FALSE(Rewards().allowRewardDailyQuest);
    EXPECT_EQ(PrefsStore::ReadText(Keys::LastDailyQuestDate), DateText::Format(Engine::WallClock::Now()));
    Run(1.55);
    EXPECT_FALSE(popup->activeSelf());
    Run(0.1);
    EXPECT_TRUE(popup->activeSelf());
    const float withFun = landed + RewardDB().XPGameChat + RewardDB().RewardFun;
    EXPECT_EQ(GUIManager::Instance()->LevelShown(), withFun);
    EXPECT_EQ(Rewards().Level(), withFun + RewardDB().RewardDailyBonus) << "the bonus is saved at once";
    Run(3);
    EXPECT_FALSE(popup->activeSelf());
    Run(1.4);
    EXPECT_EQ(GUIManager::Instance()->LevelShown(), withFun);
    Run(0.2);
    EXPECT_EQ(GUIManager::Instance()->LevelShown(), withFun + RewardDB().RewardDailyBonus);

    Restart("2026-12-22T12:00:00+01:00");
    EXPECT_FALSE(Rewards().allowRewardDailyQuest);
    Restart("2026-12-23T08:00:00+01:00");
    EXPECT_TRUE(Rewards().allowRewardDailyQuest);
    EXPECT_TRUE(Rewards().allowRewardStatusHunger);
}

} // namespace
