/*
 * Draws the time bomb's pictures as SVG text and turns them into sprites. The helpers in the
 * unnamed namespace return markup only; the BombArt methods pair a key with a callback that builds
 * the sprite and hand both to one shared cache, so a picture is drawn when its key is first asked
 * for. Colours and icon names are part of the key, which keeps variants apart. Bomb is the
 * exception, as it loads its picture from the asset files. The scattered details come from
 * generators with fixed seeds, so the order of the draws is part of how a picture looks.
 */
#include "modes/timebomb/BombArt.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "data/AssetFiles.h"
#include "ui/SpriteCache.h"

namespace propbox {

namespace {

// Every picture of this file, made once.
SpriteCache<>& Sprites() {
    // Local to the function, so the cache is built at the first request and does not depend on the
    // order in which other static objects are initialised.
    static SpriteCache<> sprites;
    return sprites;
}


// printf of numbers into SVG text.
template <class... Numbers>
std::string Fmt(const char* format, Numbers... numbers) {
    // Text past 511 characters is cut off, so longer markup is joined from several calls. Each
    // argument is converted to double, so formats must use %f and its kin; %d would be undefined
    // behaviour.
    char text[512];
    std::snprintf(text, sizeof text, format, double(numbers)...);
    return text;
}

// A small seeded random source, so the glass cracks the same way on every run.
class Noise {
public:
    // A state of 0 would stay 0 through the shifts and return 0 for good, so seed 0 is replaced by
    // 1.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double Next() {   // 0..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The remainder runs from 0 to 999999, so the result can be 0 but stops at 0.999999.
        return double(s_ % 1000000u) / 1000000.0;
    }
    // Includes lo but stops short of hi: Range(0, 17) cut to an integer gives 0 to 16, which is
    // always a valid index into 17 items.
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
private:
    uint32_t s_;
};

constexpr double kPi = 3.14159265358979323846;

// The dial has its centre at (300, 300) and is built from the outside in: shadow, bezel of radius
// 294, rim of 262, face of 252, then screws, marks and the last-seconds band. Later elements cover
// earlier ones, so the order matters. The accent is pasted in as an attribute value and must be a
// colour that SVG understands.
std::string FaceSvg(const std::string& accent) {
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\"><defs>"
        "<linearGradient id=\"bezel\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
        "<stop offset=\"0%\" stop-color=\"#E4E8EF\"/><stop offset=\"45%\" stop-color=\"#8C93A1\"/>"
        "<stop offset=\"100%\" stop-color=\"#3A4150\"/></linearGradient>"
        "<linearGradient id=\"rim\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
        "<stop offset=\"0%\" stop-color=\"#3A4150\"/><stop offset=\"100%\" stop-color=\"#C9CED8\"/></linearGradient>"
        "<radialGradient id=\"face\" cx=\"45%\" cy=\"35%\" r=\"75%\">"
        "<stop offset=\"0%\" stop-color=\"#FFFFFF\"/><stop offset=\"70%\" stop-color=\"#E6E9EF\"/>"
        "<stop offset=\"100%\" stop-color=\"#B9BFCB\"/></radialGradient></defs>"
        "<circle cx=\"300\" cy=\"306\" r=\"296\" fill=\"#000000\" fill-opacity=\"0.35\"/>"
        "<circle cx=\"300\" cy=\"300\" r=\"294\" fill=\"url(#bezel)\" stroke=\"#14171D\" stroke-width=\"6\"/>"
        "<circle cx=\"300\" cy=\"300\" r=\"262\" fill=\"url(#rim)\"/>"
        "<circle cx=\"300\" cy=\"300\" r=\"252\" fill=\"url(#face)\" stroke=\"#5B6270\" stroke-width=\"3\"/>";
    // Screws in the bezel.
    for (int i = 0; i < 4; ++i) {
        // Angles start at 45 degrees and go in quarter turns, and radius 278 is halfway between
        // the rim (262) and the edge of the bezel (294). For i = 0 the screw sits at about (496.6,
        // 103.4); the sine is subtracted because y grows downwards in SVG.
        double a = kPi / 4 + i * kPi / 2;
        double x = 300 + std::cos(a) * 278, y = 300 - std::sin(a) * 278;
        s += Fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"9\" fill=\"#5B6270\" stroke=\"#1C2029\" stroke-width=\"2\"/>", x, y);
        s += Fmt("<path d=\"M%.1f %.1f L%.1f %.1f\" stroke=\"#1C2029\" stroke-width=\"3\"/>", x - 5, y + 5, x + 5, y - 5);
    }
    // The sixty marks, 0 at the top, counted clockwise.
    for (int m = 0; m < 60; ++m) {
        // Six degrees a mark, taken away from 90 so that the count runs clockwise: mark 0 points
        // up and mark 15 comes out at angle 0, three o'clock. Mark 50 falls at -210 degrees, the
        // same direction as the 150 at which the band below begins.
        double a = kPi / 2 - m * kPi / 30;
        bool major = m % 5 == 0;
        // Marks share their outer end at 242 and differ at the inner one, so a five-second mark is
        // 42 long and the others 20.
        double r0 = major ? 200 : 222, r1 = 242;
        double ca = std::cos(a), sa = std::sin(a);
        // Mark 0 also counts as major, so it must be tested first to get the accent; it keeps the
        // long, wide shape.
        const char* color = m == 0 ? accent.c_str() : (major ? "#1C2029" : "#5B6270");
        s += "<path d=\"" + Fmt("M%.1f %.1f L%.1f %.1f", 300 + ca * r0, 300 - sa * r0, 300 + ca * r1, 300 - sa * r1) +
             "\" stroke=\"" + color + "\" stroke-width=\"" + (major ? "9" : "4") + "\" stroke-linecap=\"round\"/>";
    }
    // The red last ten seconds: a thin band outside the marks from 50 to 60.
    s += "<path d=\"" +
         Fmt("M%.1f %.1f A246 246 0 0 1 300 54", 300 + std::cos(kPi / 2 + kPi / 3) * 246,
             300 - std::sin(kPi / 2 + kPi / 3) * 246) +
         "\" fill=\"none\" stroke=\"" + accent + "\" stroke-opacity=\"0.55\" stroke-width=\"6\"/>";
    // The gloss goes on last so that it lies over the marks as a reflection on glass would.
    s += "<ellipse cx=\"240\" cy=\"170\" rx=\"120\" ry=\"60\" fill=\"#FFFFFF\" fill-opacity=\"0.35\"/></svg>";
    return s;
}

