// SaberArt.h — the light saber's pictures, drawn as SVG from parameters: each hilt built from
// parts (emitter, neck, switch section, grip, pommel) by one routine with per-saber looks read
// from catalogues/saberArt.json, the blade's layers (white, so the colour bar tints them), the
// catalogue pictures, the backdrops, the colour bar (a readable pixel picture) and the icons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace propbox {

class CatalogueReader;

enum class SaberMat { Chrome, Steel, Black, Gunmetal, Brass, Copper, White, Gold, Leather, Carbon };
enum class EmitterKind { Flared, Crown, Ring, Shroud, Vented, Cross };
enum class SwitchKind { Box, Ring, Slide };
enum class GripKind { Ribs, Wrap, Grooves, Smooth, Rings };
enum class PommelKind { Cap, Loop, Spike, Emitter, Port };
enum class BladeLayout {
    Single,        // one blade out of the top
    Double,        // a staff: a second blade out of the bottom
    Cross,         // two short side blades out of the emitter's ports
    CrossPommel,   // the side blades and a short blade out of the pommel
};

// One hilt. Lengths are pixels of the hilt picture, top (the emitter) first.
struct SaberLook {
    std::string key;
    BladeLayout layout = BladeLayout::Single;
    float bodyW = 56;                       // grip diameter
    EmitterKind emitter = EmitterKind::Flared;
    float emitterH = 90, emitterW = 76;
    SaberMat emitterMat = SaberMat::Chrome;
    float neckH = 14;
    SaberMat neckMat = SaberMat::Black;
    SwitchKind switchKind = SwitchKind::Box;
    float switchH = 66;
    SaberMat switchMat = SaberMat::Steel;
    std::string lamp = "#FF4A4A";           // the activation stud
    GripKind grip = GripKind::Ribs;
    float gripH = 170;
    SaberMat gripMat = SaberMat::Steel, gripAccent = SaberMat::Black;
    PommelKind pommel = PommelKind::Cap;
    float pommelH = 48;
    SaberMat pommelMat = SaberMat::Chrome;
    std::string bladeColor = "#35E0FF";      // the blade shown in the catalogue pictures
    float bladeScale = 1;                   // blade length, × the standard blade
    float extraSize = 1;                    // lit Y scale of the extra blades (side or bottom)
    float sideBladeLength = 0.11f;          // Cross: template units of a side blade at scale 1
    float pommelBladeSize = 1;              // CrossPommel: lit Y scale of the pommel blade
    float pommelBladeLength = 0.2f;         // CrossPommel: template units of the pommel blade at scale 1

    static constexpr float kPort = 34;      // how far a cross emitter's ports stick out
    static constexpr float kMouth = 10;     // how deep a blade starts inside its emitter
    int Width() const;
    int Height() const;
    float PivotY() const;                   // the hand's place: the grip's middle (a staff: its middle)
    float PortY() const;                    // the side ports of a cross emitter
};

struct SaberArt {
    // Pixels of the saber pictures per template unit (a saber is spawned at scale 5).
    static constexpr float kPixelsPerUnit = 1000;
    static constexpr float kBladeLength = 0.74f;   // template units of a blade at scale 1
    static constexpr int kBladeWidth = 180;        // the glow's width, pixels

    // The hilts of catalogues/saberArt.json, read at the first call; a bad entry is one line
    // naming its key and is left out.
    static const std::vector<SaberLook>& Looks();
    static std::vector<SaberLook> ReadLooks(CatalogueReader& file);
    static const SaberLook* Look(const std::string& key);   // nullptr when unknown

    // The hilt alone, pivot at PivotY; nullptr for an unknown look.
    static engine::Sprite Hilt(const std::string& key);
    // Catalogue pictures: upright and whole with a lit blade, and lying; nullptr when unknown.
    static engine::Sprite Full(const std::string& key);
    static engine::Sprite Horizontal(const std::string& key);
    // An SVG picture with every colour turned white, its shapes and opacities kept: tinted, it
    // draws the picture's silhouette in any colour (a locked saber's outline). Made once per
    // picture; a pixel picture or none gives empty.
    static engine::Sprite Silhouette(const engine::Sprite& picture);

    // The blade's layers, white with soft edges, pivot at the blade's base: a wide glow, the
    // body and the white-hot core that is never tinted; `length` template units long at scale 1
    // (short side blades are drawn short rather than squashed). The flare is a soft disc.
    static engine::Sprite BladeGlow(float length = kBladeLength);
    static engine::Sprite BladeCore(float length = kBladeLength);
    static engine::Sprite BladeHot(float length = kBladeLength);
    static engine::Sprite Flare();

    static engine::Sprite Backdrop(const std::string& key);   // nullptr when unknown
    static std::vector<std::string> BackdropNames();

    // The colour bar: a readable picture, its colours running through the hues from red at the
    // bottom to a white cap at the top. ColorBarPixel reads it (row 0 the bottom).
    static engine::Sprite ColorBar();
    static constexpr int kBarWidth = 32, kBarHeight = 512;
    static engine::Color ColorBarPixel(int column, int row);
    // The bar's position (0 bottom, 1 top) whose colour comes nearest to `color`: where the
    // handle rests for a saber that shows its own colour.
    static float ColorBarValue(engine::Color color);

    // The background of a cell of the preview layout: a raised panel, or for a locked saber a
    // panel with an amber edge.
    static engine::Sprite CellBackground(bool locked);

    // Icons of the saber pages: "back", "backdrop", "colour", "ad", "battery", "tick", "bolt",
    // "lock"; nullptr for another name.
    static engine::Sprite Icon(const std::string& name);
};

}  // namespace propbox
