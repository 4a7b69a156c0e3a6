// ScopedModes.h — the process-wide mode registry as it is now, given back when this goes: a
// test may clear it, add modes of its own or register an example mode in between.
#pragma once

#include <utility>
#include <vector>

#include "core/ModeModule.h"

namespace testing_support {

class ScopedModes {
public:
    ScopedModes() : saved_(propbox::ModeRegistry::Get().Modules()) {}
    ~ScopedModes() {
        propbox::ModeRegistry& registry = propbox::ModeRegistry::Get();
        registry.Clear();
        for (propbox::ModeModule& m : saved_) registry.Add(std::move(m));
    }
    ScopedModes(const ScopedModes&) = delete;
    ScopedModes& operator=(const ScopedModes&) = delete;

private:
    std::vector<propbox::ModeModule> saved_;
};

}  // namespace testing_support