// The hand points straight up, at mark 0 of the face. Its hub is at (300, 300) in a 600 box, the
// same centre and size as the dial, so the two line up when stacked, and a turn about the
// picture's centre is a turn about the hub. The tip at y = 66 lies 234 from the centre, just
// inside the outer end of the marks at 242.
std::string HandSvg(const std::string& color) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\"><defs>"
           "<linearGradient id=\"hub\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
           "<stop offset=\"0%\" stop-color=\"#E4E8EF\"/><stop offset=\"100%\" stop-color=\"#5B6270\"/></linearGradient>"
           "<linearGradient id=\"blade\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">"
           "<stop offset=\"0%\" stop-color=\"" + color + "\"/><stop offset=\"55%\" stop-color=\"" + color +
           "\"/><stop offset=\"100%\" stop-color=\"#7A1414\"/></linearGradient></defs>"
           "<path d=\"M300 66 L316 290 L312 360 L288 360 L284 290 Z\" fill=\"#000000\" fill-opacity=\"0.25\" "
           "transform=\"translate(6 8)\"/>"
           "<path d=\"M300 66 L316 290 L312 360 L288 360 L284 290 Z\" fill=\"url(#blade)\" stroke=\"#3A0A0A\" "
           "stroke-width=\"3\" stroke-linejoin=\"round\"/>"
           "<circle cx=\"300\" cy=\"360\" r=\"22\" fill=\"" + color + "\" stroke=\"#3A0A0A\" stroke-width=\"3\"/>"
           "<circle cx=\"300\" cy=\"300\" r=\"30\" fill=\"url(#hub)\" stroke=\"#1C2029\" stroke-width=\"4\"/>"
           "<circle cx=\"300\" cy=\"300\" r=\"11\" fill=\"" + color + "\"/>"
           "<circle cx=\"296\" cy=\"295\" r=\"4\" fill=\"#FFFFFF\" fill-opacity=\"0.7\"/></svg>";
}

