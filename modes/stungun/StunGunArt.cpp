/*
 * Draws guns, arcs, lightning, icons and the stage as SVG text and hands that text to
 * engine::MakeSvgSprite. For a gun, Picture calls GunSvg, which picks one body painter; the
 * painter adds shapes to an Svg, and Text then wraps them with the gradients they used. Arcs and
 * lightning get their bends from a Jag seeded by shape and variant, so the same arguments give the
 * same picture. The functions that return sprites keep them in function-local statics. Shapes
 * paint in call order, so the sequence inside a painter decides what covers what.
 */
#include "modes/stungun/StunGunArt.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "ui/SpriteCache.h"

namespace propbox::StunGunArt {

using engine::Vector2;

namespace {

// ---- SVG building ------------------------------------------------------------------------------

const char* kOutline = "#0B0D10";

// The light, middle and dark shade of one material, from which Svg::Text builds both kinds of
// gradient. The pointers refer to string literals, so a Tones can be copied and kept freely.
struct Tones { const char* light; const char* mid; const char* dark; };
Tones TonesOf(StunMat m) {
    switch (m) {
    case StunMat::Black: return {"#555B66", "#2A2E36", "#121418"};
    case StunMat::Graphite: return {"#7A8290", "#454C58", "#23272E"};
    case StunMat::Rubber: return {"#3E434B", "#22252A", "#0E1012"};
    case StunMat::Red: return {"#FF7A7A", "#D12F3B", "#741420"};
    case StunMat::Blue: return {"#7CC0FF", "#2F7BD4", "#163F7A"};
    case StunMat::Yellow: return {"#FFE68A", "#F2B320", "#946408"};
    case StunMat::Pink: return {"#FFA6CF", "#FF3D9A", "#9E1858"};
    case StunMat::Olive: return {"#A1AA6E", "#666E44", "#3D432A"};
    case StunMat::Chrome: return {"#FFFFFF", "#C4CAD5", "#707886"};
    case StunMat::Gold: return {"#FFF0B0", "#E2B144", "#946817"};
    case StunMat::White: return {"#FFFFFF", "#DADFE7", "#9AA1AE"};
    case StunMat::Purple: return {"#C9A6FF", "#7A4BE0", "#3A1E78"};
    case StunMat::Steel: return {"#E2E6ED", "#9CA3AF", "#5B6270"};
    case StunMat::Copper: return {"#FFD2A6", "#D9823B", "#7A3F14"};
    }
    // Neutral greys for a value that has no case above, so that a material still paints before its
    // shades are chosen.
    return {"#FFFFFF", "#888888", "#333333"};
}
// Gives the name used inside gradient ids. The enum value indexes the table directly, so the names
// must stand in the order of the StunMat values, and a new material needs an entry here as well as
// a case in TonesOf.
const char* MatId(StunMat m) {
    static const char* ids[] = {"black", "graphite", "rubber", "red",   "blue",  "yellow", "pink",
                                "olive", "chrome",   "gold",   "white", "purple", "steel", "copper"};
    return ids[int(m)];
}

// Writes a number for an SVG attribute with one decimal, which keeps the text short: 12.34 becomes
// 12.3. Opacities pass through here too, so 0.38 is written as 0.4 and two opacities within the
// same tenth look alike.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

std::string Hex(engine::Color c) {
    auto byte = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); };
    char b[16];
    std::snprintf(b, sizeof b, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return b;
}

// Collects shapes as SVG text while remembering which gradients they refer to. The fill helpers
// return a reference and note the material or colour, and Text writes a definition for each one
// noted. A fill string must therefore come from the helpers of the same Svg that draws it, or its
// reference would point at nothing.
class Svg {
public:
    Svg(int w, int h) : w_(w), h_(h) {}

    // Across a part (x), so an upright part looks round; or down it (y) for flat faces.
    std::string Mat(StunMat m) {
        // Noting the material here is what makes Text define the gradient; the returned url only
        // names it.
        across_.insert(m);
        return std::string("url(#h_") + MatId(m) + ")";
    }
    // The same material can be used both ways in one picture: the v_ prefix keeps this gradient's
    // id apart from the h_ one that Mat refers to.
    std::string MatDown(StunMat m) {
        down_.insert(m);
        return std::string("url(#v_") + MatId(m) + ")";
    }
    // A radial glow of `color` fading to clear.
    std::string GlowFill(const std::string& color) {
        // The colour itself becomes the id once its leading # is cut off, so #E8FBFF is referred
        // to as gE8FBFF. The colour must start with that sign, and equal colours share one
        // gradient.
        glows_.insert(color);
        return "url(#g" + color.substr(1) + ")";
    }

    // Each shape may cast a shadow down and to the right (light from the top left).
    void Rect(float x, float y, float w, float h, float r, const std::string& fill, bool shadow = false, float stroke = 3) {
        // The element is left open, with no closing slash, because Emit adds the fill and the
        // outline and may write the same geometry a second time for the shadow.
        std::string shape = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
                            Num(h) + "\" rx=\"" + Num(r) + "\"";
        Emit(shape, fill, shadow, stroke);
    }
    void Path(const std::string& d, const std::string& fill, bool shadow = false, float stroke = 3, bool evenOdd = false) {
        // With the even-odd rule, a closed outline inside another one becomes a hole. The rule is
        // part of the shared geometry, so the shadow shows the same holes.
        std::string shape = "<path d=\"" + d + "\"" + (evenOdd ? " fill-rule=\"evenodd\"" : "");
        Emit(shape, fill, shadow, stroke);
    }
    void Circle(float cx, float cy, float r, const std::string& fill, bool shadow = false, float stroke = 3) {
        std::string shape = "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"";
        Emit(shape, fill, shadow, stroke);
    }
    void Ellipse(float cx, float cy, float rx, float ry, const std::string& fill, bool shadow = false, float stroke = 3) {
        std::string shape = "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
                            Num(ry) + "\"";
        Emit(shape, fill, shadow, stroke);
    }
    void Line(float x0, float y0, float x1, float y1, const char* color, float width, float opacity = 1) {
        // Goes straight into the body without Emit, so a line has neither outline nor shadow. The
        // round caps reach half the width past both ends, which matters when a line must stay
        // inside a part.
        body_ += "<line x1=\"" + Num(x0) + "\" y1=\"" + Num(y0) + "\" x2=\"" + Num(x1) + "\" y2=\"" + Num(y1) +
                 "\" stroke=\"" + color + "\" stroke-width=\"" + Num(width) + "\" stroke-opacity=\"" + Num(opacity) +
                 "\" stroke-linecap=\"round\"/>";
    }
    void Stroke(const std::string& d, const std::string& color, float width, float opacity = 1) {
        body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + Num(width) +
                 "\" stroke-opacity=\"" + Num(opacity) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    }
    // A soft light on the surface (highlights, lit glass).
    void Glow(float cx, float cy, float r, const std::string& color) {
        body_ += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" fill=\"" + GlowFill(color) + "\"/>";
    }

