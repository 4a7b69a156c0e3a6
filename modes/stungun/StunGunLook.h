// StunGunLook.h — how one stun gun is drawn, authored with its catalogue entry
// (assets/catalogues/stunguns.json, "look"): the body it is built on, its size, materials and
// indicator colour, and the shape, size and pace of its arcs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace propbox {

// Every body stands upright, its electrodes at the top.
enum class StunBody {
    Classic,     // a block head on a ribbed grip, two prongs
    Baton,       // a long baton, contact bands round its head
    Knuckle,     // a bar with four finger holes over a palm grip, two pairs of prongs
    Flashlight,  // a torch whose lens is ringed by electrodes
    Taser,       // a pistol pointing up with a dart cartridge
    Compact,     // a pocket slab with a charge display and a big button
    Prod,        // a long shaft ending in a two-tine fork
    Plasma,      // a coil under a sphere that throws arcs all round
};
enum class ArcShape {
    Zigzag,  // one bolt across the gap
    Fork,    // a bolt that splits
    Crown,   // an arch over a wide face
    Web,     // several bolts crossing
    Coil,    // a looping scribble
    Star,    // bolts radiating from a point
};
enum class StunMat { Black, Graphite, Rubber, Red, Blue, Yellow, Pink, Olive, Chrome, Gold, White, Purple, Steel, Copper };

struct StunGunLook {
    std::string key;                 // the art name, the gun's kind ("Gun_1")
    StunBody body = StunBody::Classic;
    int w = 420, h = 860;            // picture pixels
    StunMat shell = StunMat::Black, grip = StunMat::Rubber, accent = StunMat::Chrome;
    engine::Color led{0.21f, 0.88f, 1, 1};   // indicator light while discharging
    ArcShape arc = ArcShape::Zigzag;
    float arcWidth = 150;            // picture pixels an arc spans
    float arcRate = 70;              // bolts a second, per arc layer
    float sparkRate = 40;            // sparks a second
};

std::optional<StunBody> ParseStunBody(std::string_view name);
std::optional<ArcShape> ParseArcShape(std::string_view name);
std::optional<StunMat> ParseStunMat(std::string_view name);

}  // namespace propbox
