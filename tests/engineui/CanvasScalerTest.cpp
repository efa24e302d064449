/*
 * Checks how a canvas scaler sizes a layout for screens of other shapes. The scale formula is
 * tested first on its own, as a plain function. The fixture then builds a canvas with one button
 * near the top-right corner and one in the centre, resizes the window and steps a frame so that
 * the scaler can act. Results are read both from the transforms and from which buttons real taps
 * reach, so drawing and hit testing have to agree.
 */
#include "UiFixture.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {

using Mode = CanvasScaler::ScaleMode;

// The factor is widthRatio^(1 - match) x heightRatio^match, with match clamped to 0..1. For 768 x
// 1024 at 0.25 the ratios are 1.067 and 0.8, which give about 0.993. A reference with a zero side
// has no usable ratio, so the factor falls back to the letterbox scale, the smaller of the two
// ratios to 720 x 1280.
TEST(CanvasScalerScale, BlendsTheWidthAndHeightRatiosInLog2Space) {
    struct Case {
        const char* what;
        Mode mode;
        Vector2 reference;
        float match, width, height;
        float pixelsPerUnit;
    };
    // The two ratios are inverses here, so their geometric mean is 1: turning the reference screen
    // on its side leaves the size alone at the halfway weight.
    const float geometric = std::sqrt((1280.0f / 720) * (720.0f / 1280));
    const Case cases[] = {
        {"the reference screen", Mode::ScaleWithScreenSize, {720, 1280}, 0.5f, 720, 1280, 1},
        {"a smaller phone of its shape", Mode::ScaleWithScreenSize, {720, 1280}, 0.5f, 450, 800, 0.625f},
        {"landscape, matching the width", Mode::ScaleWithScreenSize, {720, 1280}, 0, 1280, 720, 1280.0f / 720},
        {"landscape, matching the height", Mode::ScaleWithScreenSize, {720, 1280}, 1, 1280, 720, 720.0f / 1280},
        {"landscape, halfway is the geometric mean", Mode::ScaleWithScreenSize, {720, 1280}, 0.5f, 1280, 720,
         geometric},
        {"a quarter of the way", Mode::ScaleWithScreenSize, {720, 1280}, 0.25f, 768, 1024,
         std::pow(768.0f / 720, 0.75f) * std::pow(0.8f, 0.25f)},
        {"a weight past 1 is the height", Mode::ScaleWithScreenSize, {720, 1280}, 3, 768, 1024, 0.8f},
        {"a weight below 0 is the width", Mode::ScaleWithScreenSize, {720, 1280}, -1, 768, 1024, 768.0f / 720},
        {"another reference", Mode::ScaleWithScreenSize, {1080, 1920}, 0.5f, 720, 1280, 720.0f / 1080},
        {"a reference of no size is the letterbox", Mode::ScaleWithScreenSize, {0, 1280}, 0, 1280, 720,
         720.0f / 1280},
        {"one pixel a unit, whatever the screen", Mode::ConstantPixelSize, {720, 1280}, 1, 1280, 720, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CanvasScaler::ScaleFactor(c.mode, c.reference, c.match, {c.width, c.height}), c.pixelsPerUnit,
                    1e-5f);
    }
}

// A 720 x 1280 layout with two buttons of 100 x 100 units, and a log of the clicks they receive.
struct CanvasScalerTest : UiFixture {
    GameObject* root = nullptr;
    CanvasScaler* scaler = nullptr;
    GameObject* corner = nullptr; // a button at the layout's top-right corner
    GameObject* middle = nullptr; // and one at its centre
    std::vector<std::string> clicks;

    void SetUp() override {
        // The base set-up has to come first, since it prepares the World in which these objects
        // are made.
        UiFixture::SetUp();
        root = GameObject::Create("Hud");
        root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = 0.5f;
        // The corner button reaches to (710, 1270), 10 units short of the layout's edges, so a
        // small enlargement is enough to push it off the screen.
        corner = Button("corner", {660, 1220});
        middle = Button("middle", {360, 640});
    }
    GameObject* Button(const std::string& name, Vector2 centre) {
        auto* o = Rect(name, root->transform(), centre, {100, 100});
        o->AddComponent<Image>();
        // Inside this struct the plain name Button means the helper method, so the component needs
        // its namespace. The name is captured by value because the handler outlives this call.
        o->AddComponent<Engine::Button>()->onClick += [this, name] { clicks.push_back(name); };
        return o;
    }
    void Resize(int width, int height, float match) {
        Screen::SetSize(width, height);
        scaler->matchWidthOrHeight = match;
        // The new size and weight show in the transforms only after a frame has run.
        Step();
    }
    // The button's width on screen, in pixels.
    static float PixelWidth(GameObject* o) {
        // Measures between the left and right edges, 50 units either side of the centre, and so
        // matches only objects 100 units wide with a central pivot.
        const Transform* t = o->transform();
        return (Screen::LogicalToPixels(t->TransformPoint({50, 0, 0}).XY()) -
                Screen::LogicalToPixels(t->TransformPoint({-50, 0, 0}).XY()))
            .x;
    }
    // Press and release go into separate frames, and the click is complete after the second one.
    void Tap(Vector2 pixels) {
        Input::InjectPointerDown(pixels);
        Step();
        Input::InjectPointerUp(pixels);
        Step();
    }
};