    // Builds the finished document from what has been drawn so far, so it belongs after the last
    // shape. It changes nothing and may be called again after more drawing.
    std::string Text() const {
        std::string defs;
        // Across a part the light band sits at 30%, between two middle tones, with the dark tone
        // at the far edge, which reads as a cylinder lit from the left. Down a part the tones
        // simply run from light to dark.
        auto stops = [](const Tones& t, bool across) {
            return across ? std::string("<stop offset=\"0%\" stop-color=\"") + t.mid + "\"/><stop offset=\"30%\" stop-color=\"" +
                                t.light + "\"/><stop offset=\"62%\" stop-color=\"" + t.mid +
                                "\"/><stop offset=\"100%\" stop-color=\"" + t.dark + "\"/>"
                          : std::string("<stop offset=\"0%\" stop-color=\"") + t.light + "\"/><stop offset=\"45%\" stop-color=\"" +
                                t.mid + "\"/><stop offset=\"100%\" stop-color=\"" + t.dark + "\"/>";
        };
        // The gradient positions are percentages of the box of whichever shape uses them, so one
        // definition per material fits a thin pin as well as a wide shell.
        for (StunMat m : across_)
            defs += std::string("<linearGradient id=\"h_") + MatId(m) + "\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">" +
                    stops(TonesOf(m), true) + "</linearGradient>";
        for (StunMat m : down_)
            defs += std::string("<linearGradient id=\"v_") + MatId(m) + "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">" +
                    stops(TonesOf(m), false) + "</linearGradient>";
        for (const std::string& c : glows_)
            defs += "<radialGradient id=\"g" + c.substr(1) + "\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0%\" stop-color=\"" + c +
                    "\" stop-opacity=\"1\"/><stop offset=\"35%\" stop-color=\"" + c +
                    "\" stop-opacity=\"0.6\"/><stop offset=\"100%\" stop-color=\"" + c + "\" stop-opacity=\"0\"/></radialGradient>";
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w_) + "\" height=\"" + std::to_string(h_) +
               "\" viewBox=\"0 0 " + std::to_string(w_) + " " + std::to_string(h_) + "\"><defs>" + defs + "</defs>" + body_ +
               "</svg>";
    }

private:
    // Finishes an open shape element. The shadow is the same geometry moved 7 right and 9 down,
    // and it is written first so that the part itself covers it. A stroke of 0 leaves the outline
    // out altogether.
    void Emit(const std::string& shape, const std::string& fill, bool shadow, float stroke) {
        if (shadow)
            body_ += shape + " transform=\"translate(7,9)\" fill=\"#000000\" fill-opacity=\"0.38\"/>";
        body_ += shape + " fill=\"" + fill + "\"" +
                 (stroke > 0 ? " stroke=\"" + std::string(kOutline) + "\" stroke-width=\"" + Num(stroke) + "\" stroke-linejoin=\"round\""
                             : std::string()) +
                 "/>";
    }
    int w_, h_;
    // Markup in the order of the calls; SVG paints later elements over earlier ones.
    std::string body_;
    // Sets, so a material used by twenty shapes is still defined once and no id appears twice.
    // Their sorted order also makes the output the same from run to run.
    std::set<StunMat> across_, down_;
    std::set<std::string> glows_;
};

// ---- shared parts ------------------------------------------------------------------------------

const char* kWhite = "#FFFFFF";
const char* kGlass = "#1A2430";

// An upright electrode: a steel pin on a dark collar, its copper tip glowing while on.
void Prong(Svg& s, float x, float top, float length, float thick, bool on) {
    s.Rect(x - thick * 0.5f, top, thick, length, thick * 0.45f, s.Mat(StunMat::Steel), true, 2.5f);
    s.Rect(x - thick * 0.8f, top + length - thick * 0.9f, thick * 1.6f, thick * 0.9f, thick * 0.3f,
           s.Mat(StunMat::Graphite), false, 2.5f);
    s.Rect(x - thick * 0.5f, top, thick, thick * 0.8f, thick * 0.4f, s.Mat(StunMat::Copper), false, 2);
    s.Line(x - thick * 0.22f, top + thick, x - thick * 0.22f, top + length - thick, kWhite, 2, 0.45f);
    if (on) {
        s.Glow(x, top + thick * 0.3f, thick * 2.6f, "#E8FBFF");
        s.Circle(x, top + thick * 0.3f, thick * 0.42f, kWhite, false, 0);
    }
}

// An indicator light: dark glass at rest, lit with a halo while on.
void Led(Svg& s, float cx, float cy, float r, engine::Color color, bool on) {
    s.Circle(cx, cy, r + 4, s.Mat(StunMat::Graphite), false, 2);
    if (on) {
        s.Glow(cx, cy, r * 3.2f, Hex(color));
        s.Circle(cx, cy, r, Hex(color), false, 0);
        s.Circle(cx - r * 0.3f, cy - r * 0.3f, r * 0.35f, kWhite, false, 0);
    } else {
        s.Circle(cx, cy, r, "#2A2F37", false, 0);
        s.Circle(cx - r * 0.3f, cy - r * 0.3f, r * 0.3f, "#5A616D", false, 0);
    }
}

// Grip ribs between two heights, across [x0, x1].
void Ribs(Svg& s, float x0, float x1, float y0, float y1, float step) {
    // The end height is included: 470 to 770 in steps of 30 gives 11 ribs. The step must be above
    // zero or the loop would not end.
    for (float y = y0; y <= y1; y += step) {
        s.Line(x0, y, x1, y, kOutline, 5, 0.7f);
        // A faint light line just below the dark groove and 3 shorter at each end makes the groove
        // look pressed in.
        s.Line(x0 + 3, y + 3, x1 - 3, y + 3, kWhite, 1.5f, 0.12f);
    }
}

void Screw(Svg& s, float cx, float cy) {
    s.Circle(cx, cy, 7, s.Mat(StunMat::Steel), false, 2);
    s.Line(cx - 4, cy - 4, cx + 4, cy + 4, kOutline, 2);
}

