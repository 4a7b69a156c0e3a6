/*
 * Builds the object tree of a stun gun from its look and wires the parts into the
 * StunGunController on the root. Register stores a builder under the look's name; when it runs, it
 * adds the picture, then an fx object with a glow, two bolt layers and sparks at each arc point,
 * and lastly the lightning across the head. Picture pixels, with y down from the top edge, become
 * local units about the picture's centre with y up. No particle system plays on awake; they are
 * gathered in particleSystemList, and the glows in glowList, for the controller.
 */
#include "modes/stungun/StunGunTemplates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/stungun/StunArcs.h"
#include "modes/stungun/StunGunArt.h"
#include "modes/stungun/StunGunController.h"

namespace propbox::StunGunTemplates {

namespace {
using engine::SceneObject;

// A layer of bolts flickering at one point: each lives a few hundredths of a second, so the
// two layers together redraw the arc several times a tenth.
engine::ParticleSystem& Bolts(SceneObject& o, const StunGunLook& look, int variant, float alpha) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    engine::Sprite sprite = StunGunArt::Arc(look.arc, variant);
    float aspect = float(sprite->pixelWidth) / float(sprite->pixelHeight);
    // The look gives a width, but the particle size here is a height, hence the division by
    // aspect. With arcWidth 150 and a sprite twice as wide as it is high, the height is 75 picture
    // pixels, which brings the width back to 150.
    float size = look.arcWidth / StunGunArt::kPixelsPerUnit / aspect;
    ps.sprite = sprite;
    ps.playOnAwake = false;
    ps.looping = true;
    ps.duration = 1;
    ps.worldSpace = false;
    ps.startColor = {1, 1, 1, alpha};
    ps.startSize = {size * 0.8f, size * 1.15f};
    ps.startSpeed = {0.0f, 0.12f};
    ps.startLifetime = {0.04f, 0.09f};
    ps.rateOverTime = look.arcRate;
    ps.spread = 360;
    ps.sizeOverLifeStart = 0.9f;
    ps.sizeOverLifeEnd = 1.1f;
    ps.alphaOverLifeStart = 1;
    ps.alphaOverLifeEnd = 0.15f;
    // At the default 70 bolts a second and the longest life of 0.09 s, about 6 are alive at once.
    // The cap of 12 starts to bite when arcRate goes beyond roughly 133.
    ps.maxParticles = 12;
    ps.sortingOrder = kOrderArcs;
    return ps;
}

engine::ParticleSystem& Sparks(SceneObject& o, const StunGunLook& look) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = true;
    ps.duration = 1;
    ps.worldSpace = false;
    ps.startColor = {1, 1, 1, 0.9f};
    ps.startSize = {0.03f, 0.07f};
    ps.startSpeed = {0.8f, 2.2f};
    ps.startLifetime = {0.12f, 0.3f};
    ps.rateOverTime = look.sparkRate;
    ps.direction = {0, 1};
    ps.spread = 200;
    ps.gravity = {0, -3};
    ps.alphaOverLifeEnd = 0;
    ps.sizeOverLifeEnd = 0.4f;
    // The default 40 sparks a second living at most 0.3 s make about 12 at once, half of this cap.
    ps.maxParticles = 24;
    ps.sortingOrder = kOrderSparks;
    return ps;
}

