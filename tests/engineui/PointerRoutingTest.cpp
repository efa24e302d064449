/*
 * Drives injected pointer input through world frames and checks which handlers run, and in what
 * order. A test builds widgets under a full-screen canvas, injects downs, moves and ups with a
 * Step after each, and compares the shared list heard with the expected sequence. Handlers and
 * button callbacks append to that list, so it has to be emptied before a new phase is judged. At
 * the default screen size, pointer positions and canvas positions use the same numbers.
 */
#include "UiFixture.h"

#include "engine/input/EventSystem.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {

// One list for all objects, so it also records the order of events between different objects.
// SetUp empties it because it outlives a single test.
std::vector<std::string> heard;

// Hears every pointer event and writes "object:event".
struct Listener : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    // A copy of the latest event's data, so a test can look at it after the stroke has ended.
    PointerEventData last;
    void Note(const char* what, PointerEventData& e) {
        heard.push_back(name() + ":" + what);
        last = e;
    }
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
};

// Only clicks: a press on it can still become someone else's drag.
struct ClickCounter : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override { heard.push_back(name() + ":click"); }
};

struct PointerRoutingTest : UiFixture {
    // Parent for the widgets of a test. The layout test replaces it after each World clear,
    // because the old pointer belongs to a cleared object.
    Transform* canvas = nullptr;

    void SetUp() override {
        // The base must run first: it clears the world, which would take a canvas made earlier
        // with it.
        UiFixture::SetUp();
        heard.clear();
        canvas = MakeCanvas("Canvas", 0);
    }
    Transform* MakeCanvas(const std::string& name, int sortingOrder) {
        // Centred on (360, 640), the rectangle covers 0 to 720 across and 0 to 1280 up.
        auto* c = Rect(name, nullptr, {360, 640}, {720, 1280});
        c->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return c->transform();
    }
    static GameObject* Widget(const std::string& name, Transform* parent, Vector2 centre, Vector2 size = {100, 100}) {
        auto* o = Rect(name, parent, centre, size);
        // The Image gives the rectangle something for the pointer to hit, even when no handler
        // sits on the object.
        o->AddComponent<Image>();
        return o;
    }
    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre) {
        auto* b = Widget(name, parent, centre)->AddComponent<Button>();
        // The name is captured by value because the callback runs long after this function has
        // returned.
        b->onClick += [name] { heard.push_back(name + ":click"); };
        return b;
    }
    // Press and release get a frame each, so the press is fully routed before the release arrives.
    static void Tap(Vector2 at) {
        Input::InjectPointerDown(at);
        Step();
        Input::InjectPointerUp(at);
        Step();
    }
    // Down, then each move in its own frame, then up where the last move ended.
    static void Stroke(Vector2 from, std::vector<Vector2> moves) {
        Input::InjectPointerDown(from);
        Step();
        for (auto m : moves) {
            Input::InjectPointerMove(m);
            Step();
        }
        // With no moves the release falls on the press point; calling back() on an empty vector
        // would be undefined.
        Input::InjectPointerUp(moves.empty() ? from : moves.back());
        Step();
    }
};

} // namespace

