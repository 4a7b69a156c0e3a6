// PerfectPlayer.h — the bottle shooter's rules played by a player with perfect timing, with no
// engine and no drawing: bottles travel their paths step by step as the game moves them, shots
// fly straight up the line of fire at the gun's speed, and the player taps exactly when the new
// shot will meet a green bottle or the boss before any red one, within the gun's fire interval,
// magazine and reload. It proves that every level of a list can be cleared with every gun.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "modes/bottle/Bottle.h"
#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/BottleShots.h"
#include "modes/bottle/LevelBuilder.h"
#include "modes/bottle/LevelLayout.h"
#include "modes/gun/Gun.h"

namespace bottle_tests {

using propbox::BottleRules;
using propbox::BottleType;
using Point = BottleRules::Point;

struct GunTiming {
    std::string name;
    int magazine = 1;
    float fireInterval = 0.1f;    // seconds between two shots
    float reloadSeconds = 3;      // from the last round to a full magazine: the popup, a tap, the reload
    float muzzleY = -2.4f;        // where the shots leave, on the line of fire
};

struct LevelOutcome {
    bool cleared = false;
    float seconds = 0;            // from the start of play to the last target's break
    int shots = 0;
    int wrongTargets = 0;         // red bottles hit (a perfect player hits none)
    std::string unbroken;         // the targets left when time ran out, "path P bottle K"
};

class PerfectPlayer {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit PerfectPlayer(GunTiming gun) : gun_(std::move(gun)) {}

    LevelOutcome Play(const propbox::LevelLayout& layout, float bossHealth, float timeLimit) {
        World w = Start(layout, bossHealth);
        LevelOutcome out;
        int rounds = gun_.magazine;
        float cooldown = 0, reload = 0;
        for (float t = 0; t < timeLimit; t += kStep) {
            if (reload > 0 && (reload -= kStep) <= 0) rounds = gun_.magazine;
            if (cooldown > 0) cooldown -= kStep;
            if (reload <= 0 && cooldown <= 0 && rounds > 0 && WouldHitATarget(w)) {
                w.shots.push_back({gun_.muzzleY, out.shots});
                ++out.shots;
                cooldown = gun_.fireInterval;
                if (--rounds == 0) reload = gun_.reloadSeconds;
            }
            for (const Contact& c : Step(w))
                out.wrongTargets += c.bottle >= 0 && w.bottles[size_t(c.bottle)].kind == BottleType::Red;
            if (TargetsLeft(w) == 0) {
                out.cleared = true;
                out.seconds = t;
                return out;
            }
        }
        out.seconds = timeLimit;
        for (const SimBottle& b : w.bottles)
            if (b.kind != BottleType::Red && !b.broken) out.unbroken += (out.unbroken.empty() ? "" : ", ") + b.label;
        return out;
    }

private:
    struct SimBottle {
        BottleType kind;
        Point at;
        std::vector<Point> path;   // world points
        bool forward;
        int next;
        float speed;
        float radius;
        int health = 1;
        float stun = 0;
        bool broken = false;
        std::string label;
    };
    struct Shot {
        float y;
        int id;
        bool gone = false;
    };
    // What one shot did in a step: the bottle it took (or -1 for the top wall).
    struct Contact {
        int shot;
        int bottle;
    };
    struct World {
        std::vector<SimBottle> bottles;
        std::vector<Shot> shots;
    };

    static World Start(const propbox::LevelLayout& layout, float bossHealth) {
        World w;
        for (size_t i = 0; i < layout.paths.size(); ++i) {
            const propbox::PathLayout& p = layout.paths[i];
            std::vector<Point> world;
            for (const Point& q : p.points) world.push_back({p.center.x + q.x, p.center.y + q.y});
            const size_t n = p.bottles.size();
            for (size_t k = 0; k < n; ++k) {
                const Point off = propbox::PointAlong(p, p.start + float(k) / float(n));
                SimBottle b{p.bottles[k], {p.center.x + off.x, p.center.y + off.y}, world, p.forwardDirection, 0,
                            p.speed, p.bottles[k] == BottleType::Boss ? propbox::LevelBuilder::kBossRadius
                                                                      : propbox::LevelBuilder::kBottleRadius,
                            1, 0, false, {}};
                b.next = BottleRules::FirstPoint(world.data(), int(world.size()), b.at, b.forward, p.frameType);
                if (b.kind == BottleType::Boss) b.health = int(bossHealth);
                b.label = "path " + std::to_string(i) + " bottle " + std::to_string(k);
                w.bottles.push_back(std::move(b));
            }
        }
        return w;
    }

    static int TargetsLeft(const World& w) {
        int n = 0;
        for (const SimBottle& b : w.bottles) n += b.kind != BottleType::Red && !b.broken;
        return n;
    }

    // One step as the game takes it: bottles move, then shots fly and the first bottle on each
    // shot's way this step takes it.
    static std::vector<Contact> Step(World& w) {
        for (SimBottle& b : w.bottles) {
            if (b.broken) continue;
            if (b.stun > 0) {
                b.stun -= kStep;
                continue;
            }
            const Point to = b.path[size_t(b.next)];
            b.at = BottleRules::MoveTowards(b.at, to, b.speed * kStep);
            if (std::hypot(b.at.x - to.x, b.at.y - to.y) < propbox::Bottle::kReachDistance)
                b.next = BottleRules::NextPoint(b.next, int(b.path.size()), b.forward);
        }
        std::vector<Contact> contacts;
        const float x = propbox::BottleShots::kLineOfFireX;
        for (Shot& s : w.shots) {
            const float from = s.y, to = s.y + propbox::Gun::kBulletSpeed * kStep;
            int first = -1;
            float firstAt = 2;
            for (size_t k = 0; k < w.bottles.size(); ++k) {
                const SimBottle& b = w.bottles[k];
                if (b.broken) continue;
                const float at = BottleRules::SegmentCircle({x, from}, {x, to}, b.at, b.radius + propbox::BottleShots::kShotRadius);
                if (at >= 0 && at < firstAt) first = int(k), firstAt = at;
            }
            s.y = to;
            if (first >= 0) {
                s.gone = true;
                SimBottle& b = w.bottles[size_t(first)];
                if (b.kind == BottleType::Boss) {
                    b.stun = --b.health > 0 ? propbox::Bottle::kBossStun : 1e9f;
                    b.broken = b.health <= 0;
                } else {
                    b.broken = true;
                }
            } else if (to >= propbox::LevelBuilder::kFieldTop) {
                s.gone = true;   // the top wall: a miss
            }
            if (s.gone) contacts.push_back({s.id, first});
        }
        std::erase_if(w.shots, [](const Shot& s) { return s.gone; });
        return contacts;
    }

    // Plays a copy of the world on with one more shot until that shot is gone: true when it
    // takes a green bottle or the boss.
    bool WouldHitATarget(World w) const {
        constexpr int kMine = -1;
        w.shots.push_back({gun_.muzzleY, kMine});
        for (int i = 0; i < 240; ++i)
            for (const Contact& c : Step(w))
                if (c.shot == kMine) return c.bottle >= 0 && w.bottles[size_t(c.bottle)].kind != BottleType::Red;
        return false;
    }

    GunTiming gun_;
};

}  // namespace bottle_tests
