/*
 * Checks point queries against 2D colliders: which collider wins where several overlap, and how a
 * shape follows its object's transform. Tests build their objects in the world that the fixture
 * empties before and after, then ask Physics2D for the topmost hit or ask one collider directly.
 * No frame is stepped here, so a query has to see changed transforms, sibling order and enabled
 * flags at once.
 */
#include "UiFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {
struct PhysicsTest : UiFixture {
    // The position is set after parenting and in world space, so the parent's placement does not
    // shift it. A caller that wants a local position overwrites localPosition afterwards.
    static BoxCollider2D* Box(const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
        auto* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(Vector3(at));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};
} // namespace

TEST_F(PhysicsTest, OverlapPointGivesTheTopmostOfOverlappingColliders) {
    auto* under = Box("under", nullptr, {100, 100}, {100, 100});
    auto* over = Box("over", nullptr, {120, 120}, {100, 100});
    // The boxes span 50 to 150 and 70 to 170 on both axes, so (110, 110) lies in both and (60, 60)
    // only in the first.
    EXPECT_EQ(Physics2D::OverlapPoint({110, 110}), over);
    EXPECT_EQ(Physics2D::OverlapPoint({60, 60}), under);
    EXPECT_EQ(Physics2D::OverlapPoint({300, 300}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({110, 110}), (std::vector<Collider2D*>{over, under}));

    over->transform()->SetAsFirstSibling();
    EXPECT_EQ(Physics2D::OverlapPoint({110, 110}), under) << "drawing order decides, not creation";

    auto* ui = GameObject::Create("Canvas");
    ui->AddComponent<Canvas>();
    // As first sibling the canvas would lose on hierarchy order alone, so a hit on the slot can
    // only come from its being UI.
    ui->transform()->SetAsFirstSibling();
    auto* slot = Box("slot", ui->transform(), {110, 110}, {20, 20});
    EXPECT_EQ(Physics2D::OverlapPoint({110, 110}), slot) << "UI lies over the world";

    slot->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({110, 110}), under);
    under->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({110, 110}), over);
}

TEST_F(PhysicsTest, ShapesFollowTheirObjectsPlacement) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {100, 100, 0};
    parent->transform()->localRotation = 90;
    parent->transform()->localScale = {2, 2, 1};
    auto* box = Box("box", parent->transform(), {0, 0}, {10, 4});
    // Box put the object at the world's origin; this moves it onto the parent's, at (100, 100).
    box->transform()->localPosition = {0, 0, 0};
    box->offset = {5, 0}; // local x points up in the world after the turn
    auto* circle = GameObject::Create("circle")->AddComponent<CircleCollider2D>();
    circle->transform()->localPosition = {300, 300, 0};
    circle->transform()->localScale = {3, 1, 1};
    circle->radius = 10;
    circle->offset = {10, 0}; // 30 world units to the right

    struct Probe {
        Collider2D* collider;
        Vector2 world;
        bool inside;
    };
    const Probe probes[] = {
        {box, {100, 110}, true},  // the box's centre: offset 5 up, doubled
        {box, {100, 119}, true},  // half length 5 doubled: up to 120
        {box, {100, 121}, false},
        {box, {103, 110}, true},  // half width 2 doubled: 4 to either side
        {box, {105, 110}, false},
        {box, {110, 100}, false}, // where the box would be unturned
        {circle, {330, 300}, true},
        {circle, {359, 300}, true}, // the radius grows with the larger scale: 30
        {circle, {330, 329}, true}, // and stays round
        {circle, {330, 331}, false},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.collider->name() + " at " + std::to_string(p.world.x) + "," + std::to_string(p.world.y));
        EXPECT_EQ(p.collider->OverlapPoint(p.world), p.inside);
    }
}

TEST_F(PhysicsTest, BoxWithoutSizeCoversTheObjectsRectangle) {
    auto* o = Rect("slot", nullptr, {100, 100}, {40, 20});
    o->transform()->pivot = {0, 0}; // the rectangle now runs from the position up and right
    // The size is left unset, so the shape comes from the rectangle: 100 to 140 across and 100 to
    // 120 up. With a centred pivot it would end at 120 across and (139, 119) would miss.
    auto* box = o->AddComponent<BoxCollider2D>();
    EXPECT_TRUE(box->OverlapPoint({101, 101}));
    EXPECT_TRUE(box->OverlapPoint({139, 119}));
    EXPECT_FALSE(box->OverlapPoint({99, 110}));
    EXPECT_FALSE(box->OverlapPoint({120, 121}));
}
