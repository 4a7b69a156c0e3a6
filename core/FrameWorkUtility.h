// FrameWorkUtility.h — general helpers of the app: logging of failures, canvas-group
// visibility, angles, plane geometry, number formatting, randomness, and timers that run as
// routines on a host component.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/world/WorldTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/Camera.h"

namespace propbox {

struct FrameWorkUtility {
    // Logs "[Exception]{0}" with the failure's message.
    static void Log(const std::exception& e);
    static void Log(const std::string& message);

    // Stops the group's tweens, fades its alpha to 1 or 0 over `fadeTime` and sets touch
    // reception at once.
    static void SetActive(engine::CanvasGroup* group, bool isActive, float fadeTime);
    static void IsVisible(engine::CanvasGroup* group, bool isVisible, float minAlpha);
    static std::string LogVector2(engine::Vector2 v);

    static float WrapAngle(float a);     // into (−180, 180]
    static float UnwrapAngle(float a);   // into [0, 360)
    static engine::Vector3 WrapRotation(engine::Quaternion q);

    static float sign(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);
    // Points on an edge count as inside.
    static bool PointInTriangle(engine::Vector2 pt, engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3);
    static bool IsVisible(const engine::Camera& camera, engine::Vector3 position);

    // ≤ 10 000: plain digits; then whole thousands with group separators, whole millions
    // with "M", whole billions with "B".
    static std::string ToString(long long n);
    static std::string IntToBinaryString(long long n, int length);

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto& rnd = engine::Engine::Current().GetRandom();
        for (size_t n = list.size(); n >= 2; --n) std::swap(list[size_t(rnd.Range(0, int(n)))], list[n - 1]);
    }
    template <class T>
    static std::vector<T> PickRandom(std::vector<T> items, size_t count) {
        Shuffle(items);
        if (items.size() > count) items.resize(count);
        return items;
    }
    static bool GetRating(float target);

    // Timers: routines on `host`; each returns the routine's handle.
    static engine::RoutineHandle OnEndOfFrame(engine::Component& host, std::function<void()> cb);
    static engine::RoutineHandle InUpdates(engine::Component& host, int frames, std::function<void()> cb);
    static engine::RoutineHandle OnUpdate(engine::Component& host, std::function<void()> cb) { return InUpdates(host, 1, std::move(cb)); }
    static engine::RoutineHandle InFixedUpdates(engine::Component& host, int steps, std::function<void()> cb);
    static engine::RoutineHandle OnFixedUpdate(engine::Component& host, std::function<void()> cb) { return InFixedUpdates(host, 1, std::move(cb)); }
    static engine::RoutineHandle InSeconds(engine::Component& host, float seconds, std::function<void()> cb);
    // As InSeconds on real time, which the game's time scale does not slow (retries, ad pauses).
    static engine::RoutineHandle InRealSeconds(engine::Component& host, float seconds, std::function<void()> cb);
    static engine::RoutineHandle InSecondsInterval(engine::Component& host, float seconds, float interval, std::function<void()> cb);

    // Stops the target's tweens and punches its scale by (punch, punch, punch) over 0.15 s.
    static void DOPunchScaleEff(engine::Transform* target, float punch, engine::Ease ease);
    static void SetLayerRecursively(engine::SceneObject& o, int layer);
};

struct GameobjectExtension {
    // Moves the component's transform under `parent` keeping its local placement.
    template <class C>
    static C& SetParent(C& component, engine::Transform* parent) {
        engine::Transform& t = component.GetTransform();
        engine::Vector3 p = t.LocalPosition(), s = t.LocalScale();
        engine::Quaternion r = t.LocalRotation();
        t.SetParent(parent, false);
        t.SetLocalPosition(p);
        t.SetLocalScale(s);
        t.SetLocalRotation(r);
        return component;
    }
    template <class C>
    static C& SetLocalPostion(C& component, engine::Vector3 position) {
        component.GetTransform().SetLocalPosition(position);
        return component;
    }
    static void DestroyAllChild(engine::SceneObject& o);
    static void DespawnAllChild(engine::SceneObject& o);
};

// Loads a scene by name, replacing the current one.
class SceneLoader : public engine::Component {
public:
    void LoadSceneByName(const std::string& name) { GetSceneObject().GetEngine().LoadScene(name); }
};

}  // namespace propbox
