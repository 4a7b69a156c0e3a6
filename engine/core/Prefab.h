// Prefab.h — templates: named builder functions of scene-object trees. Instantiating one
// creates a root object named after the template, runs the builder on it and only then wakes
// the new components, so the builder can wire fields before any Awake runs.
#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
    bool uiRoot = false;   // the root gets a RectTransform
};

// The process-wide table of templates by name (authored content registers at start-up). A name
// registered twice is an error: it is logged and the first template is kept.
class Prefabs {
public:
    static const Prefab& Register(std::string name, std::function<void(SceneObject&)> build, bool uiRoot = false);
    static const Prefab* Find(const std::string& name);   // nullptr when unknown
};

}  // namespace engine
