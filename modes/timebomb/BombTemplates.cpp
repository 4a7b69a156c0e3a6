/*
 * Builds the time bomb's object trees in code: one bomb per look in the catalogue, the cell of the
 * lists and the burst of an explosion. RegisterAll gets the looks from Looks and registers a
 * builder under each prefab name. When a bomb is built, BuildBomb adds its BombSetup, passes it to
 * the dial, grenade or key builder, then wires the Explode effect to the finished parts. The looks
 * live in one static vector for the whole process, and the registered builders keep pointers into
 * it.
 */
#include "modes/timebomb/BombTemplates.h"

#include <array>
#include <utility>

#include "core/GameAssets.h"
#include "data/AssetFiles.h"
#include "data/CatalogueFields.h"
#include "engine/ui/ShineEffect.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/timebomb/ActiveGrenade.h"
#include "modes/timebomb/BackButtonTimeBomb.h"
#include "modes/timebomb/BombArt.h"
#include "modes/timebomb/BombBlast.h"
#include "modes/timebomb/BombKeypad.h"
#include "modes/timebomb/BombsAsset.h"
#include "modes/timebomb/BombSetup.h"
#include "modes/timebomb/ChoseBombs.h"
#include "modes/timebomb/Explode.h"
#include "modes/timebomb/RotateClockFinger.h"
#include "modes/timebomb/rules/TimeBombRules.h"
#include "modes/timebomb/TimeSelection.h"
#include "ui/UiKit.h"