// The floor begins at y = 1500 and a thin line at 1496 covers the seam. The rivets stay on the
// wall above it: columns run from 108 to 972, even about the middle at 540, and rows from 140 to
// 1340.
std::string StageSvg() {
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\"><defs>"
        "<radialGradient id=\"glow\" cx=\"50%\" cy=\"42%\" r=\"60%\">"
        "<stop offset=\"0%\" stop-color=\"#262B36\"/><stop offset=\"60%\" stop-color=\"#161920\"/>"
        "<stop offset=\"100%\" stop-color=\"#0A0C10\"/></radialGradient>"
        "<linearGradient id=\"floor\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
        "<stop offset=\"0%\" stop-color=\"#1A1D25\"/><stop offset=\"100%\" stop-color=\"#0B0D12\"/></linearGradient>"
        "</defs><rect width=\"1080\" height=\"1920\" fill=\"url(#glow)\"/>"
        "<rect y=\"1500\" width=\"1080\" height=\"420\" fill=\"url(#floor)\"/>"
        "<rect y=\"1496\" width=\"1080\" height=\"6\" fill=\"#3A4150\" fill-opacity=\"0.6\"/>";
    // Faint hazard stripes along the floor's edge.
    for (int i = -2; i < 16; ++i) {
        // A stripe is 40 wide in steps of 80, with its lower edge shifted 20 to the left for the
        // slant. The indices run past both sides (i = 0 covers -20 to 40), so no stripe is missing
        // at the picture's edges; what lies outside the view box is clipped.
        double x = i * 80.0;
        s += Fmt("<path d=\"M%.0f 1502 L%.0f 1502 L%.0f 1540 L%.0f 1540 Z\" fill=\"#FFB020\" fill-opacity=\"0.10\"/>", x,
                 x + 40, x + 20, x - 20);
    }
    // Rivets of a bunker wall, dim.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            s += Fmt("<circle cx=\"%.0f\" cy=\"%.0f\" r=\"5\" fill=\"#3A4150\" fill-opacity=\"0.35\"/>", 108 + col * 216.0,
                     140 + row * 200.0);
    s += "<ellipse cx=\"540\" cy=\"1560\" rx=\"420\" ry=\"40\" fill=\"#000000\" fill-opacity=\"0.45\"/></svg>";
    return s;
}

// The opacity reaches 0 exactly at the circle's rim, which touches the edges of the box, so
// neither the disc nor the square around it shows an outline.
std::string FlashSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\"><defs>"
           "<radialGradient id=\"f\" cx=\"50%\" cy=\"50%\" r=\"50%\">"
           "<stop offset=\"0%\" stop-color=\"#FFFFFF\" stop-opacity=\"1\"/>"
           "<stop offset=\"22%\" stop-color=\"#FFF6D0\" stop-opacity=\"1\"/>"
           "<stop offset=\"50%\" stop-color=\"#FFC24A\" stop-opacity=\"0.85\"/>"
           "<stop offset=\"78%\" stop-color=\"#FF6A1A\" stop-opacity=\"0.4\"/>"
           "<stop offset=\"100%\" stop-color=\"#FF4A1A\" stop-opacity=\"0\"/></radialGradient></defs>"
           "<circle cx=\"256\" cy=\"256\" r=\"256\" fill=\"url(#f)\"/></svg>";
}

