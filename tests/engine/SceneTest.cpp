/*
 * Builds object trees from JSON templates and scene files and checks the live result: references,
 * error positions, scene switching and the limits on resource paths. The fixture empties the World
 * and points Resources at a temporary directory before a test, since both are shared by the whole
 * process. Template tests go from Parse through ObjectBuilder::Instantiate; scene tests write
 * files, load them by bare name through SceneManager and step World::Frame.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
struct Pointer : Component {
    GameObject* target = nullptr;
    Pointer* peer = nullptr;
    int count = 0;
    std::vector<std::string> words;
    int awakeCount = 0;
    MethodBinding onPoke;
    void Awake() override { ++awakeCount; }
    // These names are the JSON keys. A key that is not among them, such as the misspelt "cuont",
    // is refused as an unknown field.
    void Fields(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("count", count);
        v.Field("words", words);
        v.Field("onPoke", onPoke);
    }
    // Captures this, so a binding resolved to one instance raises that instance's count and no
    // other's.
    void Methods(MethodTable& m) override { m.Method("Bump", [this] { ++count; }); }
};
ENGINE_COMPONENT(Pointer, "TestPointer");

struct Survivor : Component {
    int value = 0;
    void Awake() override { GameObject::DontDestroyOnLoad(gameObject()); }
};
ENGINE_COMPONENT(Survivor, "TestSurvivor");

// Nanoseconds per frame; the integer division drops the fraction, giving 33,333,333.
constexpr int64_t Frame30 = 1'000'000'000 / 30;

struct SceneTest : ::testing::Test {
    fs::path root;
    void SetUp() override {
        World::Instance().Clear();
        Time::Reset();
        SceneManager::Install();
        SceneManager::Reset();
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        root = fs::temp_directory_path() / ("zandor-scene-" + std::to_string(::getpid()));
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Templates");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        World::Instance().Clear();
        // remove_all deletes a symbolic link itself and does not follow it, so the link to /etc
        // made by one test costs nothing outside root.
        fs::remove_all(root);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the next call reads it. The parent directory must be one that SetUp made.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    static std::shared_ptr<Template> Parse(const std::string& text) {
        return Template::FromJson(JsonNode::ParseText(text, "Templates/T.json"), "Templates/T");
    }
};

// Paths begin with the template's own root name, so "Card/Icon" means the icon inside whichever
// copy is being built. The icon's count is not set and starts at 0.
const char* CardTemplate = R"({
  "name": "Card",
  "components": [{"type": "TestPointer", "target": "Card/Icon", "peer": "Card/Icon", "count": 2,
                  "words": ["a", "b"], "onPoke": {"target": "Card/Icon", "method": "Bump"}}],
  "children": [{"name": "Icon", "position": [1, 2], "components": [{"type": "TestPointer"}]}]
})";
} // namespace

TEST_F(SceneTest, InstantiateTwiceGivesIndependentCopiesWithInnerReferences) {
    auto t = Parse(CardTemplate);
    auto* a = ObjectBuilder::Instantiate(*t, nullptr);
    auto* b = ObjectBuilder::Instantiate(*t, nullptr);
    ASSERT_NE(a, b);
    auto* pa = a->GetComponent<Pointer>();
    auto* pb = b->GetComponent<Pointer>();
    EXPECT_EQ(pa->target, a->transform()->Find("Icon")->gameObject());
    EXPECT_EQ(pb->target, b->transform()->Find("Icon")->gameObject());
    EXPECT_EQ(pa->peer, pa->target->GetComponent<Pointer>());
    EXPECT_EQ(pa->words, (std::vector<std::string>{"a", "b"}));
    // Calls Bump on the icon: the count in copy a goes from 0 to 1 while the one in b must stay 0.
    pa->onPoke();
    EXPECT_EQ(pa->peer->count, 1);
    EXPECT_EQ(pb->peer->count, 0);
    EXPECT_EQ(pa->awakeCount, 1);
}

TEST_F(SceneTest, CloneOfAContentObjectPointsIntoTheCopy) {
    auto* a = ObjectBuilder::Instantiate(*Parse(CardTemplate), nullptr);
    a->transform()->localPosition = {50, 60, 0};
    auto* copy = GameObject::Instantiate(a);
    ASSERT_NE(copy, nullptr);
    // A plain copy of the pointer would still name the icon of a; the clone has to redirect it to
    // its own child.
    EXPECT_EQ(copy->GetComponent<Pointer>()->target, copy->transform()->Find("Icon")->gameObject());
    EXPECT_EQ(copy->transform()->localPosition, Vector3(50, 60, 0));
}

TEST_F(SceneTest, BadTemplatesFailNamingFileAndPointerAndLeaveNothing) {
    struct Case {
        const char* json;
        const char* where;
        const char* problem;
    };
    // Each case has one mistake, and where is the JSON pointer to it. In the fifth the target X
    // exists, so the position is the method key rather than the target key.
    const Case cases[] = {
        {R"({"name":"X","components":[{"type":"NoSuchThing"}]})", "/components/0/type", "unknown component type"},
        {R"({"name":"X","components":[{"type":"TestPointer","target":"X/Missing"}]})", "/components/0/target",
         "no object at path"},
        {R"({"name":"X","components":[{"type":"TestPointer","count":"three"}]})", "/components/0/count",
         "expected an integer"},
        {R"({"name":"X","components":[{"type":"TestPointer","cuont":3}]})", "/components/0/cuont", "unknown field"},
        {R"({"name":"X","children":[{"name":"Y","components":[{"type":"TestPointer","onPoke":{"target":"X","method":"Nope"}}]}]})",
         "/children/0/components/0/onPoke/method", "has a method"},
        {R"({"name":"X","positon":[1,2]})", "/positon", "unknown field"},
    };
    for (auto& c : cases) {
        size_t before = World::Instance().ObjectCount();
        try {
            ObjectBuilder::Instantiate(*Parse(c.json), nullptr);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "Templates/T.json");
            EXPECT_EQ(e.where, c.where) << e.what();
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
        }
        EXPECT_EQ(World::Instance().ObjectCount(), before) << c.json;
    }
    try {
        Parse("{\"name\": \"X\",\n \"components\": [}");
        ADD_FAILURE();
    } catch (const ContentError& e) {
        EXPECT_NE(e.where.find("line 2"), std::string::npos) << e.what();
    }
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndSurvivorsKeepState) {
    Write("Scenes/One.json", R"({"objects":[{"name":"keeper","components":[{"type":"TestSurvivor"}]},{"name":"old"}]})");
    Write("Scenes/Two.json", R"({"objects":[{"name":"new"}]})");
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    World::Instance().Frame(Frame30);
    auto* keeper = GameObject::Find("keeper")->GetComponent<Survivor>();
    // Differs from the default 0, so a keeper rebuilt by the load would be noticed.
    keeper->value = 42;
    auto op = SceneManager::LoadSceneAsync("Two");
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "One");
    World::Instance().Frame(Frame30);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    ASSERT_NE(GameObject::Find("new"), nullptr);
    ASSERT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper")->GetComponent<Survivor>()->value, 42);
}

TEST_F(SceneTest, MissingOrBrokenSceneKeepsTheOldOne) {
    Write("Scenes/One.json", R"({"objects":[{"name":"a"}]})");
    Write("Scenes/Broken.json", R"({"objects":[{"name":"b","components":[{"type":"Nope"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    std::vector<std::string> errors;
    // The sink refers to the local errors vector, so it has to be removed before that vector goes
    // out of scope.
    int sink = Log::AddSink([&](LogLevel l, const std::string& t) {
        if (l == LogLevel::Error) errors.push_back(t);
    });
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    Log::RemoveSink(sink);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "One");
    EXPECT_NE(GameObject::Find("a"), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("Scenes/Broken.json: /objects/0/components/0/type"), std::string::npos) << errors[1];
}

TEST_F(SceneTest, ResourcesStayInsideTheContentRoot) {
    Write("Templates/Ok.json", R"({"name":"ok"})");
    EXPECT_NE(Resources::Load<Template>("Templates/Ok"), nullptr);
    for (const char* bad : {"../x", "/etc/passwd", "Templates/../../x", "", "Templates/.."}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        EXPECT_THROW(Resources::LoadOrThrow<Template>(bad), ContentError) << bad;
    }
    EXPECT_TRUE(Resources::IsSafePath("Templates/../Templates/Ok"));
    fs::create_directory_symlink("/etc", root / "Templates" / "escape");
    // The path's text stays below the root but the link leads out of it, so Resolve must give
    // nothing.
    EXPECT_FALSE(Resources::Resolve("Templates/escape/passwd", ""));
}

TEST_F(SceneTest, APlacedTemplatesReferencesStayInsideIt) {
    // Inside the file the path starts with Panel, the template's own name, though the scene places
    // it as Placed. The scene's own objects reach the same child by its placed path,
    // Root/Placed/Inner.
    Write("Templates/Panel.json", R"({"name":"Panel","components":[{"type":"TestPointer","target":"Panel/Inner"}],
                                      "children":[{"name":"Inner"}]})");
    Write("Scenes/Host.json", R"({"objects":[{"name":"Root","children":[{"name":"Placed","template":"Templates/Panel"}]},
                                            {"name":"Other","components":[{"type":"TestPointer","target":"Root/Placed/Inner"}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Host"));
    auto* placed = GameObject::Find("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<Pointer>()->target, placed->transform()->Find("Inner")->gameObject());
    EXPECT_EQ(GameObject::Find("Other")->GetComponent<Pointer>()->target, placed->transform()->Find("Inner")->gameObject());
}