// A lightning glyph, lit while on.
void BoltMark(Svg& s, float cx, float cy, float size, engine::Color color, bool on) {
    // The glyph is laid out around (0, 0) from -20 to 20, 40 tall, so size is its final height.
    // Size 26 gives a factor of 0.65 and reaches 13 above and below cy.
    float k = size / 40;
    auto p = [&](float x, float y) { return Num(cx + x * k) + "," + Num(cy + y * k); };
    std::string d = "M" + p(4, -20) + " L" + p(-10, 3) + " L" + p(0, 3) + " L" + p(-4, 20) + " L" + p(10, -3) + " L" +
                    p(0, -3) + " Z";
    s.Path(d, on ? Hex(color) : "#5A616D", false, 0);
}

// A highlight along the top left edge of a part.
void Sheen(Svg& s, float x0, float y0, float x1, float y1) { s.Line(x0, y0, x1, y1, kWhite, 4, 0.28f); }

// ---- the bodies --------------------------------------------------------------------------------

void Classic(Svg& s, const StunGunLook& l, bool on) {
    Prong(s, 140, 26, 118, 20, on);
    Prong(s, 280, 26, 118, 20, on);
    // grip under the head, tapering to a rounded butt with a lanyard loop
    s.Path("M118 400 L302 400 L292 790 Q290 830 250 832 L170 832 Q130 830 128 790 Z", s.Mat(l.grip), true);
    Ribs(s, 140, 280, 470, 770, 30);
    s.Stroke("M188 834 Q210 868 232 834", "#5B6270", 7);
    s.Rect(40, 120, 340, 300, 46, s.Mat(l.shell), true);
    s.Rect(62, 128, 296, 40, 18, s.MatDown(l.accent));
    Sheen(s, 70, 186, 70, 380);
    Led(s, 112, 236, 14, l.led, on);
    s.Rect(70, 300, 280, 34, 12, s.MatDown(l.accent));
    BoltMark(s, 210, 317, 26, l.led, on);
    s.Rect(336, 206, 26, 86, 10, s.Mat(l.accent));                 // safety slide
    // The red slider stays inside the slot, which spans y 206 to 292: it fills 212 to 248 while on
    // and 250 to 286 at rest. Moving the slot means moving both positions.
    s.Rect(340, on ? 212 : 250, 18, 36, 6, s.Mat(StunMat::Red), false, 2);
    // The button is red at rest and dark while on, so a press shows in the picture without moving
    // the part.
    s.Ellipse(210, 450, 56, 30, s.Mat(on ? StunMat::Graphite : StunMat::Red));   // trigger button
    Screw(s, 80, 386);
    Screw(s, 340, 386);
}

// A long shaft with the head on top. The head starts at y 110 and is painted after the pins, which
// end at 124, so they seem to rise out of it; it overlaps the shaft too, and the accent ring then
// hides that joint.
void Baton(Svg& s, const StunGunLook& l, bool on) {
    Prong(s, 112, 24, 100, 16, on);
    Prong(s, 188, 24, 100, 16, on);
    s.Rect(92, 320, 116, 400, 18, s.Mat(l.shell), true);
    s.Rect(86, 700, 128, 250, 24, s.Mat(l.grip), true);
    Ribs(s, 100, 200, 730, 920, 24);
    s.Rect(80, 936, 140, 48, 18, s.Mat(l.accent), true);
    s.Circle(150, 960, 9, "#0B0D10", false, 0);
    s.Rect(70, 110, 160, 200, 30, s.Mat(l.shell), true);
    for (float y : {146.0f, 190.0f, 234.0f}) s.Rect(66, y, 168, 14, 6, s.Mat(StunMat::Steel), false, 2);   // contact bands
    s.Rect(80, 300, 140, 32, 10, s.Mat(l.accent));
    Sheen(s, 104, 340, 104, 690);
    // charge display: four dots down the shaft
    for (int i = 0; i < 4; ++i) Led(s, 150, 380 + float(i) * 34, 8, l.led, on);
    s.Rect(134, 560, 32, 84, 12, s.Mat(StunMat::Graphite));      // slide switch
    // As with the slide on the Classic body, up means on: 566 to 600 against 604 to 638, inside a
    // slot from 560 to 644.
    s.Rect(138, on ? 566 : 604, 24, 34, 8, s.Mat(StunMat::Red), false, 2);
}

// Four prongs stand above a bar that has real holes. The pins end at y 134 and the holes begin at
// 159, so no pin shows through a hole, and the grip starts at 280, below where the holes end at
// 247.
void Knuckle(Svg& s, const StunGunLook& l, bool on) {
    for (float x : {100.0f, 180.0f, 360.0f, 440.0f}) Prong(s, x, 30, 104, 16, on);
    s.Path("M130 280 L410 280 Q420 460 372 690 Q366 722 334 724 L206 724 Q174 722 168 690 Q120 460 130 280 Z", s.Mat(l.grip), true);
    Ribs(s, 170, 370, 340, 680, 30);
    // the bar, its four finger holes cut through
    std::string bar = "M100 120 L440 120 Q500 120 500 180 L500 226 Q500 286 440 286 L100 286 Q40 286 40 226 L40 180 Q40 120 100 120 Z";
    // Each hole is an ellipse made of two half arcs in the bar's own path, which the even-odd fill
    // turns into an opening. With a half width of 38 the first hole spans x 82 to 158 and the next
    // starts at 182, leaving 24 of bar between them.
    for (float x : {120.0f, 220.0f, 320.0f, 420.0f})
        bar += " M" + Num(x - 38) + " 203 A38 44 0 1 0 " + Num(x + 38) + " 203 A38 44 0 1 0 " + Num(x - 38) + " 203 Z";
    s.Path(bar, s.Mat(l.shell), true, 3, true);
    s.Rect(64, 126, 152, 24, 10, s.MatDown(l.accent));
    s.Rect(324, 126, 152, 24, 10, s.MatDown(l.accent));
    Sheen(s, 56, 176, 56, 236);
    Led(s, 270, 140, 11, l.led, on);
    BoltMark(s, 270, 320, 34, l.led, on);
    Screw(s, 200, 300);
    Screw(s, 340, 300);
}