namespace propbox {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {
// The names stand in the order of BombControls, the enum that ReadChoice fills from this list. A
// new kind of control needs an entry here, in the enum and in the switch of BuildBomb.
constexpr std::array kControls = {"Dial", "Grenades", "Keys"};
// Places on the drawing: its 512 × 512 art space, with room for a part that overhangs it.
constexpr float kArtMin = -512, kArtMax = 1024;

// Copies one catalogue entry into a look. The id and the art have no fallback, while the other
// reads are given the field's present value, so a key left out keeps the default set in BombLook.
void ReadLook(const CatalogueEntry& e, BombLook& l) {
    l.id = e.Number("id", 0, BombsAsset::kMaxBombId);
    l.art = e.Text("art");
    ReadChoice(e, "controls", kControls, l.controls);
    const std::pair<const char*, float*> places[] = {{"faceX", &l.faceX}, {"faceY", &l.faceY}, {"faceR", &l.faceR},
                                                     {"ledX", &l.ledX},   {"ledY", &l.ledY},   {"ledW", &l.ledW},
                                                     {"ledH", &l.ledH}};
    // A window width of 0 or less gets through this range; DisplayFor takes it as no window.
    for (auto [key, field] : places) *field = e.Number(key, kArtMin, kArtMax, *field);
    // Button times start at 0.1 s, so a grenade cannot be given no time at all. Steps may be
    // negative because a key can also take time off. Both stop at 86400 s, which is 24 hours.
    l.times = e.Numbers("times", 0.1f, 86400.0f, l.times);
    l.steps = e.Numbers("steps", -86400.0f, 86400.0f, l.steps);
    l.accent = ReadColour(e, "accent", l.accent);
    l.timeToShowBrokenScene = e.Number("timeToShowBrokenScene", 0.0f, 60.0f, l.timeToShowBrokenScene);
}
}  // namespace

std::vector<BombLook> BombTemplates::ReadLooks(CatalogueReader& file) {
    std::vector<BombLook> out;
    file.Root().Each("looks", "prefab", [&](CatalogueEntry& e) {
        BombLook l;
        l.prefab = e.Text("prefab");
        // The name must be unique because Look searches by it and RegisterAll registers the
        // template under it.
        for (const BombLook& other : out)
            if (other.prefab == l.prefab) e.Fail("prefab", "a template name no earlier look has");
        ReadLook(e, l);
        out.push_back(std::move(l));
    });
    file.Finish();
    return out;
}

const std::vector<BombLook>& BombTemplates::Looks() {
    // A function-local static is set up once, at the first call, even with several threads. The
    // vector is const, so the addresses of its elements stay valid; Look returns them and
    // RegisterAll stores them.
    static const std::vector<BombLook> looks = [] {
        CatalogueReader file = CatalogueReader::Open(AssetFiles::Path("catalogues/bombArt.json"));
        return ReadLooks(file);
    }();
    return looks;
}

const BombLook* BombTemplates::Look(const std::string& prefab) {
    for (const BombLook& l : Looks())
        if (l.prefab == prefab) return &l;
    return nullptr;
}

namespace {

// Canvas units per art unit: 860 / 512, about 1.68.
constexpr float kArtScale = BombTemplates::kPicture / 512.0f;

// A point of the drawing's art space in the template's space (centre origin, y up).
Vector2 ArtPoint(float x, float y) {
    // The art's y runs downwards and the template's upwards, hence the minus. The middle (256,
    // 256) lands on (0, 310), the picture's own centre, and the corner (0, 0) on (-430, 740).
    return {(x - 256) * kArtScale, BombTemplates::kPictureY - (y - 256) * kArtScale};
}

engine::AudioClipPtr Sound(const std::string& name) {
    engine::AudioClipPtr clip = GameAssets::Get().sounds.Find(name);
    // An unknown name is logged and gives a null clip, so the bomb is still built without that
    // sound.
    if (!clip) engine::Log::Error("No sound {0} for the time bomb", name);
    return clip;
}

std::string Seconds(float s) {
    // "+1:00", "-0:10", "+10:00": a key's step as the display writes times.
    const float a = s < 0 ? -s : s;
    // The fraction is cut off, not rounded, and hours are not split off: 90.7 reads +1:30, 3600
    // reads +60:00, and 0 counts as positive.
    const long whole = long(a);
    char text[48];
    std::snprintf(text, sizeof text, "%c%ld:%02ld", s < 0 ? '-' : '+', whole / 60, whole % 60);
    return text;
}

// The minutes-and-seconds display: red digits on a dark glass.
engine::Text& Display(engine::Transform& parent, Vector2 at, Vector2 size) {
    // Nests a dark frame, a glass inset by 6 and, inside that, two labels of equal size and
    // alignment. Only the digits are returned, for BombSetup to rewrite. The panels are kept out
    // of raycasts, so they do not block what lies behind them.
    SceneObject& led = UiKit::Centered(parent, "Display", at, size);
    UiKit::Panel(led, Color::Hex("#07080B"), 18).raycastTarget = false;
    SceneObject& glass = UiKit::Stretched(led.GetTransform(), "Glass", 6);
    UiKit::Panel(glass, Color::Hex("#1A0A0C"), 14).raycastTarget = false;
    SceneObject& shade = UiKit::Stretched(glass.GetTransform(), "Ghost", 4);
    // At 10 % opacity this looks like the unlit segments behind the real digits. The font size is
    // 0.66 of the height: 130 gives 85.
    engine::Text& ghost = UiKit::Label(shade, "88:88", int(size.y * 0.66f), true, Color{1, 0.29f, 0.29f, 0.10f},
                                       engine::TextAlign::MiddleCenter, false);
    ghost.minFontSize = 28;
    SceneObject& digits = UiKit::Stretched(glass.GetTransform(), "txtTime", 4);
    engine::Text& t = UiKit::Label(digits, "00:10", int(size.y * 0.66f), true, Color::Hex("#FF4A4A"),
                                   engine::TextAlign::MiddleCenter, false);
    t.minFontSize = 28;
    return t;
}

// The display in the drawing's window (so it moves with the drawing), or under the drawing.
engine::Text& DisplayFor(SceneObject& root, const BombLook& look, engine::Transform& picture) {
    // Without a window the display hangs on the root at y -200, just under the picture, whose
    // lower edge is at 310 - 430 = -120.
    if (look.ledW <= 0) return Display(root.GetTransform(), {0, BombTemplates::kDisplayY}, {420, 130});
    // Here the parent is the picture, whose origin is its own centre, so kPictureY is not added as
    // it is in ArtPoint.
    return Display(picture, {(look.ledX - 256) * kArtScale, -(look.ledY - 256) * kArtScale},
                   {look.ledW * kArtScale, look.ledH * kArtScale});
}

SceneObject& Hint(engine::Transform& parent, const std::string& key, TimeBomb::BombSetup& bomb) {
    // Builds the tutorial bar and stores it in the bomb's panelTutorial, which OncLoseClick hides.
    // The panel is also returned because BuildGrenades passes it on to its buttons.
    SceneObject& panel = UiKit::Centered(parent, "panelTutorial", {0, BombTemplates::kHintY}, {920, 96});
    UiKit::Panel(panel, Color{0.11f, 0.125f, 0.16f, 0.92f}, 48);
    SceneObject& icon = UiKit::Node(panel.GetTransform(), "Icon", {0, 0.5f}, {0, 0.5f}, {24, 0}, {64, 64});
    UiKit::Picture(icon, BombArt::Icon("hand"));
    SceneObject& text = UiKit::Stretched(panel.GetTransform(), "Text");
    // Leaves room on both sides: the icon ends at 24 + 64 = 88, and the close button takes 8 + 96
    // = 104 on the right.
    UiKit::Stretch(text, 104, 0, 110, 0);
    UiKit::Caption(text, key, 32, false, Palette::Text(), engine::TextAlign::MiddleLeft);
    SceneObject& close = UiKit::Node(panel.GetTransform(), "btnCloseTutorial", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {96, 96});
    engine::Image& bg = UiKit::AddImage(close, Color{0, 0, 0, 0}, nullptr, 48, true);
    auto& b = close.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& x = UiKit::Stretched(close.GetTransform(), "Icon", 26);
    UiKit::Picture(x, BombArt::Icon("close"));
    // The listener holds a handle, not a pointer, and does nothing once the bomb is gone.
    engine::Handle<TimeBomb::BombSetup> h(bomb);
    b.onClick.AddListener([h] { if (h) h->OncLoseClick(); });
    bomb.panelTutorial = &panel;
    return panel;
}

engine::Button& BigButton(engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                          const std::string& key, Color fill) {
    SceneObject& o = UiKit::Centered(parent, name, at, size);
    return UiKit::AddButton(o, fill, key, 56, Palette::Background());
}

void BuildDial(SceneObject& root, const BombLook& look, TimeBomb::BombSetup& bomb) {
    // The face, the finger and the numbers hang from a square as wide as the dial, centred on the
    // face in the drawing. A faceR of 100 gives r = 168 and touch limits of about 34 and 218.
    const float r = BombTemplates::DialRadius(look);
    SceneObject& dial = UiKit::Centered(root.GetTransform(), "Dial", ArtPoint(look.faceX, look.faceY), {2 * r, 2 * r});
    SceneObject& face = UiKit::Stretched(dial.GetTransform(), "Face");
    UiKit::Picture(face, BombArt::DialFace(look.accent));
    // The numbers at the quarters, clockwise from 12: 0, 15, 30, 45.
    const char* labels[] = {"0", "15", "30", "45"};
    const Vector2 places[] = {{0, 0.56f}, {0.56f, 0}, {0, -0.56f}, {-0.56f, 0}};
    for (int i = 0; i < 4; ++i) {
        SceneObject& n = UiKit::Centered(dial.GetTransform(), std::string("Mark") + labels[i],
                                         {places[i].x * r, places[i].y * r}, {r * 0.5f, r * 0.26f});
        UiKit::Label(n, labels[i], int(r * 0.2f), true, i == 0 ? Color::Hex(look.accent.c_str()) : Palette::Panel(),
                     engine::TextAlign::MiddleCenter, false).minFontSize = 28;
    }
    const float ring = BombTemplates::RingMax(look);
    SceneObject& finger = UiKit::Centered(dial.GetTransform(), "RotateClockFinger", {0, 0}, {2 * ring, 2 * ring});
    // The clear image reaches 1.3 radii, the outer limit given to RotateClockFinger, so a touch a
    // little outside the drawn dial still lands on it. The hand is its child and turns with it.
    UiKit::AddImage(finger, Color{0, 0, 0, 0}, nullptr, ring, true);
    SceneObject& hand = UiKit::Centered(finger.GetTransform(), "Hand", {0, 0}, {2 * r, 2 * r});
    UiKit::Picture(hand, BombArt::DialHand(look.accent));
    auto& rotate = finger.AddComponent<RotateClockFinger>();
    rotate.minDistance = BombTemplates::RingMin(look);
    rotate.maxDistance = ring;
    rotate.bombSetup = &bomb;
    rotate.startButton = &BigButton(root.GetTransform(), "btnStart", {0, BombTemplates::kControlsY}, {600, 170},
                                    "timebomb_start", Palette::Green());
    // A dial bomb's display is placed under the drawing in every case; ledX to ledH are not used
    // here.
    bomb.text = &Display(root.GetTransform(), {0, BombTemplates::kDisplayY}, {420, 130});
    Hint(root.GetTransform(), "timebomb_hint_dial", bomb);
}

void BuildGrenades(SceneObject& root, const BombLook& look, TimeBomb::BombSetup& bomb, engine::Transform& picture) {
    SceneObject& row = UiKit::Centered(root.GetTransform(), "TimeSelection", {0, BombTemplates::kControlsY}, {960, 210});
    auto& selection = row.AddComponent<TimeSelection>();
    SceneObject& hint = Hint(root.GetTransform(), "timebomb_hint_grenade", bomb);
    const int n = int(look.times.size());
    const float width = 290, gap = 28;
    for (int i = 0; i < n; ++i) {
        // Centres the row for any count: with three buttons and a pitch of 318 the middles are
        // -318, 0 and 318, and the buttons take 926 of the row's 960 units.
        float x = (float(i) - float(n - 1) / 2) * (width + gap);
        SceneObject& o = UiKit::Centered(row.GetTransform(), "ActiveGrenade", {x, 0}, {width, 210});
        engine::Button& b = UiKit::AddButton(o, Palette::Raised());
        SceneObject& stripe = UiKit::Node(o.GetTransform(), "Accent", {0.5f, 1}, {0.5f, 1}, {0, 0}, {width - 56, 12});
        UiKit::Panel(stripe, Color::Hex(look.accent.c_str()), 6).raycastTarget = false;
        SceneObject& icon = UiKit::Node(o.GetTransform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -24}, {60, 60});
        UiKit::Picture(icon, BombArt::Icon("timer"));
        // The number is held by its right edge at 22 and the unit by its left edge at 30, both
        // from the middle, so the gap stays 8 units for one digit or two.
        SceneObject& time = UiKit::Node(o.GetTransform(), "timeTmp", {0.5f, 0}, {1, 0}, {22, 34}, {150, 96});
        engine::Text& t = UiKit::Label(time, "", 72, true, Palette::Text(), engine::TextAlign::MiddleRight, false);
        SceneObject& unit = UiKit::Node(o.GetTransform(), "Unit", {0.5f, 0}, {0, 0}, {30, 42}, {110, 60});
        UiKit::Caption(unit, "timebomb_seconds", 36, false, Palette::SecondaryText(), engine::TextAlign::MiddleLeft, false);
        auto& grenade = o.AddComponent<ActiveGrenade>();
        grenade.time = look.times[size_t(i)];
        grenade.timeTmp = &t;
        grenade.activeButton = &b;
        grenade.imgBombTrans = &picture;
        grenade.txtTutorial = &hint;
        selection.activeGrenades.emplace_back(&grenade);
    }
    bomb.text = &DisplayFor(root, look, picture);
}

void BuildKeys(SceneObject& root, const BombLook& look, TimeBomb::BombSetup& bomb, engine::Transform& picture) {
    // Sits 60 above the usual control line so that the arm button, 130 below that line, fits under
    // it: the keys end at -555 and the button starts at -595.
    SceneObject& pad = UiKit::Centered(root.GetTransform(), "BombKeypad", {0, BombTemplates::kControlsY + 60}, {960, 150});
    auto& keypad = pad.AddComponent<BombKeypad>();
    keypad.bombSetup = &bomb;
    const int n = int(look.steps.size());
    const float width = 214, gap = 20;
    for (int i = 0; i < n; ++i) {
        float x = (float(i) - float(n - 1) / 2) * (width + gap);
        SceneObject& o = UiKit::Centered(pad.GetTransform(), "btnTime", {x, 0}, {width, 150});
        engine::Button& b = UiKit::AddButton(o, Palette::Raised());
        SceneObject& label = UiKit::Stretched(o.GetTransform(), "Label", 8);
        UiKit::Label(label, Seconds(look.steps[size_t(i)]), 48, true,
                     look.steps[size_t(i)] < 0 ? Palette::SecondaryText() : Palette::Text(),
                     engine::TextAlign::MiddleCenter, false).minFontSize = 28;
        keypad.keys.push_back({&b, look.steps[size_t(i)]});
    }
    keypad.armButton = &BigButton(root.GetTransform(), "btnArm", {0, BombTemplates::kControlsY - 130}, {600, 150},
                                  "timebomb_arm", Palette::Red());
    bomb.text = &DisplayFor(root, look, picture);
    Hint(root.GetTransform(), "timebomb_hint_keys", bomb);
}

void BuildBomb(SceneObject& root, const BombLook& look) {
    UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {BombTemplates::kWidth, BombTemplates::kHeight});
    // BombSetup comes before the controls, because each builder below links to it or fills its
    // fields. The effect comes last, since it points at parts that must exist by then.
    auto& bomb = root.AddComponent<TimeBomb::BombSetup>();
    root.AddComponent<BackButtonTimeBomb>();
    const std::string id = std::to_string(look.id);
    // Clip names carry the bomb's id: id 3 asks for Bomb3_Tick, Bomb3_FastTick and Bomb3_Explode.
    // The other three are common to all bombs.
    bomb.tickyAudio = Sound("Bomb" + id + "_Tick");
    bomb.speedUpTickyAudio = Sound("Bomb" + id + "_FastTick");
    bomb.explodeAudio = Sound("Bomb" + id + "_Explode");
    bomb.buttonAudio = Sound("Bomb_Button");
    bomb.bombActionAudio = Sound("Bomb_Arm");
    bomb.brokenAudio = Sound("Bomb_Glass");

