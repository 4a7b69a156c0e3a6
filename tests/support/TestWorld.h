// TestWorld.h — a headless engine for tests: fixed 1/60 s frames, a seeded random source, a
// temporary data folder that is removed afterwards, and a network that is always reachable
// (so no test depends on the machine's interfaces).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"

namespace testing_support {

inline std::string MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "propbox-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

class TestWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    TestWorld() : dataDir_(MakeTempFolder()) {
        engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());
        Reboot();
    }
    ~TestWorld() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    // A fresh engine on the same data folder, as a second launch of the app would see it.
    void Reboot() {
        engine_.reset();
        engine::EngineConfig c;
        c.seed = 1234;
        c.dataFolder = dataDir_;
        engine_ = std::make_unique<engine::Engine>(c);
    }
    engine::Engine& E() { return *engine_; }
    void RunFrames(int n) { for (int i = 0; i < n; ++i) engine_->Frame(kStep); }
    void RunSeconds(float s) { RunFrames(int(s / kStep + 0.5f)); }
    const std::string& DataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