void Flashlight(Svg& s, const StunGunLook& l, bool on) {
    Prong(s, 44, 40, 80, 18, on);
    Prong(s, 316, 40, 80, 18, on);
    s.Rect(90, 330, 180, 560, 16, s.Mat(l.shell), true);
    // knurled grip: a diamond pattern
    for (float y = 450; y < 800; y += 22) {
        s.Line(96, y, 264, y + 22, kOutline, 2, 0.45f);
        s.Line(96, y + 22, 264, y, kOutline, 2, 0.45f);
    }
    s.Rect(84, 360, 192, 34, 10, s.Mat(l.accent));
    s.Rect(82, 876, 196, 96, 22, s.Mat(l.accent), true);
    s.Ellipse(180, 972, 44, 10, s.Mat(StunMat::Rubber), false, 2);   // tail button
    // The flared head comes after the tube and reaches y 334, just past the tube's top at 330, so
    // no gap opens between them. The steel rim and then the lens go over the head's upper edge.
    s.Path("M28 112 L332 112 L272 334 L88 334 Z", s.Mat(l.shell), true);
    s.Rect(22, 100, 316, 30, 12, s.Mat(StunMat::Steel));
    s.Ellipse(180, 104, 140, 20, on ? std::string("#F4FDFF") : std::string(kGlass), false, 2.5f);
    if (on) s.Glow(180, 104, 150, "#E8FBFF");
    else s.Ellipse(150, 100, 50, 7, "#3A4656", false, 0);
    Sheen(s, 100, 150, 116, 300);
    Sheen(s, 106, 420, 106, 860);
    Led(s, 230, 420, 10, l.led, on);
    BoltMark(s, 180, 232, 40, l.led, on);
}

// The slanted grip is painted first so that the upright body covers its top. The cartridge
// overlaps the top of the body, and the prongs come last because here they stand in front of the
// cartridge with their collars in view.
void Taser(Svg& s, const StunGunLook& l, bool on) {
    // the grip slants down and back from the body; the cartridge faces up
    s.Path("M176 486 L330 472 L512 792 Q520 838 478 850 L368 858 Q330 858 320 824 L236 612 Z", s.Mat(l.grip), true);
    for (int i = 0; i < 7; ++i) {
        // t runs from 0 to 1 over seven ribs. The right end moves 118 while the left moves 90, so
        // the ribs follow the widening grip: 98 across at the top and 126 at the bottom.
        float t = float(i) / 6;
        s.Line(248 + t * 90, 560 + t * 230, 346 + t * 118, 540 + t * 230, kOutline, 5, 0.6f);
    }
    s.Stroke("M178 500 Q112 610 222 676", "#30343B", 14);   // trigger guard
    s.Rect(178, 520, 24, 70, 10, s.Mat(StunMat::Graphite), false, 2.5f);            // trigger
    s.Rect(60, 160, 262, 360, 26, s.Mat(l.shell), true);
    s.Rect(60, 170, 30, 330, 12, s.Mat(l.accent));
    Sheen(s, 100, 184, 100, 480);
    s.Circle(120, 226, 16, on ? std::string("#FF4A4A") : std::string(kGlass), false, 2.5f);   // laser sight
    if (on) s.Glow(120, 226, 40, "#FF4A4A");
    Led(s, 280, 300, 11, l.led, on);
    s.Rect(236, 380, 56, 90, 14, s.Mat(StunMat::Graphite));                           // safety
    // The slider rises from 424 to 388 when on, inside the slot that runs from 380 to 470.
    s.Rect(244, on ? 388 : 424, 40, 38, 10, s.Mat(StunMat::Red), false, 2);
    s.Rect(70, 40, 242, 132, 16, s.Mat(l.accent), true);                               // cartridge
    s.Rect(70, 40, 242, 24, 12, s.MatDown(StunMat::Yellow));
    BoltMark(s, 190, 110, 44, l.led, on);
    Prong(s, 130, 16, 40, 20, on);
    Prong(s, 250, 16, 40, 20, on);
}

// The inner pair of prongs is shorter and thinner than the outer one, and both pairs end inside
// the shell, which starts at y 110 and is painted over them. The side grips lie on the shell's
// edges, and their ribs are kept within those 26 wide strips.
void Compact(Svg& s, const StunGunLook& l, bool on) {
    Prong(s, 92, 30, 96, 18, on);
    Prong(s, 308, 30, 96, 18, on);
    Prong(s, 162, 64, 60, 12, on);
    Prong(s, 238, 64, 60, 12, on);
    s.Rect(40, 110, 320, 620, 70, s.Mat(l.shell), true);
    s.Rect(40, 300, 26, 340, 12, s.Mat(l.grip));
    s.Rect(334, 300, 26, 340, 12, s.Mat(l.grip));
    Ribs(s, 44, 62, 320, 620, 26);
    Ribs(s, 338, 356, 320, 620, 26);
    Sheen(s, 90, 150, 310, 150);
    s.Rect(90, 200, 220, 96, 22, kGlass, false, 3);                                     // charge display
    // Five cells, each 28 wide with 10 between them: the first starts at x 108 and the last ends
    // at 288, inside the display's 90 to 310. They switch together, as the picture knows only on
    // and off.
    for (int i = 0; i < 5; ++i)
        s.Rect(108 + float(i) * 38, 224, 28, 48, 6, on ? Hex(l.led) : std::string("#2A2F37"), false, 0);
    // Comes after the cells so that the light spills over them and onto the shell; painted
    // earlier, the dark glass would hide it.
    if (on) s.Glow(200, 248, 150, Hex(l.led));
    s.Circle(200, 440, 70, s.Mat(l.accent), true);
    s.Circle(200, 440, 50, s.Mat(on ? StunMat::Graphite : l.grip), false, 2.5f);
    BoltMark(s, 200, 440, 48, l.led, on);
    s.Rect(170, 690, 60, 14, 6, "#0B0D10", false, 0);                                  // charging port
    Screw(s, 86, 680);
    Screw(s, 314, 680);
}

void Prod(Svg& s, const StunGunLook& l, bool on) {
    // two tines splay from the hub, their tips the electrodes
    s.Stroke("M140 232 Q140 140 72 56", "#0B0D10", 24);
    s.Stroke("M140 232 Q140 140 208 56", "#0B0D10", 24);
    // Both dark strokes are down before either grey one. The grey is 7 narrower, which leaves a
    // 3.5 rim as the outline, and since the tines share a root, finishing one tine at a time would
    // draw a dark edge across the other.
    s.Stroke("M140 232 Q140 140 72 56", "#9CA3AF", 17);
    s.Stroke("M140 232 Q140 140 208 56", "#9CA3AF", 17);
    s.Stroke("M136 222 Q136 140 70 62", kWhite, 4, 0.45f);
    for (float x : {72.0f, 208.0f}) {
        s.Circle(x, 52, 14, s.Mat(StunMat::Copper), false, 2.5f);
        if (on) {
            s.Glow(x, 52, 46, "#E8FBFF");
            s.Circle(x, 52, 6, kWhite, false, 0);
        }
    }
    s.Rect(122, 240, 36, 470, 12, s.Mat(l.shell), true);
    // Four bands, at 300, 396, 492 and 588; the next would fall at 684, past the limit and close
    // to the grip.
    for (float y = 300; y < 680; y += 96) s.Rect(118, y, 44, 16, 6, s.Mat(l.accent), false, 2);
    // The hub covers the joint: the tines start at y 232 and the shaft at 240, both behind the
    // hub's span from 200 to 250.
    s.Rect(108, 200, 64, 50, 14, s.Mat(l.accent), true);
    s.Rect(80, 700, 120, 340, 38, s.Mat(l.grip), true);
    Ribs(s, 96, 184, 790, 1010, 26);
    Sheen(s, 98, 730, 98, 1010);
    s.Circle(140, 746, 20, s.Mat(on ? StunMat::Graphite : StunMat::Red));            // thumb trigger
    Led(s, 140, 262, 9, l.led, on);
}