TEST_F(PointerRoutingTest, TapReachesTheTopmostTargetOnly) {
    // The build functions capture nothing, so they reach the canvas and the member helpers through
    // the fixture passed to them.
    struct Layout {
        const char* name;
        std::function<void(PointerRoutingTest&)> build;
        std::vector<std::string> expected;
    };
    const Layout layouts[] = {
        {"the later sibling is on top",
         [](PointerRoutingTest& t) {
             // The buttons cover 250 to 350 and 270 to 370 on both axes, so the tap at (300, 300)
             // is inside both.
             MakeButton("under", t.canvas, {300, 300});
             MakeButton("over", t.canvas, {320, 320});
         },
         {"over:click"}},
        {"a child is over its parent",
         [](PointerRoutingTest& t) {
             auto* parent = MakeButton("parent", t.canvas, {300, 300});
             MakeButton("child", parent->transform(), {310, 310});
         },
         {"child:click"}},
        {"a higher sortingOrder wins over hierarchy order",
         [](PointerRoutingTest& t) {
             auto* popup = t.MakeCanvas("Popup", 5);
             // Placed first, the popup would lose by hierarchy order, so only its sortingOrder of
             // 5 against 0 can make it win.
             popup->SetAsFirstSibling();
             MakeButton("inPopup", popup, {300, 300});
             MakeButton("inHud", t.canvas, {300, 300});
         },
         {"inPopup:click"}},
        {"UI is over world objects",
         [](PointerRoutingTest& t) {
             auto* world = GameObject::Create("world");
             world->transform()->SetPosition({300, 300, 0});
             world->AddComponent<BoxCollider2D>()->size = {200, 200};
             // Had the world object been hit, this listener would have added its own entries to
             // the list. Being last sibling does not help it either.
             world->AddComponent<Listener>();
             world->transform()->SetAsLastSibling();
             MakeButton("ui", t.canvas, {300, 300});
         },
         {"ui:click"}},
        {"a picture that is not a raycast target lets the tap through",
         [](PointerRoutingTest& t) {
             MakeButton("under", t.canvas, {300, 300});
             // The decoration is the later sibling and covers the button exactly; clearing this
             // flag is all that lets the tap reach the button.
             Widget("decoration", t.canvas, {300, 300})->GetComponent<Image>()->raycastTarget = false;
         },
         {"under:click"}},
        {"a disabled picture lets the tap through",
         [](PointerRoutingTest& t) {
             MakeButton("under", t.canvas, {300, 300});
             Widget("hidden", t.canvas, {300, 300})->GetComponent<Image>()->SetEnabled(false);
         },
         {"under:click"}},
        {"an inactive object lets the tap through",
         [](PointerRoutingTest& t) {
             MakeButton("under", t.canvas, {300, 300});
             MakeButton("inactive", t.canvas, {300, 300})->gameObject()->SetActive(false);
         },
         {"under:click"}},
        {"a picture outside any canvas is no UI: only a collider makes a world object tappable",
         [](PointerRoutingTest& t) {
             auto* world = Rect("worldPicture", nullptr, {300, 300}, {100, 100});
             world->AddComponent<Image>();
             // The listener would report a press if the picture were hit, so an empty list shows
             // that an Image without a canvas is not a target.
             world->AddComponent<Listener>();
             (void)t;
         },
         {}},
        {"a plain picture on top swallows the tap",
         [](PointerRoutingTest& t) {
             MakeButton("under", t.canvas, {300, 300});
             // The panel has no handler but is still the topmost hit. The button is its sibling
             // and not its ancestor, so the press is not handed on to it.
             Widget("panel", t.canvas, {300, 300});
         },
         {}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // Each layout starts from an empty world and an empty list; otherwise objects of earlier
        // rows would still lie under the tap.
        World::Instance().Clear();
        heard.clear();
        canvas = MakeCanvas("Canvas", 0);
        layout.build(*this);
        Tap({300, 300});
        EXPECT_EQ(heard, layout.expected);
    }
}

TEST_F(PointerRoutingTest, NonInteractableButtonTakesNoClickAndDoesNotPassItOn) {
    MakeButton("beneath", canvas, {300, 300});
    auto* top = MakeButton("top", canvas, {300, 300});
    // The button stays the topmost hit and absorbs the tap. The second half turns only this flag
    // back, which shows that nothing else held the click off.
    top->interactable = false;
    Tap({300, 300});
    EXPECT_TRUE(heard.empty());
    top->interactable = true;
    Tap({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"top:click"}));
}

TEST_F(PointerRoutingTest, LockedCanvasGroupSwallowsPressesOnItsSubtree) {
    MakeButton("beneath", canvas, {300, 300});
    // The panel covers 100 to 500 on both axes, the inner button 250 to 350 and the card 375 to
    // 425. That leaves (200, 200) as a point where only the panel is hit.
    auto* panel = Widget("panel", canvas, {300, 300}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* inside = MakeButton("inside", panel->transform(), {300, 300});
    auto* card = Widget("card", panel->transform(), {400, 400}, {50, 50});
    card->AddComponent<Listener>();
    group->interactable = false;
    EXPECT_FALSE(inside->IsInteractable());
    Tap({300, 300});
    // The moves go 50 and 100 points from the press, far enough to start a drag if the card could
    // hear one.
    Stroke({400, 400}, {{400, 450}, {400, 500}});
    Tap({200, 200}); // the panel alone
    EXPECT_TRUE(heard.empty()) << "no click, drag or press under the group, and nothing beneath it";
    group->interactable = true;
    Tap({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"inside:click"}));
}

