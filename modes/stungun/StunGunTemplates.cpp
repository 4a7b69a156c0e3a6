/*
 * Builds the object tree of one stun gun from its look and registers it under a name made from the
 * look's key. The root carries the controller and the picture; every arc point gets a child
 * holding a halo, two bolt layers and sparks. Their handles go into the controller's lists, which
 * lets it start, stop and tint them together. The particle systems have playOnAwake off and wait
 * for the controller.
 */
#include "modes/stungun/StunGunTemplates.h"

#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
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
    // Dividing the arc's span by the sprite's aspect yields its height in world units: a 150-pixel
    // span with a sprite twice as wide as tall gives 75 pixels, over kPixelsPerUnit.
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
    // At the default 70 bolts a second and at most 0.09 s of life, about 6 are alive at once, so
    // the cap leaves room.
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
    ps.maxParticles = 24;
    ps.sortingOrder = kOrderSparks;
    return ps;
}
}  // namespace

std::string TemplateName(const StunGunLook& look) { return "StunGun_" + look.key; }

const engine::Prefab& Register(const StunGunLook& look, engine::AudioClipPtr crackle) {
    const std::string name = TemplateName(look);
    // The key alone decides: a different look or crackle passed under a known name is ignored.
    if (const engine::Prefab* known = engine::Prefabs::Find(name)) return *known;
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
        int variant = 0;
        for (engine::Vector2 at : StunGunArt::ArcPoints(look)) {
            SceneObject& point = e.CreateObject("Arc", &fx.GetTransform());
            // Picture points count from the top left with y down, while local positions are
            // centred with y up: in a 420 by 860 picture, (210, 0) lands 0 across and 430 pixels
            // up.
            point.GetTransform().SetLocalPosition({(at.x - look.w * 0.5f) / ppu, (look.h * 0.5f - at.y) / ppu, 0});
            SceneObject& halo = e.CreateObject("Glow", &point.GetTransform());
            auto& glow = halo.AddComponent<engine::SpriteRenderer>();
            glow.sprite = StunGunArt::Glow();
            glow.color = {1, 1, 1, 0.5f};
            glow.sortingOrder = kOrderGlow;
            float scale = look.arcWidth * 1.5f / float(glow.sprite->pixelWidth);
            halo.GetTransform().SetLocalScale({scale, scale, 1});
            gun.glowList.emplace_back(&glow);
            // The counter runs on across points, so the first takes variants 0 and 1, the second 2
            // and 3.
            gun.particleSystemList.emplace_back(&Bolts(e.CreateObject("ArcBolts", &point.GetTransform()), look, variant++, 1.0f));
            gun.particleSystemList.emplace_back(&Bolts(e.CreateObject("ArcBolts", &point.GetTransform()), look, variant++, 0.7f));
            gun.particleSystemList.emplace_back(&Sparks(e.CreateObject("Sparks", &point.GetTransform()), look));
        }
        // Leaves the template at rest, in step with spriteOff above.
        fx.SetActive(false);
    });
}

}  // namespace propbox::StunGunTemplates