// Built from the bottom up: grip, body, fins, coil, then the sphere. Each fin shares a corner with
// the body, at x 40 and x 400, so a change to the body's outline has to be carried over to the
// fins.
void Plasma(Svg& s, const StunGunLook& l, bool on) {
    s.Path("M150 560 L290 560 L300 860 Q300 900 258 902 L182 902 Q140 900 140 860 Z", s.Mat(l.grip), true);
    Ribs(s, 156, 284, 610, 860, 28);
    s.Path("M70 380 L370 380 L400 440 L300 580 L140 580 L40 440 Z", s.Mat(l.shell), true);
    s.Path("M40 440 L8 520 L120 560 Z", s.Mat(l.accent), true);                       // fins
    s.Path("M400 440 L432 520 L320 560 Z", s.Mat(l.accent), true);
    // The pointer comes from a temporary string, which lives until the end of this statement, and
    // Line copies the text into the body before it returns.
    for (float y : {420.0f, 470.0f}) s.Line(100, y, 340, y, on ? Hex(l.led).c_str() : "#3A4150", 6, on ? 1.0f : 0.9f);
    if (on) s.Glow(220, 450, 160, Hex(l.led));
    Sheen(s, 84, 392, 356, 392);
    // the coil: copper turns up to the sphere
    s.Rect(186, 196, 68, 190, 14, s.Mat(StunMat::Graphite), true);
    // Ten flat ellipses stacked 18 apart, from 206 to 368, read as wound wire. The sphere reaches
    // down to 208 and is painted later, so it overlaps the top turn.
    for (float y = 206; y < 380; y += 18) s.Ellipse(220, y, 46, 9, s.Mat(StunMat::Copper), false, 2);
    if (on) s.Glow(220, 290, 110, Hex(l.led));
    s.Circle(220, 120, 88, s.Mat(l.accent), true);
    s.Stroke("M108 126 Q220 170 332 126", "#5B6270", 6);
    s.Circle(186, 86, 26, kWhite, false, 0);
    if (on) {
        // The discharge goes over the finished sphere: first the halo, then a solid white centre,
        // which the halo would otherwise tint.
        s.Glow(220, 120, 150, "#E8FBFF");
        s.Circle(220, 120, 40, kWhite, false, 0);
    }
    Led(s, 220, 520, 12, l.led, on);
}

// ---- arcs --------------------------------------------------------------------------------------

struct Jag {
    engine::Random rnd;
    explicit Jag(uint64_t seed) : rnd(seed) {}
    float R(float lo, float hi) { return rnd.Range(lo, hi); }
    // A jagged line from a to b in `steps` pieces, each bend up to `amp` off the straight line.
    std::string Line(Vector2 a, Vector2 b, int steps, float amp) {
        // n is the direction from a to b turned by a quarter, then scaled to length 1 so that amp
        // is a distance in picture units.
        Vector2 d = b - a, n{-d.y, d.x};
        float len = std::sqrt(n.x * n.x + n.y * n.y);
        // When both ends coincide there is no direction to scale, so n stays zero and the division
        // by zero is avoided.
        if (len > 0) n = n * (1 / len);
        std::string out = "M" + Num(a.x) + "," + Num(a.y);
        // Only the inner points are moved; the ends stay exactly at a and b, so lines can be
        // joined there. Four steps give three bends, at 0.25, 0.5 and 0.75 of the way, and one
        // step gives a straight line.
        for (int i = 1; i < steps; ++i) {
            float t = float(i) / float(steps);
            Vector2 p = a + d * t + n * R(-amp, amp);
            out += " L" + Num(p.x) + "," + Num(p.y);
        }
        return out + " L" + Num(b.x) + "," + Num(b.y);
    }
};

// A bolt drawn three times: a wide faint halo, a glow and a white core.
void Bolt(std::string& body, const std::string& d, float scale = 1) {
    auto stroke = [&](float w, float op) {
        body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"" + Num(w * scale) +
                "\" stroke-opacity=\"" + Num(op) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    };
    stroke(34, 0.13f);
    stroke(16, 0.38f);
    stroke(6, 1);
}

struct ArcCanvas { int w, h; };
// Both ArcSvg and Arc ask here for the size, so the drawing and the sprite made from it agree. A
// change to a size also changes the arc, because its heights and reach are worked out from the
// canvas.
ArcCanvas CanvasOf(ArcShape shape) {
    switch (shape) {
    case ArcShape::Zigzag: return {256, 128};
    case ArcShape::Fork: return {256, 160};
    case ArcShape::Crown: return {320, 160};
    case ArcShape::Web: return {256, 192};
    case ArcShape::Coil: return {256, 160};
    case ArcShape::Star: return {256, 256};
    }
    return {256, 96};
}

// ---- icons -------------------------------------------------------------------------------------

std::string IconSvg(std::string_view name);

