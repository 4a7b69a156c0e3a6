// SceneObject.h — a named node of a scene: tag, layer, active flag, a transform (a rect
// transform for UI) and components. Create objects through Engine::CreateObject; destroy them
// with Engine::Destroy, which takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Engine;
class Scene;
class RectTransform;
class Pool;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& GetTransform() const { return *transform_; }
    RectTransform* GetRectTransform() const;   // empty for world objects
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    // Depth-first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Depth-first search of descendants by name (this object excluded).
    SceneObject* FindChild(const std::string& name) const;

private:
    friend class Engine;
    friend class Transform;
    friend class Pool;
    SceneObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> c);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t index_ = 0;                 // slot in the engine's object list
    Pool* pool_ = nullptr;             // pool that spawned it and holds it when free
    const void* poolKey_ = nullptr;    // template it was spawned from
    bool spawned_ = false;
    size_t poolSlot_ = 0;              // index in its pool's spawned list
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
        if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->Children())
        child->GetSceneObject().GetComponentsInChildren<T>(out, includeInactive);
}
template <class T> T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->Parent())
        if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