// A ball of fire: a white-hot core through yellow and orange to a smoky red rim, its edge
// lumpy with billows so it reads as fire, not as a disc.
std::string FireballSvg() {
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\"><defs>"
        "<radialGradient id=\"b\" cx=\"50%\" cy=\"50%\" r=\"50%\">"
        "<stop offset=\"0%\" stop-color=\"#FFFFFF\" stop-opacity=\"1\"/>"
        "<stop offset=\"18%\" stop-color=\"#FFF4C2\" stop-opacity=\"1\"/>"
        "<stop offset=\"42%\" stop-color=\"#FFC23A\" stop-opacity=\"1\"/>"
        "<stop offset=\"66%\" stop-color=\"#FF7A1E\" stop-opacity=\"0.95\"/>"
        "<stop offset=\"86%\" stop-color=\"#C8341A\" stop-opacity=\"0.7\"/>"
        "<stop offset=\"100%\" stop-color=\"#5A1A0E\" stop-opacity=\"0\"/></radialGradient>"
        "<radialGradient id=\"p\" cx=\"50%\" cy=\"50%\" r=\"50%\">"
        "<stop offset=\"0%\" stop-color=\"#FFB43A\" stop-opacity=\"0.95\"/>"
        "<stop offset=\"60%\" stop-color=\"#E8501C\" stop-opacity=\"0.7\"/>"
        "<stop offset=\"100%\" stop-color=\"#6A1E10\" stop-opacity=\"0\"/></radialGradient></defs>";
    // A generator of its own, so changes to the glass's draws cannot alter the fireball, nor the
    // other way round.
    Noise n(29);
    for (int i = 0; i < 11; ++i) {
        // Billows are spaced 2π/11, about 0.57 rad, and shifted by at most 0.2 each way, so
        // neighbours stay at least 0.17 apart and keep their order. They reach 212 to 277 from the
        // centre while the core ends at 214, which is what makes the edge lumpy; anything past 256
        // is cut by the box where the gradient has nearly faded out. The three draws happen in the
        // order written.
        const double a = i * 2 * M_PI / 11 + n.Range(-0.2, 0.2), d = n.Range(150, 185), r = n.Range(62, 92);
        s += Fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"url(#p)\"/>", 256 + std::cos(a) * d,
                 256 + std::sin(a) * d, r);
    }
    // The core is painted over the billows, so only their outer parts stay visible around it.
    return s + "<circle cx=\"256\" cy=\"256\" r=\"214\" fill=\"url(#b)\"/></svg>";
}

// A broken piece of the bomb: a dark jagged shard with a lit edge along its top.
std::string DebrisSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
           "<path d=\"M8 22 L30 6 L52 14 L58 38 L40 58 L14 50 Z\" fill=\"#2B2724\" stroke=\"#0E0C0B\" stroke-width=\"3\"/>"
           "<path d=\"M10 22 L30 8 L50 15\" fill=\"none\" stroke=\"#FF9A3A\" stroke-width=\"4\" stroke-linecap=\"round\"/>"
           "<path d=\"M22 30 L36 26 L40 40\" fill=\"none\" stroke=\"#4A433D\" stroke-width=\"3\"/></svg>";
}

// White throughout with only the opacity changing, from 0.9 in the middle to 0, so the picture
// brings no hue of its own.
std::string SmokeSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 128 128\"><defs>"
           "<radialGradient id=\"s\" cx=\"50%\" cy=\"45%\" r=\"50%\">"
           "<stop offset=\"0%\" stop-color=\"#FFFFFF\" stop-opacity=\"0.9\"/>"
           "<stop offset=\"60%\" stop-color=\"#FFFFFF\" stop-opacity=\"0.45\"/>"
           "<stop offset=\"100%\" stop-color=\"#FFFFFF\" stop-opacity=\"0\"/></radialGradient></defs>"
           "<circle cx=\"64\" cy=\"64\" r=\"64\" fill=\"url(#s)\"/></svg>";
}

// A crack as a jagged line from a to b: `steps` pieces, each knocked sideways a little.
std::string Jagged(Noise& n, double ax, double ay, double bx, double by, int steps, double wobble) {
    // Each crack begins with its own move command, so several can be joined with spaces into the
    // data of one path element without a line linking them.
    std::string d = Fmt("M%.1f %.1f", ax, ay);
    double dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
    // (px, py) is the unit vector at right angles to the line, along which the points are knocked
    // aside. When both ends coincide it becomes zero instead of dividing by a length of 0.
    double px = len > 0 ? -dy / len : 0, py = len > 0 ? dx / len : 0;
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        // The last point gets no offset, so a crack ends exactly at b and meets whatever is drawn
        // there. With 3 steps, the points at 1/3 and 2/3 wander and the one at 1 does not; the
        // last step also takes no number from the generator.
        double off = i == steps ? 0 : n.Range(-wobble, wobble);
        d += Fmt(" L%.1f %.1f", ax + dx * t + px * off, ay + dy * t + py * off);
    }
    return d;
}