    SceneObject& picture = UiKit::Centered(root.GetTransform(), "imgBomb", {0, BombTemplates::kPictureY},
                                           {BombTemplates::kPicture, BombTemplates::kPicture});
    UiKit::Picture(picture, BombArt::Bomb(look.art));
    switch (look.controls) {
        case BombControls::Dial: BuildDial(root, look, bomb); break;
        case BombControls::Grenades: BuildGrenades(root, look, bomb, picture.GetTransform()); break;
        case BombControls::Keys: BuildKeys(root, look, bomb, picture.GetTransform()); break;
    }
    // The white-out of the blast: far wider and taller than any screen, so it covers the whole
    // view whatever the bomb's place on the page.
    SceneObject& flash = UiKit::Centered(root.GetTransform(), "ScreenFlash", {0, 0}, {6000, 8000});
    // White with zero alpha, so nothing shows until the alpha is raised, and out of raycasts, so
    // that the huge sheet does not swallow touches meant for the controls.
    engine::Image& white = UiKit::AddImage(flash, Color{1, 1, 1, 0});
    white.raycastTarget = false;
    auto& fx = root.AddComponent<Explode>();
    fx.blastPrefab = &BombTemplates::Blast();
    fx.blastPoint = picture.GetRectTransform();
    fx.screenFlash = &white;
    fx.shakeTarget = root.GetRectTransform();
    // The drawing (with a display in its window), the dial and a display of its own go with
    // the blast; the controls under them stay.
    fx.bombParts.emplace_back(&picture);
    // Found by the object names set in BuildDial and Display. A rename there goes unnoticed here:
    // the part is skipped and does not go with the blast.
    if (engine::Transform* dial = root.GetTransform().Find("Dial")) fx.bombParts.emplace_back(&dial->GetSceneObject());
    if (engine::Transform* display = root.GetTransform().Find("Display"))
        fx.bombParts.emplace_back(&display->GetSceneObject());
    fx.brokenAudio = bomb.brokenAudio;
    fx.timeToShowBrokenScene = look.timeToShowBrokenScene;
}