// On a screen of the reference's shape the layout is exactly as made, at any size.
TEST_F(CanvasScalerTest, TheReferenceShapeKeepsTheLayoutAsMade) {
    // All three sizes have the reference's 9:16 shape, so both ratios are equal and the weight
    // makes no difference. The letterbox does the whole enlargement: 450 / 720 = 800 / 1280 =
    // 0.625.
    for (auto [width, height] : {std::pair{720, 1280}, {450, 800}, {1440, 2560}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        for (float match : {0.0f, 0.5f, 1.0f}) {
            Resize(width, height, match);
            EXPECT_EQ(root->transform()->localPosition, Vector3(0, 0, 0));
            EXPECT_EQ(root->transform()->localScale, Vector3::One());
            EXPECT_EQ(corner->transform()->position(), Vector3(660, 1220, 0));
        }
    }
}

// The weight decides the buttons' size on screen, the layout staying centred; taps reach
// what is drawn where it is drawn, and nothing beyond the logical screen.
TEST_F(CanvasScalerTest, TheWeightSizesTheLayoutAndTapsFollowIt) {
    struct Case {
        const char* shape;
        int width, height;
        float match;
        // Whether the corner button's centre still falls within the logical screen.
        bool cornerShown;
    };
    // At 4:3 halfway the factor is 0.924 and the letterbox scale 0.8, so the layout grows by 1.155
    // about its centre. The corner's y becomes 640 + 580 x 1.155, about 1310, beyond 1280.
    // Matching the height gives 0.8 / 0.8 = 1 and leaves it in place.
    const Case cases[] = {
        {"4:3 matching the height", 768, 1024, 1, true},
        {"4:3 halfway", 768, 1024, 0.5f, false},
        {"16:9 matching the height", 1280, 720, 1, true},
        {"16:9 halfway", 1280, 720, 0.5f, false},
        {"19.5:9 matching the width", 1080, 2340, 0, true},
        {"19.5:9 matching the height", 1080, 2340, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        Resize(c.width, c.height, c.match);
        const float pixelsPerUnit = CanvasScaler::ScaleFactor(Mode::ScaleWithScreenSize, {720, 1280}, c.match,
                                                              {float(c.width), float(c.height)});
        EXPECT_NEAR(PixelWidth(middle), 100 * pixelsPerUnit, 0.01f);
        EXPECT_NEAR(PixelWidth(corner), 100 * pixelsPerUnit, 0.01f);
        const Vector2 centre = Screen::LogicalToPixels(middle->transform()->position().XY());
        EXPECT_NEAR(centre.x, c.width / 2.0f, 0.01f);
        EXPECT_NEAR(centre.y, c.height / 2.0f, 0.01f);

        // The corner button's own centre, and a point just inside its edge.
        const Vector2 cornerAt = Screen::LogicalToPixels(corner->transform()->position().XY());
        // Two units inside the button's left and top edges. In the cases where the centre is off
        // the screen this point is above the top edge as well, so neither tap may click.
        const Vector2 inside = Screen::LogicalToPixels(corner->transform()->TransformPoint({-48, 48, 0}).XY());
        const Vector2 logical = Screen::PixelsToLogical(cornerAt);
        // Only the right and top limits matter, as the button sits up and to the right of the
        // centre from which the layout grows.
        const bool onScreen = logical.x <= Screen::LogicalWidth && logical.y <= Screen::LogicalHeight;
        EXPECT_EQ(onScreen, c.cornerShown);
        // The clicks pile up in the fixture, so each case starts with an empty list.
        clicks.clear();
        Tap(inside);
        Tap(cornerAt);
        Tap(centre);
        const std::vector<std::string> wanted =
            c.cornerShown ? std::vector<std::string>{"corner", "corner", "middle"}
                          : std::vector<std::string>{"middle"};
        EXPECT_EQ(clicks, wanted);
    }
}

// The placement the canvas was given is the layout's on the reference screen; a canvas
// inside another is laid out by the outer one, not by its own scaler.
TEST_F(CanvasScalerTest, TheCanvasKeepsItsOwnPlacementAndOnlyTheOutermostScales) {
    auto* placed = GameObject::Create("Placed");
    placed->transform()->localPosition = {10, 20, 3};
    placed->transform()->localScale = {0.5f, 0.5f, 1};
    placed->AddComponent<Canvas>();
    placed->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    // The inner canvas has a different weight, 0, so its own scaler would show in its transform if
    // it acted.
    auto* inner = GameObject::Create("Inner", placed->transform());
    inner->transform()->localPosition = {100, 100, 0};
    inner->AddComponent<Canvas>();
    inner->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0;

    Resize(720, 1280, 1);
    EXPECT_EQ(placed->transform()->localPosition, Vector3(10, 20, 3));
    EXPECT_EQ(placed->transform()->localScale, Vector3(0.5f, 0.5f, 1));

    // The weight passed here goes to the fixture's scaler; the placed canvas keeps its own 0.5.
    Resize(1280, 720, 1);
    const float k = std::sqrt((1280.0f / 720) / (720.0f / 1280)); // points a unit at 16:9, halfway
    EXPECT_NEAR(placed->transform()->localScale.x, 0.5f * k, 1e-4f);
    // Positions grow away from the logical centre. With k = 1.778 the x of 10 becomes 360 - 350 x
    // 1.778, about -262, while z is left alone.
    EXPECT_NEAR(placed->transform()->localPosition.x, 360 + (10 - 360) * k, 1e-2f);
    EXPECT_NEAR(placed->transform()->localPosition.y, 640 + (20 - 640) * k, 1e-2f);
    EXPECT_EQ(placed->transform()->localPosition.z, 3);
    EXPECT_EQ(inner->transform()->localPosition, Vector3(100, 100, 0));
    EXPECT_EQ(inner->transform()->localScale, Vector3::One());
}

} // namespace
