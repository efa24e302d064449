/*
 * Runs the animators from two frame systems: one takes the last pose off at the frame's start, the
 * other advances each machine and puts its new pose on at the frame's end. The setters only write
 * into a map of values, which the next step reads to choose a transition. Content is checked on
 * first use, and problems are logged with their place in it instead of stopping the animator.
 * ApplyPose and Restore must alternate, because the record of what was changed holds a single
 * pose.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/FrameClock.h"
#include "engine/tween/SystemInstaller.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <set>

namespace Engine {

ENGINE_COMPONENT(Animator, "Animator");

namespace {
// Local to the function so that the list exists by the time the first constructor needs it,
// whatever the order of static initialisation.
std::vector<Animator*>& All() {
    static std::vector<Animator*> all;
    return all;
}

const char* KindName(AnimatorParameterType type) {
    return EnumNames<AnimatorParameterType>::names[static_cast<int>(type)];
}

// The colour a tint multiplies: the image's or label's on the target.
Color* ColorOf(GameObject* o) {
    auto* g = o->GetComponent<Graphic>();
    return g ? &g->color : nullptr;
}
} // namespace

// An animator is listed from construction to destruction, enabled or not; StepAll does the
// filtering.
Animator::Animator() {
    All().push_back(this);
    Installer().EnsureInstalled();
}

Animator::~Animator() {
    // Without this the frame systems would go on calling through a pointer to a dead animator.
    std::erase(All(), this);
}

SystemInstaller& Animator::Installer() {
    static SystemInstaller installer([] {
        World::Instance().AddSystem(World::Phase::FrameStart, [] { RestoreAll(); });
        World::Instance().AddSystem(World::Phase::EndOfFrame, [] { StepAll(); });
    });
    return installer;
}

void Animator::Install() {
    Installer().Install();
}

void Animator::RestoreAll() {
    // Loops over a copy, so that an animator added meanwhile cannot invalidate the iteration.
    // Disabled animators are visited too; Restore returns at once when no pose is on.
    for (auto* a : std::vector<Animator*>(All()))
        a->Restore();
}

void Animator::StepAll() {
    static FrameClock clock;
    // Read once before the loop, so that all animators move on by the same amount.
    const double delta = clock.Delta();
    for (auto* a : std::vector<Animator*>(All()))
        if (a->isActiveAndEnabled()) a->Step(delta);
}

void Animator::Fields(FieldVisitor& v) {
    v.Field("parameters", parameters);
    v.Field("states", states);
    v.Field("transitions", transitions);
    v.Field("defaultState", defaultState);
    v.Field("target", target);
}

// Takes the pose off at once instead of at the next frame start. The state and its time are kept,
// so an animator enabled again goes on where it stopped.
void Animator::OnDisable() {
    Restore();
}

std::string Animator::Where() const {
    return "Animator on \"" + (gameObject() ? gameObject()->Path() : std::string("?")) + "\"";
}

// ---- parameters ----

void Animator::PrepareParameters() const {
    if (parametersReady) return;
    // Set before the work, so that it runs once and each problem is logged once. Declarations
    // changed after this have no effect.
    parametersReady = true;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        const std::string at = Where() + ": parameters/" + std::to_string(i);
        if (p.name.empty()) {
            Log::Error(at + ": a parameter needs a name");
            continue;
        }
        // The first declaration keeps its type and default; the later one is skipped.
        if (values.count(p.name)) {
            Log::Error(at + ": parameter \"" + p.name + "\" is declared twice");
            continue;
        }
        Value value{p.type};
        // A default counts only for its own kind: a trigger declared with defaultBool true still
        // starts unset.
        value.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
        value.number = p.type == AnimatorParameterType::Int ? p.defaultInt : 0;
        values.emplace(p.name, value);
    }
}

// Finds the value a setter may change, or warns and returns null, in which case the setter stores
// nothing and raises no event.
Animator::Value* Animator::Writable(const std::string& name, AnimatorParameterType type,
                                    const char* operation) {
    PrepareParameters();
    auto it = values.find(name);
    if (it == values.end()) {
        if (!parameters.empty()) {
            Log::Warning(Where() + ": " + operation + ": no parameter \"" + name + "\"");
            return nullptr;
        }
        it = values.emplace(name, Value{type}).first;
    }
    // After SetBool("Open", true), a SetInteger("Open", 1) ends here and the stored bool stays
    // true.
    if (it->second.type != type) {
        Log::Warning(Where() + ": " + operation + ": parameter \"" + name + "\" is " +
                     KindName(it->second.type) + ", not " + KindName(type));
        return nullptr;
    }
    return &it->second;
}

// Unlike Writable this never adds an entry, so reading a name cannot fix its kind.
const Animator::Value* Animator::Readable(const std::string& name, AnimatorParameterType type,
                                          const char* operation) const {
    PrepareParameters();
    auto it = values.find(name);
    if (it == values.end()) {
        // Without declarations a parameter nobody has set yet simply reads as unset.
        if (!parameters.empty()) Log::Warning(Where() + ": " + operation + ": no parameter \"" + name + "\"");
        return nullptr;
    }
    if (it->second.type != type) {
        Log::Warning(Where() + ": " + operation + ": parameter \"" + name + "\" is " +
                     KindName(it->second.type) + ", not " + KindName(type));
        return nullptr;
    }
    return &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (auto* v = Writable(name, AnimatorParameterType::Bool, "SetBool")) {
        // Stored before the event is raised, so a listener that asks for the parameter gets the
        // new value.
        v->flag = value;
        ParameterChanged.Invoke(this, name, value ? "true" : "false");
    }
}

void Animator::SetInteger(const std::string& name, int value) {
    if (auto* v = Writable(name, AnimatorParameterType::Int, "SetInteger")) {
        v->number = value;
        ParameterChanged.Invoke(this, name, std::to_string(value));
    }
}

void Animator::SetTrigger(const std::string& name) {
    if (auto* v = Writable(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        // A flag, not a count: two calls before the next step allow one transition.
        v->flag = true;
        ParameterChanged.Invoke(this, name, "trigger");
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto* v = Writable(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        v->flag = false;
        ParameterChanged.Invoke(this, name, "reset");
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto* v = Readable(name, AnimatorParameterType::Bool, "GetBool");
    // An unknown name, one of another kind and an unset one all read as false.
    return v && v->flag;
}

int Animator::GetInteger(const std::string& name) const {
    auto* v = Readable(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->number : 0;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto* v = Readable(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return v && v->flag;
}

bool Animator::HasParameter(const std::string& name) const {
    PrepareParameters();
    // Asks about any kind, without a warning. In an animator without declarations a name counts
    // only once it has been set.
    return values.count(name) > 0;
}

// ---- states ----

bool Animator::ValidCondition(const AnimatorCondition& c, const std::string& at) const {
    if (c.parameter.empty()) {
        Log::Error(at + ": a condition needs a parameter");
        return false;
    }
    if (parameters.empty()) return true; // kinds are known only once the game sets them
    auto it = values.find(c.parameter);
    if (it == values.end()) {
        Log::Error(at + ": no parameter \"" + c.parameter + "\"");
        return false;
    }
    const bool numeric = c.mode != AnimatorConditionMode::True && c.mode != AnimatorConditionMode::False;
    const auto type = it->second.type;
    // An integer takes only the comparing modes, a bool only True and False, a trigger only True.
    // Greater on a bool fails the first test; False on a trigger passes it and is caught by the
    // second.
    if (numeric != (type == AnimatorParameterType::Int) ||
        (type == AnimatorParameterType::Trigger && c.mode != AnimatorConditionMode::True)) {
        Log::Error(at + ": mode " + EnumNames<AnimatorConditionMode>::names[static_cast<int>(c.mode)] +
                   " does not apply to " + KindName(type) + " parameter \"" + c.parameter + "\"");
        return false;
    }
    return true;
}

// Turns names into indices once, at the first step. The resolved transitions hold positions in
// states, so states must not be removed or reordered afterwards.
void Animator::PrepareStates() {
    if (statesReady) return;
    statesReady = true;
    PrepareParameters();
    std::map<std::string, int> index;
    for (size_t i = 0; i < states.size(); ++i) {
        auto& s = states[i];
        const std::string at = Where() + ": states/" + std::to_string(i);
        // An unnamed state keeps its place, so it can still be the first state, but no transition
        // can lead to it.
        if (s.name.empty())
            Log::Error(at + ": a state needs a name");
        else if (!index.emplace(s.name, static_cast<int>(i)).second)
            Log::Error(at + ": state \"" + s.name + "\" is declared twice; the first one is used");
        for (size_t k = 0; k < s.keys.size(); ++k) {
            // Equal times are accepted: 0, 0.2, 0.2 passes, while 0, 0.3, 0.2 fails at key 2.
            const bool backwards = k > 0 && s.keys[k].time < s.keys[k - 1].time;
            if (s.keys[k].time < 0 || backwards) {
                Log::Error(at + "/keys/" + std::to_string(k) +
                           ": key times must start at 0 or later and never go back; " +
                           "the state shows no motion");
                // Only the keys go; the state stays, so transitions to and from it still resolve.
                s.keys.clear();
                break;
            }
        }
    }
    if (!defaultState.empty()) {
        auto it = index.find(defaultState);
        if (it != index.end())
            defaultIndex = it->second;
        else
            Log::Error(Where() + ": defaultState: no state \"" + defaultState +
                       "\"; the first state is used");
    }
    for (size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        const std::string at = Where() + ": transitions/" + std::to_string(i);
        Resolved r;
        auto to = index.find(t.to);
        if (to == index.end()) {
            Log::Error(at + ": to: no state \"" + t.to + "\"; the transition is left out");
            continue;
        }
        r.to = to->second;
        if (!t.from.empty()) {
            auto from = index.find(t.from);
            if (from == index.end()) {
                Log::Error(at + ": from: no state \"" + t.from + "\"; the transition is left out");
                continue;
            }
            r.from = from->second;
        }
        bool ok = true;
        // The check stands to the left of && so that it runs for each condition and logs all the
        // problems, even after one has failed.
        for (size_t c = 0; c < t.conditions.size(); ++c)
            ok = ValidCondition(t.conditions[c], at + "/conditions/" + std::to_string(c)) && ok;
        if (!ok) continue;
        r.conditions = t.conditions;
        r.exitTime = t.exitTime;
        // Appended in content order, which Step relies on for priority.
        resolved.push_back(std::move(r));
    }
}

const std::string& Animator::CurrentState() const {
    // A reference is returned, so the empty name needs an object that outlives the call.
    static const std::string none;
    return current >= 0 ? states[current].name : none;
}

// Every condition must hold, so a transition without conditions always does.
bool Animator::Holds(const Resolved& t) const {
    for (const auto& c : t.conditions) {
        auto it = values.find(c.parameter);
        // Brings each kind down to an integer: a set flag is 1, and a parameter nobody has set is
        // 0, so False and Less than 1 both hold for it.
        const int value = it == values.end()                              ? 0
                          : it->second.type == AnimatorParameterType::Int ? it->second.number
                                                                          : static_cast<int>(it->second.flag);
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::True:
            holds = value != 0;
            break;
        case AnimatorConditionMode::False:
            holds = value == 0;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == c.value;
            break;
        case AnimatorConditionMode::NotEquals:
            holds = value != c.value;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > c.value;
            break;
        case AnimatorConditionMode::Less:
            holds = value < c.value;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::NamesTrigger(const Resolved& t) const {
    return std::any_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) {
        auto it = values.find(c.parameter);
        return it != values.end() && it->second.type == AnimatorParameterType::Trigger;
    });
}

// Clears every trigger the transition names; one left set could take the same transition again at
// the next step.
void Animator::Consume(const Resolved& t) {
    for (const auto& c : t.conditions) {
        auto it = values.find(c.parameter);
        if (it != values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.flag = false;
    }
}

void Animator::Enter(int state) {
    current = state;
    // Also restarts the clip when the state entered is the one already playing. Time run past the
    // old clip's end is not carried over.
    stateTime = 0;
}

void Animator::Step(double delta) {
    PrepareStates();
    if (states.empty()) return;
    // The first step shows the state at time 0 and leaves the delta out. The early return above
    // matters here, as clamp needs an upper bound of at least 0.
    if (current < 0)
        Enter(std::clamp(defaultIndex, 0, static_cast<int>(states.size()) - 1));
    else
        stateTime += delta;
    for (const auto& t : resolved) {
        if (t.from >= 0 && t.from != current) continue;
        // With a bool that stays true, a transition from any state would re-enter its own state
        // each frame and hold its time at 0. A trigger is cleared when taken, so it may restart
        // the state.
        if (t.from < 0 && t.to == current && !NamesTrigger(t)) continue;
        // Comes on top of the conditions: a trigger set in mid-clip stays set and takes the
        // transition once the clip has run its length.
        if (t.exitTime && !FrameClock::Reached(stateTime, states[current].Length())) continue;
        if (!Holds(t)) continue;
        Consume(t);
        Enter(t.to);
        // With two triggers set in one frame, the second stays set for a later step.
        break;
    }
    // Sampled after the transition, so a state just entered shows its opening pose in this same
    // frame.
    ApplyPose(states[current].Sample(stateTime));
}

// ---- drawing ----

Transform* Animator::LiveTarget() const {
    Transform* t = target ? target : transform();
    if (!t) return nullptr;
    GameObject* o = t->gameObject();
    if (!World::Instance().IsAlive(o) || o->IsDestroyed()) return nullptr;
    return t;
}

// Takes whatever the object holds now as the base, so the previous pose must already be off;
// otherwise an offset of 12 would pile up to 24, then 36.
void Animator::ApplyPose(const AnimationPose& pose) {
    Transform* t = LiveTarget();
    if (!t) return;
    Applied& a = applied;
    a.active = true;
    // Remembered so that Restore reaches this object even if target has been changed since.
    a.object = t->gameObject();
    a.basePosition = t->localPosition;
    t->localPosition = a.basePosition + Vector3(pose.position.x, pose.position.y, 0);
    // Read back after the sum, so that Restore can compare for exact equality without rounding
    // getting in the way.
    a.wrotePosition = t->localPosition;
    a.baseRotation = t->localRotation;
    t->localRotation = a.baseRotation + pose.rotation;
    a.wroteRotation = t->localRotation;
    a.baseScale = t->localScale;
    t->localScale = {a.baseScale.x * pose.scale.x, a.baseScale.y * pose.scale.y, a.baseScale.z};
    a.wroteScale = t->localScale;
    Color* c = ColorOf(a.object);
    a.hasColor = c != nullptr;
    if (c) {
        a.baseColor = *c;
        *c = {c->r * pose.color.r, c->g * pose.color.g, c->b * pose.color.b, c->a * pose.color.a};
        a.wroteColor = *c;
    }
}

void Animator::Restore() {
    if (!applied.active) return;
    applied.active = false;
    GameObject* o = applied.object;
    // The object may have gone since the pose went on, so the world is asked before the pointer is
    // followed.
    if (!World::Instance().IsAlive(o) || o->IsDestroyed()) return;
    // Only what still shows the pose goes back; anything set since then is the new base.
    Transform* t = o->transform();
    // Position, rotation, scale and colour are judged separately. With base 100 and offset 30, a
    // position still at 130 returns to 100, while one set to 150 in between stays at 150.
    if (t->localPosition == applied.wrotePosition) t->localPosition = applied.basePosition;
    if (t->localRotation == applied.wroteRotation) t->localRotation = applied.baseRotation;
    if (t->localScale == applied.wroteScale) t->localScale = applied.baseScale;
    // The colour is looked up again, not kept as a pointer, since the graphic may have been
    // removed in the meantime.
    if (applied.hasColor)
        if (Color* c = ColorOf(o); c && *c == applied.wroteColor) *c = applied.baseColor;
}

} // namespace Engine
