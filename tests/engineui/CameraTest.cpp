/*
 * Checks the camera's conversions between window pixels and world points, the choice of the main
 * camera, and the screen centre of UI and world objects. Pixels first pass through the letterbox
 * to logical points, then through the camera's size, rotation and position. Window sizes are
 * chosen so that each step shows in the expected numbers.
 */
#include "UiFixture.h"

#include "engine/physics/Camera.h"
#include "engine/ui/Canvas.h"

using namespace Engine;
using EngineUiTest::UiFixture;

namespace {
struct CameraTest : UiFixture {
    static Camera* MakeCamera(const std::string& name, bool isMain) {
        auto* c = GameObject::Create(name)->AddComponent<Camera>();
        c->isMain = isMain;
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

TEST_F(CameraTest, ScreenAndWorldRoundTripInALetterboxedWindow) {
    Screen::SetSize(1000, 1000);
    auto* cam = MakeCamera("cam", true);
    cam->transform()->SetPosition({50, -20, -10});
    cam->transform()->SetRotation(30);
    cam->orthographicSize = 8;

    // The window's centre shows what the camera looks at; the logical screen's top edge is
    // orthographicSize above it.
    ExpectNear(cam->ScreenToWorldPoint({500, 500, 10}), {50, -20, 0});
    Vector3 top = cam->ScreenToWorldPoint({500, 1000, 0});
    EXPECT_NEAR(Vector2::Distance(top.XY(), {50, -20}), 8, 1e-4);
    // Up turned by 30 degrees points to (-sin 30, cos 30), so 8 units up move x by -4, from 50 to
    // 46.
    EXPECT_NEAR(top.x, 50 - 8 * 0.5f, 1e-4) << "turned 30 degrees counter-clockwise";

    // The first two points lie on the edges of the letterboxed picture, 218.75 pixels in from each
    // side. The last lies in the left bar and must convert back just the same.
    for (Vector3 screen : {Vector3{218.75f, 0, 5}, Vector3{781.25f, 1000, 1}, Vector3{300, 640, 0},
                           Vector3{0, 0, 2}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "," + std::to_string(screen.y));
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen);
    }
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({51, -19, 3})), {51, -19, 3});
}

TEST_F(CameraTest, DefaultCameraAtTheScreensCentreShowsLogicalPoints) {
    Screen::SetSize(1080, 1920);
    auto* cam = MakeCamera("cam", true);
    cam->transform()->SetPosition({360, 640, 0});
    // The letterbox scale is 1.5, so pixel (150, 300) is logical (100, 200). World and logical
    // units agree only if the default orthographicSize is 640, half the logical height.
    ExpectNear(cam->ScreenToWorldPoint({150, 300, 0}), {100, 200, 0});
    Ray ray = cam->ScreenPointToRay({150, 300});
    // The ray starts on the near clip plane, so a distance of 25 along it is counted from there.
    ExpectNear(ray.GetPoint(25), {100, 200, cam->nearClipPlane + 25});
}

// Disabling or destroying the current main camera falls back at once to the remaining one, with no
// frame in between. The effects camera is not marked as main and so is not chosen, even when it is
// the last one left.
TEST_F(CameraTest, MainIsTheLastEnabledMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* room = MakeCamera("room", true);
    auto* effects = MakeCamera("effects", false);
    EXPECT_EQ(Camera::main(), room);
    auto* minigame = MakeCamera("minigame", true);
    EXPECT_EQ(Camera::main(), minigame);
    minigame->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), room);
    GameObject::Destroy(room->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    (void)effects;
}

TEST_F(CameraTest, ScreenCentreOfUiAndWorldObjects) {
    Screen::SetSize(1440, 2560);
    auto* cam = MakeCamera("cam", true);
    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 10;
    auto* canvas = Rect("Canvas", nullptr, {360, 640}, {720, 1280});
    canvas->AddComponent<Canvas>();
    auto* button = Rect("button", canvas->transform(), {100, 50}, {80, 40});
    button->transform()->pivot = {0, 0}; // its centre is 40, 20 further
    auto* cup = GameObject::Create("cup");
    cup->transform()->SetPosition({5, 0, 0});
    // The centre is (140, 70) in logical points, doubled by the letterbox scale of 2.
    Vector2 b = Camera::ScreenCentreOf(*button);
    EXPECT_FLOAT_EQ(b.x, 280);
    EXPECT_FLOAT_EQ(b.y, 140);
    Vector2 c = Camera::ScreenCentreOf(*cup);
    // Half the logical height, 640 points, covers 10 world units, so one unit is 64 points. The
    // cup is 320 points right of the centre: (360 + 320) x 2 = 1360 pixels.
    EXPECT_FLOAT_EQ(c.x, (360 + 5 * 64) * 2.0f);
    EXPECT_FLOAT_EQ(c.y, 640 * 2.0f);
}