// The lightning of a discharge: bolts from the electrodes (each arc's two ends, or a lone
// point's centre) across the head and out past it, over a steady glow of the head.
void BuildLightning(StunGunController& gun, SceneObject& fx, const StunGunLook& look) {
    engine::Engine& e = fx.GetEngine();
    const float ppu = StunGunArt::kPixelsPerUnit;
    // Moves the origin from the picture's top left to its centre and flips y: in a 420 by 860
    // picture, pixel (210, 0) becomes (0, 430 / ppu).
    auto local = [&](float x, float y) { return engine::Vector2{(x - look.w * 0.5f) / ppu, (look.h * 0.5f - y) / ppu}; };
    SceneObject& o = e.CreateObject("Lightning", &fx.GetTransform());
    auto& arcs = o.AddComponent<StunArcs>();
    const std::vector<engine::Vector2> points = StunGunArt::ArcPoints(look);
    // Starts at the bottom edge so that the first point replaces it; since y grows downward, the
    // minimum is the highest electrode.
    float top = float(look.h);
    for (engine::Vector2 p : points) {
        top = std::min(top, p.y);
        if (look.arc == ArcShape::Star) {
            arcs.electrodes.push_back(local(p.x, p.y));
        } else {
            arcs.electrodes.push_back(local(p.x - look.arcWidth * 0.5f, p.y));
            arcs.electrodes.push_back(local(p.x + look.arcWidth * 0.5f, p.y));
        }
    }
    // The head: the top third of the picture under the electrodes, its whole width.
    const engine::Vector2 headMin = local(look.w * 0.02f, top + look.h * 0.3f), headMax = local(look.w * 0.98f, top);
    // Flipping y turns the larger picture y into the smaller local one, so the height stays
    // positive. With h 860 and top 100, the edges at pixels 358 and 100 become 72 / ppu and 330 /
    // ppu, a height of 258 / ppu.
    arcs.head = {headMin.x, headMin.y, headMax.x - headMin.x, headMax.y - headMin.y};
    arcs.reach = (look.w + look.arcWidth * 0.5f) / ppu;
    // The sprite has a margin at both ends, so only the stretch between them counts as the bolt's
    // length.
    arcs.boltLength = float(StunGunArt::kLightningW - 2 * StunGunArt::kLightningMargin) / ppu;

    SceneObject& glowObject = e.CreateObject("HeadGlow", &o.GetTransform());
    const engine::Vector2 headMid{(headMin.x + headMax.x) * 0.5f, headMax.y};
    glowObject.GetTransform().SetLocalPosition({headMid.x, headMid.y, 0});
    auto& glow = glowObject.AddComponent<engine::SpriteRenderer>();
    glow.sprite = StunGunArt::Glow();
    glow.color = {1, 1, 1, 0.3f};
    glow.sortingOrder = kOrderGlow;
    const float across = look.w * 1.4f / float(glow.sprite->pixelWidth);
    glowObject.GetTransform().SetLocalScale({across, across * 0.8f, 1});
    gun.glowList.emplace_back(&glow);

    // One arc point gives 7 bolts, two give 9 and three give 11.
    const int count = 7 + 2 * int(points.size() - 1);
    for (int i = 0; i < count; ++i) {
        SceneObject& bolt = e.CreateObject("Bolt", &o.GetTransform());
        StunArcs::Bolt b;
        b.place = &bolt.GetTransform();
        auto& halo = bolt.AddComponent<engine::SpriteRenderer>();
        halo.sortingOrder = kOrderArcs;
        SceneObject& coreObject = e.CreateObject("Core", &bolt.GetTransform());
        auto& core = coreObject.AddComponent<engine::SpriteRenderer>();
        // One step above the halo keeps the core visible on top of it, and still below the sparks
        // at 64.
        core.sortingOrder = kOrderArcs + 1;
        b.halo = &halo;
        b.core = &core;
        arcs.bolts.push_back(b);
    }

    SceneObject& sparksObject = e.CreateObject("StrikeSparks", &o.GetTransform());
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.looping = false;
    // With no rate of its own, this system throws sparks only when something emits them
    // explicitly. World space keeps sparks already in flight in place if the emitter moves on to
    // another strike.
    sparks.rateOverTime = 0;
    sparks.worldSpace = true;
    sparks.startColor = {1, 1, 1, 1};
    sparks.startSize = {0.025f, 0.06f};
    sparks.startSpeed = {0.8f, 2.6f};
    sparks.startLifetime = {0.1f, 0.28f};
    sparks.spread = 360;
    sparks.gravity = {0, -4};
    sparks.alphaOverLifeEnd = 0;
    sparks.sizeOverLifeEnd = 0.3f;
    sparks.maxParticles = 48;
    sparks.sortingOrder = kOrderSparks;
    arcs.strikeSparks = &sparks;
    gun.particleSystemList.emplace_back(&sparks);
    gun.arcs = &arcs;
}

}  // namespace

std::string TemplateName(const StunGunLook& look) { return "StunGun_" + look.key; }

const engine::Prefab& Register(const StunGunLook& look, engine::AudioClipPtr crackle) {
    const std::string name = TemplateName(look);
    // Only the key decides: a later call with the same key but another look or crackle gets the
    // first template unchanged.
    if (const engine::Prefab* known = engine::Prefabs::Find(name)) return *known;
    // The look and the crackle are captured by copy, because the builder can run after the
    // caller's look is gone.
    return engine::Prefabs::Register(name, [look, crackle](SceneObject& root) {
        engine::Engine& e = root.GetEngine();
        auto& gun = root.AddComponent<StunGunController>();
        auto& picture = root.AddComponent<engine::SpriteRenderer>();
        gun.spriteOff = StunGunArt::Picture(look, false);
        gun.spriteOn = StunGunArt::Picture(look, true);
        picture.sprite = gun.spriteOff;
        picture.sortingOrder = kOrderGun;
        gun.spriteStatus = &picture;
        gun.audioClip = crackle;

        SceneObject& fx = e.CreateObject("fx", &root.GetTransform());
        gun.fx = &fx;
        const float ppu = StunGunArt::kPixelsPerUnit;
        // Counts on across all points, so two points ask for variants 0 to 3 and no two layers of
        // one gun request the same number.
        int variant = 0;
        for (engine::Vector2 at : StunGunArt::ArcPoints(look)) {
            SceneObject& point = e.CreateObject("Arc", &fx.GetTransform());
            point.GetTransform().SetLocalPosition({(at.x - look.w * 0.5f) / ppu, (look.h * 0.5f - at.y) / ppu, 0});
            SceneObject& halo = e.CreateObject("Glow", &point.GetTransform());
            auto& glow = halo.AddComponent<engine::SpriteRenderer>();
            glow.sprite = StunGunArt::Glow();
            glow.color = {1, 1, 1, 0.5f};
            glow.sortingOrder = kOrderGlow;
            float scale = look.arcWidth * 1.5f / float(glow.sprite->pixelWidth);
            halo.GetTransform().SetLocalScale({scale, scale, 1});
            gun.glowList.emplace_back(&glow);
            gun.particleSystemList.emplace_back(&Bolts(e.CreateObject("ArcBolts", &point.GetTransform()), look, variant++, 1.0f));
            gun.particleSystemList.emplace_back(&Bolts(e.CreateObject("ArcBolts", &point.GetTransform()), look, variant++, 0.7f));
            gun.particleSystemList.emplace_back(&Sparks(e.CreateObject("Sparks", &point.GetTransform()), look));
        }
        BuildLightning(gun, fx, look);
        // Matches the resting picture set above: a new gun shows no effect until fx is switched
        // on.
        fx.SetActive(false);
    });
}

}  // namespace propbox::StunGunTemplates
