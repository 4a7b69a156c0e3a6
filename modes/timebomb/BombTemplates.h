// BombTemplates.h — the time bomb's templates: one bomb per catalogue entry (registered under
// the name bombs.json gives it), set by a clock dial, by grenade buttons of fixed times or by
// time keys; the bomb cell of the lists; and the pooled burst of an explosion.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace propbox {

class CatalogueReader;

enum class BombControls { Dial, Grenades, Keys };

// One bomb's template, as authored. Places on the drawing are in its 512×512 art space.
struct BombLook {
    std::string prefab;                 // the template's name (bombs.json "bombPrefab")
    int id = 0;                         // the bomb's id: its sounds are Bomb{id}_Tick, ...
    std::string art;                    // assets/art/bombs/ART.svg
    BombControls controls = BombControls::Dial;
    float faceX = 256, faceY = 256, faceR = 0;               // the dial, over the drawing
    float ledX = 0, ledY = 0, ledW = 0, ledH = 0;            // the display's window (0: below)
    std::vector<float> times;           // grenade buttons, seconds
    std::vector<float> steps;           // time keys, seconds
    std::string accent = "#FF4A4A";     // the finger and the 0 mark
    float timeToShowBrokenScene = 1.1f;
};

struct BombTemplates {
    // Layout of a bomb template in canvas units: the drawing's square and where it sits.
    static constexpr float kWidth = 1000, kHeight = 1480;
    static constexpr float kPicture = 860, kPictureY = 310;
    static constexpr float kDisplayY = -200, kHintY = -345, kControlsY = -540;

    // The templates' looks of catalogues/bombArt.json, read at the first call; a bad entry is
    // one line naming its template and is left out.
    static const std::vector<BombLook>& Looks();
    static std::vector<BombLook> ReadLooks(CatalogueReader& file);
    static const BombLook* Look(const std::string& prefab);
    // The dial's ring on the screen for a look: a touch from 20 % to 130 % of its radius.
    static float RingMin(const BombLook& look);
    static float RingMax(const BombLook& look);
    static float DialRadius(const BombLook& look);

    // Registers every bomb template, the cell and the burst; once for the process.
    static void RegisterAll();
    static const engine::Prefab& Cell();    // "ChoseBombs"
    static const engine::Prefab& Blast();   // "BombBlast"
};

}  // namespace propbox
