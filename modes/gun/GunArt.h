// GunArt.h — the pictures of the gun simulator, drawn as SVG from parameters: each gun's side
// view built from parts (barrel, receiver, stock, grip, magazine, sights...) by one routine
// from its look (authored in assets/catalogues/gunArt.json, see GunLooks.h), the rounds of the
// magazine display, the rarity frames, shot effects and the screens' icons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace propbox {

enum class Mat {
    Steel, Dark, Polymer, Wood, DarkWood, Tan, Olive, Gold, Chrome, Arctic, Crimson, Brass, Glow,
    Cobalt, Rose, Copper, Ivory, Plasma, Sage,
};
enum class Build {
    Rifle,        // barrel, handguard, receiver, grip, magazine, stock
    Bullpup,      // magazine behind the grip, the receiver runs to the butt
    Revolver,     // barrel with rib and lug, cylinder, frame, hammer, round grip
    Minigun,      // a cluster of barrels, motor housing, carry handle, feed chute
    HeavyMg,      // perforated jacket, box receiver, spade grips, belt box
    DoubleBarrel, // two stacked barrels, wooden fore-end and stock, hammers
    Tube,         // launcher tube with grips and shoulder rest
    DrumLauncher, // revolving drum, short fat barrel, folding stock
    Grenade,      // segmented body, lever and pin ring
    RoundBomb,    // round body with a burning fuse
    StunGrenade,  // perforated cylinder, lever and ring
    Blaster,      // emitter, glowing coils and fins
    Flamer,       // nozzle, fuel tank, grip and stock
};
enum class MagKind { None, Box, Curved, Drum, Belt, Helical };
enum class StockKind { None, Fixed, Skeleton, Thumbhole, FullWood, Wire };
enum class SightKind { None, Iron, Scope, Carry, RedDot };
enum class MuzzleKind { Plain, Brake, Hider, Suppressor };
enum class FlashStyle { None, Small, Rifle, Big };
enum class Projectile { None, Bullet, Heavy, Pellets, Fireball };
// A pattern over the large parts (receiver, handguard, stock, tube, body), in the tones of its
// skin material: woodland blobs, tiger stripes, pixels, engraved scrolls, flames, racing stripes.
enum class SkinKind { None, Camo, Tiger, Digital, Engraved, Flames, Stripes };

// Every coordinate is in pixels of the picture, y down, the muzzle on the left.
struct GunLook {
    std::string key;
    Build build = Build::Rifle;
    int w = 720, h = 300;
    float boreY = 100;
    // barrel
    float muzzleX = 8, barrelEnd = 260, barrelThick = 12;
    MuzzleKind muzzle = MuzzleKind::Plain;
    float muzzleLen = 30, muzzleThick = 18;
    float frontSightX = 0;           // 0: none
    bool gasTube = false;
    // handguard
    float guardX0 = 0, guardX1 = 0, guardUp = 16, guardDown = 22;
    Mat guardMat = Mat::Wood;
    bool guardRibs = true;
    // receiver
    float recX0 = 360, recX1 = 560, recTop = 80, recBot = 130;
    Mat recMat = Mat::Dark;
    // magazine
    MagKind mag = MagKind::Box;
    float magX = 420, magW = 50, magLen = 120, magCurve = 0;
    Mat magMat = Mat::Dark;
    // pistol grip
    float gripX = 530, gripW = 36, gripLen = 100, gripSlant = 30;
    Mat gripMat = Mat::Polymer;
    // stock
    StockKind stock = StockKind::Fixed;
    float stockTop = 108, stockBot = 190;   // the butt's top and bottom
    Mat stockMat = Mat::Wood;
    // sights
    SightKind sight = SightKind::Iron;
    float sightX0 = 380, sightX1 = 520;
    bool rail = false;               // a toothed rail along the top of the receiver
    Mat metal = Mat::Dark;           // barrel and small metal parts
    Mat accent = Mat::Steel;         // drum hubs, bullpup trim, the laser's glowing coils
    // skin
    SkinKind skin = SkinKind::None;
    Mat skinMat = Mat::Dark;
    // effects
    FlashStyle flash = FlashStyle::Rifle;
    Projectile projectile = Projectile::Bullet;
    bool smoke = true;
    bool bigBlast = false;           // bombs and rockets: the large explosion

    // Points of the template, in picture pixels.
    engine::Vector2 MuzzlePoint() const;
    engine::Vector2 SmokePoint() const;
    engine::Vector2 FirePoint() const;    // bombs: where the explosion appears
};

namespace GunArt {

const GunLook* FindLook(std::string_view key);   // the look of that key (GunLooks), or nullptr
std::string GunSvg(const GunLook& look, bool mirrored);

// Sprites are made once per name and shared; an unknown name gives empty.
engine::Sprite Picture(std::string_view key, bool mirrored);
// `picture` as it looks with its muzzle to the right: a mirrored gun picture's unmirrored twin,
// anything else as it is. For pages that show the catalogue's pictures as they are drawn.
engine::Sprite FacingRight(const engine::Sprite& picture);
engine::Sprite Round(std::string_view kind);       // pistol, magnum, rifle, sniper, heavy, shell, grenade40,
                                                   // rocket, grenade, bomb, flash, fuel, cell
engine::Sprite RarityFrame(std::string_view name); // normal, epic, legend

// Shot effects and the stage.
engine::Sprite MuzzleFlash(FlashStyle style);
engine::Sprite Tracer(Projectile kind);
engine::Sprite LaserBeam();
engine::Sprite BlastFlash();                      // the core of an explosion
engine::Sprite Cloud();                           // the flash grenade's white-out (pixels)
engine::Sprite ReloadPrompt();
engine::Sprite Aura(int w, int h);
engine::Sprite Stage();

// Icons of the gun screens.
engine::Sprite Icon(std::string_view name);       // back, settings, zoom_in, zoom_out, weather,
                                                  // rain, smoke, snow (+ "_select"), ad, lock, play,
                                                  // list, heart, heart_full, home

}  // namespace GunArt
}  // namespace propbox