// The common base of the five particle layers. They do not start by themselves and emit nothing
// steadily, so what appears comes from the bursts each layer sets.
engine::ParticleSystem& Particles(SceneObject& o) {
    auto& p = o.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.rateOverTime = 0;
    p.spread = 360;
    return p;
}

void BuildBlast(SceneObject& root) {
    engine::Engine& e = root.GetEngine();
    auto& blast = root.AddComponent<BombBlast>();
    // Drawn back to front: smoke, the fireball, fire, debris, sparks and a veil of smoke.
    SceneObject& smokeObject = e.CreateObject("Smoke", &root.GetTransform());
    auto& smoke = Particles(smokeObject);
    smoke.duration = 0.5f;
    // Bursts are pairs of start time and count. Their sum should stay within the layer's
    // maxParticles: 18 + 14 = 32 of 40 here.
    smoke.bursts = {{0, 18}, {0.15f, 14}};
    smoke.shape = engine::ParticleShape::Circle;
    smoke.radius = 1.0f;
    smoke.startSpeed = {0.6f, 2.4f};
    smoke.startLifetime = {1.6f, 2.8f};
    smoke.startSize = {1.4f, 2.8f};
    smoke.sizeOverLifeEnd = 2.4f;
    smoke.alphaOverLifeEnd = 0;
    smoke.startColor = Color{0.3f, 0.29f, 0.29f, 0.85f};
    smoke.gravity = {0, 0.9f};
    smoke.sprite = BombArt::Smoke();
    smoke.maxParticles = 40;
    smoke.sortingOrder = 20;

    SceneObject& ballObject = e.CreateObject("Fireball", &root.GetTransform());
    auto& ball = ballObject.AddComponent<engine::SpriteRenderer>();
    ball.sprite = BombArt::Fireball();
    ball.sortingOrder = 25;
    ballObject.SetActive(false);
    blast.fireball = &ball;

    SceneObject& fireObject = e.CreateObject("Fire", &root.GetTransform());
    auto& fire = Particles(fireObject);
    fire.duration = 0.3f;
    fire.bursts = {{0, 56}};
    fire.shape = engine::ParticleShape::Circle;
    fire.radius = 0.7f;
    fire.startSpeed = {3.0f, 9.5f};
    fire.startLifetime = {0.4f, 0.9f};
    fire.startSize = {1.0f, 2.6f};
    fire.sizeOverLifeEnd = 0.35f;
    fire.alphaOverLifeEnd = 0;
    fire.startColor = Color::Hex("#FFB43A");
    fire.sprite = BombArt::Flash();
    fire.maxParticles = 70;
    fire.sortingOrder = 30;

    SceneObject& debrisObject = e.CreateObject("Debris", &root.GetTransform());
    auto& debris = Particles(debrisObject);
    debris.duration = 0.3f;
    debris.bursts = {{0, 28}};
    debris.shape = engine::ParticleShape::Circle;
    debris.radius = 0.4f;
    debris.startSpeed = {5, 13};
    debris.startLifetime = {0.9f, 1.6f};
    debris.startSize = {0.16f, 0.42f};
    debris.alphaOverLifeEnd = 0.5f;
    debris.startColor = Color{1, 1, 1, 1};
    debris.gravity = {0, -14};
    debris.sprite = BombArt::Debris();
    debris.maxParticles = 32;
    debris.sortingOrder = 31;

    SceneObject& sparksObject = e.CreateObject("Sparks", &root.GetTransform());
    auto& sparks = Particles(sparksObject);
    sparks.duration = 0.3f;
    sparks.bursts = {{0, 80}};
    sparks.startSpeed = {6, 17};
    sparks.startLifetime = {0.4f, 1.1f};
    sparks.startSize = {0.06f, 0.18f};
    sparks.alphaOverLifeEnd = 0;
    sparks.startColor = Color::Hex("#FFF3B0");
    sparks.gravity = {0, -9};
    sparks.maxParticles = 90;
    sparks.sortingOrder = 32;
    // A veil of smoke rolls over the burnt-out fireball.
    SceneObject& veilObject = e.CreateObject("SmokeVeil", &root.GetTransform());
    auto& veil = Particles(veilObject);
    veil.duration = 0.6f;
    // The second burst comes at 0.55 s, so the duration of 0.6 has to stay above it. The sorting
    // order of 33 puts the veil over all the other layers.
    veil.bursts = {{0.35f, 10}, {0.55f, 8}};
    veil.shape = engine::ParticleShape::Circle;
    veil.radius = 1.4f;
    veil.startSpeed = {0.3f, 1.2f};
    veil.startLifetime = {1.4f, 2.2f};
    veil.startSize = {1.8f, 3.2f};
    veil.sizeOverLifeEnd = 1.8f;
    veil.alphaOverLifeStart = 0.9f;
    veil.alphaOverLifeEnd = 0;
    veil.startColor = Color{0.36f, 0.35f, 0.35f, 0.6f};
    veil.gravity = {0, 0.6f};
    veil.sprite = BombArt::Smoke();
    veil.maxParticles = 20;
    veil.sortingOrder = 33;
    // The order in this list does not decide what is drawn on top; sortingOrder does.
    blast.particles = {&fire, &sparks, &debris, &smoke, &veil};
}

