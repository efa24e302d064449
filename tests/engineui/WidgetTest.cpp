/*
 * Checks widgets without pointer input: loading from JSON, rejected content, text announcements,
 * and the geometry and colours that widgets compute. Content tests send a JSON string through
 * Template and ObjectBuilder and inspect the live components; the others build objects in code,
 * set fields and read the result. Only the button colour test steps frames. The markup test needs
 * no world and does without the fixture.
 */
#include "UiFixture.h"

#include "engine/json/ContentError.h"
#include "engine/json/JsonNode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cmath>

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {

// Gives content a method to call, so a test can count how often a button's onClick list reached
// it.
struct Counter : Component {
    int count = 0;
    void Methods(MethodTable& m) override { m.Method("Bump", [this] { ++count; }); }
};
// Ties the type to the name that the JSON uses in its "type" field; the C++ name is not what
// content refers to.
ENGINE_COMPONENT(Counter, "TestUiCounter");

struct WidgetTest : UiFixture {
    static GameObject* Build(const std::string& json) {
        // The first path goes to the JSON parser and is the one expected in error messages; the
        // second, without extension, names the template.
        auto t = Template::FromJson(JsonNode::ParseText(json, "Templates/T.json"), "Templates/T");
        return ObjectBuilder::Instantiate(*t, nullptr);
    }
};

// Shoelace formula: the cross products of neighbouring corners add up to twice the area. For the
// unit square they are 0, 1, 1 and 0, giving 2 / 2 = 1. The absolute value makes the winding
// irrelevant. An empty polygon gives 0, since the loop with its modulo never runs.
float Area(const std::vector<Vector2>& polygon) {
    double twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return static_cast<float>(std::abs(twice) / 2);
}

} // namespace