// A switch's off picture: its on picture struck through by a slash, cut out of the picture by a
// dark band so it reads at any size.
std::string StruckThrough(std::string_view base) {
    // IconSvg and this function call each other: sound_off comes here as sound, and the plain
    // picture is built first. An unknown base gives an empty text, which is passed on as empty.
    std::string svg = IconSvg(base);
    const size_t end = svg.rfind("</svg>");
    if (svg.empty() || end == std::string::npos) return {};
    // Inserting just before the closing tag puts the slash above everything else in the picture.
    // The dark band is 26 wide and the light slash 10, which leaves 8 of dark on either side.
    svg.insert(end, R"(<path d="M20 20 L108 108" stroke="#23262E" stroke-width="26" stroke-linecap="round"/>)"
                    R"(<path d="M20 20 L108 108" stroke="#F2F4F8" stroke-width="10" stroke-linecap="round"/>)");
    return svg;
}

std::string IconSvg(std::string_view name) {
    // The suffix is handled before the names below, so any known icon has an off picture without a
    // case of its own. The length check demands at least one letter before the suffix.
    if (name.size() > 4 && name.substr(name.size() - 4) == "_off") return StruckThrough(name.substr(0, name.size() - 4));
    const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">)";
    const std::string close = "</svg>";
    const char* w = "#F2F4F8";
    auto stroke = [&](const std::string& d, float width) {
        return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + w + "\" stroke-width=\"" + Num(width) +
               "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    };
    auto fill = [&](const std::string& d) { return "<path d=\"" + d + "\" fill=\"" + w + "\"/>"; };
    const std::string bolt = fill("M72 10 L34 70 L60 70 L52 118 L94 52 L66 52 Z");
    if (name == "back") return open + stroke("M80 24 L40 64 L80 104", 14) + close;
    if (name == "arrow") return open + stroke("M52 30 L84 64 L52 98", 14) + close;
    if (name == "settings") {
        std::string teeth;
        // Eight teeth, one every 45 degrees, run from radius 36 to 52. The ring covers 27 to 41,
        // so each tooth starts inside it, and the round cap ends at 60, within the 64 to the edge.
        // The first tooth goes from (100, 64) to (116, 64).
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            teeth += stroke("M" + Num(64 + float(std::cos(a)) * 36) + "," + Num(64 + float(std::sin(a)) * 36) + " L" +
                                Num(64 + float(std::cos(a)) * 52) + "," + Num(64 + float(std::sin(a)) * 52),
                            16);
        }
        return open + teeth + "<circle cx=\"64\" cy=\"64\" r=\"34\" fill=\"none\" stroke=\"" + w +
               "\" stroke-width=\"14\"/>" + close;
    }
    if (name == "stun_settings")
        return open + stroke("M18 34 L110 34 M18 94 L110 94", 10) + "<circle cx=\"40\" cy=\"34\" r=\"14\" fill=\"" + w +
               "\"/><circle cx=\"88\" cy=\"94\" r=\"14\" fill=\"" + w + "\"/>" +
               fill("M70 44 L50 70 L62 70 L56 86 L78 60 L66 60 Z") + close;
    if (name == "palette")
        return open +
               R"(<circle cx="64" cy="64" r="50" fill="#F2F4F8"/><circle cx="42" cy="46" r="11" fill="#FF4A4A"/><circle cx="68" cy="34" r="11" fill="#FFB020"/><circle cx="90" cy="52" r="11" fill="#3DDC84"/><circle cx="88" cy="80" r="11" fill="#35E0FF"/><circle cx="52" cy="86" r="14" fill="#101218"/>)" +
               close;
    if (name == "sound")
        return open + fill("M16 48 L40 48 L70 22 L70 106 L40 80 L16 80 Z") + stroke("M86 44 Q100 64 86 84", 10) +
               stroke("M98 30 Q122 64 98 98", 10) + close;
    if (name == "haptic")
        return open + "<rect x=\"40\" y=\"18\" width=\"48\" height=\"92\" rx=\"10\" fill=\"none\" stroke=\"" + w +
               "\" stroke-width=\"10\"/>" + stroke("M22 42 L14 54 L22 66 L14 78 L22 90", 8) +
               stroke("M106 42 L114 54 L106 66 L114 78 L106 90", 8) + close;
    if (name == "flash")
        return open + fill("M36 16 L92 16 L84 44 L44 44 Z") + "<rect x=\"48\" y=\"48\" width=\"32\" height=\"64\" rx=\"8\" fill=\"" + w +
               "\"/>" + stroke("M22 10 L30 20 M106 10 L98 20", 8) + close;
    if (name == "bolt") return open + bolt + close;
    if (name == "ad")
        return open + R"(<circle cx="64" cy="64" r="58" fill="#FFB020"/><path d="M50 38 L92 64 L50 90 Z" fill="#FFFFFF"/>)" + close;
    if (name == "hand")
        return open +
               fill("M52 20 Q52 10 60 10 Q68 10 68 20 L68 58 L74 54 Q82 50 86 58 L90 56 Q98 52 102 60 L104 60 Q112 58 114 68 L114 92 Q114 118 88 120 L70 120 Q56 120 46 106 L22 74 Q18 66 26 62 Q32 58 38 64 L52 78 Z") +
               close;
    if (name == "recharge")
        return open + "<rect x=\"16\" y=\"34\" width=\"88\" height=\"60\" rx=\"10\" fill=\"none\" stroke=\"" + w +
               "\" stroke-width=\"10\"/><rect x=\"106\" y=\"52\" width=\"10\" height=\"24\" rx=\"3\" fill=\"" + w + "\"/>" +
               fill("M66 40 L44 68 L58 68 L52 88 L76 58 L62 58 Z") + close;
    // An empty text means that there is no such icon; StruckThrough and Icon both test for it.
    return {};
}


}  // namespace

// The look's size sets only the canvas. The painters work in fixed coordinates and do not read it,
// so the width and height of a look must suit its body; a different size crops or pads the picture
// instead of scaling it.
std::string GunSvg(const StunGunLook& look, bool on) {
    Svg s(look.w, look.h);
    switch (look.body) {
    case StunBody::Classic: Classic(s, look, on); break;
    case StunBody::Baton: Baton(s, look, on); break;
    case StunBody::Knuckle: Knuckle(s, look, on); break;
    case StunBody::Flashlight: Flashlight(s, look, on); break;
    case StunBody::Taser: Taser(s, look, on); break;
    case StunBody::Compact: Compact(s, look, on); break;
    case StunBody::Prod: Prod(s, look, on); break;
    case StunBody::Plasma: Plasma(s, look, on); break;
    }
    return s.Text();
}

engine::Sprite Picture(const StunGunLook& look, bool on) {
    static SpriteCache<std::string> cache;
    // The key and the state are all that tells pictures apart in the cache. Body, materials and
    // lamp colour are not part of the name, so looks that differ in those need different keys.
    std::string name = "StunGun_" + look.key + (on ? "_on" : "_off");
    return cache.Get(name, [&] {
        return engine::MakeSvgSprite(name, GunSvg(look, on), look.w, look.h, kPixelsPerUnit);
    });
}

// Gives the places where a discharge sits, in the same coordinates as the painters, with y growing
// downwards. They lie midway between paired prongs: Classic has pins at 140 and 280, hence 210,
// and Knuckle has two pairs, hence 140 and 400. Plasma uses the centre of its sphere. Moving a
// prong in a painter means moving its point here.
std::vector<Vector2> ArcPoints(const StunGunLook& look) {
    switch (look.body) {
    case StunBody::Classic: return {{210, 34}};
    case StunBody::Baton: return {{150, 30}};
    case StunBody::Knuckle: return {{140, 36}, {400, 36}};
    case StunBody::Flashlight: return {{180, 46}};
    case StunBody::Taser: return {{190, 20}};
    case StunBody::Compact: return {{200, 40}};
    case StunBody::Prod: return {{140, 52}};
    case StunBody::Plasma: return {{220, 120}};
    }
    return {{look.w * 0.5f, 30}};
}

