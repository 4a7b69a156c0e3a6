#include "modes/saber/SaberTemplates.h"

#include <algorithm>
#include <cctype>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/saber/AddedSaber.h"
#include "modes/saber/BaseSaber.h"
#include "modes/saber/rules/SaberRules.h"
#include "modes/saber/SaberArt.h"
#include "modes/saber/SaberSwing.h"
#include "modes/saber/SoundCall.h"

namespace propbox {

namespace {

using engine::SceneObject;
using engine::Vector3;

// The looks give hilt measurements in pixels; dividing by this turns them into template units.
constexpr float kPpu = SaberArt::kPixelsPerUnit;
// Drawing order of a saber's parts (the backdrop is far behind at −100).
constexpr int kTrailOrder = 1, kGlowOrder = 2, kCoreOrder = 3, kHotOrder = 4, kFlareOrder = 5, kHiltOrder = 10;

// A blade's visible length above its base at Y scale 1, in template units.
float BladeReach(float length = SaberArt::kBladeLength) {
    // The pivot's y is the share of the sprite that lies below the blade's base, so only the rest
    // counts: 200 pixels with a pivot of 0.1 at 100 pixels per unit reach 200 × 0.9 / 100 = 1.8
    // units.
    const engine::SpriteData& d = *SaberArt::BladeGlow(length);
    return float(d.pixelHeight) * (1 - d.pivot.y) / d.pixelsPerUnit;
}

// Makes a child of `parent` that carries one sprite. The length scale sits on the child, so the
// parent's own Y scale stays free for extending and retracting the blade; what is seen is the
// product of the two.
engine::SpriteRenderer& Layer(SceneObject& parent, const char* name, engine::Sprite sprite, int order, engine::Color color,
                              float lengthScale) {
    SceneObject& o = engine::Engine::Current().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalScale({1, lengthScale, 1});
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    r.color = color;
    return r;
}

// One blade (the three layers) on `o`, retracted: its Y scale is 0 until it is lit.
struct BladeParts { engine::SpriteRenderer *glow, *core; };
// Retracting works through `o` alone: its Y scale of 0 flattens all three layers, while each keeps
// its length scale for when the blade is lit. Only glow and core are handed back, being the layers
// that take the saber's colour.
BladeParts Blade(SceneObject& o, float lengthScale, engine::Color color, float length = SaberArt::kBladeLength) {
    o.GetTransform().SetLocalScale({1, 0, 1});
    BladeParts b;
    b.glow = &Layer(o, "Glow", SaberArt::BladeGlow(length), kGlowOrder, {color.r, color.g, color.b, 0.5f}, lengthScale);
    b.core = &Layer(o, "Core", SaberArt::BladeCore(length), kCoreOrder, color, lengthScale);
    Layer(o, "Hot", SaberArt::BladeHot(length), kHotOrder, {1, 1, 1, 0.95f}, lengthScale);   // never tinted
    return b;
}

void BuildSaber(SceneObject& root, const SaberLook& look) {
    engine::Engine& e = engine::Engine::Current();
    // Every saber lights in its own colour, the one of its catalogue pictures; the colour bar
    // rests where its colours come nearest to it.
    const engine::Color start = engine::Color::Hex(look.bladeColor.c_str());
    const float h = float(look.Height()), pivot = look.PivotY(), reach = BladeReach() * look.bladeScale;
    const float mainBase = (pivot - SaberLook::kMouth) / kPpu;
    const float bottomBase = -(h - pivot - SaberLook::kMouth) / kPpu;

    // How far the lit saber reaches up and down from the hand, to centre it on the holder.
    float top = mainBase + reach * BaseSaber::kLitScale, bottom = -(h - pivot) / kPpu;
    if (look.layout == BladeLayout::Double) bottom = bottomBase - reach * look.extraSize;
    if (look.layout == BladeLayout::CrossPommel)
        bottom = -(h - pivot - 2) / kPpu - BladeReach(look.pommelBladeLength) * look.pommelBladeSize;
    const Vector3 bodyAt{0, -(top + bottom) * 0.5f, 0};

    auto& saber = root.AddComponent<BaseSaber>();
    saber.sliderColorValue = SaberArt::ColorBarValue(start);
    SceneObject& body = e.CreateObject("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition(bodyAt);
    Layer(body, "Hilt", SaberArt::Hilt(look.key), kHiltOrder, engine::Color::White(), 1);

    SceneObject& main = e.CreateObject("lightSword", &body.GetTransform());
    main.GetTransform().SetLocalPosition({0, mainBase, 0});
    BladeParts mainParts = Blade(main, look.bladeScale, start);
    saber.lightSword = &main.GetTransform();
    saber.glowSR = mainParts.glow;
    saber.mainSR = mainParts.core;

    SceneObject& fx = e.CreateObject("saberFx", &body.GetTransform());
    auto flare = [&](Vector3 at) {
        SceneObject& f = e.CreateObject("Flare", &fx.GetTransform());
        f.GetTransform().SetLocalPosition(at);
        auto& r = f.AddComponent<engine::SpriteRenderer>();
        r.sprite = SaberArt::Flare();
        r.sortingOrder = kFlareOrder;
        r.color = {1, 1, 1, 0.55f};
    };
    flare({0, mainBase + 0.01f, 0});

    // The extra blades of the layout, each with its own lit length.
    std::vector<SceneObject*> ghostBlades{&main};
    // A full-length extra blade (a staff's, `shortLength` 0) also gets a trail and a flare; a
    // short one is drawn at its own length.
    auto extra = [&](Vector3 at, float angle, float size, float shortLength) {
        const bool full = shortLength <= 0;
        SceneObject& o = e.CreateObject("AddedSaber", &body.GetTransform());
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalRotation(engine::Quaternion::AngleAxis(angle, {0, 0, 1}));
        BladeParts parts = full ? Blade(o, look.bladeScale, start) : Blade(o, 1, start, shortLength);
        if (!full) o.GetTransform().SetLocalScale({0.8f, 0, 1});   // short blades are a little thinner
        auto& added = o.AddComponent<AddedSaber>();
        added.lightsaber = &o.GetTransform();
        added.glowSR = parts.glow;
        added.mainSR = parts.core;
        added.saberSizeY = size;
        saber.lightSwords.emplace_back(&added);
        if (!full) return;
        ghostBlades.push_back(&o);
        flare(at);
    };
    const float portY = (pivot - look.PortY()) / kPpu, portX = (look.emitterW / 2 + SaberLook::kPort - 4) / kPpu;
    switch (look.layout) {
    case BladeLayout::Single: break;
    case BladeLayout::Double: extra({0, bottomBase, 0}, 180, look.extraSize, 0); break;
    case BladeLayout::Cross:
        extra({-portX, portY, 0}, 90, look.extraSize, look.sideBladeLength);
        extra({portX, portY, 0}, -90, look.extraSize, look.sideBladeLength);
        break;
    case BladeLayout::CrossPommel:
        extra({-portX, portY, 0}, 90, look.extraSize, look.sideBladeLength);
        extra({portX, portY, 0}, -90, look.extraSize, look.sideBladeLength);
        extra({0, -(h - pivot - 2) / kPpu, 0}, 180, look.pommelBladeSize, look.pommelBladeLength);
        break;
    }
    fx.SetActive(false);
    saber.saberFx = &fx;

    // The four sounds of the saber's set.
    auto sound = [&](AudioType key) {
        auto& c = root.AddComponent<SoundCall>();
        c.key = key;
        return &c;
    };
    saber.idleSound = sound(AudioType::Idle_Saber);
    saber.startSound = sound(AudioType::start_Saber);
    saber.endSound = sound(AudioType::end_Saber);
    saber.wingSound = sound(AudioType::swing_Saber);

    // The swing: the body tilts; a few ghosts of the blades trail it; a higher hum rises.
    auto& swing = root.AddComponent<SaberSwing>();
    swing.body = &body.GetTransform();
    const int steps = ghostBlades.size() > 1 ? 2 : 3;
    for (int s = 0; s < steps; ++s) {
        SceneObject& pivotObj = e.CreateObject("Trail", &root.GetTransform());
        pivotObj.GetTransform().SetLocalPosition(bodyAt);
        swing.trailPivots.emplace_back(&pivotObj.GetTransform());
        for (SceneObject* blade : ghostBlades) {
            SceneObject& mirror = e.CreateObject("Ghost", &pivotObj.GetTransform());
            auto& r = Layer(mirror, "Glow", SaberArt::BladeGlow(), kTrailOrder, engine::Color::Clear(), look.bladeScale);
            SaberSwing::Ghost g;
            g.mirror = &mirror.GetTransform();
            g.sprite = &r;
            g.blade = &blade->GetTransform();
            g.colorOf = saber.glowSR;
            g.step = s;
            swing.trail.push_back(g);
            mirror.SetActive(false);
        }
    }
    SceneObject& rise = e.CreateObject("HumRise", &root.GetTransform());
    swing.riseSource = &rise.AddComponent<engine::AudioSource>();
    SceneObject& riseHigh = e.CreateObject("HumRise", &root.GetTransform());
    swing.riseSourceHigh = &riseHigh.AddComponent<engine::AudioSource>();
    saber.swing = &swing;
}

}  // namespace

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char may hold.
std::string SaberTemplates::NameOf(const std::string& lookKey) {
    std::string n = lookKey;
    if (!n.empty()) n[0] = char(std::toupper(static_cast<unsigned char>(n[0])));
    return "Saber_" + n;
}

// The static's initialiser runs on the first call only, so later calls register nothing twice.
void SaberTemplates::RegisterAll() {
    static const bool done = [] {
        for (const SaberLook& look : SaberArt::Looks()) {
            const std::string key = look.key;
            // The builder keeps a copy of the key and looks the look up again when it runs, so it
            // holds no pointer into the list. If the key is no longer found, the root stays empty.
            engine::Prefabs::Register(NameOf(key), [key](SceneObject& root) {
                if (const SaberLook* l = SaberArt::Look(key)) BuildSaber(root, *l);
            });
        }
        return true;
    }();
    (void)done;
}

}  // namespace propbox
