// Animator.h — plays short authored animations (states) on an object and its children. A state
// is a clip of keyframed tracks (local position, scale, z rotation, alpha); named triggers and
// bools move between states through transitions. Evaluated in Update; a clip ends on its last keys.
//
//   auto& a = obj.AddComponent<Animator>();
//   a.AddState({"Idle"});
//   a.AddState({"Shoot", {{"Barrel", AnimatedProperty::LocalPositionX, {{0, 0}, {0.05f, -0.2f}, {0.15f, 0}}}}},
//              /*next=*/"Idle");
//   a.AddTriggerTransition("Fire", "Shoot");
//   a.SetTrigger("Fire");
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScale,   // LocalScale sets x and y together
    RotationZ,                              // local z angle in degrees
    Alpha,                                  // sprite renderer, image or text colour alpha, else canvas group alpha
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationTrack {
    std::string path;           // child path from the animator's object ("Body/Arm"); empty: the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::vector<Keyframe> keys; // in time order; values between keys are linear
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;
    AnimationClip(std::string n, std::vector<AnimationTrack> t = {}, bool looping = false)
        : name(std::move(n)), tracks(std::move(t)), loop(looping) {}
    float Length() const;       // time of the last key of any track
};

class Animator : public Component {
public:
    float speed = 1;
    bool unscaledTime = false;

    // The first state added is the default one, entered at Start. `next`: the state entered
    // when a non-looping clip ends (empty: the clip holds its last keys).
    void AddState(AnimationClip clip, std::string next = {});
    // A trigger (consumed when it fires) or a bool value leads to `to`; `from` empty: from any state.
    void AddTriggerTransition(std::string trigger, std::string to, std::string from = {});
    void AddBoolTransition(std::string parameter, bool value, std::string to, std::string from = {});

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Enters a state at its start at once; logs and skips an unknown name.
    void Play(const std::string& state);

    const std::string& CurrentState() const;    // empty before any state is entered
    float StateTime() const { return time_; }
    bool IsPlaying() const { return current_ >= 0 && !finished_; }   // false once a clip holds its end

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override;   // while a clip plays or a transition would fire
    // Advances by `dt` seconds: fires transitions, samples the clip, follows `next` at its end.
    void Advance(float dt);

private:
    struct State {
        AnimationClip clip;
        std::string next;
        std::vector<Handle<Transform>> targets;   // one per track, resolved on entry
    };
    struct Transition {
        std::string parameter, to, from;
        bool trigger = false, value = false;
    };
    struct Parameter {
        std::string name;
        bool value = false, trigger = false;
    };
    int FindState(const std::string& name) const;
    Parameter* FindParameter(const std::string& name, bool create);
    const Parameter* FindParameter(const std::string& name) const;
    void Enter(int state);
    bool FireTransitions();
    void Sample(State& s, float t);
    void Apply(Transform& target, AnimatedProperty property, float value);

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<Parameter> parameters_;
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
};

}  // namespace engine