std::string ArcSvg(ArcShape shape, int variant) {
    ArcCanvas c = CanvasOf(shape);
    // The seed depends on nothing but shape and variant, so an arc looks the same each time it is
    // built. For a shape of value 1 and variant 2 it is 7919 + 209458 + 17 = 217394.
    Jag j(uint64_t(int(shape)) * 7919u + uint64_t(variant) * 104729u + 17u);
    std::string body;
    // The margin m keeps the ends 20 from the edge, more than the 17 that the widest halo of a
    // full-size bolt reaches to each side.
    const float w = float(c.w), h = float(c.h), m = 20, mid = h * 0.5f;
    switch (shape) {
    case ArcShape::Zigzag:
        // With a height of 128 the bends stay within 30.7 of the middle at 64, so even the halo's
        // edge stays about 16 inside the canvas.
        Bolt(body, j.Line({m, mid}, {w - m, mid}, 9, h * 0.24f));
        break;
    case ArcShape::Fork: {
        Bolt(body, j.Line({m, mid}, {w - m, mid}, 10, h * 0.22f));
        // Both branches hang on the middle line near this point, chosen between 30% and 60% of the
        // width so that there is room to the right. On the 160 high canvas one ends at y 20 to 60
        // and the other at 100 to 140, so they part to opposite sides.
        float x = j.R(w * 0.3f, w * 0.6f);
        Bolt(body, j.Line({x, mid}, {x + j.R(40, 80), j.R(m, mid - 20)}, 4, 10), 0.7f);
        Bolt(body, j.Line({x + 30, mid}, {x + j.R(50, 90), j.R(mid + 20, h - m)}, 4, 10), 0.6f);
        break;
    }
    case ArcShape::Crown: {
        // an arch from one edge to the other, peaking near the top
        std::string d = "M" + Num(m) + "," + Num(h - m);
        const int steps = 14;
        for (int i = 1; i < steps; ++i) {
            float t = float(i) / steps;
            // Half a sine wave lifts the points from the base line. At height 160 the base is 140
            // and the lift is 110 at the middle, so the peak is near 30, or 18 at the least once
            // the jitter is taken off.
            float x = m + (w - 2 * m) * t, y = (h - m) - (h - 2.5f * m) * std::sin(t * float(M_PI)) + j.R(-12, 12);
            d += " L" + Num(x) + "," + Num(y);
        }
        d += " L" + Num(w - m) + "," + Num(h - m);
        Bolt(body, d);
        break;
    }
    case ArcShape::Web:
        // Three strands cross the whole width between random heights. The first is full size and
        // the others 0.65, so one of them leads.
        for (int i = 0; i < 3; ++i)
            Bolt(body, j.Line({m, j.R(m, h - m)}, {w - m, j.R(m, h - m)}, 8, 16), i == 0 ? 1.0f : 0.65f);
        break;
    case ArcShape::Coil: {
        std::string d = "M" + Num(m) + "," + Num(mid);
        const int steps = 28;
        // Odd variants get one more turn than even ones, 3.5 against 2.5.
        float turns = 2.5f + float(variant % 2);
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / steps;
            // The offset of 1.5 is close to a quarter turn, so the sideways sway nearly follows
            // the cosine used for y and the waves lean. The sway can pass the ends of the run, so
            // x is clamped to the margins before it is written.
            float x = m + (w - 2 * m) * t + 22 * std::sin(t * turns * 2 * float(M_PI) + 1.5f) + j.R(-4, 4);
            float y = mid + (h * 0.34f) * std::cos(t * turns * 2 * float(M_PI)) + j.R(-6, 6);
            d += " L" + Num(std::fmin(w - m, std::fmax(m, x))) + "," + Num(y);
        }
        Bolt(body, d, 0.8f);
        break;
    }
    case ArcShape::Star: {
        // Six, seven or eight rays, depending on the variant. The random start turns the whole
        // star by up to one gap, and the rays stay evenly spaced.
        int rays = 6 + variant % 3;
        float start = j.R(0, 1);
        for (int i = 0; i < rays; ++i) {
            float a = (float(i) + start) * 2 * float(M_PI) / float(rays);
            // At most 108 on the 256 canvas, half the width less the margin, and at least 70% of
            // that.
            float len = j.R(0.7f, 1.0f) * (w * 0.5f - m);
            Vector2 from{w * 0.5f, h * 0.5f}, to{w * 0.5f + std::cos(a) * len, h * 0.5f + std::sin(a) * len};
            Bolt(body, j.Line(from, to, 6, 12), 0.75f);
        }
        break;
    }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(c.w) + "\" height=\"" + std::to_string(c.h) +
           "\" viewBox=\"0 0 " + std::to_string(c.w) + " " + std::to_string(c.h) + "\">" + body + "</svg>";
}

engine::Sprite Arc(ArcShape shape, int variant) {
    static SpriteCache<std::pair<int, int>> cache;
    return cache.Get(std::pair<int, int>{int(shape), variant}, [&] {
        ArcCanvas c = CanvasOf(shape);
        return engine::MakeSvgSprite("StunArc_" + std::to_string(int(shape)) + "_" + std::to_string(variant),
                                     ArcSvg(shape, variant), c.w, c.h, kPixelsPerUnit);
    });
}

