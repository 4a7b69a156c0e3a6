// The compositor draws again only what changed from one frame to the next: every change of a
// call leaves the very pixels a whole redraw gives, and the damage covers little more than it.
#include "engine/sdl/Compositor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
// The whole frame is 160 * 120 = 19200 pixels, the figure the tests compare damage with when
// everything must be drawn again.
constexpr int kW = 160, kH = 120;

// The pictures and values one frame is drawn from; each case changes some of them.
struct Scene {
    std::vector<uint32_t> pictureA, pictureB;
    // Both images point into the vectors above, so a copied Scene would still draw from the
    // storage of the one it was copied from. It is passed by reference for that reason.
    PixelImage a, b;
    float boxX = 20, boxY = 30;
    Rgba8 boxColor{53, 224, 255, 180};
    bool swapOrder = false, dropBadge = false, addDot = false;
    float turn = 0;
    PixelRect clip{0, 0, kW, kH};
    int originX = 0;

    Scene() : pictureA(16 * 16), pictureB(8 * 8) {
        for (size_t i = 0; i < pictureA.size(); ++i) {
            // A colour part must not exceed its alpha, as in premultiplied pixels. For i = 1 alpha
            // is 37 and c is 91 % 38 = 15, with 7 and 5 for the other two. The + 1 also keeps the
            // remainder valid when alpha is 0.
            uint32_t alpha = uint32_t(i * 37 % 256), c = uint32_t(i * 91 % (alpha + 1));
            pictureA[i] = alpha << 24 | c << 16 | (c / 2) << 8 | c / 3;
        }
        std::fill(pictureB.begin(), pictureB.end(), 0xFF3366CCu);
        a = {pictureA.data(), 16, 16, 16, false, NewPixelSerial()};
        b = {pictureB.data(), 8, 8, 8, true, NewPixelSerial()};
    }

    // Issues the same calls in the same order for equal values, so two frames differ only by what
    // a case changed.
    void Record(Compositor& c) const {
        c.Fill(0x101218);
        c.SetOrigin(originX, 0);
        c.SetClip(clip);
        auto box = [&] { c.FillRect(boxX, boxY, boxX + 40, boxY + 25, boxColor); };
        auto badge = [&] { c.Copy(a, {0, 0, 16, 16}, 50, 40, 82, 72, {255, 255, 255, 255}); };
        // The box covers 20 to 60 by 30 to 55 and the badge 50 to 82 by 40 to 72. They overlap, so
        // swapping them changes pixels although neither call changes.
        if (swapOrder) { badge(); box(); } else { box(); badge(); }
        if (!dropBadge) c.Copy(b, {0, 0, 8, 8}, 100, 10, 124, 34, {255, 176, 32, 200}, true, false);
        // Each corner moves by s along one axis, so the shape turns a little. With s = 4 the first
        // goes from (90, 60) to (94, 60).
        const float s = turn;
        const PolygonPoint quad[4] = {{90 + s, 60, 0, 0}, {140, 70 + s, 1, 0}, {130 - s, 110, 1, 1}, {80, 100 - s, 0, 1}};
        c.FillPolygon(quad, 4, &a, {255, 255, 255, 230});
        if (addDot) c.FillRect(5, 100, 9, 104, {255, 74, 74, 255});
    }
};

// Gives the reference picture: a new compositor on one thread, without damage tracking. The buffer
// starts with a filler value, so a pixel that is never drawn stands out in the comparison.
std::vector<uint32_t> DrawWhole(const Scene& s) {
    std::vector<uint32_t> px(size_t(kW * kH), 0xDEADBEEFu);
    Compositor c(1);
    c.SetTarget(px.data(), kW, kH, kW);
    s.Record(c);
    c.Flush();
    return px;
}

// Adds up the areas of the rectangles, which is the number of pixels drawn only if none overlap.
// Disjoint is checked beside it for that reason.
long long DamagedPixels(const Compositor& c) {
    long long n = 0;
    for (const PixelRect& d : c.Damage()) n += (long long)(d.x1 - d.x0) * (d.y1 - d.y0);
    return n;
}

bool Disjoint(const std::vector<PixelRect>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // The right and bottom edges are exclusive, so two rectangles that merely touch, one
            // ending at x 60 and the next starting there, do not count as overlapping.
            const PixelRect &p = rects[i], &q = rects[j];
            if (p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1) return false;
        }
    return true;
}
}  // namespace

