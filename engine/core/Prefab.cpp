#include "engine/core/Prefab.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Prefab>>& Table() {
    static std::map<std::string, std::unique_ptr<Prefab>> t;
    return t;
}
}  // namespace

const Prefab& Prefabs::Register(std::string name, std::function<void(SceneObject&)> build, bool uiRoot) {
    auto& slot = Table()[name];
    if (slot) {
        // Two builders under one name is a wiring mistake: keep the first, never swap silently.
        Log::Error("Template {0} is registered twice; the first registration is kept", name);
        return *slot;
    }
    slot = std::make_unique<Prefab>();
    slot->name = std::move(name);
    slot->build = std::move(build);
    slot->uiRoot = uiRoot;
    return *slot;
}

const Prefab* Prefabs::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

}  // namespace engine
