/*
 * Turns the frame's pointer events into calls on the handlers of scene objects. A Down raycasts
 * and fixes the targets for the whole press, a Move starts and feeds a drag, and an Up delivers
 * the release, then a click or the drag's end, and clears the press. One shared Press holds all of
 * this, so a single press is followed at a time.
 */
#include "engine/input/EventSystem.h"

#include "engine/app/Screen.h"
#include "engine/input/IBeginDragHandler.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/IEndDragHandler.h"
#include "engine/input/IPointerClickHandler.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <vector>

namespace Engine {

namespace {

std::vector<std::unique_ptr<IRaycaster>>& Raycasters() {
    static std::vector<std::unique_ptr<IRaycaster>> list;
    return list;
}

// The press in progress. Objects are looked up again at each delivery, so a handler that
// went away (destroyed, disabled) simply hears nothing more.
struct Press {
    bool active = false;
    GameObject* upTarget = nullptr;
    GameObject* clickTarget = nullptr;
    GameObject* dragTarget = nullptr;
    bool dragging = false;
    Vector2 lastPosition;
    PointerEventData data;
};

Press& P() {
    static Press p;
    return p;
}

// The world is asked before the object is touched, because a stored pointer may outlive its
// object.
bool Alive(GameObject* o) { return o && World::Instance().IsAlive(o) && !o->IsDestroyed(); }

template <typename H> H* HandlerOn(GameObject* o) {
    if (!Alive(o)) return nullptr;
    // The first enabled component with the interface wins; others of that kind on the same object
    // are not called.
    for (auto& c : o->Components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) return h;
    return nullptr;
}

// The hit object itself, or the nearest ancestor, that has a handler of this kind.
template <typename H> GameObject* NearestWith(GameObject* hit) {
    // Each kind of handler is searched for separately, so a child can take the click while its
    // parent takes the drag.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (HandlerOn<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <typename H, typename F> void Send(GameObject* target, F&& call) {
    if (auto* h = HandlerOn<H>(target)) call(*h);
}

// Dividing by the scale makes the drag threshold independent of window size: at scale 0.5, 10
// pixels count as 20 points.
float PointsBetween(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) / Screen::LetterboxScale(); }

void Down(Vector2 position) {
    auto& p = P();
    // A press still in progress is dropped here, without an up or end-drag call.
    p = Press{};
    p.active = true;
    p.lastPosition = position;
    p.data.position = position;
    p.data.pressPosition = position;
    RaycastResult hit = EventSystem::Raycast(position);
    p.data.pointerPress = hit.gameObject;
    // The press stays active but has no targets, so its moves and release reach nobody.
    if (!hit || !hit.interactable) return; // swallowed
    GameObject* downTarget = NearestWith<IPointerDownHandler>(hit.gameObject);
    // The targets are all chosen before the down handler runs, since that handler may change the
    // scene.
    p.upTarget = NearestWith<IPointerUpHandler>(hit.gameObject);
    p.clickTarget = NearestWith<IPointerClickHandler>(hit.gameObject);
    p.dragTarget = NearestWith<IDragHandler>(hit.gameObject);
    p.data.pointerDrag = p.dragTarget;
    Send<IPointerDownHandler>(downTarget, [&](auto& h) { h.OnPointerDown(p.data); });
}

void Move(Vector2 position) {
    auto& p = P();
    if (!p.active) return;
    p.data.position = position;
    p.data.delta = position - p.lastPosition;
    p.lastPosition = position;
    // Measured from where the press began, not from the last move, so slow movement adds up to a
    // drag.
    if (!p.dragging && p.dragTarget &&
        PointsBetween(position, p.data.pressPosition) >= EventSystem::dragThreshold) {
        p.dragging = true;
        p.data.dragging = true;
        Send<IBeginDragHandler>(p.dragTarget, [&](auto& h) { h.OnBeginDrag(p.data); });
    }
    // The move that crosses the threshold delivers both the begin and the first drag.
    if (p.dragging) Send<IDragHandler>(p.dragTarget, [&](auto& h) { h.OnDrag(p.data); });
}

void Up(Vector2 position) {
    auto& p = P();
    if (!p.active) return;
    p.data.position = position;
    p.data.delta = position - p.lastPosition;
    // Goes to the object found at the press, even if the pointer has since left it, and comes
    // before the click or the drag's end.
    Send<IPointerUpHandler>(p.upTarget, [&](auto& h) { h.OnPointerUp(p.data); });
    // A drag rules out a click. Otherwise the release must hit something that leads to the same
    // click target as the press did.
    if (!p.dragging && p.clickTarget) {
        RaycastResult over = EventSystem::Raycast(position);
        if (over.interactable && NearestWith<IPointerClickHandler>(over.gameObject) == p.clickTarget)
            Send<IPointerClickHandler>(p.clickTarget, [&](auto& h) { h.OnPointerClick(p.data); });
    }
    if (p.dragging) {
        p.data.dragging = false;
        Send<IEndDragHandler>(p.dragTarget, [&](auto& h) { h.OnEndDrag(p.data); });
    }
    p = Press{};
}

} // namespace

bool EventSystem::AddRaycaster(std::unique_ptr<IRaycaster> raycaster) {
    Raycasters().push_back(std::move(raycaster));
    return true;
}

RaycastResult EventSystem::Raycast(Vector2 screenPixels) {
    RaycastResult best;
    for (auto& r : Raycasters()) {
        RaycastResult hit = r->Raycast(screenPixels);
        // Only a greater depth replaces the best hit, so on a tie the raycaster added first wins.
        if (hit && hit.depth > best.depth) best = hit;
    }
    return best;
}

void EventSystem::Process() {
    // Handlers may load scenes or destroy objects; each delivery looks its target up
    // afresh, so what went away hears nothing.
    for (auto& e : Input::PointerEvents()) {
        switch (e.kind) {
        case Input::PointerEvent::Kind::Down: Down(e.position); break;
        case Input::PointerEvent::Kind::Move: Move(e.position); break;
        case Input::PointerEvent::Kind::Up: Up(e.position); break;
        }
    }
}

// Forgets the press silently: handlers get no up or end-drag call, and later moves are ignored
// until the next Down.
void EventSystem::Reset() { P() = Press{}; }

} // namespace Engine
