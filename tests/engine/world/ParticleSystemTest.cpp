/*
 * Runs particle systems inside a test world and checks how many particles are born, when they die,
 * where they start and how they move. Each test takes a system that emits nothing by itself and
 * sets only the fields it studies, before the first frame starts the component. RunFrames and
 * RunSeconds step the whole world, while Emit and Simulate act on one system directly, which suits
 * checks on exact times.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class ParticleTest : public testing_support::TestWorld {
protected:
    // A system that only emits what a test asks for and keeps particles for a long time.
    ParticleSystem& MakeSystem() {
        // Each call adds another object to the same world, so a loop over cases leaves the earlier
        // systems running beside the new one.
        auto& p = E().CreateObject("Sparks").AddComponent<ParticleSystem>();
        p.rateOverTime = 0;
        p.startLifetime = 100;
        p.maxParticles = 1000;
        return p;
    }
};
}  // namespace

TEST_F(ParticleTest, RateOverTimeEmitsItsCountPerSecondUntilTheCycleEnds) {
    struct Case { float rate, duration; int afterCycle; };
    // The count is rate times duration, as in 7 x 2 = 14. At 7 per second a particle is due about
    // every 0.143 s, so shorter steps must carry their fraction over.
    const Case cases[] = {{30, 1, 30}, {7, 2, 14}, {100, 0.5f, 50}};
    for (const Case& c : cases) {
        ParticleSystem& p = MakeSystem();
        p.rateOverTime = c.rate;
        p.duration = c.duration;
        RunFrames(1);   // Start plays it
        RunSeconds(c.duration);
        EXPECT_EQ(p.ParticleCount(), c.afterCycle) << "rate " << c.rate;
        EXPECT_FALSE(p.IsPlaying());
        RunSeconds(0.5f);
        EXPECT_EQ(p.ParticleCount(), c.afterCycle) << "a finished cycle emits no more";
        EXPECT_TRUE(p.IsAlive());
    }
}

TEST_F(ParticleTest, BurstsFireOncePerCycleAndAgainWhenLooping) {
    ParticleSystem& p = MakeSystem();
    p.duration = 1;
    p.looping = true;
    p.bursts = {{0, 5}, {0.5f, 7}};
    RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 5) << "a burst at 0 fires on the first step";
    // The steps of 0.45 s and 0.1 s straddle the burst at 0.5 s, with room on both sides for the
    // frame already run.
    RunSeconds(0.45f);
    EXPECT_EQ(p.ParticleCount(), 5);
    RunSeconds(0.1f);
    EXPECT_EQ(p.ParticleCount(), 12);
    RunSeconds(0.5f);
    EXPECT_EQ(p.ParticleCount(), 17) << "the next cycle fires the burst at 0 again";
    EXPECT_TRUE(p.IsPlaying());

    p.Stop();
    // Two seconds are two full cycles, so a system that still looped would fire its bursts again.
    RunSeconds(2);
    EXPECT_EQ(p.ParticleCount(), 17) << "stopped: live particles stay, none are born";
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesDieAfterTheirLifetime) {
    ParticleSystem& p = MakeSystem();
    p.startLifetime = 0.5f;
    p.bursts = {{0, 10}};
    p.duration = 0.1f;
    RunFrames(1);
    RunSeconds(0.4f);
    EXPECT_EQ(p.ParticleCount(), 10);
    RunSeconds(0.15f);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(ParticleTest, MaxParticlesCapsEmissionWithoutGrowingStorage) {
    ParticleSystem& p = MakeSystem();
    p.maxParticles = 20;
    p.looping = true;
    p.duration = 0.25f;
    // Particles outlast the 0.25 s cycle slightly, so each new burst meets survivors at the cap.
    p.startLifetime = 0.3f;
    p.rateOverTime = 200;
    p.bursts = {{0, 50}};
    RunFrames(1);
    EXPECT_EQ(p.ParticleCount(), 20);
    const Particle* storage = p.Particles().data();
    RunSeconds(3);   // particles die and are reborn many times
    EXPECT_LE(p.ParticleCount(), 20);
    EXPECT_EQ(p.Particles().data(), storage) << "warm systems reuse their storage";
}

TEST_F(ParticleTest, ParticlesMoveAlongTheirDirectionUnderGravityAndFollowTheCurves) {
    ParticleSystem& p = MakeSystem();
    p.GetTransform().SetPosition({2, 1, 0});
    p.GetTransform().SetEulerAngles({0, 0, 90});   // local +x points up in the world
    p.direction = {1, 0};
    p.spread = 0;
    p.startSpeed = 3;
    p.startLifetime = 2;
    p.startSize = 0.4f;
    p.sizeOverLifeEnd = 0;
    p.alphaOverLifeStart = 1;
    p.alphaOverLifeEnd = 0.5f;
    // Kept idle through the first frame, the system holds exactly the one particle that Emit
    // makes.
    p.playOnAwake = false;
    RunFrames(1);
    p.Emit(1);
    ASSERT_EQ(p.ParticleCount(), 1);
    // One second is half the lifetime: size falls from 0.4 to 0.2, alpha from 1 to 0.75, and y
    // rises by 3 x 1.
    p.Simulate(1);
    const Particle& q = p.Particles()[0];
    EXPECT_NEAR(q.position.x, 2, 1e-4);
    EXPECT_NEAR(q.position.y, 1 + 3, 1e-4);
    EXPECT_NEAR(p.SizeOf(q), 0.2f, 1e-5) << "half-way through its life";
    EXPECT_NEAR(p.ColorOf(q).a, 0.75f, 1e-5);

    p.gravity = {0, -10};
    // Gravity pulls along world y although the object is turned: 3 - 10 x 0.5 = -2.
    p.Simulate(0.5f);
    EXPECT_NEAR(p.Particles()[0].velocity.y, 3 - 5, 1e-4);
}

TEST_F(ParticleTest, ShapesPlaceParticlesInsideTheirArea) {
    struct Case { ParticleShape shape; float radius; };
    // The point gets a radius of 5 to show that it is ignored.
    for (Case c : {Case{ParticleShape::Circle, 2}, Case{ParticleShape::Cone, 1.5f}, Case{ParticleShape::Point, 5}}) {
        ParticleSystem& p = MakeSystem();
        p.shape = c.shape;
        p.radius = c.radius;
        p.startSpeed = 1;
        p.spread = 40;
        p.playOnAwake = false;
        RunFrames(1);
        p.Emit(200);
        for (const Particle& q : p.Particles()) {
            float limit = c.shape == ParticleShape::Point ? 0 : c.radius;
            EXPECT_LE(Vector2(q.position.x, q.position.y).Magnitude(), limit + 1e-4);
            if (c.shape == ParticleShape::Circle) {
                // Heading outwards from the centre.
                EXPECT_GE(q.velocity.x * q.position.x + q.velocity.y * q.position.y, -1e-4);
            } else {
                // A spread of 40 degrees is 20 to either side of +y, and at speed 1 the y part is
                // the cosine of the angle, at least about 0.94.
                EXPECT_GE(q.velocity.y, std::cos(20 * Mathf::Deg2Rad) - 1e-4) << "within the spread around +y";
            }
        }
    }
}