TEST(CompositorDamage, EveryChangeDrawsWhatAWholeRedrawDrawsAndLittleMore) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        long long mostDamage;   // pixels drawn again, at most
    };
    // The limits leave room for rounding and merging. The moved box covers x 20 to 63.5 over both
    // frames, about 44 * 25 = 1100 pixels, against a limit of 2800. The last three cases may
    // redraw the whole frame.
    const Case cases[] = {
        {"nothing", [](Scene&) {}, 0},
        {"a box moved", [](Scene& s) { s.boxX += 3.5f; }, 70 * 40},
        {"a box's colour", [](Scene& s) { s.boxColor.a = 90; }, 60 * 40},
        {"two calls in the other order", [](Scene& s) { s.swapOrder = true; }, 90 * 70},
        {"a call gone", [](Scene& s) { s.dropBadge = true; }, 40 * 40},
        {"a call added", [](Scene& s) { s.addDot = true; }, 30 * 30},
        {"a turned picture turned further", [](Scene& s) { s.turn = 4; }, 80 * 70},
        {"a picture made again in its storage", [](Scene& s) {
             // The storage and size stay the same, so the new serial is what tells the compositor
             // that the pixels differ.
             s.pictureA[17] = 0xFF00FF00u;
             s.a.serial = NewPixelSerial();
         }, kW * kH},
        {"the clip", [](Scene& s) { s.clip = {10, 10, 150, 100}; }, kW * kH},
        {"the origin (a jolt)", [](Scene& s) { s.originX = 2; }, kW * kH},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene s;
        std::vector<uint32_t> px(size_t(kW * kH), 0);
        Compositor c(1);
        c.SetDamageTracking(true);
        c.SetTarget(px.data(), kW, kH, kW);
        s.Record(c);
        c.Flush();
        EXPECT_EQ(DamagedPixels(c), kW * kH) << "the first frame is drawn whole";
        // The second frame is drawn over the first in the same buffer, so any pixel the damage
        // misses keeps its old value.
        k.change(s);
        c.SetTarget(px.data(), kW, kH, kW);
        s.Record(c);
        c.Flush();
        // This comparison catches damage that is too small, and the limit below catches damage
        // that is too large.
        EXPECT_TRUE(px == DrawWhole(s)) << "the frame is the one a whole redraw gives";
        EXPECT_LE(DamagedPixels(c), k.mostDamage);
        EXPECT_TRUE(Disjoint(c.Damage())) << "no pixel is drawn twice";
    }
}

TEST(CompositorDamage, AnotherTargetOrAnInvalidatedOneIsDrawnWhole) {
    Scene s;
    std::vector<uint32_t> first(size_t(kW * kH)), second(size_t(kW * kH));
    Compositor c(1);
    c.SetDamageTracking(true);
    // The scene never changes here, so any damage this returns comes from the target or the
    // settings alone.
    auto frame = [&](std::vector<uint32_t>& px) {
        c.SetTarget(px.data(), kW, kH, kW);
        s.Record(c);
        c.Flush();
        return DamagedPixels(c);
    };
    frame(first);
    // The same buffer set again is not a new target, so an unchanged frame costs nothing.
    EXPECT_EQ(frame(first), 0);
    EXPECT_EQ(frame(second), kW * kH) << "a new target holds none of the frame before";
    EXPECT_TRUE(second == DrawWhole(s));
    c.Invalidate();
    EXPECT_EQ(frame(second), kW * kH);
    c.SetDamageTracking(false);
    EXPECT_EQ(frame(second), kW * kH) << "without tracking every frame is whole";
}

// Many small changes (particles) are gathered into a few rectangles, and a frame is the same on
// any number of threads, however its damage splits into bands.
TEST(CompositorDamage, ManySmallChangesStayAFewRectanglesOnAnyNumberOfThreads) {
    std::vector<uint32_t> one(size_t(kW * kH)), four(size_t(kW * kH));
    Compositor single(1), several(4);
    for (Compositor* c : {&single, &several}) c->SetDamageTracking(true);
    // With one pixel per thread even this small frame is split between the threads.
    several.SetPixelsPerThread(1);
    Scene s;
    for (int frame = 0; frame < 6; ++frame) {
        for (auto [c, px] : {std::pair{&single, &one}, std::pair{&several, &four}}) {
            c->SetTarget(px->data(), kW, kH, kW);
            s.Record(*c);
            for (int i = 0; i < 60; ++i) {
                // The steps scatter the dots, and the remainder keeps them inside: x is at most
                // 155, so x + 3 is 158 of 160. Each frame shifts every dot by 7 and 3, so all 60
                // change.
                const float x = float((i * 53 + frame * 7) % (kW - 4)), y = float((i * 29 + frame * 3) % (kH - 4));
                c->FillRect(x, y, x + 3, y + 3, {255, 250, 225, uint8_t(100 + i)});
            }
            c->Flush();
            EXPECT_LE(c->Damage().size(), Compositor::kMaxDamageRects);
            EXPECT_TRUE(Disjoint(c->Damage()));
        }
        // Both buffers carry their pixels over from frame to frame, so a fault in an early one
        // would still show later.
        EXPECT_TRUE(one == four) << "frame " << frame;
    }
}
