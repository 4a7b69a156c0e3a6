/*
 * Runs a small state machine whose states are keyframed clips. Each Update goes through Advance,
 * which first lets FireTransitions change the state and otherwise moves time_ on and samples the
 * current clip; Sample works out a value for each track and Apply writes it to the target. Enter
 * is the one way into a state, shared by Start, Play and the transitions: it resets the clock and
 * resolves the targets that Sample relies on.
 */
#include "engine/world/Animator.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

// Looks at the last key of each track only, so keys must be in time order; a clip without keys has
// length 0.
float AnimationClip::Length() const {
    float length = 0;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) length = std::max(length, t.keys.back().time);
    return length;
}

void Animator::AddState(AnimationClip clip, std::string next) {
    states_.push_back({std::move(clip), std::move(next), {}});
}

void Animator::AddTriggerTransition(std::string trigger, std::string to, std::string from) {
    // Transitions that name the same parameter share one entry. Registering it here is what lets
    // SetTrigger and SetBool find it later; they only warn about an unknown name.
    FindParameter(trigger, true)->trigger = true;
    transitions_.push_back({std::move(trigger), std::move(to), std::move(from), true, false});
}

void Animator::AddBoolTransition(std::string parameter, bool value, std::string to, std::string from) {
    FindParameter(parameter, true);
    transitions_.push_back({std::move(parameter), std::move(to), std::move(from), false, value});
}

Animator::Parameter* Animator::FindParameter(const std::string& name, bool create) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    if (!create) return nullptr;
    parameters_.push_back({name});
    // Points into the vector, so it holds only until another parameter is added.
    return &parameters_.back();
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, false)) p->value = true;
    else Log::Warning("Animator {0}: no parameter '{1}'", Name(), name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (Parameter* p = FindParameter(name, false)) p->value = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Parameter* p = FindParameter(name, false)) p->value = value;
    else Log::Warning("Animator {0}: no parameter '{1}'", Name(), name);
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = FindParameter(name);
    return p && p->value;
}

int Animator::FindState(const std::string& name) const {
    // With two states of the same name, the first one added is found.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip.name == name) return int(i);
    return -1;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[size_t(current_)].clip.name : none;
}

void Animator::Play(const std::string& state) {
    int i = FindState(state);
    if (i < 0) {
        Log::Warning("Animator {0}: no state '{1}'", Name(), state);
        return;
    }
    Enter(i);
}

void Animator::Enter(int index) {
    current_ = index;
    time_ = 0;
    finished_ = false;
    State& s = states_[size_t(index)];
    s.targets.clear();
    for (const AnimationTrack& track : s.clip.tracks) {
        Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
        if (!target) Log::Warning("Animator {0}: state {1} has no child '{2}'", Name(), s.clip.name, track.path);
        // A missing child is stored too, so that targets keeps the same indexes as the clip's
        // tracks; Sample skips it.
        s.targets.emplace_back(target);
    }
    // Shows the first pose at once, since Advance does not sample again in a call where a
    // transition fired.
    Sample(s, 0);
}

double Animator::NextFrameNeeded() const {
    if (IsPlaying()) return 0;
    const std::string& now = CurrentState();
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != now) continue;
        const Parameter* p = FindParameter(t.parameter);
        // Mirrors the tests in FireTransitions without consuming the trigger. The two must stay in
        // step, or a transition that is due could wait for a frame nobody asked for.
        if (p && (t.trigger ? p->value : p->value == t.value && t.to != now)) return 0;
    }
    return kNoFrameNeeded;
}

bool Animator::FireTransitions() {
    const std::string& now = CurrentState();
    // Transitions are tried in the order they were added, and at most one fires in a call.
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != now) continue;
        Parameter* p = FindParameter(t.parameter, false);
        if (!p) continue;
        if (t.trigger) {
            if (!p->value) continue;
            // Cleared only once a transition from the current state takes it; until then a set
            // trigger stays pending. Unlike a bool, it may lead to the current state and so
            // restart it.
            p->value = false;
        } else if (p->value != t.value || t.to == now) {
            // Without the test against the current state, a bool that keeps its value would enter
            // the same state again on every call and hold it at time 0.
            continue;
        }
        int to = FindState(t.to);
        if (to < 0) {
            Log::Warning("Animator {0}: no state '{1}'", Name(), t.to);
            continue;
        }
        Enter(to);
        return true;
    }
    return false;
}