// Stretches `o` across its parent's width between the heights `from` and `to` (0–1), inset.
void Band(SceneObject& o, float from, float to, float left, float bottom, float right, float top) {
    // Right and top are given as positive insets and negated, because offsetMax is measured from
    // the upper right anchor. In the 468 × 560 cell the picture's band from 0.2 to 1 is 448 high;
    // with its insets the frame is 436 × 432.
    engine::RectTransform& rt = *o.GetRectTransform();
    rt.SetAnchors({0, from}, {1, to});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetOffsetMin({left, bottom});
    rt.SetOffsetMax({-right, -top});
}

void BuildCell(SceneObject& root) {
    // The cell is built empty: the picture has no sprite and the name no text, as one template
    // serves all bombs. ChoseBombs gets references to the parts that change.
    UiKit::Place(root, {0.5f, 0.5f}, {0, 0}, {468, 560});
    engine::Image& panel = UiKit::AddImage(root, Palette::Panel(), nullptr, UiKit::kRadius, true);
    auto& cell = root.AddComponent<ChoseBombs>();
    auto& open = root.AddComponent<engine::Button>();
    open.targetGraphic = &panel;
    cell.button = &open;
    cell.bgItem = &panel;
    SceneObject& frame = UiKit::Child(root.GetTransform(), "PicturePanel");
    Band(frame, 0.2f, 1, 16, 0, 16, 16);
    UiKit::AddImage(frame, Color::Hex("#151821"), nullptr, UiKit::kRadius);
    SceneObject& pic = UiKit::Stretched(frame.GetTransform(), "imgBombIcon", 24);
    cell.imgBombIcon = &UiKit::AddImage(pic, Color::White(), nullptr);
    cell.imgBombIcon->preserveAspect = true;
    auto& shine = frame.AddComponent<engine::ShineEffect>();
    shine.color = Color{1, 1, 1, 0.35f};
    cell.shineEffect = &shine;
    SceneObject& lock = UiKit::Node(root.GetTransform(), "imgLock", {0, 1}, {0, 1}, {24, -24}, {72, 72});
    UiKit::Picture(lock, BombArt::Icon("lock"));
    lock.SetActive(false);
    cell.imgLock = &lock;
    SceneObject& name = UiKit::Child(root.GetTransform(), "txtName");
    Band(name, 0, 0.2f, 16, 0, 16, 0);
    cell.txtName = &UiKit::Label(name, "", 40, false, Palette::Text(), engine::TextAlign::MiddleCenter, false);
    SceneObject& ads = UiKit::Stretched(root.GetTransform(), "btnAds");
    // A clear cover over the whole cell, made after the other parts, so that it can take the tap
    // in place of the button on the root.
    engine::Image& cover = UiKit::AddImage(ads, Color::Clear(), nullptr, UiKit::kRadius, true);
    auto& unlock = ads.AddComponent<engine::Button>();
    unlock.targetGraphic = &cover;
    cell.btnAds = &unlock;
    SceneObject& badge = UiKit::Node(ads.GetTransform(), "Badge", {1, 1}, {1, 1}, {-16, -16}, {112, 112});
    UiKit::Picture(badge, BombArt::Icon("ad"));
}

}  // namespace

float BombTemplates::DialRadius(const BombLook& look) { return look.faceR * kArtScale; }
float BombTemplates::RingMin(const BombLook& look) { return 0.2f * DialRadius(look); }
float BombTemplates::RingMax(const BombLook& look) { return 1.3f * DialRadius(look); }

const engine::Prefab& BombTemplates::Cell() {
    static const engine::Prefab& p = engine::Prefabs::Register("ChoseBombs", BuildCell, true);
    return p;
}

const engine::Prefab& BombTemplates::Blast() {
    static const engine::Prefab& p = engine::Prefabs::Register("BombBlast", BuildBlast);
    return p;
}

void BombTemplates::RegisterAll() {
    static const bool done = [] {
        for (const BombLook& look : Looks()) {
            // The builder runs after this loop has moved on, so it captures a pointer to the
            // element in the static vector, which lasts as long as the process, and not a
            // reference to the loop variable.
            const BombLook* l = &look;
            engine::Prefabs::Register(look.prefab, [l](SceneObject& root) { BuildBomb(root, *l); }, true);
        }
        Cell();
        Blast();
        return true;
    }();
    (void)done;
}

}  // namespace propbox