// Paints from the back to the front: darkening, shards, crushed middle, crack shadows, bright
// cracks, branches, glints. One generator feeds these steps, so adding, removing or moving a draw
// changes everything that is drawn from the numbers after it.
std::string GlassSvg() {
    Noise n(20240601);
    // The point of impact, off centre. The darkening gradient is centred at 56% and 40%, about
    // (605, 768), to stay clearest around this point; move them together.
    const double cx = 610, cy = 760;
    std::string s =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1080\" height=\"1920\" viewBox=\"0 0 1080 1920\"><defs>"
        "<radialGradient id=\"dark\" cx=\"56%\" cy=\"40%\" r=\"80%\">"
        "<stop offset=\"0%\" stop-color=\"#000000\" stop-opacity=\"0.05\"/>"
        "<stop offset=\"100%\" stop-color=\"#000000\" stop-opacity=\"0.42\"/></radialGradient></defs>"
        "<rect width=\"1080\" height=\"1920\" fill=\"url(#dark)\"/>";
    // The rays of the impact, out past the screen's edges.
    const int rays = 17;
    std::vector<double> angles(rays);
    // Rays are about 21 degrees apart and each is shifted by at most 0.3 of that step, so two
    // neighbours keep at least 0.4 of a step between them and never change places. The shards and
    // ring cracks rely on that order when they join ray i to ray i + 1.
    for (int i = 0; i < rays; ++i) angles[size_t(i)] = (i + n.Range(-0.3, 0.3)) * 2 * kPi / rays;
    // The gaps widen outwards, giving small pieces near the impact and large ones far from it.
    const double rings[] = {70, 150, 270, 430, 650, 930};
    auto at = [&](int ray, double r, double& x, double& y) {
        // The remainder closes the circle: for the last ray, i + 1 is 17 and wraps to ray 0.
        double a = angles[size_t(ray % rays)];
        x = cx + std::cos(a) * r;
        y = cy + std::sin(a) * r;
    };
    // Loose shards between rays near the impact: light and shade.
    for (int i = 0; i < rays; ++i)
        for (int k = 0; k < 3; ++k) {
            // About a third of the 51 cells stay empty, leaving clear glass between the shards.
            if (n.Next() < 0.35) continue;
            double x0, y0, x1, y1, x2, y2, x3, y3;
            // The corners are taken in order around the cell, inner pair and then outer pair in
            // reverse, so the outline does not cross itself. The index k + 1 reaches at most 3,
            // well within the six rings.
            at(i, rings[k], x0, y0);
            at(i + 1, rings[k], x1, y1);
            at(i + 1, rings[k + 1], x2, y2);
            at(i, rings[k + 1], x3, y3);
            // Decided once and used for both the fill and the range of its opacity. Only the
            // chosen range is drawn, so a shard uses the same count of random numbers whether it
            // is light or dark.
            bool light = n.Next() < 0.55;
            s += Fmt("<path d=\"M%.1f %.1f L%.1f %.1f L%.1f %.1f", x0, y0, x1, y1, x2, y2) +
                 Fmt(" L%.1f %.1f Z\" fill=\"", x3, y3) + (light ? "#FFFFFF" : "#000000") +
                 Fmt("\" fill-opacity=\"%.2f\"/>", light ? n.Range(0.06, 0.2) : n.Range(0.1, 0.25));
        }
    // The crushed middle.
    for (int i = 0; i < 12; ++i) {
        // Each splinter is a triangle with its point at the impact, opened by 0.4 to 1.1 rad (23
        // to 63 degrees), its second side a fifth shorter than the first so it looks torn.
        // Directions are free, so splinters may overlap and build up a brighter middle.
        double a = n.Range(0, 2 * kPi), r = n.Range(8, 55), w = n.Range(0.4, 1.1);
        s += Fmt("<path d=\"M%.1f %.1f L%.1f %.1f L%.1f %.1f Z\" fill=\"#FFFFFF\" fill-opacity=\"%.2f\"/>", cx, cy,
                 cx + std::cos(a) * r, cy + std::sin(a) * r, cx + std::cos(a + w) * r * 0.8, cy + std::sin(a + w) * r * 0.8,
                 n.Range(0.25, 0.6));
    }
    s += Fmt("<circle cx=\"%.0f\" cy=\"%.0f\" r=\"16\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>", cx, cy);
    // Ring cracks joining neighbouring rays, some left out.
    std::string ringsPath, ringsShadow;
    for (int k = 0; k < 6; ++k)
        for (int i = 0; i < rays; ++i) {
            // The two inner rings lose about a tenth of their pieces and the outer four about a
            // third, so the web is dense at the impact and breaks up further out.
            if (n.Next() < (k < 2 ? 0.1 : 0.35)) continue;
            double x0, y0, x1, y1;
            // Each end is moved along its ray on its own by up to 8 percent, so the ring at 270
            // has ends between about 248 and 292 and does not read as a circle.
            at(i, rings[k] * n.Range(0.92, 1.08), x0, y0);
            at(i + 1, rings[k] * n.Range(0.92, 1.08), x1, y1);
            // The wobble grows with the ring, 3.5 units at radius 70 and 46.5 at 930, so short
            // cracks do not tangle and long ones do not look straight.
            std::string d = Jagged(n, x0, y0, x1, y1, 3, rings[k] * 0.05);
            ringsPath += d + " ";
        }
    // The rays themselves, each with a branch or two.
    std::string raysPath, branches;
    for (int i = 0; i < rays; ++i) {
        double x1, y1;
        // The corner farthest from the impact, the lower left, is about 1311 away, so a ray of
        // 1700 leaves the picture in any direction and its end is never seen.
        at(i, 1700, x1, y1);
        raysPath += Jagged(n, cx, cy, x1, y1, 22, 14) + " ";
        for (int b = 0; b < 2; ++b) {
            double r = n.Range(180, 900), bx, by;
            at(i, r, bx, by);
            // A branch turns at most 0.9 rad, about 52 degrees, from its ray, so it always leads
            // away from the impact.
            double a = angles[size_t(i)] + n.Range(-0.9, 0.9);
            double len = n.Range(60, 220);
            branches += Jagged(n, bx, by, bx + std::cos(a) * len, by + std::sin(a) * len, 4, 8) + " ";
        }
    }
    // Shadow under each crack, then the bright edge of the break.
    s += "<path d=\"" + raysPath + "\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.45\" stroke-width=\"7\" "
         "stroke-linejoin=\"round\" transform=\"translate(2 3)\"/>";
    // Both shadows are laid down before either bright line; otherwise the shadow of a ring would
    // darken the rays it crosses. A shadow is twice as wide as its line and shifted by (2, 3), so
    // it shows mostly below and to the right.
    s += "<path d=\"" + ringsPath + "\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.35\" stroke-width=\"5\" "
         "stroke-linejoin=\"round\" transform=\"translate(2 3)\"/>";
    s += "<path d=\"" + raysPath + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.9\" stroke-width=\"3.5\" "
         "stroke-linejoin=\"round\"/>";
    s += "<path d=\"" + ringsPath + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.75\" stroke-width=\"2.5\" "
         "stroke-linejoin=\"round\"/>";
    // Branches are thinner and fainter and get no shadow, which keeps them behind the main cracks
    // in weight.
    s += "<path d=\"" + branches + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.6\" stroke-width=\"2\" "
         "stroke-linejoin=\"round\"/>";
    // Glints along a few cracks.
    for (int i = 0; i < 9; ++i) {
        double x, y;
        at(int(n.Range(0, rays)), n.Range(100, 700), x, y);
        s += Fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"#FFFFFF\" fill-opacity=\"0.8\"/>", x, y, n.Range(2, 5));
    }
    s += "</svg>";
    return s;
}

