#pragma once
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Engine {

class SystemInstaller;

// Bool, integer and trigger parameters by name, and optionally a small state machine of
// clips that move, turn, stretch and tint an object for drawing.
//
// Parameters. Content may declare them ("parameters"); an animator with declarations
// refuses, with a warning, a name it does not declare or a value of the wrong kind. An
// animator without declarations takes any name, its kind fixed by the first set. Every
// set from code (also of an unchanged value) raises ParameterChanged with the value as
// text: "true"/"false", the integer, "trigger" for SetTrigger, "reset" for ResetTrigger.
// A trigger stays set until a transition that names it is taken or it is reset; a trigger
// no transition takes stays set.
//
// States (content):
//   "defaultState": "Idle",
//   "states": [{"name": "Idle"},
//              {"name": "Hello", "keys": [{"time": 0}, {"time": 0.2, "position": [0, 30]}, {"time": 0.4}]},
//              {"name": "Open", "keys": [{"time": 0.25, "scale": [1, 0.2]}]}],
//   "transitions": [{"to": "Hello", "conditions": [{"parameter": "Hello"}]},
//                   {"from": "Hello", "to": "Idle", "exitTime": true},
//                   {"from": "Idle", "to": "Open", "conditions": [{"parameter": "Open"}]},
//                   {"from": "Open", "to": "Idle", "conditions": [{"parameter": "Open", "mode": "False"}]}]
// The machine steps at the end of every frame: the playing state's time moves on by the
// frame's delta, then the first transition (in content order) that applies is taken (one
// per frame; the new state starts at time 0), then the state's pose is shown. So a
// parameter set anywhere in a frame is seen at the end of that same frame.
//
// Drawing. The pose is applied to the target (the animator's own object unless "target"
// names another, typically a child that only draws) relative to where the game left it:
// the offset goes on at the end of the frame and comes off at the start of the next, so
// that Update, routines and tweens always see and set the object's own placement and
// colour, and the picture shows both. A value someone else set in between is kept as the
// new base rather than undone. The tint applies to the image (or label) on the target.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // The playing state; empty before the first step or without states.
    const std::string& CurrentState() const;
    double StateTime() const { return stateTime; }

    // Every parameter set from code: the animator, the parameter, the value as text.
    static inline Event<Animator*, const std::string&, const std::string&> ParameterChanged;

    // The host installs the frame systems once at start-up (the first animator does too).
    static void Install();

    // Content.
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    Transform* target = nullptr;

    void Fields(FieldVisitor& v) override;
    void OnDisable() override;

private:
    struct Value {
        AnimatorParameterType type;
        bool flag = false; // a bool's value, or whether a trigger is set
        int number = 0;
    };
    // A transition with its states looked up; kept apart from the content it came from.
    struct Resolved {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<AnimatorCondition> conditions;
        bool exitTime = false;
    };
    // What the last pose changed, so that it can be taken off again.
    struct Applied {
        bool active = false;
        GameObject* object = nullptr;
        Vector3 basePosition, wrotePosition;
        float baseRotation = 0, wroteRotation = 0;
        Vector3 baseScale, wroteScale;
        bool hasColor = false;
        Color baseColor, wroteColor;
    };

    static SystemInstaller& Installer();
    static void RestoreAll();
    static void StepAll();

    std::string Where() const;
    void PrepareParameters() const;
    void PrepareStates();
    bool ValidCondition(const AnimatorCondition& c, const std::string& at) const;
    Value* Writable(const std::string& name, AnimatorParameterType type, const char* operation);
    const Value* Readable(const std::string& name, AnimatorParameterType type, const char* operation) const;
    void Step(double delta);
    bool Holds(const Resolved& t) const;
    bool NamesTrigger(const Resolved& t) const;
    void Consume(const Resolved& t);
    void Enter(int state);
    Transform* LiveTarget() const;
    void ApplyPose(const AnimationPose& pose);
    void Restore();

    mutable std::map<std::string, Value> values;
    mutable bool parametersReady = false;
    bool statesReady = false;
    std::vector<Resolved> resolved;
    int defaultIndex = 0;
    int current = -1;
    double stateTime = 0;
    Applied applied;
};

} // namespace Engine
