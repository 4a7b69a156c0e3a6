// SdlInput.h — turns SDL events into the engine's input and app state: mouse and touch as the
// one pointer in content-area pixels, Escape and AC Back as the back key, the accelerometer (or,
// without one, a shake from the S key or a fast mouse flick), and minimise or focus loss as pause.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// The largest centred 9:16 rectangle inside an output of `width` × `height` pixels.
SDL_Rect FitPortrait(int width, int height);

class SdlInput {
public:
    // A made-up shake: sideways swings of kShakeG that change side every kSwingSeconds.
    static constexpr float kShakeG = 3.0f, kShakeSeconds = 0.3f, kSwingSeconds = 0.05f;
    // A mouse moving sideways faster than this many content widths per second shakes.
    static constexpr float kFlickWidthsPerSecond = 5.0f;

    // LowMemory: the system asks for memory back (a phone); the pictures can be made again.
    enum class Outcome { None, Quit, Resized, Exposed, DeviceReset, LowMemory };

    // Window size in points (what mouse and finger events use) and drawable size in pixels.
    void SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    const SDL_Rect& Content() const { return content_; }   // in output pixels
    Vector2 ToScreen(float windowX, float windowY) const;  // window points → engine screen pixels

    // Feeds one event; pause and resume go straight to the engine.
    Outcome Handle(const SDL_Event& event, Engine& engine);
    // Once per frame after the events: feeds the sensor reading or the made-up shake.
    void Tick(Engine& engine, float dt);

    void SetHasSensor(bool has) { hasSensor_ = has; }
    bool HasSensor() const { return hasSensor_; }
    // An SDL accelerometer reading in m/s² (+y up at rest), turned into g with y down at rest.
    void SetSensorReading(const float data[3]);
    void StartShake(float direction);   // direction: sign of the first swing
    bool Shaking() const { return shakeLeft_ > 0; }
    // The window is minimised or the app is in the background: nothing of it shows.
    bool Hidden() const { return minimized_ || background_; }

private:
    void UpdatePause(Engine& engine);
    void TrackFlick(float x, uint32_t timestamp);

    int windowW_ = 1, windowH_ = 1, outputW_ = 1, outputH_ = 1;
    SDL_Rect content_{0, 0, 1, 1};
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool minimized_ = false, background_ = false;
    bool hasSensor_ = false;
    Vector3 sensor_{0, -1, 0};
    float shakeLeft_ = 0, shakeTime_ = 0, shakeDirection_ = 1;
    bool restFed_ = false;   // the rest reading went in since the last shake
    struct Sample { float x; uint32_t time; };
    Sample samples_[8] = {};
    int sampleCount_ = 0, sampleNext_ = 0;
};

}  // namespace engine