TEST_F(WidgetTest, ContentFieldsLoadFromJson) {
    // References are written as paths from the root. The ScrollRect of List names its own child
    // Items, which stands later in the text, so references can only be resolved once the children
    // exist.
    auto* root = Build(R"({
      "name": "Hud", "size": [720, 1280],
      "components": [
        {"type": "Canvas", "sortingOrder": 3},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "TestUiCounter"}
      ],
      "children": [
        {"name": "Panel", "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false,
                                          "blocksRaycasts": false, "ignoreParentGroups": true}]},
        {"name": "Bar", "components": [{"type": "Image", "enabled": false, "color": "#ff000080",
            "fillMethod": "Radial360", "fillAmount": 0.25, "fillOrigin": 2, "fillClockwise": false,
            "preserveAspect": true, "raycastTarget": false}]},
        {"name": "Label", "components": [{"type": "Text", "text": "<b>Hi</b>", "fontSize": 30,
            "alignment": "MiddleCenter", "richText": false, "color": [0, 0, 1]}]},
        {"name": "Go", "components": [
            {"type": "Image"},
            {"type": "Button", "interactable": false, "targetGraphic": "Hud/Bar",
             "onClick": [{"target": "Hud", "method": "Bump"}, {"target": "Hud", "method": "Bump"}]}]},
        {"name": "List", "components": [{"type": "ScrollRect", "content": "Hud/List/Items", "viewport": "Hud/List",
                                         "horizontal": false}],
         "children": [{"name": "Items"}]},
        {"name": "Slot", "components": [{"type": "BoxCollider2D", "size": [10, 20], "offset": [1, 2]},
                                        {"type": "CircleCollider2D", "radius": 4, "enabled": false}]},
        {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5, "isMain": true}]}
      ]
    })");
    // Fatal on purpose, because everything below dereferences root.
    ASSERT_NE(root, nullptr);
    auto* t = root->transform();
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);
    EXPECT_EQ(root->GetComponent<CanvasScaler>()->referenceResolution, Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f);

    auto* group = t->Find("Panel")->gameObject()->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(group->ignoreParentGroups);

    auto* bar = t->Find("Bar")->gameObject()->GetComponent<Image>();
    EXPECT_FALSE(bar->enabled());
    // The last two hex digits are the alpha: 0x80 is 128 of 255, slightly more than a half.
    EXPECT_FLOAT_EQ(bar->color.a, 128 / 255.0f);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    // The field is a plain int whose meaning depends on the fill method; for Radial360 the 2 from
    // the content is the top.
    EXPECT_EQ(bar->fillOrigin, static_cast<int>(Image::Origin360::Top));
    EXPECT_FALSE(bar->fillClockwise);
    EXPECT_TRUE(bar->preserveAspect);
    EXPECT_FALSE(bar->raycastTarget);

    auto* label = t->Find("Label")->gameObject()->GetComponent<Text>();
    // The component keeps the markup as written, tags included.
    EXPECT_EQ(label->text(), "<b>Hi</b>");
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->richText);
    // A colour given as three numbers gets full alpha.
    EXPECT_EQ(label->color, Color(0, 0, 1, 1));

    auto* button = t->Find("Go")->gameObject()->GetComponent<Button>();
    EXPECT_FALSE(button->interactable);
    // The referenced picture is disabled, which does not keep it from being found.
    EXPECT_EQ(button->targetGraphic, bar);
    // The content loaded the button as not interactable, so it is switched on before the press is
    // expected to count.
    button->interactable = true;
    button->Press();
    // Both onClick entries name the same target and method, and both run: duplicates are not
    // merged.
    EXPECT_EQ(root->GetComponent<Counter>()->count, 2);

    auto* scroll = t->Find("List")->gameObject()->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content, t->Find("List/Items"));
    EXPECT_EQ(scroll->viewport, t->Find("List"));
    EXPECT_FALSE(scroll->horizontal);
    // The content does not mention this field, so it shows the default.
    EXPECT_TRUE(scroll->vertical);

    auto* slot = t->Find("Slot")->gameObject();
    EXPECT_EQ(slot->GetComponent<BoxCollider2D>()->size, Vector2(10, 20));
    EXPECT_EQ(slot->GetComponent<BoxCollider2D>()->offset, Vector2(1, 2));
    EXPECT_FLOAT_EQ(slot->GetComponent<CircleCollider2D>()->radius, 4);
    EXPECT_FALSE(slot->GetComponent<CircleCollider2D>()->enabled());

    auto* cam = t->Find("Cam")->gameObject()->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(WidgetTest, BadWidgetContentNamesTheFieldAndFile) {
    struct Bad {
        const char* component;
        const char* complaint;
    };
    // One mistake to a row: two unknown enum values, a method the target does not have, and a
    // misspelt field name. The second string is the word that the error must quote.
    const Bad cases[] = {
        {R"({"type": "Image", "fillMethod": "Diagonal"})", "Diagonal"},
        {R"({"type": "Text", "alignment": "Centre"})", "Centre"},
        {R"({"type": "Button", "onClick": [{"target": "T", "method": "Missing"}]})", "Missing"},
        {R"({"type": "Image", "colour": "#ffffff"})", "colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        try {
            // The object is named T so that the onClick target resolves and only the method is
            // wrong. Loading and instantiating both happen inside the try, so an error from either
            // stage is accepted.
            Build(std::string(R"({"name": "T", "components": [)") + c.component + "]}");
            // Reached only if the bad content raised no error.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Templates/T.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.complaint), std::string::npos) << what;
        }
    }
}

TEST_F(WidgetTest, TextChangeIsAnnouncedOnlyWhenTheTextChanges) {
    std::vector<std::string> announced;
    // Changed is shared by all Text objects, and the handler refers to a local vector. It is
    // attached before the label is built, so the test also shows that loading the initial text
    // announces nothing.
    Text::Changed += [&](Text* t, const std::string& s) { announced.push_back(t->name() + "=" + s); };
    auto* label = Build(R"({"name": "txtFeedback", "components": [{"type": "Text", "text": "start"}]})")
                      ->GetComponent<Text>();
    label->SetText("start");
    label->SetText("Yes or No.");
    label->SetText("Yes or No.");
    // Emptying the text is a change like any other and is announced with an empty string.
    label->SetText("");
    // The handlers must go before the function returns; otherwise a later text change would write
    // into a vector that no longer exists.
    Text::Changed.Clear();
    EXPECT_EQ(announced, (std::vector<std::string>{"txtFeedback=Yes or No.", "txtFeedback="}));
}

