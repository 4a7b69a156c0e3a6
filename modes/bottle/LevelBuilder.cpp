/*
 * Turns a level layout into live scene objects. Build makes the level component and its Content
 * child, then adds the decoration, a waypoint object per path with its bottles, and last the
 * walls. One Dice goes by reference through every bottle, so the order of creation decides which
 * shard gets which draw. Shards are tied to their animation by name: AddShards creates the
 * children "Shard0", "Shard1" and so on, and the clips address them by the same names. A bottle's
 * shards must therefore exist before its clips are made.
 */
#include "modes/bottle/LevelBuilder.h"

#include <cmath>
#include <string>

#include "core/GameAssets.h"
#include "engine/core/Physics2D.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/bottle/Bottle.h"
#include "modes/bottle/BottleArt.h"
#include "modes/bottle/GameLevelBottle.h"
#include "modes/bottle/Wall.h"
#include "modes/bottle/Waypoint.h"

namespace propbox::LevelBuilder {

namespace {
using engine::SceneObject;
using engine::Vector3;

// Draw order of a level, in front of the field's backdrop.
constexpr int kOrderDecoration = 1, kOrderAura = 4, kOrderBottle = 5, kOrderFace = 6, kOrderShard = 7,
              kOrderDust = 8, kOrderChat = 9, kOrderEmoji = 10, kOrderBlast = 11;

// Shard flights differ from bottle to bottle, and the same each time a level is built.
struct Dice {
    // Unsigned, so the multiplication in Next wraps round at 32 bits by definition and the
    // sequence is the same on every platform.
    uint32_t state;
    float Next() {   // 0..1
        state = state * 1664525u + 1013904223u;
        // Takes the 16 bits above the lowest eight. Dividing by 65535 makes both ends reachable,
        // so Between can return exactly lo or hi.
        return float((state >> 8) & 0xFFFF) / 65535.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

SceneObject& Child(SceneObject& parent, const char* name, Vector3 at = {}) {
    SceneObject& o = parent.GetEngine().CreateObject(name, &parent.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    return o;
}

// Shards pass alpha 0 and so start unseen; their clips raise it when the bottle breaks.
engine::SpriteRenderer& Sprite(SceneObject& o, engine::Sprite sprite, int order, float alpha = 1) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = order;
    r.color.a = alpha;
    return r;
}

// Prepares an effect that emits nothing until something plays it, then throws its `count`
// particles in one go.
engine::ParticleSystem& Burst(SceneObject& o, engine::Sprite sprite, int count, int order) {
    auto& ps = o.AddComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    // With no steady rate the burst below is the only source of particles; the cap of count + 4
    // leaves room for all of it.
    ps.rateOverTime = 0;
    ps.bursts = {{0.001f, count}};
    ps.maxParticles = count + 4;
    ps.sprite = std::move(sprite);
    ps.sortingOrder = order;
    return ps;
}

// The break: the body (when given) goes at once, the shards fly out, rise a little, fall, spin
// and fade.
// The rest pose the break starts from: the body shown, the shards unseen in their places.
engine::AnimationClip RestClip(const std::vector<SceneObject*>& shards, const char* body) {
    std::vector<engine::AnimationTrack> tracks;
    // An empty path names the animated object itself, which fits a bottle whose sprite sits on its
    // own object. Null means that the clip leaves the body alone, as for the boss.
    if (body) tracks.push_back({body, engine::AnimatedProperty::Alpha, {{0, 1}}});
    for (size_t i = 0; i < shards.size(); ++i) {
        const std::string path = "Shard" + std::to_string(i);
        // Read from the shard as placed by AddShards, so moving a shard after the clip is made
        // would not change where the clip puts it.
        const Vector3 at = shards[i]->GetTransform().LocalPosition();
        tracks.push_back({path, engine::AnimatedProperty::LocalPositionX, {{0, at.x}}});
        tracks.push_back({path, engine::AnimatedProperty::LocalPositionY, {{0, at.y}}});
        tracks.push_back({path, engine::AnimatedProperty::RotationZ, {{0, 0}}});
        tracks.push_back({path, engine::AnimatedProperty::Alpha, {{0, 0}}});
    }
    return {"Idle", std::move(tracks)};
}

// Each shard's course is fixed here by five draws from the shared dice. Adding, dropping or
// reordering a draw changes the flights of this bottle and of those built after it.
engine::AnimationClip BreakClip(const std::vector<SceneObject*>& shards, Dice& dice, float reach, const char* body) {
    std::vector<engine::AnimationTrack> tracks;
    if (body) tracks.push_back({body, engine::AnimatedProperty::Alpha, {{0, 0}}});
    for (size_t i = 0; i < shards.size(); ++i) {
        const std::string path = "Shard" + std::to_string(i);
        const Vector3 at = shards[i]->GetTransform().LocalPosition();
        // Each shard gets its own slice of the circle, which spreads the flights all round. Shard
        // 2 of 5 with a draw of 0.5 flies at 2.5 / 5 of a turn, about 3.14 radians, straight to
        // the left.
        const float angle = (float(i) + dice.Between(0.1f, 0.9f)) / float(shards.size()) * 6.2831853f;
        const float dx = std::cos(angle) * reach * dice.Between(0.6f, 1.2f);
        const float up = reach * dice.Between(0.3f, 0.7f);
        // The smallest fall, 0.9 of the reach, exceeds the largest rise, 0.7, so a shard ends
        // below its starting place. With reach 0.9 it lands between 0.18 and 1.17 units lower.
        const float fall = reach * dice.Between(0.9f, 1.6f);
        const float spin = dice.Between(-540, 540);
        tracks.push_back({path, engine::AnimatedProperty::LocalPositionX, {{0, at.x}, {0.7f, at.x + dx}}});
        // The middle key at 0.22 s is the top of the flight for shards thrown upwards; only there
        // does the angle's sine count, while the end depends on rise and fall alone.
        tracks.push_back({path, engine::AnimatedProperty::LocalPositionY,
                          {{0, at.y}, {0.22f, at.y + std::sin(angle) * reach * 0.5f + up}, {0.7f, at.y + up - fall}}});
        tracks.push_back({path, engine::AnimatedProperty::RotationZ, {{0, 0}, {0.7f, spin}}});
        // Fully visible from the first moment until 0.45 s and gone at 0.75 s, just after the
        // movement stops at 0.7 s.
        tracks.push_back({path, engine::AnimatedProperty::Alpha, {{0, 1}, {0.45f, 1}, {0.75f, 0}}});
    }
    return {"Explode", std::move(tracks)};
}

// Lays the shards in a row across the bottle with a slight random height. The count must be at
// least 2, because the spacing divides by count - 1; the callers use 5 and 7.
std::vector<SceneObject*> AddShards(SceneObject& bottle, BottleType kind, int count, float spread, Dice& dice) {
    std::vector<SceneObject*> shards;
    for (int i = 0; i < count; ++i) {
        // Runs from -spread / 2 to +spread / 2: five shards over 0.7 stand at -0.35, -0.175, 0,
        // 0.175 and 0.35.
        const float x = (float(i) / float(count - 1) - 0.5f) * spread;
        SceneObject& s = Child(bottle, ("Shard" + std::to_string(i)).c_str(), {x, dice.Between(-0.08f, 0.08f), 0});
        Sprite(s, BottleArt::Shard(kind, i + int(dice.Next() * 4)), kOrderShard, 0);
        shards.push_back(&s);
    }
    return shards;
}

engine::AudioClipPtr GlassClip(int which) {
    // The double remainder keeps the number in 0..4 for negative input too: -3 % 5 is -3, adding 5
    // gives 2, hence "Glass_2".
    return GameAssets::Get().sounds.Find("Glass_" + std::to_string(((which % kGlassSounds) + kGlassSounds) % kGlassSounds));
}

// Adds the tinted spark cloud of a break and hands it to the bottle as `shatter`; nothing here
// plays it.
void AddDust(SceneObject& bottle, Bottle& b, engine::Color tint) {
    SceneObject& o = Child(bottle, "Shatter");
    auto& dust = Burst(o, BottleArt::Spark(), 16, kOrderDust);
    dust.duration = 0.5f;
    dust.startColor = tint;
    dust.startSize = {0.05f, 0.14f};
    dust.startSpeed = {1.0f, 3.2f};
    dust.startLifetime = {0.3f, 0.7f};
    dust.spread = 360;
    dust.gravity = {0, -5};
    dust.alphaOverLifeEnd = 0;
    b.shatter = &dust;
}

// Assembles one bottle or boss. Both kinds share the component, collider, animator, shards and
// dust; the boss gets its sprite on a Body child, with a face, a chat frame, emoji effects and a
// blast besides.
Bottle& AddBottle(SceneObject& content, const PathLayout& path, Waypoint& waypoint, BottleType kind, Vector3 at,
                  Dice& dice, int glass) {
    SceneObject& o = Child(content, "Bottle", at);
    auto& bottle = o.AddComponent<Bottle>();
    bottle.color = kind;
    bottle.moveSpeed = path.speed;
    bottle.waypoint = &waypoint;
    auto& shape = o.AddComponent<engine::CircleCollider2D>();
    shape.SetEnabled(false);   // a shape for the sweep, not for the physics step
    bottle.hitShape = &shape;
    auto& anim = o.AddComponent<engine::Animator>();
    bottle.anim = &anim;

    if (kind != BottleType::Boss) {
        shape.radius = kBottleRadius;
        Sprite(o, BottleArt::Bottle(kind), kOrderBottle);
        // Comes before the clips, which read each shard's position from its transform.
        auto shards = AddShards(o, kind, 5, 0.7f, dice);
        anim.AddState(RestClip(shards, ""));
        anim.AddState(BreakClip(shards, dice, 0.9f, ""));
        AddDust(o, bottle, kind == BottleType::Green ? engine::Color::Hex("#C8FFE0") : engine::Color::Hex("#FFD0D0"));
        bottle.glassClip = GlassClip(glass);
    } else {
        shape.radius = kBossRadius;
        // The first child: its sprite is hidden while the level waits, and the whole of it (aura
        // and face with it) at the boss's last hit.
        SceneObject& body = Child(o, "Body");
        Sprite(body, BottleArt::BossBody(), kOrderBottle);
        SceneObject& aura = Child(body, "Aura");
        Sprite(aura, BottleArt::Aura(), kOrderAura, 0.7f);
        auto& pulse = aura.AddComponent<engine::Animator>();
        // The last key repeats the first in both tracks, so the pulse can start over without a
        // jump.
        pulse.AddState({"Pulse",
                        {{"", engine::AnimatedProperty::LocalScale, {{0, 1}, {0.6f, 1.18f}, {1.2f, 1}}},
                         {"", engine::AnimatedProperty::Alpha, {{0, 0.55f}, {0.6f, 0.95f}, {1.2f, 0.55f}}}},
                        true});
        SceneObject& face = Child(body, "Face", {-0.22f, 0, 0});
        // The face is created without a sprite; whoever sets the portrait does so through
        // `_avtBoss`.
        bottle._avtBoss = &Sprite(face, nullptr, kOrderFace);
        SceneObject& chat = Child(o, "chatFrame", {0.55f, 0.72f, 0});
        Sprite(chat, BottleArt::ChatFrame(), kOrderChat);
        chat.SetActive(false);
        bottle.chatFrame = &chat;
        // Good emojis are made first, then bad ones. Each list is filled in the order of i, so
        // entry i of a list shows emoji i of its mood.
        for (bool good : {true, false})
            for (int i = 0; i < BottleArt::kEmojis; ++i) {
                SceneObject& e = Child(o, good ? "goodParticles" : "badParticles", {0.55f, 0.78f, 0});
                auto& ps = Burst(e, BottleArt::Emoji(good, i), 1, kOrderEmoji);
                ps.duration = 1.0f;
                ps.startSize = 0.36f;
                ps.startSpeed = 0.35f;
                ps.startLifetime = 1.0f;
                ps.direction = {0, 1};
                ps.spread = 10;
                ps.sizeOverLifeEnd = 1.3f;
                ps.alphaOverLifeStart = 1;
                ps.alphaOverLifeEnd = 0;
                (good ? bottle.goodParticles : bottle.badParticles).push_back(&ps);
            }
        SceneObject& blast = Child(o, "particle");
        auto& fx = Burst(blast, BottleArt::Spark(), 70, kOrderBlast);
        fx.duration = 0.8f;
        fx.startColor = engine::Color::Hex("#FFD04A");
        fx.startSize = {0.08f, 0.22f};
        fx.startSpeed = {2.0f, 6.5f};
        fx.startLifetime = {0.5f, 1.2f};
        fx.spread = 360;
        fx.gravity = {0, -4};
        fx.alphaOverLifeEnd = 0;
        fx.sizeOverLifeEnd = 0.4f;
        bottle.particle = &fx;
        // More shards, a wider row and a longer reach than an ordinary bottle's 5, 0.7 and 0.9, in
        // keeping with the boss's larger body.
        auto shards = AddShards(o, kind, 7, 1.2f, dice);
        anim.AddState(RestClip(shards, nullptr));
        anim.AddState(BreakClip(shards, dice, 1.3f, nullptr));
        AddDust(o, bottle, engine::Color::Hex("#E6D4FF"));
    }
    // The first name is the trigger, the second the state; the state has to match the name
    // BreakClip gives its clip.
    anim.AddTriggerTransition("Explode", "Explode");
    bottle.SetEnabled(false);   // woken when the level has arrived
    return bottle;
}

// x and y are the centre of the wall, w and h its full size.
void AddWall(SceneObject& content, const char* name, float x, float y, float w, float h) {
    SceneObject& o = Child(content, name, {x, y, 0});
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.size = {w, h};
    box.SetEnabled(false);   // a shape for the sweep, not for the physics step
    o.AddComponent<Wall>().shape = &box;
}
}  // namespace

void Build(SceneObject& root, const LevelLayout& layout) {
    // Only the root stands off to the side. Everything below is placed relative to it, so moving
    // the root brings the whole level along.
    root.GetTransform().SetPosition({GameLevelBottle::kEnterX, 0, 0});
    auto& level = root.AddComponent<GameLevelBottle>();
    SceneObject& content = Child(root, "Content");
    // The shake works on the child and not on the root, so it does not disturb the position at
    // which the root stands or travels.
    level.shaker = &content.GetTransform();
    // The seed depends on the level number alone, so rebuilding a level repeats its shard flights;
    // `glassSeed` has no part in them.
    Dice dice{uint32_t(layout.number) * 2654435761u + 7u};

    for (const DecorationLayout& d : layout.decoration) {
        SceneObject& o = Child(content, "Decoration", {d.at.x, d.at.y, 0});
        o.GetTransform().SetLocalScale({d.scale, d.scale, 1});
        level.spriteRenderers.emplace_back(&Sprite(o, BottleArt::Decoration(d.art), kOrderDecoration));
    }

    // Each bottle adds 3 before its clip is chosen, the boss too although it takes no clip. With
    // seed 1 the values 10, 13, 16 pick Glass_0, Glass_3 and Glass_1; as 3 and 5 share no factor,
    // five bottles in a row get five different sounds.
    int glass = layout.glassSeed * 7;
    for (const PathLayout& path : layout.paths) {
        SceneObject& p = Child(content, "Waypoint", {path.center.x, path.center.y, 0});
        auto& waypoint = p.AddComponent<Waypoint>();
        for (const BottleRules::Point& q : path.points) waypoint.points.push_back({q.x, q.y, 0});
        waypoint.forwardDirection = path.forwardDirection;
        waypoint.frameType = path.frameType;
        level.waypoints.emplace_back(&waypoint);
        const size_t n = path.bottles.size();
        for (size_t k = 0; k < n; ++k) {
            // Divides the path by the number of bottles, so the gap from the last to the first
            // equals the others. Four bottles from start 0.1 sit at 0.1, 0.35, 0.6 and 0.85;
            // PointAlong wraps values past 1.
            const BottleRules::Point at = PointAlong(path, path.start + float(k) / float(n));
            // Bottles are children of Content and not of the waypoint object, so the path's centre
            // has to be added to the offset.
            Bottle& b = AddBottle(content, path, waypoint, path.bottles[k],
                                  {path.center.x + at.x, path.center.y + at.y, 0}, dice, glass += 3);
            (b.color == BottleType::Red ? level.redBottles : level.bottles).emplace_back(&b);
        }
    }

    // The walls lie outside the field with their inner faces on its edges: the top one is centred
    // at 4.4 and spans 3.9 to 4.9. Top and bottom are longer by one thickness at each end, which
    // closes the corners.
    const float w = kFieldHalfWidth, thick = 1;
    AddWall(content, "Wall", 0, kFieldTop + thick / 2, 2 * w + 2 * thick, thick);
    AddWall(content, "Wall", 0, kFieldBottom - thick / 2, 2 * w + 2 * thick, thick);
    AddWall(content, "Wall", -w - thick / 2, (kFieldTop + kFieldBottom) / 2, thick, kFieldTop - kFieldBottom);
    AddWall(content, "Wall", w + thick / 2, (kFieldTop + kFieldBottom) / 2, thick, kFieldTop - kFieldBottom);
}

}  // namespace propbox::LevelBuilder
