#include "modes/gun/GunTemplates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/gun/Bomb.h"
#include "modes/gun/Bullet.h"
#include "modes/gun/Flame.h"
#include "modes/gun/Gun.h"
#include "modes/gun/Lazer.h"
#include "modes/gun/PooledFx.h"
#include "modes/gun/Rocket.h"
#include "modes/gun/ShortGun.h"
#include "modes/gun/SmokeBomb.h"

namespace propbox::GunTemplates {

namespace {
using engine::SceneObject;
using engine::Vector3;

// Guns are drawn a little smaller in the world than their pictures' default scale, so that
// the longest still leaves room for its muzzle flash inside the view.
constexpr float kPixelsPerUnit = 125;
// Draw order of the world: stage, aura, smoke behind the gun, gun, flashes and projectiles.
constexpr int kOrderAura = 9, kOrderGun = 10, kOrderProjectile = 11, kOrderFlash = 12, kOrderSmoke = 13,
              kOrderPrompt = 14, kOrderBlast = 20, kOrderCloud = 40;

// A point of the picture in the local space of the gun body (picture centred on it).
Vector3 Local(const GunLook& g, engine::Vector2 px) {
    // Picture y runs down and world y runs up, hence the swapped subtraction. In a 500 by 200
    // picture the point (0, 100) becomes (-2, 0), the middle of the left edge.
    return {(px.x - float(g.w) * 0.5f) / kPixelsPerUnit, (float(g.h) * 0.5f - px.y) / kPixelsPerUnit, 0};
}

SceneObject& Child(SceneObject& parent, const char* name, Vector3 localPosition = {}) {
    SceneObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

engine::SpriteRenderer& SpriteOn(SceneObject& o, engine::Sprite sprite, int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    return r;
}

// Works on a copy because the sprite data is shared: changing it in place would also resize the
// picture wherever else it is shown. Copies are cached by picture name, so two different pictures
// must not share a name. A null picture comes back as it is.
engine::Sprite AtWorldScale(const engine::Sprite& picture) {
    static std::map<std::string, engine::Sprite> made;
    if (!picture) return picture;
    engine::Sprite& s = made[picture->name];
    if (!s) {
        auto d = std::make_shared<engine::SpriteData>(*picture);
        d->pixelsPerUnit = kPixelsPerUnit;
        s = d;
    }
    return s;
}

// Indexed by Projectile. The None entry is never filled, so a look without a projectile gets a
// null bulletPf.
const engine::Prefab* g_projectiles[5] = {};
const engine::Prefab* g_smoke = nullptr;
const engine::Prefab* g_blastSmall = nullptr;
const engine::Prefab* g_blastBig = nullptr;
const engine::Prefab* g_flame = nullptr;

void RegisterProjectiles() {
    for (Projectile kind : {Projectile::Bullet, Projectile::Heavy, Projectile::Pellets, Projectile::Fireball}) {
        const char* name = kind == Projectile::Bullet ? "Bullet"
                           : kind == Projectile::Heavy ? "BulletHeavy"
                           : kind == Projectile::Pellets ? "BulletPellets" : "BulletFireball";
        g_projectiles[int(kind)] = &engine::Prefabs::Register(name, [kind](SceneObject& root) {
            auto& b = root.AddComponent<Bullet>();
            // The fireball gets a longer life than the other tracers, 1.6 against 0.6.
            b.lifeTime = kind == Projectile::Fireball ? 1.6f : 0.6f;
            SpriteOn(root, GunArt::Tracer(kind), kOrderProjectile);
        });
    }
}

// A one-shot particle system: nothing flows over time, and all particles come in a single burst
// just after the start. It does not play by itself. The spare 8 above the count keep the limit
// from cutting the burst short.
engine::ParticleSystem& Burst(SceneObject& o, int count, float duration) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = duration;
    ps.rateOverTime = 0;
    ps.bursts = {{0.001f, count}};
    ps.maxParticles = count + 8;
    return ps;
}

void RegisterEffects() {
    g_smoke = &engine::Prefabs::Register("SmokeFx", [](SceneObject& root) {
        root.AddComponent<PooledFx>();
        auto& ps = Burst(root, 7, 0.4f);
        ps.startColor = {0.66f, 0.68f, 0.72f, 0.45f};
        ps.startSize = {0.14f, 0.26f};
        ps.startSpeed = {0.25f, 0.7f};
        ps.startLifetime = {1.0f, 1.6f};
        ps.direction = {0.2f, 1};
        ps.spread = 70;
        ps.gravity = {0.15f, 0.35f};
        ps.sizeOverLifeStart = 1;
        ps.sizeOverLifeEnd = 3.2f;
        ps.alphaOverLifeStart = 1;
        ps.alphaOverLifeEnd = 0;
        ps.sortingOrder = kOrderSmoke;
    });
    auto blast = [](bool big) {
        // Returns the builder itself, with big captured by value, since the outer call is over by
        // the time the builder runs.
        return [big](SceneObject& root) {
            root.AddComponent<PooledFx>().flashTime = big ? 0.45f : 0.3f;
            // Scales sizes and speeds together so that both blasts keep one shape: spark speeds of
            // 2 to 6.5 become 3.2 to 10.4 in the big one. Lifetimes and gravity are not scaled.
            float s = big ? 1.6f : 1.0f;
            auto& sparks = Burst(root, big ? 70 : 40, 0.3f);
            sparks.startColor = {1, 0.72f, 0.25f, 1};
            sparks.startSize = {0.08f * s, 0.2f * s};
            sparks.startSpeed = {2.0f * s, 6.5f * s};
            sparks.startLifetime = {0.35f, 0.8f};
            sparks.spread = 360;
            sparks.gravity = {0, -5};
            sparks.alphaOverLifeEnd = 0;
            sparks.sizeOverLifeEnd = 0.4f;
            sparks.sortingOrder = kOrderBlast + 1;
            // The smoke needs an object of its own because the root already carries the sparks'
            // particle system. The sorting orders put smoke at 19, the flash at 20 and the sparks
            // at 21.
            SceneObject& smoke = Child(root, "Smoke");
            auto& ps = Burst(smoke, big ? 22 : 12, 0.3f);
            ps.startColor = {0.36f, 0.37f, 0.4f, 0.7f};
            ps.startSize = {0.5f * s, 0.9f * s};
            ps.startSpeed = {0.4f * s, 1.4f * s};
            ps.startLifetime = {1.0f, 1.8f};
            ps.spread = 360;
            ps.gravity = {0, 0.6f};
            ps.sizeOverLifeEnd = 2.4f;
            ps.alphaOverLifeEnd = 0;
            ps.sortingOrder = kOrderBlast - 1;
            SceneObject& flash = Child(root, "Flash");
            SpriteOn(flash, GunArt::BlastFlash(), kOrderBlast);
            flash.GetTransform().SetLocalScale({s, s, 1});
        };
    };
    g_blastSmall = &engine::Prefabs::Register("Explosion_2", blast(false));
    g_blastBig = &engine::Prefabs::Register("Explosion_6", blast(true));
    g_flame = &engine::Prefabs::Register("FlameFx", [](SceneObject& root) {
        root.AddComponent<PooledFx>();
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.playOnAwake = false;
        ps.looping = false;
        ps.duration = 0.3f;
        ps.rateOverTime = 110;
        ps.bursts = {{0.001f, 14}};
        // Enough for one full run: 110 × 0.3 gives 33 particles and the burst adds 14, about 47 in
        // all.
        ps.maxParticles = 80;
        // Turned as the flame thrower places it, its local down is the muzzle's direction.
        ps.direction = {0, -1};
        ps.spread = 16;
        ps.startSpeed = {5.5f, 8.5f};
        ps.startLifetime = {0.3f, 0.55f};
        ps.startSize = {0.18f, 0.3f};
        ps.sizeOverLifeEnd = 3.5f;
        ps.startColor = {1, 0.62f, 0.18f, 0.95f};
        ps.alphaOverLifeEnd = 0;
        ps.gravity = {0, 2.5f};
        ps.sortingOrder = kOrderFlash;
    });
}

// The shotgun blast: a big flash and a fan of sparks, replayed by hiding and showing it.
void AddBlast(SceneObject& fire) {
    fire.AddComponent<PooledFx>().flashTime = 0.18f;
    SceneObject& flash = Child(fire, "Flash");
    SpriteOn(flash, GunArt::MuzzleFlash(FlashStyle::Big), kOrderFlash);
    // The sparks sit on the fire object itself and the flash on a child, so hiding the one object
    // hides both. They fly to negative x, as the gun pictures point left.
    auto& sparks = Burst(fire, 18, 0.2f);
    sparks.direction = {-1, 0};
    sparks.spread = 34;
    sparks.startSpeed = {5, 10};
    sparks.startLifetime = {0.12f, 0.3f};
    sparks.startSize = {0.05f, 0.1f};
    sparks.startColor = {1, 0.85f, 0.4f, 1};
    sparks.alphaOverLifeEnd = 0;
    sparks.sortingOrder = kOrderFlash + 1;
    fire.SetActive(false);
}

// Template units that the held gun may span across the view: the player holds the template at
// 0.7 of its size, and the portrait view is 2 × 5 × 9/16 world units wide, less a margin a side.
constexpr float kHeldScale = 0.7f, kViewWidth = 5.625f, kSideMargin = 0.2f;
// Works out to (5.625 - 0.4) / 0.7, about 7.46 template units.
constexpr float kRoomAcross = (kViewWidth - 2 * kSideMargin) / kHeldScale;

// Centres the gun and its muzzle flash (at the top of its pulse) on the template, and shrinks
// them when together they are wider than the view, so no flash runs off the screen's edge.
void FitInView(SceneObject& root, SceneObject& fit, SceneObject& fire) {
    // A plain gun's flash rests at scale zero and would measure as nothing, so it is opened to
    // full size for the measurement and put back afterwards.
    engine::Transform& flash = fire.GetTransform();
    const Vector3 rest = flash.LocalScale();
    flash.SetLocalScale({1, 1, 1});
    const float origin = root.GetTransform().Position().x;   // the root is neither turned nor scaled yet
    float left = 0, right = 0;
    bool any = false;
    std::vector<engine::SpriteRenderer*> sprites;
    fit.GetComponentsInChildren(sprites, true);   // the blast of a shotgun waits inactive
    for (const engine::SpriteRenderer* s : sprites) {
        if (s->GetSceneObject().Name() == "objEffect") continue;   // the aura may spill over
        const engine::Rect r = s->WorldBounds();
        // Skips renderers with nothing to show. It also makes right minus left positive whenever a
        // sprite was counted, so the division below cannot be by zero.
        if (r.width <= 0) continue;
        left = any ? std::min(left, r.xMin() - origin) : r.xMin() - origin;
        right = any ? std::max(right, r.xMax() - origin) : r.xMax() - origin;
        any = true;
    }
    flash.SetLocalScale(rest);
    if (!any) return;
    // Only ever shrinks; a short gun keeps its size.
    const float scale = std::min(1.0f, kRoomAcross / (right - left));
    fit.GetTransform().SetLocalScale({scale, scale, 1});
    // The middle is multiplied by the scale because the position applies after scaling. Edges at
    // -4.5 and 3.5 span 8 units, so the scale is about 0.933 and the shift about 0.467, which puts
    // the edges at about -3.73 and 3.73. Only x is fitted.
    fit.GetTransform().SetLocalPosition({-(left + right) * 0.5f * scale, 0, 0});
}

void BuildWeapon(SceneObject& root, const WeaponLook& w) {
    const GunLook& g = w.look;
    // The fit holds the placement that keeps the gun in view; the body under it is free for
    // the recoil's moves.
    SceneObject& fit = Child(root, "gunFit");
    SceneObject& body = Child(fit, "gunBody");
    SpriteOn(body, AtWorldScale(GunArt::Picture(g.key, false)), kOrderGun);
    Vector3 muzzle = Local(g, g.MuzzlePoint());
    SceneObject& fire = Child(body, "objFire", w.weapon == WeaponKind::Bomb || w.weapon == WeaponKind::Rocket
                                                   ? Local(g, g.FirePoint()) : muzzle);
    SceneObject& shoot = Child(body, "shooTf", muzzle);
    SceneObject* smoke = g.smoke ? &Child(body, "tfSmoke", Local(g, g.SmokePoint())) : nullptr;
    SceneObject& reload = Child(root, "objReload", {0, float(g.h) * 0.5f / kPixelsPerUnit + 0.9f, 0});
    // It shows when the magazine first runs dry, in the middle of fire: its picture is ready.
    SpriteOn(reload, GunArt::ReloadPrompt(), kOrderPrompt).prepareHidden = true;

    auto wire = [&](Weapon& w) {
        w.gunBody = &body.GetTransform();
        w.objFire = &fire;
        w.objReload = &reload;
        w.tfText = &reload.GetTransform();
    };
    auto wireGun = [&](Gun& gun) {
        wire(gun);
        gun.shooTf = &shoot.GetTransform();
        if (smoke) gun.tfSmoke = &smoke->GetTransform();
        gun.bulletPf = g_projectiles[int(g.projectile)];
        SceneObject& aura = Child(body, "objEffect");
        SpriteOn(aura, GunArt::Aura(g.w + 120, g.h + 80), kOrderAura);
        aura.SetActive(false);
        gun.objEffect = &aura;
    };

    switch (w.weapon) {
    case WeaponKind::Gun: {
        if (engine::Sprite flash = GunArt::MuzzleFlash(g.flash)) SpriteOn(fire, flash, kOrderFlash);
        fire.GetTransform().SetLocalScale({0, 0, 0});
        wireGun(root.AddComponent<Gun>());
        FitInView(root, fit, fire);
        break;
    }
    case WeaponKind::ShortGun:
        AddBlast(fire);
        wireGun(root.AddComponent<ShortGun>());
        FitInView(root, fit, fire);
        break;
    case WeaponKind::Flame: {
        auto& flame = root.AddComponent<Flame>();
        wireGun(flame);
        flame.fireTemplate = g_flame;
        break;
    }
    case WeaponKind::Lazer:
        SpriteOn(fire, GunArt::LaserBeam(), kOrderFlash);
        wireGun(root.AddComponent<Lazer>());
        break;
    case WeaponKind::Bomb:
    case WeaponKind::Rocket: {
        Bomb& bomb = w.weapon == WeaponKind::Bomb ? root.AddComponent<Bomb>() : root.AddComponent<Rocket>();
        wire(bomb);
        bomb.poolType = g.bigBlast ? PoolType::Explosion_6 : PoolType::Explosion_2;
        break;
    }
    case WeaponKind::SmokeBomb: {
        auto& cloud = SpriteOn(fire, GunArt::Cloud(), kOrderCloud);
        cloud.color = {1, 1, 1, 0};
        fire.GetTransform().SetLocalPosition({0, 0, 0});
        auto& smokeBomb = root.AddComponent<SmokeBomb>();
        wire(smokeBomb);
        smokeBomb.poolType = PoolType::Explosion_2;
        break;
    }
    }
}
}  // namespace

// Joins class and key, as in "Gun_AK_47" for a look AK_47 of class Gun. Whoever looks a template
// up by name has to build the name the same way.
std::string WeaponTemplateName(const WeaponLook& w) { return std::string(WeaponKindName(w.weapon)) + "_" + w.look.key; }

void RegisterAll() {
    static bool done = false;
    // Makes repeated calls free, so each lookup can call this first.
    if (done) return;
    done = true;
    RegisterProjectiles();
    RegisterEffects();
    for (const WeaponLook& look : GunLooks::All()) {
        const WeaponLook* w = &look;   // the look table lives for the process
        engine::Prefabs::Register(WeaponTemplateName(look), [w](SceneObject& root) { BuildWeapon(root, *w); });
    }
}

const engine::Prefab* Effect(PoolType type) {
    // Ensures the pointers below are filled even when an effect is asked for before anything else.
    // Pool types without a template here give null, which the caller must expect.
    RegisterAll();
    switch (type) {
    case PoolType::SmokeFx: return g_smoke;
    case PoolType::Explosion_2: return g_blastSmall;
    case PoolType::Explosion_6: return g_blastBig;
    default: return nullptr;
    }
}

const engine::Prefab* FlameBurst() {
    RegisterAll();
    return g_flame;
}

}  // namespace propbox::GunTemplates