TEST_F(WidgetTest, FillPolygonCoversTheFilledShare) {
    auto* image = GameObject::Create("bar")->AddComponent<Image>();
    using M = Image::FillMethod;
    struct Fill {
        M method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vector2> polygon; // empty: only the area is checked
    };
    // Corners are in units of the rectangle, from 0 to 1 with y upwards, and their order counts.
    // Horizontal from origin 1 with 0.25 starts at the right edge and so covers 0.75 to 1. A
    // radial fill begins at the centre, goes to the middle of the starting edge and then round the
    // outline. A sweep of 0.625 is 225 degrees, which ends on a corner and covers five of the
    // eight equal triangles.
    const Fill fills[] = {
        {M::None, 0, true, 0.3f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {M::Horizontal, 0, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {M::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {M::Vertical, 1, true, 0.5f, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
        {M::Radial360, 2, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}}, // top, clockwise
        {M::Radial360, 0, false, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}}, // bottom, counter-clockwise
        {M::Radial360, 1, true, 0.625f, {}},
        {M::Radial360, 3, false, 1, {}},
        {M::Horizontal, 0, true, 0, {}},
        {M::Radial360, 0, true, -1, {}},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(testing::Message() << "method " << int(f.method) << " origin " << f.origin << " amount " << f.amount);
        // One image serves all rows, so every field is set each time and nothing carries over from
        // the row before.
        image->fillMethod = f.method;
        image->fillOrigin = f.origin;
        image->fillClockwise = f.clockwise;
        image->fillAmount = f.amount;
        auto polygon = image->FillPolygon();
        // Without a fill method the amount is ignored, so the first row's 0.3 still covers
        // everything. A negative amount counts as zero.
        float share = f.method == M::None ? 1 : std::max(0.0f, f.amount);
        // Nothing filled must mean no corners at all, not a polygon of zero area.
        if (share == 0) EXPECT_TRUE(polygon.empty());
        else EXPECT_NEAR(Area(polygon), share, 1e-5);
        if (f.polygon.empty()) continue;
        // Fatal on a mismatch, because the loop below indexes both lists by the same number.
        ASSERT_EQ(polygon.size(), f.polygon.size());
        for (size_t i = 0; i < polygon.size(); ++i) {
            EXPECT_NEAR(polygon[i].x, f.polygon[i].x, 1e-5) << i;
            EXPECT_NEAR(polygon[i].y, f.polygon[i].y, 1e-5) << i;
        }
    }
}

TEST_F(WidgetTest, PreserveAspectFitsThePictureInsideTheRectangle) {
    auto* o = Rect("pet", nullptr, {0, 0}, {200, 100});
    auto* image = o->AddComponent<Image>();
    image->sprite = Sprite::Create("pet", 50, 100);
    // The type is qualified because inside the fixture plain Rect is the helper function. Its
    // first two numbers are the lower left corner relative to the pivot, and without
    // preserveAspect the picture fills the whole rectangle.
    EXPECT_EQ(image->DrawRect(), (Engine::Rect{-100, -50, 200, 100}));
    image->preserveAspect = true;
    // The scale is the smaller of 200 / 50 and 100 / 100, so the picture stays 50 by 100 and is
    // centred across.
    EXPECT_EQ(image->DrawRect(), (Engine::Rect{-25, -50, 50, 100}));
    o->transform()->sizeDelta = {100, 400};
    // Now the width limits it: the smaller of 100 / 50 and 400 / 100 is 2, giving 100 by 200
    // centred in the height.
    EXPECT_EQ(image->DrawRect(), (Engine::Rect{-50, -100, 100, 200}));
}

TEST_F(WidgetTest, DrawColourCarriesTheCanvasGroupsAlpha) {
    auto* outer = GameObject::Create("outer");
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    auto* inner = GameObject::Create("inner", outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* image = GameObject::Create("image", inner->transform())->AddComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    // The alphas multiply up the hierarchy: 0.8 * 0.5 * 0.5 = 0.2. The other channels are left
    // alone.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->DrawColor().r, 1);
    innerGroup->ignoreParentGroups = true;
    // The inner group still counts but cuts off the outer one: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f);
    innerGroup->SetEnabled(false);
    // The same number by another way: the inner group drops out together with its
    // ignoreParentGroups, so the outer alpha applies again.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.4f) << "a disabled group counts for nothing";
}

TEST_F(WidgetTest, ButtonShowsWhetherItCanBePressed) {
    auto* o = GameObject::Create("btn");
    auto* image = o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    // A frame runs after each change before the colour is read, which gives the button its turn to
    // tint the picture.
    Step();
    EXPECT_EQ(image->DrawColor(), Color::White());
    button->interactable = false;
    Step();
    EXPECT_EQ(image->DrawColor(), button->disabledColor);
    // Switched back on, so that the grey that follows can only come from the group.
    button->interactable = true;
    o->AddComponent<CanvasGroup>()->interactable = false;
    Step();
    EXPECT_EQ(image->DrawColor(), button->disabledColor) << "a locked group greys its buttons";
}

TEST(RichTextMarkup, RunsFollowTheTags) {
    // Builds an expected run. An empty colour or size means that the markup set none, which is
    // different from naming a default value.
    auto Run = [](std::string text, bool b = false, bool i = false, std::optional<Color> c = {},
                  std::optional<int> size = {}) { return TextRun{text, b, i, c, size}; };
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // Markup that cannot be understood stays in the text as typed: a lone "<", an unknown tag, a
    // closing tag that matches nothing, or a colour that does not parse, together with its closing
    // tag. A tag left open holds to the end. Empty text gives no runs, not one empty run.
    const Case cases[] = {
        {"plain", {Run("plain")}},
        {"", {}},
        {"say <b>yes</b> or <i>no</i>", {Run("say "), Run("yes", true), Run(" or "), Run("no", false, true)}},
        {"<b><i>both</i></b>", {Run("both", true, true)}},
        {"<color=#00ff00>go</color>", {Run("go", false, false, Color(0, 1, 0, 1))}},
        {"<color=red>stop</color>", {Run("stop", false, false, Color(1, 0, 0, 1))}},
        {"<size=40>big</size>", {Run("big", false, false, {}, 40)}},
        {"a < b", {Run("a < b")}},
        {"<u>kept</u>", {Run("<u>kept</u>")}},
        {"<b>open", {Run("open", true)}},
        {"<b>x</i></b>", {Run("x</i>", true)}},
        {"<color=#zzzzzz>no</color>", {Run("<color=#zzzzzz>no</color>")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup), c.runs);
    }
    EXPECT_EQ(RichText::Plain("<b>Answer</b> the <color=blue>question</color>."), "Answer the question.");
}

TEST_F(WidgetTest, ScrollPositionPlacesTheContentBetweenItsEdges) {
    // The view covers 0 to 200 across and 50 to 150 up. The sums below start from these edges and
    // add or subtract half the content's size to get its centre.
    auto* view = Rect("view", nullptr, {100, 100}, {200, 100});
    auto* content = Rect("content", view->transform(), {100, 100}, {400, 500});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->transform();
    // Content 500 high in a view 100 high: 400 hidden; vertical 1 puts the top edges together.
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(content->transform()->position().x, 100 + 100);  // left edges together
    EXPECT_FLOAT_EQ(content->transform()->position().y, 150 - 250); // top edges together
    scroll->SetVerticalNormalizedPosition(0);
    // Bottom edges together: 50 + 250 = 300, which is 400 above the top position of -100, exactly
    // the hidden height.
    EXPECT_FLOAT_EQ(content->transform()->position().y, 50 + 250);
    scroll->SetNormalizedPosition({0.5f, 0.25f});
    // The position is worked back from where the content stands, hence the tolerance. Vertical
    // 0.25 puts the centre at 300 - 0.25 * 400 = 200.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-6);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-6);
    // Values outside 0 to 1 are clamped, so the content cannot be pushed past its edge.
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    content->transform()->sizeDelta = {100, 50}; // fits: stays at the top left
    // With nothing hidden there is no range to divide, so the numbers passed here have no effect
    // on the placement.
    scroll->SetNormalizedPosition({0.7f, 0.2f});
    EXPECT_FLOAT_EQ(content->transform()->position().x, 0 + 50);
    EXPECT_FLOAT_EQ(content->transform()->position().y, 150 - 25);
}