// Builds the main stroke and its forks as paths first, then strokes them all in one of two styles.
// The style does not affect the seed or the number of random draws, so the core and the halo of
// one variant have the same paths and fit over each other. Any new draw must stay independent of
// core, or the two would drift apart.
std::string LightningSvg(int variant, bool core) {
    const float w = float(kLightningW), h = float(kLightningH), m = float(kLightningMargin), mid = h * 0.5f;
    Jag j(uint64_t(variant) * 2654435761u + 977u);
    // The main stroke, then forks off it: each leaves a bend of the main stroke at a slant and
    // may fork once more.
    struct Stroke { std::string d; float scale; };
    std::vector<Stroke> strokes;
    const int steps = 12;
    // Thirteen points in all: both ends fixed on the middle line, and eleven between them that
    // shift up to 10 sideways and a fifth of the height up or down.
    std::vector<Vector2> bends{{m, mid}};
    for (int i = 1; i < steps; ++i)
        bends.push_back({m + (w - 2 * m) * float(i) / steps + j.R(-10, 10), mid + j.R(-h * 0.2f, h * 0.2f)});
    bends.push_back({w - m, mid});
    std::string main = "M" + Num(bends[0].x) + "," + Num(bends[0].y);
    for (size_t i = 1; i < bends.size(); ++i) main += " L" + Num(bends[i].x) + "," + Num(bends[i].y);
    strokes.push_back({main, 1});
    const int forks = 2 + variant % 3;
    for (int f = 0; f < forks; ++f) {
        // Picks a bend from 2 to 10, never an end or the ones next to it. As 7 and 9 share no
        // factor, the up to four forks of one picture start at different bends: variant 2 uses 4,
        // 2, 9 and 7. The variant must not be negative, since the remainder would then be negative
        // too.
        const Vector2 from = bends[size_t(2 + (f * 7 + variant) % (steps - 3))];
        // Forks take turns going down and up; y grows downwards, so 1 means down. The variant
        // decides which side comes first.
        const float up = (f + variant) % 2 ? -1.0f : 1.0f;
        // The end is held inside the margins, so a fork near the right edge gets shorter instead
        // of leaving the canvas.
        const Vector2 to{std::fmin(w - m, from.x + j.R(60, 150)), std::fmax(m, std::fmin(h - m, from.y + up * j.R(30, mid - m)))};
        strokes.push_back({j.Line(from, to, 5, 9), 0.6f});
        // About 60% of the forks split again, just past their middle. The second fork heads to the
        // other side, hence the minus before up, and is thinner still at 0.4.
        if (j.R(0, 1) < 0.6f) {
            const Vector2 at = from + (to - from) * 0.55f;
            const Vector2 end{std::fmin(w - m, at.x + j.R(30, 70)), std::fmax(m, std::fmin(h - m, at.y - up * j.R(10, 34)))};
            strokes.push_back({j.Line(at, end, 3, 6), 0.4f});
        }
    }
    std::string body;
    for (const Stroke& st : strokes) {
        auto stroke = [&](float width, float opacity) {
            body += "<path d=\"" + st.d + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"" + Num(width * st.scale) +
                    "\" stroke-opacity=\"" + Num(opacity) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        };
        if (core) {
            stroke(14, 0.6f);
            stroke(7, 1);
        } else {
            // The widest halo reaches 35 to each side of the main stroke, which is the room the
            // margin has to leave. Forks are narrower by their own scale.
            stroke(70, 0.13f);
            stroke(34, 0.32f);
        }
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kLightningW) + "\" height=\"" +
           std::to_string(kLightningH) + "\" viewBox=\"0 0 " + std::to_string(kLightningW) + " " + std::to_string(kLightningH) +
           "\">" + body + "</svg>";
}

engine::Sprite Lightning(int variant, bool core) {
    static SpriteCache<std::pair<int, bool>> cache;
    // The core flag is part of both the cache key and the sprite name, as the two styles of a
    // variant are separate pictures.
    return cache.Get(std::pair<int, bool>{variant, core}, [&] {
        return engine::MakeSvgSprite("StunLightning_" + std::to_string(variant) + (core ? "_core" : "_halo"),
                                     LightningSvg(variant, core), kLightningW, kLightningH, kPixelsPerUnit);
    });
}

engine::Sprite Glow() {
    // Built on the first call and kept for the rest of the run; later calls return the same
    // sprite.
    static const engine::Sprite s = engine::MakeSvgSprite("StunGlow", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0%" stop-color="#FFFFFF" stop-opacity="0.9"/><stop offset="30%" stop-color="#FFFFFF" stop-opacity="0.35"/><stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>
<circle cx="128" cy="128" r="128" fill="url(#g)"/></svg>)SVG", 256, 256, kPixelsPerUnit);
    return s;
}

engine::Sprite Backdrop() {
    // The lambda runs once, on the first call, so the long text is put together a single time.
    static const engine::Sprite s = [] {
        // A dim stage: a soft vignette and a faint grid of traces, the same round the middle
        // both ways, so mirroring moves only the traces' small details.
        std::string body;
        for (int x = 60; x < 1080; x += 120)
            body += "<line x1=\"" + std::to_string(x) + "\" y1=\"0\" x2=\"" + std::to_string(x) +
                    "\" y2=\"1920\" stroke=\"#1C2029\" stroke-width=\"3\"/>";
        for (int y = 60; y < 1920; y += 120)
            body += "<line x1=\"0\" y1=\"" + std::to_string(y) + "\" x2=\"1080\" y2=\"" + std::to_string(y) +
                    "\" stroke=\"#1C2029\" stroke-width=\"3\"/>";
        // A fixed seed, so the backdrop looks the same in every run. The order of the draws below
        // is part of the picture.
        engine::Random r(7);
        for (int i = 0; i < 26; ++i) {
            // Dots land on crossings of the grid above, as both use an offset of 60 and a spacing
            // of 120: column 3 gives x 420.
            int x = 60 + 120 * r.Range(0, 9), y = 60 + 120 * r.Range(0, 16);
            body += "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
                    "\" r=\"9\" fill=\"#232836\"/>";
            // Trace lengths are whole grid cells, so a trace that starts on a crossing also stops
            // in line with one. A long one may run past the canvas edge, where it is cut off.
            int len = 120 * r.Range(1, 3);
            bool across = r.Value() < 0.5f;
            body += "<line x1=\"" + std::to_string(x) + "\" y1=\"" + std::to_string(y) + "\" x2=\"" +
                    std::to_string(across ? x + len : x) + "\" y2=\"" + std::to_string(across ? y : y + len) +
                    "\" stroke=\"#232836\" stroke-width=\"6\"/>";
        }
        std::string svg = R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920"><defs><radialGradient id="v" cx="50%" cy="50%" r="70%"><stop offset="0%" stop-color="#182030"/><stop offset="55%" stop-color="#11141C"/><stop offset="100%" stop-color="#08090D"/></radialGradient></defs><rect x="0" y="0" width="1080" height="1920" fill="url(#v)"/>)SVG" +
                          body + "</svg>";
        // The scale is given as 192 here rather than kPixelsPerUnit, so changing that constant
        // leaves the backdrop as it is.
        return engine::MakeSvgSprite("StunBackdrop", svg, 1080, 1920, 192);
    }();
    return s;
}

engine::Sprite Icon(std::string_view name) {
    static SpriteCache<std::string> cache;
    std::string key(name);
    // The return type is spelled out because the lambda returns either nullptr or a sprite, and
    // the compiler could not settle on one type by itself.
    return cache.Get(key, [&]() -> engine::Sprite {
        std::string svg = IconSvg(name);
        // An unknown name gives a null sprite instead of an empty picture, so callers have to
        // allow for null.
        if (svg.empty()) return nullptr;
        return engine::MakeSvgSprite("StunIcon_" + key, svg, 128, 128);
    });
}

}  // namespace propbox::StunGunArt