void Animator::Start() {
    // A state entered by Play before Start is kept.
    if (current_ < 0 && !states_.empty()) Enter(0);
}

void Animator::Update() {
    const TimeState& t = GetSceneObject().GetEngine().GetTime();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Advance(float dt) {
    if (FireTransitions() || current_ < 0 || finished_) return;
    State& s = states_[size_t(current_)];
    float length = s.clip.Length();
    time_ += dt * speed;
    // A looping clip of length 0 goes to the other branch and finishes there, as fmod by 0 would
    // give NaN.
    if (s.clip.loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else if (time_ >= length) {
        time_ = length;
        Sample(s, length);
        // Set before Play, because Enter clears it for the next state. Time past the end is
        // dropped: with length 0.15, a step from 0.14 to 0.16 samples 0.15 and the next state
        // starts at 0.
        finished_ = true;
        if (!s.next.empty()) Play(s.next);
        return;
    }
    Sample(s, time_);
}

void Animator::Sample(State& s, float t) {
    for (size_t i = 0; i < s.clip.tracks.size(); ++i) {
        const AnimationTrack& track = s.clip.tracks[i];
        Transform* target = s.targets[i].Get();
        if (!target || track.keys.empty()) continue;
        const std::vector<Keyframe>& k = track.keys;
        // The last value stands when no later key is found, so a track shorter than its clip holds
        // its end.
        float value = k.back().value;
        if (t <= k.front().time) {
            value = k.front().value;
        } else {
            for (size_t j = 1; j < k.size(); ++j) {
                // With keys (0, 0), (0.05, -0.2) and (0.15, 0), t = 0.1 stops at the third: f is
                // 0.05 / 0.1 = 0.5 and the value -0.1.
                if (t < k[j].time) {
                    float span = k[j].time - k[j - 1].time;
                    float f = span > 0 ? (t - k[j - 1].time) / span : 1.0f;
                    value = Mathf::LerpUnclamped(k[j - 1].value, k[j].value, f);
                    break;
                }
            }
        }
        Apply(*target, track.property, value);
    }
}

void Animator::Apply(Transform& target, AnimatedProperty property, float value) {
    // Position and scale are read afresh and one part replaced, so separate tracks for x and y add
    // up instead of undoing each other.
    Vector3 p = target.LocalPosition(), s = target.LocalScale();
    switch (property) {
        case AnimatedProperty::LocalPositionX: p.x = value; target.SetLocalPosition(p); break;
        case AnimatedProperty::LocalPositionY: p.y = value; target.SetLocalPosition(p); break;
        case AnimatedProperty::LocalPositionZ: p.z = value; target.SetLocalPosition(p); break;
        case AnimatedProperty::LocalScaleX: s.x = value; target.SetLocalScale(s); break;
        case AnimatedProperty::LocalScaleY: s.y = value; target.SetLocalScale(s); break;
        case AnimatedProperty::LocalScale: s.x = s.y = value; target.SetLocalScale(s); break;
        case AnimatedProperty::RotationZ: {
            Vector3 e = target.LocalEulerAngles();
            target.SetLocalRotation(Quaternion::Euler(e.x, e.y, value));
            break;
        }
        case AnimatedProperty::Alpha: {
            SceneObject& o = target.GetSceneObject();
            if (auto* sr = o.GetComponent<SpriteRenderer>()) sr->color.a = value;
            else if (auto* g = o.GetComponent<Graphic>()) g->color.a = value;
            else if (auto* cg = o.GetComponent<CanvasGroup>()) cg->alpha = value;
            break;
        }
    }
}

}  // namespace engine
