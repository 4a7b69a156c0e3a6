/*
 * Plain arithmetic behind the time bomb: each function turns numbers into a decision or a text and
 * keeps no state, so the caller holds the time left, the dial's previous step and the page
 * position. A countdown frame is judged from the time before and after it, both display overloads
 * floor through WholeSeconds, and both page moves start from PageOf. Several guards are negated
 * comparisons, so that NaN takes the early exit as well.
 */
#include "modes/timebomb/rules/TimeBombRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace propbox {

TimeBombRules::Frame TimeBombRules::CountdownFrame(double before, double after) {
    Frame f;
    if (!(before > 0)) {   // nothing was left when the frame began (NaN too)
        f.explode = true;
        return f;
    }
    if (!(after < before)) return f;   // the clock did not move
    // Whole seconds k >= 1 with after < k <= before.
    const double top = std::floor(before);
    // The lowest whole second strictly above after, held at 1 because second 0 belongs to the
    // explosion. From 3.2 to 0.9, top is 3 and bottom is 1, so three seconds pass and second is 1.
    const double bottom = after < 0 ? 1.0 : std::floor(after) + 1.0;
    if (top >= 1 && top >= bottom) {
        f.passed = int(std::min(top - bottom + 1.0, 1e9));
        f.second = int(bottom);
    }
    if (after <= 0) {
        f.explode = true;
        // Second 0 counts as passed too: from 1.0 to -0.1 passed ends at 2 and second at 0.
        ++f.passed;
        f.second = 0;
    }
    f.fast = f.second >= 0 && f.second <= kFastTickFrom;
    return f;
}

long TimeBombRules::WholeSeconds(float seconds) {
    if (!(seconds > 0)) return 0;
    return long(std::floor(std::min(seconds, 9999.0f * 60.0f + 59.0f)));
}

size_t TimeBombRules::DisplayTime(float seconds, char (&out)[12]) {
    long whole = WholeSeconds(seconds);
    int n = std::snprintf(out, sizeof out, "%02ld:%02ld", whole / 60, whole % 60);
    return n < 0 ? 0 : std::min(size_t(n), sizeof out - 1);
}

std::string TimeBombRules::DisplayTime(float seconds) {
    char text[12];
    return std::string(text, DisplayTime(seconds, text));
}

bool TimeBombRules::TakesTimeStep(bool armed, float time, float step) {
    if (armed) return false;
    if (step < 0 && time <= 0) return false;
    if (step > 0 && time >= kMaxTime) return false;
    return true;
}

float TimeBombRules::TimeAfterStep(float time, float step) {
    const float after = time + step;
    return step < 0 ? std::max(after, 0.0f) : after;
}

std::string TimeBombRules::TimeLabel(float seconds) {
    char text[32];
    // The finite and size checks come before the cast, which is undefined for a float that long
    // cannot hold.
    if (std::isfinite(seconds) && seconds == std::floor(seconds) && std::fabs(seconds) < 1e9f)
        std::snprintf(text, sizeof text, "%ld", long(seconds));
    else
        std::snprintf(text, sizeof text, "%g", double(seconds));
    return text;
}

TimeBombRules::DialReading TimeBombRules::ReadDial(float dx, float dy, int previousStep) {
    constexpr float kDegrees = 57.29577951308232f;
    DialReading r;
    float phi = std::atan2(dy, dx) * kDegrees;
    r.sector = int(std::floor(phi / 6.0f));
    r.sector = std::clamp(r.sector, -30, 30);
    // Sector 15 begins at 12 o'clock and becomes mark 0. Sector 0, at 3 o'clock, becomes mark 45
    // and so step 15; sectors -30 and 30 both become mark 15.
    r.mark = r.sector >= 15 ? r.sector - 15 : r.sector + 45;
    r.angle = 6.0f * float(r.sector);
    int s = 60 - r.mark;
    if (r.mark == 0 && (previousStep == 59 || previousStep == 1)) s = previousStep;
    r.step = s % 60;
    return r;
}

int TimeBombRules::PageOf(float x, int count) {
    if (count <= 1 || !std::isfinite(x)) return 0;
    return std::clamp(int(std::lround(x * float(count - 1))), 0, count - 1);
}

bool TimeBombRules::NextPageX(float x, float width, int count, float& targetX) {
    if (count <= 1) return false;
    int next = PageOf(x, count) + 1;
    if (next > count - 1) return false;
    targetX = -width / float(count) * float(next);
    return true;
}

bool TimeBombRules::PreviousPageX(float x, float width, int count, float& targetX) {
    if (count <= 1) return false;
    int previous = PageOf(x, count) - 1;
    if (previous < 0) return false;
    targetX = -width / float(count) * float(previous);
    return true;
}

}  // namespace propbox