// Unknown names give an empty string, which Icon turns into a null sprite. A new icon needs only a
// branch here, drawn in the same 96 by 96 box.
std::string IconSvg(const std::string& name) {
    // Holds just the opening tag; each branch has to close the svg element itself.
    const std::string open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">";
    if (name == "back")
        return open + "<path d=\"M58 18 L28 48 L58 78\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"10\" "
                      "stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    if (name == "prev")
        return open + "<path d=\"M60 16 L28 48 L60 80\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"12\" "
                      "stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    if (name == "next")
        return open + "<path d=\"M36 16 L68 48 L36 80\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"12\" "
                      "stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    if (name == "ad")
        return open + "<circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"#FFB020\"/><circle cx=\"48\" cy=\"48\" r=\"44\" "
                      "fill=\"none\" stroke=\"#101218\" stroke-opacity=\"0.35\" stroke-width=\"4\"/>"
                      "<path d=\"M38 28 L70 48 L38 68 Z\" fill=\"#FFFFFF\"/></svg>";
    if (name == "lock")
        return open + "<rect x=\"22\" y=\"44\" width=\"52\" height=\"42\" rx=\"8\" fill=\"#F2F4F8\"/>"
                      "<path d=\"M32 44 V32 A16 16 0 0 1 64 32 V44\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"8\"/></svg>";
    if (name == "close")
        return open + "<path d=\"M28 28 L68 68 M68 28 L28 68\" stroke=\"#F2F4F8\" stroke-width=\"10\" "
                      "stroke-linecap=\"round\"/></svg>";
    if (name == "hand")
        return open + "<path d=\"M40 50 V18 A7 7 0 0 1 54 18 V44 L54 40 A7 7 0 0 1 68 42 V48 A7 7 0 0 1 80 50 V64 "
                      "C80 80 70 90 56 90 H50 C38 90 30 84 24 74 L14 56 A7 7 0 0 1 26 50 L32 58 V50 Z\" "
                      "fill=\"#F2F4F8\" stroke=\"#1C2029\" stroke-width=\"4\" stroke-linejoin=\"round\"/></svg>";
    if (name == "timer")
        return open + "<circle cx=\"48\" cy=\"54\" r=\"32\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"8\"/>"
                      "<path d=\"M48 54 V34 M40 12 H56 M48 12 V22\" stroke=\"#F2F4F8\" stroke-width=\"8\" "
                      "stroke-linecap=\"round\"/></svg>";
    return {};
}

}  // namespace