TEST_F(PointerRoutingTest, GroupThatLetsRaysThroughHidesItsSubtree) {
    MakeButton("beneath", canvas, {300, 300});
    auto* overlay = MakeButton("overlay", canvas, {300, 300});
    // The group sits on the overlay button itself, so it takes the object's own picture out of hit
    // testing as well as any children. This differs from interactable, which blocks without
    // letting the press through.
    overlay->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"beneath:click"}));
}

TEST_F(PointerRoutingTest, DragEventsArriveInOrderAndNoClickFollows) {
    auto* card = Widget("card", canvas, {200, 200});
    auto* listener = card->AddComponent<Listener>();
    // 5 px stays a press; 30 px is past the threshold: the drag begins and moves at once.
    Stroke({200, 200}, {{205, 200}, {230, 200}, {260, 210}, {300, 240}});
    // Three moves lie past the threshold and give three drags, the first in the same frame as the
    // begin. The release is reported before the end of the drag, and no click follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"card:down", "card:begin", "card:drag", "card:drag", "card:drag",
                                               "card:up", "card:end"}));
    // The last event heard is the end of the drag. It carries the release point, still knows where
    // the press began, and still names the card as pressed and dragged object.
    EXPECT_EQ(listener->last.position, Vector2(300, 240));
    EXPECT_EQ(listener->last.pressPosition, Vector2(200, 200));
    EXPECT_EQ(listener->last.pointerPress, card);
    EXPECT_EQ(listener->last.pointerDrag, card);
}

TEST_F(PointerRoutingTest, DragDeltasAreTheMovesBetweenEvents) {
    // Only IDragHandler is implemented, so this also shows that drags arrive without a begin
    // handler.
    struct Deltas : Component, IDragHandler {
        std::vector<Vector2> seen;
        void OnDrag(PointerEventData& e) override { seen.push_back(e.delta); }
    };
    auto* d = Widget("card", canvas, {200, 200})->AddComponent<Deltas>();
    // The first move is already past the threshold, so its delta is the whole way from the press:
    // (0, 30). The second is (210, 260) minus (200, 230), which is (10, 30).
    Stroke({200, 200}, {{200, 230}, {210, 260}});
    EXPECT_EQ(d->seen, (std::vector<Vector2>{{0, 30}, {10, 30}}));
}