// Does not go through Sprites(), so any reuse of these pictures is up to AssetFiles.
engine::Sprite BombArt::Bomb(const std::string& name) { return AssetFiles::LoadSvgSprite("bombs/" + name, 512, 512); }

engine::Sprite BombArt::DialFace(const std::string& accent) {
    // The accent is in the key because it changes the drawing; without it, the first colour asked
    // for would be returned for the others too. The callback holds `accent` by reference, so it
    // has to run before Get returns and must not be stored.
    return Sprites().Get("timebomb/face/" + accent, [&] { return engine::MakeSvgSprite("timebomb/face/" + accent, FaceSvg(accent), 600, 600); });
}

engine::Sprite BombArt::DialHand(const std::string& color) {
    return Sprites().Get("timebomb/hand/" + color, [&] { return engine::MakeSvgSprite("timebomb/hand/" + color, HandSvg(color), 600, 600); });
}

engine::Sprite BombArt::Stage() {
    return Sprites().Get("timebomb/stage", [] { return engine::MakeSvgSprite("timebomb/stage", StageSvg(), 1080, 1920, 192); });
}

engine::Sprite BombArt::Flash() {
    return Sprites().Get("timebomb/flash", [] { return engine::MakeSvgSprite("timebomb/flash", FlashSvg(), 512, 512); });
}

engine::Sprite BombArt::Smoke() {
    return Sprites().Get("timebomb/smoke", [] { return engine::MakeSvgSprite("timebomb/smoke", SmokeSvg(), 128, 128); });
}

engine::Sprite BombArt::Fireball() {
    return Sprites().Get("timebomb/fireball", [] { return engine::MakeSvgSprite("timebomb/fireball", FireballSvg(), 512, 512); });
}

engine::Sprite BombArt::Debris() {
    return Sprites().Get("timebomb/debris", [] { return engine::MakeSvgSprite("timebomb/debris", DebrisSvg(), 64, 64); });
}

const std::string& BombArt::CrackedGlassSvg() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. CrackedGlass draws from this same text, so the markup and the sprite cannot
    // differ.
    static const std::string svg = GlassSvg();
    return svg;
}

engine::Sprite BombArt::CrackedGlass() {
    return Sprites().Get("timebomb/glass", [] { return engine::MakeSvgSprite("timebomb/glass", CrackedGlassSvg(), 1080, 1920); });
}

engine::Sprite BombArt::Icon(const std::string& name) {
    // The text is built before the cache is asked, on repeated calls too, because an unknown name
    // has to be found out before a sprite is made for it.
    std::string svg = IconSvg(name);
    // Returns before the cache is touched, so no entry is left behind for an unknown name; callers
    // have to expect null.
    if (svg.empty()) return nullptr;
    return Sprites().Get("timebomb/icon/" + name, [&] { return engine::MakeSvgSprite("timebomb/icon/" + name, svg, 96, 96); });
}

}  // namespace propbox