TEST_F(PointerRoutingTest, SmallWobbleIsStillATap) {
    Widget("card", canvas, {200, 200})->AddComponent<Listener>();
    // The moves end 5 and about 7.3 points from the press point. The path walked is about 12.2
    // points, but the distance from the press is what has to stay small.
    Stroke({200, 200}, {{204, 203}, {198, 207}});
    EXPECT_EQ(heard, (std::vector<std::string>{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerRoutingTest, DragThresholdIsInLogicalPoints) {
    // The size changes after the canvas exists, so the canvas has to follow it. TearDown resets
    // the screen for the next test.
    Screen::SetSize(1440, 2560); // two pixels a point
    Widget("card", canvas, {200, 200})->AddComponent<Listener>();
    // Under a twice-as-dense screen the card sits at twice the pixel coordinates.
    Stroke({400, 400}, {{415, 400}});
    EXPECT_EQ(heard, (std::vector<std::string>{"card:down", "card:up", "card:click"})) << "15 px is 7.5 points";
    heard.clear();
    // 25 pixels are 12.5 points, which is past the threshold, while the 7.5 points before were
    // not.
    Stroke({400, 400}, {{425, 400}});
    EXPECT_EQ(heard, (std::vector<std::string>{"card:down", "card:begin", "card:drag", "card:up", "card:end"}));
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedTarget) {
    Widget("a", canvas, {200, 200})->AddComponent<ClickCounter>();
    Widget("b", canvas, {500, 200})->AddComponent<ClickCounter>();
    // Both directions are tried, so the result cannot hang on which widget was created first. The
    // release is injected at the other widget with no move in between.
    for (auto [from, to] : {std::pair<Vector2, Vector2>{{200, 200}, {500, 200}}, {{500, 200}, {200, 200}}}) {
        Input::InjectPointerDown(from);
        Step();
        Input::InjectPointerUp(to);
        Step();
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerRoutingTest, HandlersOnAnAncestorHearPressesOnItsPictures) {
    auto* group = GameObject::Create("group", canvas);
    // The group has no picture of its own. The press hits the child and climbs to the nearest
    // ancestor that handles it, and the entries carry the ancestor's name.
    group->AddComponent<Listener>();
    Widget("picture", group->transform(), {200, 200});
    Tap({200, 200});
    EXPECT_EQ(heard, (std::vector<std::string>{"group:down", "group:up", "group:click"}));
}

TEST_F(PointerRoutingTest, TargetDestroyedDuringThePressHearsNothingMore) {
    auto* card = Widget("card", canvas, {200, 200});
    card->AddComponent<Listener>();
    Input::InjectPointerDown({200, 200});
    Step();
    // The card goes while it is the pressed object. The move of 60 points would have begun a drag
    // and the release would have ended the press, so neither may reach the dead listener.
    GameObject::Destroy(card);
    Input::InjectPointerMove({260, 200});
    Step();
    Input::InjectPointerUp({260, 200});
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"card:down"}));
}

TEST_F(PointerRoutingTest, WorldObjectsAreHitThroughTheMainCamera) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->isMain = true;
    // That makes 128 points to a world unit, so the cup's radius of 0.5 is 64 points on screen.
    cam->orthographicSize = 5; // 10 world units over 1280 points
    cam->transform()->SetPosition({100, 100, -10});
    auto* cup = GameObject::Create("cup");
    cup->transform()->SetPosition({102, 101, 0});
    cup->AddComponent<CircleCollider2D>()->radius = 0.5f;
    cup->AddComponent<Listener>();
    Vector2 onScreen = cam->WorldToScreenPoint({102, 101, 0}).XY();
    Tap(onScreen);
    EXPECT_EQ(heard, (std::vector<std::string>{"cup:down", "cup:up", "cup:click"}));
    heard.clear();
    // One unit to the right of the cup's centre is twice its radius away, so this tap misses.
    Tap(cam->WorldToScreenPoint({103, 101, 0}).XY());
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerRoutingTest, DraggingInsideAScrollViewScrollsAndCancelsTheClick) {
    auto* view = Widget("view", canvas, {360, 640}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    // The view covers 440 to 840 up and the content is 1200 high, so 800 points of it are hidden
    // at any time.
    auto* content = Rect("content", view->transform(), {360, 640}, {400, 1200});
    scroll->content = content->transform();
    scroll->horizontal = false;
    // This must come before the button is made: the button is placed in world space and would
    // otherwise be carried off by the scrolling. The content's top edge is now at 840 and its
    // centre at 240.
    scroll->SetVerticalNormalizedPosition(1); // the top of the content shows
    float topY = content->transform()->position().y;
    MakeButton("entry", content->transform(), {360, 700});
    Tap({360, 700});
    EXPECT_EQ(heard, (std::vector<std::string>{"entry:click"}));
    heard.clear();
    // The press lands on the button, but the drag goes to the ScrollRect above it and the click is
    // lost. The last move is 100 above the press, so the content rises by 100; the 20 sideways are
    // ignored.
    Stroke({360, 700}, {{360, 720}, {380, 800}});
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(content->transform()->position().y, topY + 100);
    EXPECT_FLOAT_EQ(content->transform()->position().x, 360) << "horizontal scrolling is off";
    // The pointer goes down by 600 while the content has only 100 to give back, so it stops at the
    // start position.
    Stroke({360, 700}, {{360, 400}, {360, 100}});
    EXPECT_FLOAT_EQ(content->transform()->position().y, topY) << "the content's top edge stops at the view's";
    // The pointer rises by 820, more than the hidden 800, so the content stops there. The press at
    // 450 is still inside the view, whose lower edge is at 440.
    Stroke({360, 450}, {{360, 1100}, {360, 1270}});
    EXPECT_FLOAT_EQ(content->transform()->position().y, topY + 800) << "and its bottom edge likewise";
}
