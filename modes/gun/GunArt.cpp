/*
 * Turns table entries that describe guns into SVG text, and that text into sprites kept in one
 * cache under a name. GunSvg picks a Draw function by build; it appends parts to a shared Svg from
 * back to front, since later shapes cover earlier ones, and Done wraps the shapes with the
 * gradients they used. A skin goes on right after the part it covers and before the details meant
 * to stay visible, with marks drawn from a generator seeded by the gun's key, so the same look
 * gives the same text. The functions in GunArt look up or add sprites by name, and those that take
 * a key or kind return null for one they don't know. In gun coordinates y grows downward and the
 * muzzle is at the left, so larger x lies nearer the butt.
 */
#include "modes/gun/GunArt.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "modes/gun/GunLooks.h"
#include "ui/SpriteCache.h"

namespace propbox {

using engine::Vector2;

// ---- the look table ----------------------------------------------------------------------------

engine::Vector2 GunLook::MuzzlePoint() const {
    // The thrown builds have no barrel, so their muzzle point is the point FirePoint gives inside
    // the body. For the rest it is the front end of the bore line, at x = muzzleX.
    switch (build) {
    case Build::Grenade:
    case Build::RoundBomb:
    case Build::StunGrenade: return FirePoint();
    default: return {muzzleX, boreY};
    }
}

// The point depends on where gas leaves the build: the front of the cylinder, the open front end,
// or the receiver. A build not listed falls to the receiver case.
engine::Vector2 GunLook::SmokePoint() const {
    switch (build) {
    // barrelEnd is also where DrawRevolver starts the cylinder, so this is the joint between
    // barrel and cylinder, 6 above the bore.
    case Build::Revolver: return {barrelEnd, boreY - 6};
    case Build::Tube:
    case Build::DrumLauncher:
    case Build::Blaster:
    case Build::Flamer: return {muzzleX + 10, boreY};
    // The middle of the receiver's length, 4 under its top edge, which is close to the ejection
    // port that Receiver draws.
    default: return {(recX0 + recX1) * 0.5f, recTop + 4};
    }
}

// For the hand-thrown builds the point is a fraction of the picture's size, so it scales with w
// and h. The 0.5 and 0.6 of the Grenade are the same factors DrawGrenade uses for the centre of
// the body, so a change there must be made here too.
engine::Vector2 GunLook::FirePoint() const {
    switch (build) {
    case Build::Grenade: return {w * 0.5f, h * 0.6f};
    case Build::RoundBomb: return {w * 0.5f, h * 0.62f};
    case Build::StunGrenade: return {w * 0.5f, h * 0.6f};
    // Launchers: the round lands ahead of the muzzle, above the line of the barrel.
    default: return {muzzleX + 40, boreY - 140};
    }
}

namespace {

// ---- SVG building ------------------------------------------------------------------------------

const char* kOutline = "#14171C";

// The colours of a top-to-bottom gradient: a is the lit top, b the body colour at 45 percent of
// the height, c the shaded bottom. Skins reuse them as their bright, middle and dark tones.
struct Stops { const char* a; const char* b; const char* c; };
// A material with no case here gets the plain grey gradient after the switch, so a part stays
// visible even before its colours are chosen.
Stops StopsOf(Mat m) {
    switch (m) {
    case Mat::Steel: return {"#D5DAE3", "#9CA3AF", "#5B6270"};
    case Mat::Dark: return {"#7A8290", "#454C58", "#23272E"};
    case Mat::Polymer: return {"#565C66", "#30343B", "#17191D"};
    case Mat::Wood: return {"#C08D60", "#93653F", "#5E3F26"};
    case Mat::DarkWood: return {"#8F6340", "#643F26", "#3A2515"};
    case Mat::Tan: return {"#DCC89C", "#B29C70", "#7E6D4B"};
    case Mat::Olive: return {"#939C63", "#666E44", "#41472C"};
    case Mat::Gold: return {"#FFF0B0", "#E2B144", "#946817"};
    case Mat::Chrome: return {"#FFFFFF", "#C4CAD5", "#767E8C"};
    case Mat::Arctic: return {"#FFFFFF", "#D6DBE3", "#9AA1AE"};
    case Mat::Crimson: return {"#F47A7A", "#BE3540", "#6E1820"};
    case Mat::Brass: return {"#F6DE9C", "#C9A24A", "#8A6A25"};
    case Mat::Glow: return {"#F2FEFF", "#35E0FF", "#0A86A8"};
    case Mat::Cobalt: return {"#9CC4FF", "#3A74D8", "#17336E"};
    case Mat::Rose: return {"#FFD0E2", "#E46C9C", "#8A2A55"};
    case Mat::Copper: return {"#F8C9A0", "#C4713E", "#6B3316"};
    case Mat::Ivory: return {"#FFFDF4", "#EADFC4", "#A89B7A"};
    case Mat::Plasma: return {"#FFF0FB", "#FF3D9A", "#9A0F5A"};
    case Mat::Sage: return {"#B6E08A", "#7FB04F", "#4C6E2C"};
    }
    return {"#FFFFFF", "#888888", "#333333"};
}
// The strings are just gradient ids inside one SVG document. Fill and Done both come here, so a
// reference and its definition agree; what matters is that each material has an entry at its enum
// value and that no two entries are equal, which would put two gradients under one id.
const char* MatId(Mat m) {
    static const char* ids[] = {"steel", "dark", "poly",   "wood",   "dwood",  "tan",    "olive", "gold",  "chrome",
                                "arctic", "crimson", "brass", "glow", "cobalt", "rose", "copper", "ivory", "plasma", "sage"};
    return ids[int(m)];
}

// Writes one decimal, which keeps the SVG text short but also rounds opacities: 0.35f lies just
// under 0.35 as a float and comes out as 0.3, while 0.55f comes out as 0.6. Steps finer than a
// tenth are therefore lost. SVG needs a point as decimal sign, which snprintf writes in the
// default "C" locale.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

// Collects shapes as text in drawing order, together with the set of materials they use. The
// gradients can't be written until the shapes are known, so the head of the document is made last,
// in Done. Coordinates are pixels of a w by h picture.
class Svg {
public:
    Svg(int w, int h) : w_(w), h_(h) {}

    // Besides giving the paint reference it records the material, which makes Done define the
    // gradient. A reference written by hand would point at an id that may not exist, and the shape
    // would then have no fill.
    std::string Fill(Mat m) {
        used_.insert(m);
        return std::string("url(#") + MatId(m) + ")";
    }
    // Only rx is written; SVG uses it for the vertical radius too and limits it to half of each
    // side, so a radius of half the height gives fully round ends. The outline is centred on the
    // edge: a stroke of 3 reaches 1.5 outside the given box.
    void Rect(float x, float y, float w, float h, float r, Mat m, float stroke = 3) {
        body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) +
                 "\" rx=\"" + Num(r) + "\" fill=\"" + Fill(m) + "\"" + StrokeAttr(stroke) + "/>";
    }
    // SVG closes a polygon by itself, so the first point need not be repeated at the end.
    void Poly(std::initializer_list<Vector2> pts, Mat m, float stroke = 3) {
        body_ += "<polygon points=\"" + Points(pts) + "\" fill=\"" + Fill(m) + "\"" + StrokeAttr(stroke) + "/>";
    }
    // Takes finished path data, often joined from P. With evenOdd a second contour inside the
    // first becomes a hole whichever way it is wound; without it the hole could be filled. The
    // stocks and the carry handle get their openings this way.
    void Path(const std::string& d, Mat m, float stroke = 3, bool evenOdd = false) {
        body_ += "<path d=\"" + d + "\" fill=\"" + Fill(m) + "\"" + StrokeAttr(stroke) +
                 (evenOdd ? " fill-rule=\"evenodd\"" : "") + "/>";
    }
    void Circle(float cx, float cy, float r, Mat m, float stroke = 3) {
        body_ += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" fill=\"" + Fill(m) + "\"" +
                 StrokeAttr(stroke) + "/>";
    }
    void Ellipse(float cx, float cy, float rx, float ry, Mat m, float stroke = 3) {
        body_ += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
                 "\" fill=\"" + Fill(m) + "\"" + StrokeAttr(stroke) + "/>";
    }
    // A line in a plain colour (grooves, seams, wires).
    void Line(float x0, float y0, float x1, float y1, const char* color, float width, float opacity = 1) {
        // Round caps add half the width beyond both ends, so a line of width 4 is 4 longer than
        // its points say. Callers pull the ends in to keep grooves off a part's outline.
        body_ += "<line x1=\"" + Num(x0) + "\" y1=\"" + Num(y0) + "\" x2=\"" + Num(x1) + "\" y2=\"" + Num(y1) +
                 "\" stroke=\"" + color + "\" stroke-width=\"" + Num(width) + "\" stroke-opacity=\"" + Num(opacity) +
                 "\" stroke-linecap=\"round\"/>";
    }
    // An open line without fill. A tube or wire with an outline is made by calling this twice on
    // the same path, wide and dark first and then narrower in colour: widths 8 and 4 leave a dark
    // rim of 2 on either side.
    void StrokePath(const std::string& d, const char* color, float width) {
        body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + color + "\" stroke-width=\"" + Num(width) +
                 "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    }
    // A disc in a plain colour without outline, for details such as screws, bores and bead sights
    // that need no material gradient.
    void Dot(float cx, float cy, float r, const char* color, float opacity = 1) {
        body_ += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" fill=\"" + color +
                 "\" fill-opacity=\"" + Num(opacity) + "\"/>";
    }
    // Adds text as it is. Nothing here records a material, so raw shapes carry their own plain
    // colours, as the skin marks and highlights do.
    void Raw(const std::string& s) { body_ += s; }

    // Builds the whole document from what has been drawn so far. It changes nothing, so one
    // drawing can be written out both plain and mirrored.
    std::string Done(bool mirrored) const {
        std::string defs;
        for (Mat m : used_) {
            Stops s = StopsOf(m);
            // The percentages refer to the box of the shape being filled, so every part shades
            // from its own top to its own bottom, however large it is.
            defs += std::string("<linearGradient id=\"") + MatId(m) +
                    "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"" + s.a +
                    "\"/><stop offset=\"45%\" stop-color=\"" + s.b + "\"/><stop offset=\"100%\" stop-color=\"" + s.c +
                    "\"/></linearGradient>";
        }
        // The matrix maps x to w_ - x and leaves y alone: in a picture 800 wide, x = 100 moves to
        // 700. The gradients run vertically, so light still comes from above in the mirrored
        // picture.
        std::string open = mirrored ? "<g transform=\"matrix(-1 0 0 1 " + std::to_string(w_) + " 0)\">" : "<g>";
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w_) + "\" height=\"" +
               std::to_string(h_) + "\" viewBox=\"0 0 " + std::to_string(w_) + " " + std::to_string(h_) + "\"><defs>" +
               defs + "</defs>" + open + body_ + "</g></svg>";
    }

private:
    // Zero or less gives no stroke attribute, and SVG then draws no outline. The text begins with
    // a space because it is joined straight after the fill attribute.
    static std::string StrokeAttr(float stroke) {
        if (stroke <= 0) return "";
        return std::string(" stroke=\"") + kOutline + "\" stroke-width=\"" + Num(stroke) + "\" stroke-linejoin=\"round\"";
    }
    // The space after the last pair is harmless in a points list.
    static std::string Points(std::initializer_list<Vector2> pts) {
        std::string s;
        for (Vector2 p : pts) s += Num(p.x) + "," + Num(p.y) + " ";
        return s;
    }
    int w_, h_;
    // A set, so a material used by many parts still gets one gradient, and the order of the
    // definitions doesn't depend on the order of drawing.
    std::set<Mat> used_;
    // The shapes in drawing order; what is appended later lies on top.
    std::string body_;
};

// A coordinate pair with a space behind it, so pairs and command letters can be joined directly:
// "M" + P(10, 20) + "L" + P(30, 40) gives "M10.0,20.0 L30.0,40.0 ".
std::string P(float x, float y) { return Num(x) + "," + Num(y) + " "; }

// ---- skins -------------------------------------------------------------------------------------

// A part's face that a skin may cover: between x0 and x1, its top and bottom edges straight
// lines (t0 to t1, b0 to b1), or the ellipse in that box. Both are convex, so a mark whose
// corners lie inside stays inside and never crosses the part's outline.
struct Region {
    // Top edge from t0 at x0 to t1 at x1, bottom edge from b0 to b1, with tops smaller than
    // bottoms since y grows downward. For an oval the two tops are equal and so are the two
    // bottoms, as Oval sets them.
    float x0, x1, t0, t1, b0, b1;
    bool oval = false;
    // The margin between a mark and the part's edge. Outlines are at most 4 wide on the skinned
    // parts and so reach 2 inward, which leaves 3 clear.
    static constexpr float kInset = 5;

    // The y of the upper edge at x. From t0 = 10 at x0 = 0 to t1 = 30 at x1 = 100, x = 25 gives
    // 15. The divisor is at least 1, so a region without width doesn't divide by zero. Beyond the
    // ends a straight edge simply continues, while an oval shrinks to its middle line.
    float Top(float x) const {
        if (oval) return Mid() - HalfHeight() * Span(x);
        return t0 + (t1 - t0) * (x - x0) / std::max(x1 - x0, 1.0f);
    }
    float Bottom(float x) const {
        if (oval) return Mid() + HalfHeight() * Span(x);
        return b0 + (b1 - b0) * (x - x0) / std::max(x1 - x0, 1.0f);
    }
    // The margin is taken straight up and down or left and right, not at a right angle to a
    // slanted edge. Because the area left is convex, a polygon is inside as soon as its corners
    // are.
    bool Inside(float x, float y) const {
        return x >= x0 + kInset && x <= x1 - kInset && y >= Top(x) + kInset && y <= Bottom(x) - kInset;
    }
    // The disc at (x, y) of radius r, tested at eight points of its rim.
    bool Holds(float x, float y, float r) const {
        // The points stand 45 degrees apart. Between two of them the rim bulges at most about 0.08
        // r past the straight line, so a disc of radius 12 can exceed the test by less than 1,
        // well within the inset.
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * engine::Mathf::Pi / 4;
            if (!Inside(x + r * std::cos(a), y + r * std::sin(a))) return false;
        }
        return true;
    }
    float Height(float x) const { return Bottom(x) - Top(x); }

private:
    float Mid() const { return (t0 + b0) * 0.5f; }
    float HalfHeight() const { return (b0 - t0) * 0.5f; }
    // How tall the ellipse is at x as a share of its full height: 1 at the centre, 0 at the ends,
    // and 0.8 at six tenths of the way out, as sqrt(1 - 0.36). The inner max keeps the root from a
    // negative number for x outside the ellipse.
    float Span(float x) const {
        const float rx = (x1 - x0) * 0.5f, u = (x - (x0 + x1) * 0.5f) / std::max(rx, 1.0f);
        return std::sqrt(std::max(0.0f, 1 - u * u));
    }
};

// A region with level edges. Note the argument order: both x values first, then top and bottom,
// unlike Svg::Rect, which takes a corner and a size.
Region Box(float x0, float x1, float top, float bottom) { return {x0, x1, top, top, bottom, bottom}; }
// Stores the box around the ellipse and sets the oval flag, so Top and Bottom follow the curve
// rather than the box.
Region Oval(float cx, float cy, float rx, float ry) { return {cx - rx, cx + rx, cy - ry, cy - ry, cy + ry, cy + ry, true}; }

// The y of a quadratic curve at x (x running one way along the curve).
float CurveY(Vector2 a, Vector2 c, Vector2 b, float x) {
    // Searches for the curve parameter by halving: x is known, t is not, and once t is found the
    // same formula gives y. This works because x runs one way along the curve. An x outside the
    // curve ends at the nearer end.
    float lo = 0, hi = 1;
    auto at = [&](float t) { return (1 - t) * (1 - t) * a + 2 * (1 - t) * t * c + t * t * b; };
    // The callers pass the underside of a stock from the butt forward, so x falls as t grows. The
    // flag lets one search serve both directions.
    const bool rising = b.x > a.x;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) * 0.5f;
        // If the middle point hasn't reached x yet, the answer lies in the upper half. On a
        // falling curve from 100 to 0, a middle at 40 has already passed x = 60, so hi moves down.
        // Thirty halvings are finer than a float can tell apart.
        if ((at(mid).x < x) == rising) lo = mid;
        else hi = mid;
    }
    return at((lo + hi) * 0.5f).y;
}

// Marks of a skin are placed by a small generator seeded from the look's key, so each gun
// keeps its own pattern from run to run.
class Marks {
public:
    // Hashes the key with FNV-1a, then mixes in the part number so the parts of one gun don't
    // repeat each other's pattern. Changing the key or a part number changes where the marks fall.
    explicit Marks(const std::string& key, int part) {
        state_ = 2166136261u;
        for (char ch : key) state_ = (state_ ^ uint8_t(ch)) * 16777619u;
        // The 1 is added so that part 0 alters the state as well.
        state_ ^= uint32_t(part + 1) * 0x9E3779B9u;
    }
    // One xorshift step. The low 24 bits are what a float can hold exactly, so dividing by 2 to
    // the 24th reaches 0 but stays below 1.
    float Next() {   // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ & 0xFFFFFF) / float(0x1000000);
    }
    // Uses up one number per call. Adding, dropping or reordering calls in a skin therefore shifts
    // the marks that follow on existing guns. hi may be below lo, and the result then lies between
    // them all the same.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// Walks along the part laying down patches with gaps, then scatters blots at random places. Both
// steps test a mark before drawing it and drop it if it doesn't fit.
void Camo(Svg& s, const Region& r, const Stops& tones, Marks& m) {
    // Woodland: broad patches from edge to edge with ragged sides, in the skin's dark and mid
    // tones and near-black, and a few blots between them. A patch's corners lie on the part's
    // inset edges, so it never crosses the outline.
    const char* colors[] = {tones.c, "#23241C", tones.b};
    // One more than the inset, so corners placed on this line pass the test in Inside despite
    // float rounding.
    const float in = Region::kInset + 1;
    int k = 0;
    // The first patch starts 6 to 16 from the front end, and the walk stops where less than 16 is
    // left. k counts dropped patches too, so the colours keep their turn.
    for (float x = r.x0 + in + m.Range(0, 10); x < r.x1 - in - 10; ++k) {
        const float width = m.Range(14, 34), gap = m.Range(6, 16);
        const float xe = std::min(x + width, r.x1 - in);
        const float lean = m.Range(-8, 8), bulge = m.Range(-6, 6);
        // The lean pulls in one top corner and the opposite bottom corner, so the patch tilts
        // without leaving the span from x to xe. With lean 5 the top runs from x + 5 to xe and the
        // bottom from x to xe - 5; with -5 it is the other way round.
        const float ta = x + std::max(0.0f, lean), tb = xe + std::min(0.0f, lean);
        const float ba = x - std::min(0.0f, lean), bb = xe - std::max(0.0f, lean);
        const float mid = (x + xe) * 0.5f + bulge, my = (r.Top(mid) + r.Bottom(mid)) * 0.5f;
        const Vector2 pts[] = {{ta, r.Top(ta) + in}, {tb, r.Top(tb) + in}, {xe, my}, {bb, r.Bottom(bb) - in},
                               {ba, r.Bottom(ba) - in}, {x, my}};
        bool inside = true;
        for (Vector2 p : pts) inside = inside && r.Inside(p.x, p.y);
        // Near the back end xe is cut to the region, which can leave a sliver; a patch 8 wide or
        // less is dropped.
        if (inside && xe - x > 8) {
            std::string poly;
            for (Vector2 p : pts) poly += P(p.x, p.y);
            s.Raw("<polygon points=\"" + poly + "\" fill=\"" + std::string(colors[k % 3]) + "\" fill-opacity=\"0.9\"/>");
        }
        x = xe + gap;
    }
    const float w = r.x1 - r.x0, h = std::max(r.Height((r.x0 + r.x1) * 0.5f), 1.0f);
    // One blot per 900 square pixels, from 2 to 30: a face of 200 by 60 gets 13.
    const int blots = std::clamp(int(w * h / 900), 2, 30);
    // Just a drawn blot counts toward the total. The limit of six tries per blot ends the loop on
    // a part so narrow or low that few places fit.
    for (int i = 0, tries = 0; i < blots && tries < blots * 6; ++tries) {
        // The radius follows the part's height: on a face 20 high the upper limit is 20 * 0.3 + 3
        // = 9 instead of 12.
        const float x = m.Range(r.x0, r.x1), rx = m.Range(5, std::min(12.0f, h * 0.3f + 3));
        const float y = m.Range(r.Top(x), r.Bottom(x)), ry = rx * m.Range(0.55f, 0.85f);
        // ry is at most 0.85 of rx, so the ellipse lies within the disc of radius rx, and testing
        // that disc is enough.
        if (!r.Holds(x, y, rx)) continue;
        s.Raw("<ellipse cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) + "\" fill=\"" +
              std::string(colors[(i + 1) % 3]) + "\" fill-opacity=\"0.9\"/>");
        ++i;
    }
}

void Tiger(Svg& s, const Region& r, const Stops& tones, Marks& m) {
    // Bold dark wedges from both edges, close together.
    for (float x = r.x0 + 12; x < r.x1 - 12; x += m.Range(14, 22)) {
        // Slightly more wedges hang from the top than rise from the bottom.
        const bool fromTop = m.Next() < 0.55f;
        const float width = m.Range(9, 15), slant = m.Range(4, 12), reach = m.Range(0.6f, 0.95f);
        const float xe = x + slant;
        const float yEdge = fromTop ? r.Top(x) + Region::kInset + 1 : r.Bottom(x) - Region::kInset - 1;
        // The tip reaches 60 to 95 percent across the part, measured at the tip's own x because
        // the edges may slope.
        const float yTip = fromTop ? r.Top(xe) + r.Height(xe) * reach : r.Bottom(xe) - r.Height(xe) * reach;
        const Vector2 a{x - width * 0.5f, yEdge}, b{x + width * 0.5f, yEdge}, tip{xe, yTip};
        // Three corners inside mean the whole wedge is inside. With a height of 60 and a reach of
        // 0.95 the tip would lie at 57, past the limit of 55, and the wedge is left out; the loop
        // still moves on by its random step.
        if (!r.Inside(a.x, a.y) || !r.Inside(b.x, b.y) || !r.Inside(tip.x, tip.y)) continue;
        s.Raw("<polygon points=\"" + P(a.x, a.y) + P(b.x, b.y) + P(tip.x, tip.y) + "\" fill=\"" + std::string(tones.c) +
              "\" fill-opacity=\"0.92\"/>");
    }
}

// Fills a square grid over the face with dark and light cells and leaves some bare, so the base
// material shows through.
void Digital(Svg& s, const Region& r, const Stops& tones, Marks& m) {
    const float cell = 9;
    float top = r.t0;
    // A part's edge may slope, so the grid starts at the highest point met along the top edge and
    // ends at the lowest along the bottom. Cells that stick out of the part are sorted out one by
    // one below.
    for (float x = r.x0; x <= r.x1; x += cell) top = std::min({top, r.Top(x)});
    float bottom = r.b0;
    for (float x = r.x0; x <= r.x1; x += cell) bottom = std::max({bottom, r.Bottom(x)});
    for (float y = top; y < bottom; y += cell)
        for (float x = r.x0; x < r.x1; x += cell) {
            // A cell counts if its four corners lie inside. The test comes before the random draw,
            // so cells outside the part use up no numbers.
            if (!r.Inside(x, y) || !r.Inside(x + cell, y) || !r.Inside(x, y + cell) || !r.Inside(x + cell, y + cell)) continue;
            const float roll = m.Next();
            if (roll > 0.62f) continue;
            // Below 0.34 the cell is dark, from there to 0.62 light, above that bare: about 34, 28
            // and 38 percent.
            s.Raw("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(cell) + "\" height=\"" + Num(cell) +
                  "\" fill=\"" + std::string(roll < 0.34f ? tones.c : tones.a) + "\" fill-opacity=\"0.88\"/>");
        }
}

void Engraved(Svg& s, const Region& r, const Stops& tones, Marks& m) {
    const float in = Region::kInset + 2;
    // A border line inside the edges, and scrolls along the middle, cut dark with a bright lip.
    for (bool lip : {false, true}) {
        const float d = lip ? 1.2f : 0;
        const char* ink = lip ? tones.a : tones.c;
        const float opacity = lip ? 0.55f : 0.6f;
        s.Line(r.x0 + in, r.Top(r.x0 + in) + in + d, r.x1 - in, r.Top(r.x1 - in) + in + d, ink, 1.5f, opacity);
        s.Line(r.x0 + in, r.Bottom(r.x0 + in) - in + d, r.x1 - in, r.Bottom(r.x1 - in) - in + d, ink, 1.5f, opacity);
        // A copy, so both passes draw the same numbers and the bright scrolls turn the same way as
        // the dark ones. Drawing from m itself would give the lip a different pattern.
        Marks again = m;
        for (float x = r.x0 + in + 6; x < r.x1 - in - 26; x += 24) {
            const float mid = (r.Top(x + 10) + r.Bottom(x + 10)) * 0.5f + d;
            // The scroll's height is what the part leaves after the border and a margin, at most
            // 7: a height of 30 gives 15 - 7 - 3 = 5. Below 24 the result is under 2 and the
            // scroll is left out, in both passes alike, so their random numbers stay in step.
            const float amp = std::min(7.0f, r.Height(x + 10) * 0.5f - in - 3);
            if (amp < 2) continue;
            const float flip = again.Next() < 0.5f ? 1.0f : -1.0f;
            // One S of length 24: Q bends the first half to one side, and T mirrors that control
            // point so the second half bends to the other. flip decides which side comes first.
            std::string path = "M" + P(x, mid) + "Q" + P(x + 6, mid - amp * flip) + P(x + 12, mid) + "T" + P(x + 24, mid);
            // A short curl that branches off the middle of the S; the small q takes its points
            // relative to that place.
            path += "M" + P(x + 12, mid) + "q" + P(2, amp * 0.8f * flip) + P(6, amp * 0.5f * flip);
            s.Raw("<path d=\"" + path + "\" fill=\"none\" stroke=\"" + std::string(ink) + "\" stroke-width=\"1.4\" stroke-opacity=\"" +
                  Num(opacity) + "\" stroke-linecap=\"round\"/>");
        }
    }
}

void Flames(Svg& s, const Region& r, Marks& m) {
    // Tongues licking from the back of the part toward the muzzle, hottest at their roots.
    const float in = Region::kInset + 1;
    // An orange layer at full size, then a yellow one at 0.62 of it on top, both rooted at the
    // back edge.
    for (int layer = 0; layer < 2; ++layer) {
        const float shrink = layer == 0 ? 1.0f : 0.62f;
        // The muzzle is at the left, so the roots are at x1 and the tongues run toward x0, over at
        // most 78 percent of the inset length.
        const float back = r.x1 - in, len = (r.x1 - r.x0 - 2 * in) * 0.78f * shrink;
        std::string pts = P(back, r.Bottom(back) - in);
        const int tongues = 4;
        // Both layers draw the same numbers, so each yellow tongue is a smaller copy of the orange
        // one around it.
        Marks again = m;
        for (int i = 0; i < tongues; ++i) {
            const float f = float(i) / float(tongues);
            // A tip lies 65 to 100 percent of the way out, and the valley after it at 35 percent.
            // The outline zigzags between them while climbing from the bottom of the part to its
            // top.
            const float tipX = back - len * again.Range(0.65f, 1.0f);
            // Tips rise with f: 0.12, 0.32, 0.52 and 0.72 of the inset height, counted from the
            // bottom edge and scaled by the layer.
            const float tipY = r.Bottom(tipX) - in - (r.Height(tipX) - 2 * in) * (0.12f + 0.8f * f) * shrink;
            const float valleyX = back - len * 0.35f;
            const float valleyY = r.Bottom(valleyX) - in - (r.Height(valleyX) - 2 * in) * (0.25f + 0.8f * f) * shrink;
            // Keeps points on a sloping part between its edges. std::clamp needs its low bound not
            // above the high one, so the part must be at least 12 high at these places.
            auto clampY = [&](float x, float y) { return std::clamp(y, r.Top(x) + in, r.Bottom(x) - in); };
            pts += P(tipX, clampY(tipX, tipY)) + P(valleyX, clampY(valleyX, valleyY));
        }
        // The last point lies on the back edge: at the top for the orange layer, 38 percent lower
        // for the yellow one. The polygon then closes down the back to its first point.
        pts += P(back, r.Top(back) + in + (r.Height(back) - 2 * in) * (1 - shrink));
        s.Raw("<polygon points=\"" + pts + "\" fill=\"" + std::string(layer == 0 ? "#FF5A1A" : "#FFC23D") +
              "\" fill-opacity=\"0.92\" stroke=\"#7A1E08\" stroke-opacity=\"" + (layer == 0 ? "0.7" : "0") +
              "\" stroke-width=\"1.5\" stroke-linejoin=\"round\"/>");
    }
}

// Takes no Marks because nothing here is random; the same region gives the same stripes on any
// gun.
void Stripes(Svg& s, const Region& r, const Stops& tones) {
    const float a = r.x0 + Region::kInset + 2, b = r.x1 - Region::kInset - 2;
    // A band is given by two fractions of the part's height, read separately at both ends, so it
    // narrows along with a tapering part.
    auto band = [&](float from, float to, const char* color, float opacity) {
        auto y = [&](float x, float f) { return r.Top(x) + r.Height(x) * f; };
        s.Raw("<polygon points=\"" + P(a, y(a, from)) + P(b, y(b, from)) + P(b, y(b, to)) + P(a, y(a, to)) + "\" fill=\"" +
              std::string(color) + "\" fill-opacity=\"" + Num(opacity) + "\"/>");
    };
    band(0.22f, 0.5f, tones.b, 0.95f);
    band(0.6f, 0.72f, tones.b, 0.95f);
    // The bright strip covers the top of the wide band, so it has to come after it.
    band(0.22f, 0.27f, tones.a, 0.7f);
}

// Decides which materials can be engraved. One not listed counts as no metal, so a new metal must
// be added here before Skin will engrave it.
bool IsMetal(Mat m) {
    switch (m) {
    case Mat::Steel: case Mat::Dark: case Mat::Gold: case Mat::Chrome: case Mat::Brass: case Mat::Copper:
    case Mat::Cobalt: case Mat::Rose: return true;
    default: return false;
    }
}

// Draws the look's skin over `region` of a part of material `mat` (part `part` of the gun, for
// its own pattern). Engraving is cut in metal only.
void Skin(Svg& s, const GunLook& g, const Region& region, int part, Mat mat) {
    // A region narrower than 24 has no room for marks after the insets and stays bare. The test
    // also catches a region whose end lies before its start, which happens when a gun's measures
    // leave no room for that part.
    if (g.skin == SkinKind::None || region.x1 - region.x0 < 24) return;
    if (g.skin == SkinKind::Engraved && !IsMetal(mat)) return;
    const Stops tones = StopsOf(g.skinMat);
    // The numbers in use are 0 for the receiver or main body, 1 for a handguard, fore-end or
    // cylinder, 2 for the butt, 3 for a wooden fore-end and 4 for a fuel tank. Two parts of one
    // gun under the same number would start from the same random sequence.
    Marks m(g.key, part);
    switch (g.skin) {
    case SkinKind::None: return;
    case SkinKind::Camo: Camo(s, region, tones, m); return;
    case SkinKind::Tiger: Tiger(s, region, tones, m); return;
    case SkinKind::Digital: Digital(s, region, tones, m); return;
    case SkinKind::Engraved: Engraved(s, region, tones, m); return;
    case SkinKind::Flames: Flames(s, region, m); return;
    case SkinKind::Stripes: Stripes(s, region, tones); return;
    }
}

// ---- parts -------------------------------------------------------------------------------------

void MuzzleDevice(Svg& s, const GunLook& g) {
    // The device takes up the span from muzzleX to muzzleX + muzzleLen, centred on the bore. y is
    // computed from t, so t has to come before it in this declaration.
    float x = g.muzzleX, t = g.muzzleThick, y = g.boreY - t / 2, len = g.muzzleLen;
    switch (g.muzzle) {
    case MuzzleKind::Plain: return;
    case MuzzleKind::Brake:
        s.Rect(x, y, len, t, 3, g.metal);
        // Slots 8 apart, kept off both ends: a brake 40 long gets them at 7, 15, 23 and 31.
        for (float k = x + 7; k < x + len - 4; k += 8) s.Line(k, y + 4, k, y + t - 4, "#0B0D10", 3, 0.8f);
        return;
    case MuzzleKind::Hider:
        s.Rect(x, y, len, t, 4, g.metal);
        s.Line(x + 4, g.boreY, x + len * 0.7f, g.boreY, "#0B0D10", 2.5f, 0.7f);
        return;
    case MuzzleKind::Suppressor: s.Rect(x, y, len, t, t / 2, g.metal); return;
    }
}

// Light from the top: a thin bright line along the upper edge of a part.
void Shine(Svg& s, float x0, float x1, float y, float opacity = 0.35f) {
    // The line is pulled in by 4 at both ends, so on a span of 8 or less the ends would meet or
    // cross.
    if (x1 - x0 > 8) s.Line(x0 + 4, y, x1 - 4, y, "#FFFFFF", 2, opacity);
}

void Barrel(Svg& s, const GunLook& g) {
    // With a muzzle device the barrel starts behind it and overlaps it by 2, so no gap shows; a
    // plain barrel starts at the muzzle itself.
    float start = g.muzzleX + (g.muzzle == MuzzleKind::Plain ? 0 : g.muzzleLen - 2);
    // Runs 4 past barrelEnd so its end disappears under the body, which is why the callers draw
    // the barrel before the receiver.
    s.Rect(start, g.boreY - g.barrelThick / 2, g.barrelEnd - start + 4, g.barrelThick, g.barrelThick * 0.3f, g.metal);
    Shine(s, start, g.barrelEnd, g.boreY - g.barrelThick / 2 + 2.5f, 0.3f);
    MuzzleDevice(s, g);
    // A frontSightX of zero or less stands for a gun without a front sight.
    if (g.frontSightX > 0) {
        float top = g.boreY - g.barrelThick / 2;
        s.Poly({{g.frontSightX - 8, top + 1}, {g.frontSightX + 8, top + 1}, {g.frontSightX + 3, top - 20},
                {g.frontSightX - 3, top - 20}}, g.metal);
    }
}

void GasTube(Svg& s, const GunLook& g) {
    if (!g.gasTube) return;
    // The tube is 10 high and starts 11 above the barrel, which leaves a gap of 1 between them.
    float y = g.boreY - g.barrelThick / 2 - 11;
    // Starts just behind the front sight, but no more than 90 ahead of the handguard: with the
    // sight at 100 and the guard at 250 it starts at 160. The handguard is drawn later and covers
    // part of it.
    float x0 = std::max(g.frontSightX + 6, g.guardX0 - 90);
    s.Rect(x0, y, g.recX0 - x0, 10, 5, g.metal, 2.5f);
}

void Handguard(Svg& s, const GunLook& g) {
    // An empty or reversed span means the gun has no handguard.
    if (g.guardX1 <= g.guardX0) return;
    float top = g.boreY - g.guardUp, h = g.guardUp + g.guardDown;
    s.Rect(g.guardX0, top, g.guardX1 - g.guardX0, h, 10, g.guardMat);
    Skin(s, g, Box(g.guardX0 + 6, g.guardX1 - 6, top, top + h), 1, g.guardMat);
    // Ribs go over the skin, so the grooves stay visible through the pattern.
    if (g.guardRibs)
        for (float x = g.guardX0 + 14; x < g.guardX1 - 8; x += 14)
            s.Line(x, top + 6, x, top + h - 6, "#000000", 2.5f, 0.35f);
}

void Receiver(Svg& s, const GunLook& g) {
    s.Poly({{g.recX0, g.recTop + 10}, {g.recX0 + 12, g.recTop}, {g.recX1, g.recTop}, {g.recX1, g.recBot},
            {g.recX0, g.recBot}}, g.recMat);
    // The front top corner is cut off over the first 12 pixels. The skin starts behind the cut,
    // where the top edge is level and a box fits.
    Skin(s, g, Box(g.recX0 + 12, g.recX1, g.recTop, g.recBot), 0, g.recMat);
    float midX = g.recX0 + (g.recX1 - g.recX0) * 0.38f;
    s.Rect(midX, g.recTop + 8, (g.recX1 - g.recX0) * 0.22f, 10, 3, Mat::Polymer, 1.5f);   // ejection port
    s.Line(g.recX0 + 8, g.recBot - 10, g.recX1 - 8, g.recBot - 10, "#000000", 2, 0.3f);
    Shine(s, g.recX0 + 12, g.recX1, g.recTop + 3);
}

// A toothed rail along the top of the receiver, for optics.
void Rail(Svg& s, const GunLook& g) {
    if (!g.rail) return;
    // The rail is 10 high and starts 9 above the receiver, so it overlaps it by 1 and leaves no
    // gap.
    float x0 = g.recX0 + 16, x1 = g.recX1 - 10, y = g.recTop - 9;
    s.Rect(x0, y, x1 - x0, 10, 2, Mat::Polymer, 2);
    // Teeth 6 wide every 10, which leaves slots of 4 between them.
    for (float x = x0 + 6; x < x1 - 4; x += 10) s.Rect(x, y - 4, 6, 5, 1, Mat::Dark, 1);
}

void Magazine(Svg& s, const GunLook& g) {
    // Starts 4 above the lower edge of the receiver. Builds that draw the receiver afterwards hide
    // the joint under it.
    float top = g.recBot - 4, x = g.magX, w = g.magW, len = g.magLen;
    switch (g.mag) {
    case MagKind::None: return;
    case MagKind::Box:
        // A positive magCurve moves the foot toward the muzzle, so the box leans forward; zero
        // gives an upright one.
        s.Poly({{x, top}, {x + w, top}, {x + w - g.magCurve, top + len}, {x - g.magCurve, top + len}}, g.magMat);
        s.Line(x - g.magCurve + 6, top + len - 12, x + w - g.magCurve - 6, top + len - 12, "#000000", 3, 0.35f);
        return;
    case MagKind::Curved: {
        float c = g.magCurve;
        // Front and back sides are separate curves that bend toward the muzzle by magCurve at the
        // foot. The front one ends 12 higher, so the foot slopes.
        std::string d = "M" + P(x, top) + "L" + P(x + w, top) + "Q" + P(x + w + c * 0.05f, top + len * 0.6f) +
                        P(x + w - c, top + len) + "L" + P(x - c - 4, top + len - 12) + "Q" +
                        P(x - c * 0.15f - 2, top + len * 0.5f) + P(x, top) + "Z";
        s.Path(d, g.magMat);
        for (int i = 1; i <= 3; ++i) {
            float t = float(i) / 4;
            // The ribs follow the middle line of the magazine, which moves forward with the square
            // of the depth: for a curve of 40 it is 10 at half depth and 22.5 at three quarters.
            float cx = x + w * 0.5f - c * t * t;
            s.Line(cx - w * 0.35f, top + len * t, cx + w * 0.35f, top + len * t + 2, "#000000", 2.5f, 0.3f);
        }
        return;
    }
    case MagKind::Drum:
        s.Rect(x + w * 0.25f, top, w * 0.5f, 20, 2, g.magMat);
        // Here magLen is the diameter of the drum, while magW sets just the width of the neck
        // above it and the centre line.
        s.Circle(x + w * 0.5f, top + 20 + len * 0.5f, len * 0.5f, g.magMat);
        s.Circle(x + w * 0.5f, top + 20 + len * 0.5f, len * 0.18f, g.accent);
        return;
    case MagKind::Belt: {
        s.Rect(x, top + 6, w, len, 6, g.magMat);
        s.Line(x + 8, top + 22, x + w - 8, top + 22, "#000000", 3, 0.35f);
        s.Rect(x + w * 0.35f, top + len * 0.45f, w * 0.3f, 14, 4, Mat::Dark, 2);   // latch
        // Five cartridges, 11 further back and 3 higher one after the other, so the belt climbs
        // from the box toward the receiver.
        for (int i = 0; i < 5; ++i) s.Rect(x - 2 + i * 11.0f, top - 8 - i * 3.0f, 9, 24, 3, Mat::Brass, 1.5f);
        return;
    }
    case MagKind::Helical: {
        // This kind lies flat on the receiver: magLen runs along the gun and magW is the height.
        // The lower edge comes to 4 below recTop, so it must be drawn after the receiver, as
        // DrawRifle does.
        float y = g.recTop - w + 4;
        s.Rect(x, y, len, w, w * 0.45f, g.magMat);
        for (float k = x + 22; k < x + len - 16; k += 20)
            s.StrokePath("M" + P(k, y + 6) + "Q" + P(k + 8, y + w * 0.5f) + P(k, y + w - 6), "#000000", 3);
        s.Rect(x + len - 26, y + 8, 18, w - 16, 4, Mat::Dark, 2);
        return;
    }
    }
}

// The caller passes the top because bodies end at different heights; it chooses one slightly
// inside the body so the two parts join. gripSlant moves the foot toward the butt, and the back
// corner of the foot is rounded.
void Grip(Svg& s, const GunLook& g, float top) {
    float x = g.gripX, w = g.gripW, len = g.gripLen, sl = g.gripSlant;
    std::string d = "M" + P(x, top) + "L" + P(x + w, top) + "L" + P(x + w + sl, top + len - 6) + "Q" +
                    P(x + w + sl, top + len + 4) + P(x + w + sl - 12, top + len + 2) + "L" + P(x + sl - 2, top + len - 6) +
                    "Z";
    s.Path(d, g.gripMat);
    for (int i = 1; i <= 3; ++i) {
        // The grooves lie at 0.43, 0.61 and 0.79 of the length, each shifted by the same share of
        // the slant so they stay between the sides.
        float t = 0.25f + 0.18f * float(i);
        s.Line(x + sl * t + 6, top + len * t, x + w + sl * t - 6, top + len * t, "#000000", 2, 0.3f);
    }
}

// Placed by gripX alone: the bow runs from 52 ahead of the grip to 4 inside it. A build without a
// regular grip passes a copy of the look with another gripX.
void TriggerGuard(Svg& s, const GunLook& g, float top) {
    float x1 = g.gripX + 4, x0 = g.gripX - 52;
    s.StrokePath("M" + P(x0, top - 2) + "Q" + P(x0 - 2, top + 28) + P(x0 + 18, top + 28) + "L" + P(x1, top + 26),
                 kOutline, 7);
    s.StrokePath("M" + P(x0, top - 2) + "Q" + P(x0 - 2, top + 28) + P(x0 + 18, top + 28) + "L" + P(x1, top + 26),
                 "#5B6270", 3.5f);
    s.StrokePath("M" + P(x0 + 24, top) + "Q" + P(x0 + 20, top + 14) + P(x0 + 28, top + 20), "#2B2F36", 5);
}

void Stock(Svg& s, const GunLook& g) {
    // The stock begins 2 inside the receiver and ends 8 before the right border of the picture,
    // which leaves room for the outline.
    float x0 = g.recX1 - 2, xe = float(g.w) - 8;
    switch (g.stock) {
    case StockKind::None: return;
    case StockKind::Fixed:
        s.Poly({{x0, g.recTop + 6}, {xe, g.stockTop}, {xe, g.stockBot}, {x0, g.recBot}}, g.stockMat);
        // The region starts 4 behind the front of the stock, so its first heights are moved 4
        // along the slanted edges. If the top falls from 106 to 116 over 200, it starts at 106.2.
        Skin(s, g, {x0 + 4, xe - 14, g.recTop + 6 + (g.stockTop - g.recTop - 6) * 4 / (xe - x0), g.stockTop,
                    g.recBot + (g.stockBot - g.recBot) * 4 / (xe - x0), g.stockBot}, 2, g.stockMat);
        // The butt pad comes after the skin and covers the end of the stock.
        s.Rect(xe - 14, g.stockTop - 2, 14, g.stockBot - g.stockTop + 4, 4, Mat::Polymer);
        return;
    case StockKind::Thumbhole: {
        float hx0 = x0 + (xe - x0) * 0.16f, hx1 = x0 + (xe - x0) * 0.5f;
        float hy0 = g.recTop + 26, hy1 = g.recBot + 34;
        // The outer contour first, then the contour of the thumb opening; both sit in one path so
        // that the even-odd rule in the call below can cut the hole.
        std::string d = "M" + P(x0, g.recTop + 6) + "L" + P(xe, g.stockTop) + "L" + P(xe, g.stockBot) + "L" +
                        P(x0 + (xe - x0) * 0.55f, g.stockBot - 20) + "Q" + P(x0 + 40, g.recBot + 60) +
                        P(x0, g.recBot) + "Z " + "M" + P(hx0, hy0) + "L" + P(hx1, hy0 + 10) + "Q" +
                        P(hx1 + 10, hy1) + P(hx1 - 20, hy1 + 4) + "L" + P(hx0 + 12, hy1 - 10) + "Z";
        s.Path(d, g.stockMat, 3, true);
        {
            // Behind the hole: the top line of the stock and the line of its underside.
            const float a = x0 + (xe - x0) * 0.58f, b = xe - 14;
            // The line from the receiver to the butt, through the same two points as the path
            // above. If the path changes, this has to follow, or the marks would leave the wood.
            auto topAt = [&](float x) { return g.recTop + 6 + (g.stockTop - g.recTop - 6) * (x - x0) / (xe - x0); };
            const float ua = x0 + (xe - x0) * 0.55f;
            // The path's underside climbs by 20 from the butt forward to ua; this is that straight
            // piece. The region starts behind ua, so the curved piece ahead of it is not touched.
            auto botAt = [&](float x) { return g.stockBot - 20 + 20 * (x - ua) / (xe - ua); };
            Skin(s, g, {a, b, topAt(a), topAt(b), botAt(a), botAt(b)}, 2, g.stockMat);
        }
        s.Rect(xe - 14, g.stockTop - 2, 14, g.stockBot - g.stockTop + 4, 4, Mat::Polymer);
        return;
    }
    case StockKind::Skeleton: {
        float bx = xe - 18;
        // An outer and an inner contour with the same number of corners; the even-odd fill leaves
        // a frame between them.
        std::string d = "M" + P(x0, g.recTop + 8) + "L" + P(bx, g.stockTop) + "L" + P(bx, g.stockBot) + "L" +
                        P(x0, g.recBot) + "Z M" + P(x0 + 26, g.recTop + 26) + "L" + P(bx - 14, g.stockTop + 18) + "L" +
                        P(bx - 14, g.stockBot - 18) + "L" + P(x0 + 26, g.recBot - 12) + "Z";
        s.Path(d, g.stockMat, 3, true);
        s.Rect(bx - 2, g.stockTop - 4, 16, g.stockBot - g.stockTop + 8, 5, Mat::Polymer);
        return;
    }
    case StockKind::FullWood: {
        // One piece from the fore-end under the barrel through the wrist to the butt.
        float y0 = g.boreY - 4;
        // The upper edge lies 4 above the bore. DrawRifle draws the barrel and receiver
        // afterwards, and these cover the top of the wood, so they appear to lie in it.
        std::string d = "M" + P(g.guardX0, y0) + "L" + P(g.recX1 + 10, y0) + "L" + P(xe, g.stockTop) + "L" +
                        P(xe, g.stockBot) + "Q" + P(g.recX1 + 140, g.stockBot - 40) + P(g.recX1 + 60, g.recBot + 22) +
                        "L" + P(g.recX1 - 30, g.recBot + 14) + "L" + P(g.guardX0 + 30, g.boreY + g.guardDown) + "Q" +
                        P(g.guardX0, g.boreY + g.guardDown) + P(g.guardX0, y0) + "Z";
        s.Path(d, g.stockMat);
        {
            // The butt, under its top line and above the curve of its underside.
            const float a = g.recX1 + 160, b = xe - 12;
            // The straight top line from behind the receiver to the butt, with the same end points
            // as in the path.
            auto topAt = [&](float x) { return y0 + (g.stockTop - y0) * (x - (g.recX1 + 10)) / (xe - g.recX1 - 10); };
            auto botAt = [&](float x) {
                // Uses the three points of the path's Q, starting at the butt, so x falls along
                // the curve. The 4 taken off keeps the marks above the edge.
                return CurveY({xe, g.stockBot}, {g.recX1 + 140, g.stockBot - 40}, {g.recX1 + 60, g.recBot + 22}, x) - 4;
            };
            // On a short butt the region's start would lie behind its end, so it gets no skin.
            if (b > a) Skin(s, g, {a, b, topAt(a), topAt(b), botAt(a), std::min(botAt(b), g.stockBot)}, 2, g.stockMat);
            // The fore-end under the barrel.
            Skin(s, g, Box(g.guardX0 + 40, g.recX0 - 10, g.boreY + g.barrelThick * 0.5f, g.boreY + g.guardDown), 3, g.stockMat);
        }
        // End plate and barrel band come after the skins so the pattern doesn't run over them.
        s.Rect(xe - 12, g.stockTop, 12, g.stockBot - g.stockTop, 3, Mat::Dark);
        s.Rect(g.guardX0 + 60, g.boreY - 8, 14, g.guardDown + 8, 2, g.metal, 2);   // barrel band
        return;
    }
    case StockKind::Wire:
        // Folded over the receiver: a wire frame with a butt plate at the muzzle end.
        s.StrokePath("M" + P(g.recX1 + 4, g.recTop + 8) + "L" + P(g.recX1 + 4, g.stockTop - 8) + "L" +
                     P(g.recX0 + 30, g.stockTop - 8) + "L" + P(g.recX0 + 30, g.recTop + 2), kOutline, 8);
        // The same path as the dark stroke before it; both must change together or the wire loses
        // its rim.
        s.StrokePath("M" + P(g.recX1 + 4, g.recTop + 8) + "L" + P(g.recX1 + 4, g.stockTop - 8) + "L" +
                     P(g.recX0 + 30, g.stockTop - 8) + "L" + P(g.recX0 + 30, g.recTop + 2), "#A5ADBD", 4);
        return;
    }
}

void Sight(Svg& s, const GunLook& g) {
    float top = g.recTop;
    switch (g.sight) {
    case SightKind::None: return;
    case SightKind::Iron: s.Poly({{g.sightX0, top + 1}, {g.sightX0 + 24, top + 1}, {g.sightX0 + 20, top - 12}, {g.sightX0 + 4, top - 12}}, g.metal); return;
    case SightKind::Scope: {
        // The tube is 26 high and its lower edge floats 16 above the receiver. The two mounts
        // reach from 18 above to 2 below the receiver's top and bridge that gap.
        float x0 = g.sightX0, x1 = g.sightX1, d = 26, y = top - 16 - d;
        s.Rect(x0 + 30, top - 18, 16, 20, 2, Mat::Dark, 2);
        s.Rect(x1 - 46, top - 18, 16, 20, 2, Mat::Dark, 2);
        s.Rect(x0 + 30, y, x1 - x0 - 60, d, d / 2, Mat::Polymer);
        s.Poly({{x0, y - 8}, {x0 + 36, y - 2}, {x0 + 36, y + d + 2}, {x0, y + d + 8}}, Mat::Polymer);
        s.Poly({{x1 - 34, y + 2}, {x1, y - 4}, {x1, y + d + 4}, {x1 - 34, y + d - 2}}, Mat::Polymer);
        // A thin cyan line on the front end stands for the lens.
        s.Line(x0 + 3, y - 2, x0 + 3, y + d + 2, "#35E0FF", 3, 0.8f);
        s.Rect(x0 + 80, y - 6, 20, 8, 2, Mat::Dark, 2);
        return;
    }
    case SightKind::Carry: {
        float x0 = g.sightX0, x1 = g.sightX1, hgt = 30;
        // Outer shape and window in one path, filled even-odd. It takes the receiver's material
        // because the handle is part of it.
        std::string d = "M" + P(x0, top + 2) + "L" + P(x0 + 14, top - hgt) + "L" + P(x1 - 10, top - hgt) + "L" +
                        P(x1, top + 2) + "Z M" + P(x0 + 22, top - 2) + "L" + P(x0 + 28, top - hgt + 10) + "L" +
                        P(x1 - 20, top - hgt + 10) + "L" + P(x1 - 14, top - 2) + "Z";
        s.Path(d, g.recMat, 3, true);
        return;
    }
    case SightKind::RedDot: {
        float x0 = g.sightX0, x1 = g.sightX1;
        s.Rect(x0, top - 8, x1 - x0, 10, 2, Mat::Dark, 2);
        s.Rect(x0 + 10, top - 40, x1 - x0 - 20, 34, 8, Mat::Polymer);
        // Drawn without an outline, so the lens looks lit instead of being one more solid part.
        s.Rect(x0 + 14, top - 34, 6, 22, 2, Mat::Glow, 0);
        s.Dot(x0 + 17, top - 24, 3, "#FF4A4A");
        return;
    }
    }
}

// ---- builds ------------------------------------------------------------------------------------

void DrawRifle(Svg& s, const GunLook& g) {
    // Parts that run into the receiver come first and have their ends covered by it; grip, trigger
    // guard, rail and sight come after and lie on top.
    Stock(s, g);
    // A helical magazine lies on the receiver and is drawn further down. The other kinds hang
    // under it, and the receiver has to cover their upper end.
    if (g.mag != MagKind::Helical) Magazine(s, g);
    GasTube(s, g);
    Barrel(s, g);
    Handguard(s, g);
    Receiver(s, g);
    // A one-piece wooden stock already contains the wrist that is held, so no separate grip is
    // drawn.
    if (g.stock != StockKind::FullWood) {
        Grip(s, g, g.recBot - 2);
    }
    TriggerGuard(s, g, g.recBot);
    if (g.mag == MagKind::Helical) Magazine(s, g);
    Rail(s, g);
    Sight(s, g);
}

void DrawBullpup(Svg& s, const GunLook& g) {
    float xe = float(g.w) - 8;
    // The magazine first, so the shell covers its upper end. No call to Stock: the shell reaches
    // to the butt by itself.
    Magazine(s, g);
    Barrel(s, g);
    Handguard(s, g);
    // One shell from the handguard to the butt; the magazine sits behind the grip.
    std::string d = "M" + P(g.recX0, g.recTop + 12) + "L" + P(g.recX0 + 18, g.recTop) + "L" + P(xe - 8, g.recTop) +
                    "Q" + P(xe, g.recTop) + P(xe, g.recTop + 12) + "L" + P(xe, g.stockBot) + "L" +
                    P(g.magX + g.magW + 24, g.stockBot) + "Q" + P(g.magX + g.magW, g.stockBot) +
                    P(g.magX + g.magW - 4, g.recBot + 6) + "L" + P(g.magX - 10, g.recBot) + "L" + P(g.recX0, g.recBot) + "Z";
    s.Path(d, g.recMat);
    // Covers the shell down to recBot. The deeper part behind the magazine has a curved edge and
    // stays without marks.
    Skin(s, g, Box(g.recX0 + 24, xe - 14, g.recTop, g.recBot), 0, g.recMat);
    s.Rect(xe - 14, g.recTop + 8, 14, g.stockBot - g.recTop - 8, 4, Mat::Polymer);
    s.Rect(g.magX + 24, g.recTop + 12, 60, 10, 3, Mat::Polymer, 1.5f);   // ejection port
    s.Line(g.recX0 + 20, g.recTop + 30, xe - 20, g.recTop + 30, "#000000", 2, 0.25f);
    // Steel as accent means no strip on this build.
    if (g.accent != Mat::Steel) s.Rect(g.recX0 + 30, g.recBot - 16, 80, 8, 3, g.accent, 1.5f);
    Grip(s, g, g.recBot - 2);
    TriggerGuard(s, g, g.recBot);
    Rail(s, g);
    Sight(s, g);
}

void DrawRevolver(Svg& s, const GunLook& g) {
    float t = g.barrelThick;
    // The cylinder takes the front 70 percent of the space between the barrel and the back of the
    // frame: from 400 to 600 it is 140 long and ends at 540.
    float cx0 = g.barrelEnd, cylW = (g.recX1 - g.barrelEnd) * 0.7f, cx1 = cx0 + cylW;
    // Sized from the barrel's thickness, and reaching much further below the bore than above, so
    // the barrel lines up with the upper part of the cylinder. At a thickness of 30 it runs from
    // 24 above the bore to 60 below.
    float cTop = g.boreY - t * 0.8f, cBot = g.boreY + t * 2.0f, back = g.recX1;
    // On a chrome frame the cylinder turns to steel, so the two can be told apart.
    Mat cylinder = g.recMat == Mat::Chrome ? Mat::Steel : g.recMat;
    // grip: down and back from the frame, rounded at the butt
    float sl = g.gripSlant, len = g.gripLen;
    std::string grip = "M" + P(cx1 - 8, cBot + 8) + "L" + P(back - 6, cTop + 26) + "Q" + P(back + 20, cTop + 34) +
                       P(back + sl * 0.45f, cBot + 24) + "L" + P(back + sl, cBot + len - 20) + "Q" +
                       P(back + sl + 4, cBot + len + 10) + P(back + sl - 34, cBot + len + 6) + "L" +
                       P(cx1 + sl * 0.55f, cBot + len - 6) + "Q" + P(cx1 + 6, cBot + 50) + P(cx1 - 8, cBot + 8) + "Z";
    s.Path(grip, g.gripMat);
    for (int i = 0; i < 4; ++i) {
        float y = cBot + 28 + float(i) * (len - 50) / 4;
        // How far down the grip this groove lies, from 0 to 1. The front and back edges slant by
        // different amounts, so both ends of the groove are computed from it.
        float f = (y - cBot) / len;
        s.Line(cx1 + sl * 0.55f * f + 10, y, back + sl * f - 10, y - 6, "#000000", 2, 0.3f);
    }
    s.Dot(back + sl * 0.3f, cBot + len * 0.45f, 6, "#C9A24A", 0.9f);   // grip screw
    // frame: top strap, the window of the cylinder, the part under it
    s.Poly({{cx0 - 8, cTop - 8}, {back - 18, cTop - 8}, {back, cTop + 6}, {back - 4, cBot + 16}, {cx0 + 18, cBot + 16},
            {cx0 - 8, cBot - 4}}, g.recMat);
    s.Poly({{back - 26, cTop - 6}, {back + 10, cTop - 26}, {back + 18, cTop - 18}, {back + 2, cTop + 8}}, g.metal);   // hammer
    s.Rect(cx0, cTop, cylW, cBot - cTop, 10, cylinder);
    Skin(s, g, Box(cx0 + 8, cx1 - 8, cTop, cBot), 1, cylinder);
    // The flutes are lines over the skin, so they remain visible on a patterned cylinder.
    for (int i = 1; i <= 3; ++i) {
        float y = cTop + (cBot - cTop) * float(i) / 4;
        s.Line(cx0 + 12, y, cx1 - 12, y, "#000000", 4, 0.32f);
    }
    // barrel, the lug under it and the rib on top
    s.Rect(g.muzzleX, g.boreY - t / 2, g.barrelEnd - g.muzzleX + 8, t, 3, g.recMat);
    s.Rect(g.muzzleX + 6, g.boreY + t / 2 - 2, g.barrelEnd - g.muzzleX - 2, t * 0.6f, 5, g.recMat);
    // One region for the barrel and the lug under it, so a pattern runs across both. Its lower
    // edge, boreY + t / 2 + t * 0.6 - 2, is the lower edge of the lug.
    Skin(s, g, Box(g.muzzleX + 30, g.barrelEnd - 10, g.boreY - t / 2, g.boreY + t / 2 + t * 0.6f - 2), 0, g.recMat);
    s.Rect(g.muzzleX + 2, g.boreY - t / 2 - 7, g.barrelEnd - g.muzzleX + 4, 8, 2, g.recMat, 2);
    for (float x = g.muzzleX + 26; x < g.barrelEnd - 16; x += 26) s.Rect(x, g.boreY - t / 2 - 5, 12, 3, 1, Mat::Polymer, 0);
    s.Poly({{g.muzzleX + 8, g.boreY - t / 2 - 6}, {g.muzzleX + 24, g.boreY - t / 2 - 6}, {g.muzzleX + 20, g.boreY - t / 2 - 18},
            {g.muzzleX + 12, g.boreY - t / 2 - 18}}, g.metal);
    // The dark opening of the bore at the front face.
    s.Dot(g.muzzleX + 3, g.boreY, t * 0.2f, "#0B0D10");
    // trigger guard and trigger
    std::string guard = "M" + P(cx0 + 28, cBot + 14) + "Q" + P(cx0 + 26, cBot + 52) + P(cx0 + 60, cBot + 50) + "L" +
                        P(cx1 + 2, cBot + 34);
    s.StrokePath(guard, kOutline, 8);
    s.StrokePath(guard, "#7A8290", 4);
    s.StrokePath("M" + P(cx0 + 56, cBot + 14) + "Q" + P(cx0 + 50, cBot + 30) + P(cx0 + 60, cBot + 40), "#2B2F36", 6);
}

void DrawMinigun(Svg& s, const GunLook& g) {
    // belt chute from the housing down and back
    s.StrokePath("M" + P(g.recX0 + 60, g.recBot) + "Q" + P(g.recX0 + 80, g.recBot + 110) + P(g.recX1, g.recBot + 120),
                 kOutline, 30);
    s.StrokePath("M" + P(g.recX0 + 60, g.recBot) + "Q" + P(g.recX0 + 80, g.recBot + 110) + P(g.recX1, g.recBot + 120),
                 "#C9A24A", 22);
    for (int i = 0; i < 9; ++i) {
        float t = float(i) / 9;
        // Walks along the curve of the chute: the weights are those of a quadratic curve and the
        // three points are the ones in the path above. Moving the chute means changing both.
        float x = (1 - t) * (1 - t) * (g.recX0 + 60) + 2 * (1 - t) * t * (g.recX0 + 80) + t * t * g.recX1;
        float y = (1 - t) * (1 - t) * g.recBot + 2 * (1 - t) * t * (g.recBot + 110) + t * t * (g.recBot + 120);
        s.Dot(x, y, 4, "#6E5520", 0.8f);
    }
    float gap = 15;
    // Three barrels 15 apart, one on the bore and one on either side, stand in for the round
    // cluster seen from the side.
    for (int i = -1; i <= 1; ++i) {
        float y = g.boreY + gap * float(i) - g.barrelThick / 2;
        s.Rect(g.muzzleX, y, g.barrelEnd - g.muzzleX, g.barrelThick, 4, g.metal, 2.5f);
    }
    // Two clamps, one near the muzzle and one slightly past the middle: with the barrels from 100
    // to 500 the second stands at 330.
    for (float x : {g.muzzleX + 26, (g.muzzleX + g.barrelEnd) * 0.55f})
        s.Rect(x, g.boreY - gap - 16, 22, gap * 2 + 32, 6, Mat::Dark);
    // Comes after the barrels to cover their back ends.
    s.Rect(g.barrelEnd - 10, g.boreY - gap - 26, 60, gap * 2 + 52, 10, Mat::Dark);   // rotor
    s.Rect(g.recX0 + 40, g.recTop, g.recX1 - g.recX0 - 40, g.recBot - g.recTop, 14, g.recMat);
    Skin(s, g, Box(g.recX0 + 52, g.recX1 - 12, g.recTop, g.recBot), 0, g.recMat);
    s.Rect(g.recX0 + 70, g.recTop + 16, 120, 22, 6, Mat::Polymer, 2);
    // The cooling ribs start behind the dark panel and go over the skin.
    for (float x = g.recX0 + 210; x < g.recX1 - 20; x += 16) s.Line(x, g.recTop + 14, x, g.recBot - 14, "#000000", 3, 0.35f);
    // carry handle and rear grip
    s.StrokePath("M" + P(g.recX0 + 90, g.recTop + 2) + "L" + P(g.recX0 + 110, g.recTop - 40) + "L" +
                 P(g.recX1 - 80, g.recTop - 40) + "L" + P(g.recX1 - 60, g.recTop + 2), kOutline, 14);
    s.StrokePath("M" + P(g.recX0 + 90, g.recTop + 2) + "L" + P(g.recX0 + 110, g.recTop - 40) + "L" +
                 P(g.recX1 - 80, g.recTop - 40) + "L" + P(g.recX1 - 60, g.recTop + 2), "#5B6270", 8);
    s.Rect(g.recX1 - 4, g.recTop + 10, 40, 20, 6, Mat::Dark);
    s.Rect(g.gripX + 10, g.recTop + 10, 36, 130, 14, g.gripMat);
    s.Rect(g.gripX - 2, g.recTop + 60, 16, 30, 4, Mat::Crimson, 2);   // trigger button
}

void DrawHeavyMg(Svg& s, const GunLook& g) {
    // belt box under the receiver, belt into its side
    Magazine(s, g);
    // Comes before the jacket, which covers the barrel from guardX0 to guardX1.
    Barrel(s, g);
    float jt = 34, jx0 = g.guardX0, jx1 = g.guardX1;
    // The guard span serves as a perforated jacket of fixed thickness here; guardUp, guardDown and
    // guardMat play no part.
    s.Rect(jx0, g.boreY - jt / 2, jx1 - jx0, jt, 8, g.recMat);
    for (float x = jx0 + 16; x < jx1 - 12; x += 22) s.Ellipse(x, g.boreY, 6, 9, Mat::Polymer, 1.5f);
    s.Rect(g.recX0, g.recTop, g.recX1 - g.recX0, g.recBot - g.recTop, 6, g.recMat);
    Skin(s, g, Box(g.recX0 + 4, g.recX1 - 4, g.recTop, g.recBot), 0, g.recMat);
    Shine(s, g.recX0 + 6, g.recX1 - 6, g.recTop + 3);
    s.Rect(g.recX0 + 20, g.recTop + 16, 100, 18, 4, Mat::Polymer, 2);
    for (float x = g.recX0 + 150; x < g.recX1 - 20; x += 26) s.Dot(x, g.recTop + 50, 6, "#0B0D10", 0.6f);
    s.Rect(g.recX0 + 40, g.recTop - 22, 30, 24, 3, Mat::Dark, 2);   // rear sight leaf
    s.StrokePath("M" + P(jx0 + 60, g.boreY - jt / 2) + "L" + P(jx0 + 80, g.boreY - jt / 2 - 30) + "L" +
                 P(jx0 + 150, g.boreY - jt / 2 - 30) + "L" + P(jx0 + 170, g.boreY - jt / 2), kOutline, 12);
    s.StrokePath("M" + P(jx0 + 60, g.boreY - jt / 2) + "L" + P(jx0 + 80, g.boreY - jt / 2 - 30) + "L" +
                 P(jx0 + 150, g.boreY - jt / 2 - 30) + "L" + P(jx0 + 170, g.boreY - jt / 2), "#7A8290", 6);
    // spade grips at the back
    float bx = g.recX1;
    s.Rect(bx, g.recTop + 20, 40, 24, 4, Mat::Dark);
    // The handles stand behind recX1, so the picture must be at least 60 wider than the receiver's
    // back end.
    s.Rect(bx + 26, g.recTop - 30, 34, 160, 14, Mat::Polymer);
    s.Rect(bx + 8, g.recTop + 50, 22, 26, 4, Mat::Brass, 2);   // butterfly trigger
}

void DrawDoubleBarrel(Svg& s, const GunLook& g) {
    float xe = float(g.w) - 8, t = g.barrelThick;
    // stock with a curved wrist
    std::string d = "M" + P(g.recX1 - 4, g.recTop + 6) + "L" + P(xe, g.stockTop) + "L" + P(xe, g.stockBot) + "Q" +
                    P(g.recX1 + 90, g.stockBot - 30) + P(g.recX1 + 40, g.recBot + 20) + "L" + P(g.recX1 - 4, g.recBot) + "Z";
    s.Path(d, g.stockMat);
    {
        // The butt region begins 70 behind the action, where the wrist has widened enough to hold
        // marks.
        const float a = g.recX1 + 70, b = xe - 12;
        // The top line of the path, which starts 4 inside the action; that is where the + 4 in
        // both terms comes from.
        auto topAt = [&](float x) { return g.recTop + 6 + (g.stockTop - g.recTop - 6) * (x - g.recX1 + 4) / (xe - g.recX1 + 4); };
        auto botAt = [&](float x) {
            // The same three points as the Q of the stock path, from the butt forward; the 4 keeps
            // marks off the edge.
            return CurveY({xe, g.stockBot}, {g.recX1 + 90, g.stockBot - 30}, {g.recX1 + 40, g.recBot + 20}, x) - 4;
        };
        if (b > a) Skin(s, g, {a, b, topAt(a), topAt(b), botAt(a), std::min(botAt(b), g.stockBot)}, 2, g.stockMat);
    }
    s.Rect(xe - 12, g.stockTop, 12, g.stockBot - g.stockTop, 3, Mat::Polymer);
    // boreY is the seam between the two barrels: this one ends there and the next starts there.
    s.Rect(g.muzzleX, g.boreY - t, g.barrelEnd - g.muzzleX, t, 5, g.metal);
    s.Rect(g.muzzleX, g.boreY, g.barrelEnd - g.muzzleX, t, 5, g.metal);
    s.Rect(g.muzzleX + 2, g.boreY - t - 5, g.barrelEnd - g.muzzleX - 4, 6, 2, g.metal, 2);
    s.Dot(g.muzzleX + 8, g.boreY - t - 8, 4, "#C9A24A");   // bead sight
    // fore-end under the barrels
    s.Rect(g.guardX0, g.boreY + t - 6, g.guardX1 - g.guardX0, 26, 10, g.guardMat);
    Skin(s, g, Box(g.guardX0 + 8, g.guardX1 - 8, g.boreY + t - 6, g.boreY + t + 20), 1, g.guardMat);
    // action with two hammers
    s.Poly({{g.recX0, g.recTop + 8}, {g.recX0 + 10, g.recTop}, {g.recX1, g.recTop + 4}, {g.recX1, g.recBot},
            {g.recX0, g.recBot + 8}}, g.recMat);
    s.Poly({{g.recX1 - 36, g.recTop + 2}, {g.recX1 - 10, g.recTop - 26}, {g.recX1 - 2, g.recTop - 20}, {g.recX1 - 18, g.recTop + 4}}, g.metal);
    // The second hammer is the first moved 14 back and a little lower, so both can be seen from
    // the side.
    s.Poly({{g.recX1 - 22, g.recTop + 4}, {g.recX1 + 4, g.recTop - 22}, {g.recX1 + 12, g.recTop - 16}, {g.recX1 - 4, g.recTop + 6}}, g.metal);
    // This gun has no separate grip to place the trigger guard by. A copy with gripX 10 behind the
    // action puts the bow from 42 ahead of the action's back to 14 behind it; the look itself is
    // const and shared.
    GunLook gg = g;
    gg.gripX = g.recX1 + 10;
    TriggerGuard(s, gg, g.recBot);
}

void DrawTube(Svg& s, const GunLook& g) {
    float xe = float(g.w) - 14, t = g.barrelThick, top = g.boreY - t / 2;
    // grips and shoulder rest under the tube
    s.Rect(g.guardX0, g.boreY + t / 2 - 4, 30, 80, 10, g.gripMat);
    // Tucked 4 under the tube, which is drawn afterwards and hides the joint.
    Grip(s, g, g.boreY + t / 2 - 4);
    s.Rect(g.recX0, g.boreY + t / 2 - 6, g.recX1 - g.recX0, 40, 12, Mat::Polymer);
    // the tube, flared at the back, a rim at the muzzle and a nose cone inside it
    s.Rect(g.muzzleX + 14, top, xe - g.muzzleX - 90, t, 8, g.recMat);
    // Stays between the muzzle rim and the flare, where the tube is straight.
    Skin(s, g, Box(g.muzzleX + 40, xe - 84, top, top + t), 0, g.recMat);
    // The flare widens by 14 on both sides toward the back. It starts at xe - 80, 4 before the
    // tube ends, so the two overlap.
    s.Poly({{xe - 80, top}, {xe, top - 14}, {xe, top + t + 14}, {xe - 80, top + t}}, g.recMat);
    s.Rect(g.muzzleX, top - 6, 26, t + 12, 6, g.metal);
    // The front of the loaded round reaches 6 out of the muzzle, so it has to be drawn over the
    // rim.
    s.Poly({{g.muzzleX - 6, g.boreY}, {g.muzzleX + 10, top + 8}, {g.muzzleX + 10, top + t - 8}}, Mat::Olive, 2);
    for (float x : {g.muzzleX + 150, xe - 200}) s.Rect(x, top - 3, 16, t + 6, 3, Mat::Dark, 2);   // bands
    // sights
    s.Rect(g.sightX0, top - 30, 8, 30, 2, Mat::Dark, 2);
    s.Rect(g.sightX0 - 14, top - 34, 36, 8, 2, Mat::Dark, 2);
    s.Rect(g.sightX1, top - 26, 40, 26, 4, Mat::Dark, 2);
    s.Line(g.muzzleX + 40, top + 12, xe - 100, top + 12, "#FFFFFF", 3, 0.25f);
}

void DrawDrumLauncher(Svg& s, const GunLook& g) {
    float t = g.barrelThick, top = g.boreY - t / 2;
    Stock(s, g);
    // short fat barrel with a foregrip
    s.Rect(g.guardX0, g.boreY + t / 2 - 4, 32, 84, 10, Mat::Polymer);
    s.Rect(g.muzzleX, top, g.barrelEnd - g.muzzleX + 6, t, 6, g.metal);
    s.Rect(g.muzzleX, top - 4, 18, t + 8, 4, Mat::Dark);
    // the drum and its frame
    s.Rect(g.recX0 - 8, g.recTop + 10, g.recX1 - g.recX0 + 16, 20, 4, Mat::Dark);   // top rail
    // The drum begins 26 under recTop and so tucks 4 under the lower edge of the top rail.
    float dTop = g.recTop + 26, dBot = g.recBot;
    s.Rect(g.recX0, dTop, g.recX1 - g.recX0, dBot - dTop, 30, g.recMat, 4);
    // The drum's corners are rounded by 30, so the region keeps 24 away from both ends.
    Skin(s, g, Box(g.recX0 + 24, g.recX1 - 24, dTop, dBot), 0, g.recMat);
    for (int i = 0; i < 5; ++i) {
        // The first line starts 24 in and the last ends near the far side: for a drum 300 long the
        // starts are 60 apart, and each line leans back by 34.
        float x = g.recX0 + 24 + float(i) * (g.recX1 - g.recX0 - 60) / 4;
        s.Line(x, dTop + 8, x + 34, dBot - 8, "#000000", 6, 0.3f);
    }
    s.Rect(g.recX0 - 6, dTop + 10, 14, dBot - dTop - 20, 6, Mat::Dark, 2.5f);
    s.Rect(g.recX1 - 10, g.recTop + 30, 60, g.recBot - g.recTop - 40, 8, Mat::Dark);
    // Starts 18 above the lower edge of the drum so that the grip overlaps the frame.
    Grip(s, g, g.recBot - 18);
    TriggerGuard(s, g, g.recBot - 16);
    GunLook raised = g;
    // A larger y is lower, so this sets the sight 12 below recTop, onto the top rail, which runs
    // from 10 to 30 below it. It works on a copy to leave the table entry alone.
    raised.recTop = g.recTop + 12;
    Sight(s, raised);
}

// The fuze of a hand grenade: a neck on top, the lever down the right side, the pin ring left.
void Fuze(Svg& s, const GunLook& g, float cx, float top) {
    float neckW = g.w * 0.2f;
    // The pin ring is made of two half arcs because an SVG arc that ends where it starts draws
    // nothing. The first small move goes from the centre to the left end of the circle.
    s.StrokePath("M" + P(cx - neckW * 0.5f - 6, top - 24) + "m-18,0 a18,18 0 1,0 36,0 a18,18 0 1,0 -36,0", kOutline, 8);
    s.StrokePath("M" + P(cx - neckW * 0.5f - 6, top - 24) + "m-18,0 a18,18 0 1,0 36,0 a18,18 0 1,0 -36,0", "#C9CED8", 4);
    // The neck goes over the ring and covers where they meet. It reaches 4 below top, into the
    // body.
    s.Rect(cx - neckW * 0.5f, top - 40, neckW, 44, 4, g.metal);
    s.Rect(cx - neckW * 0.5f - 4, top - 48, neckW + 8, 12, 4, g.metal);
    // The lever leaves the cap, bends out and runs down along the body for 30 percent of the
    // picture's height. Its widths are shares of g.w, so it fits bodies of different size.
    std::string lever = "M" + P(cx + neckW * 0.5f - 2, top - 46) + "L" + P(cx + neckW * 0.5f + 24, top - 40) + "Q" +
                        P(cx + g.w * 0.36f, top + 40) + P(cx + g.w * 0.3f, top + g.h * 0.3f) + "L" +
                        P(cx + g.w * 0.26f, top + g.h * 0.3f) + "Q" + P(cx + g.w * 0.3f, top + 40) +
                        P(cx + neckW * 0.5f + 8, top - 30) + "Z";
    s.Path(lever, g.metal, 2.5f);
}

void DrawGrenade(Svg& s, const GunLook& g) {
    float cx = g.w * 0.5f, cy = g.h * 0.6f, rx = g.w * 0.3f, ry = g.h * 0.3f;
    s.Ellipse(cx, cy, rx, ry, g.recMat, 4);
    Skin(s, g, Oval(cx, cy, rx, ry), 0, g.recMat);
    // the segments of the body
    for (int i = -3; i <= 3; ++i) {
        float y = cy + ry * float(i) / 4;
        // Half the width of the ellipse at this height, so the groove ends at the rim: two steps
        // from the middle gives sqrt(1 - 4 / 16), or 0.87 of the radius. The 4 taken off leaves
        // room for the round cap.
        float half = rx * std::sqrt(std::max(0.0f, 1 - float(i * i) / 16.0f));
        s.Line(cx - half + 4, y, cx + half - 4, y, "#000000", 4, 0.35f);
    }
    for (int i = -2; i <= 2; ++i) {
        float x = cx + rx * float(i) / 3;
        // The same for upright grooves, with thirds instead of quarters: one step out gives sqrt(8
        // / 9), or 0.94.
        float half = ry * std::sqrt(std::max(0.0f, 1 - float(i * i) / 9.0f));
        s.Line(x, cy - half + 4, x, cy + half - 4, "#000000", 4, 0.35f);
    }
    // A faint white oval up and to the left, the gloss of a round body.
    s.Raw("<ellipse cx=\"" + Num(cx - rx * 0.35f) + "\" cy=\"" + Num(cy - ry * 0.45f) + "\" rx=\"" + Num(rx * 0.22f) +
          "\" ry=\"" + Num(ry * 0.12f) + "\" fill=\"#FFFFFF\" fill-opacity=\"0.25\"/>");
    Fuze(s, g, cx, cy - ry + 6);
}

void DrawRoundBomb(Svg& s, const GunLook& g) {
    // The body sits left of the middle and low in the picture, which leaves room for the fuse that
    // rises to the right.
    float cx = g.w * 0.46f, cy = g.h * 0.64f, r = g.w * 0.32f;
    const std::string fuse = "M" + P(cx + 6, cy - r - 30) + "Q" + P(cx + 26, cy - r - 80) + P(cx + 70, cy - r - 60) +
                             "T" + P(cx + 110, cy - r - 84);
    // The fuse comes first, so the metal cap covers its lower end.
    s.StrokePath(fuse, kOutline, 9);
    s.StrokePath(fuse, "#C8B48A", 5);
    s.Circle(cx, cy, r, g.recMat, 4);
    Skin(s, g, Oval(cx, cy, r, r), 0, g.recMat);
    s.Raw("<ellipse cx=\"" + Num(cx - r * 0.38f) + "\" cy=\"" + Num(cy - r * 0.42f) + "\" rx=\"" + Num(r * 0.28f) +
          "\" ry=\"" + Num(r * 0.16f) + "\" fill=\"#FFFFFF\" fill-opacity=\"0.22\"/>");
    s.Rect(cx - 26, cy - r - 34, 52, 40, 6, g.metal);
    s.Line(cx - 22, cy - r - 14, cx + 22, cy - r - 14, "#000000", 3, 0.3f);
    // the spark at the end of the fuse
    float sx = cx + 110, sy = cy - r - 84;
    s.Raw("<polygon points=\"" + P(sx, sy - 22) + P(sx + 6, sy - 6) + P(sx + 22, sy) + P(sx + 6, sy + 6) + P(sx, sy + 22) +
          P(sx - 6, sy + 6) + P(sx - 22, sy) + P(sx - 6, sy - 6) + "\" fill=\"#FFD27A\"/>");
    s.Dot(sx, sy, 6, "#FFFFFF");
}

void DrawStunGrenade(Svg& s, const GunLook& g) {
    float x0 = g.w * 0.24f, x1 = g.w * 0.76f, top = g.h * 0.3f, bot = g.h * 0.95f;
    s.Rect(x0, top, x1 - x0, bot - top, 14, g.recMat, 4);
    // The end caps cover the first 14 and the last 16 pixels of the body, so the region leaves
    // them out.
    Skin(s, g, Box(x0 + 6, x1 - 6, top + 14, bot - 16), 0, g.recMat);
    // Five rows of three vents. The columns lie at 0.22, 0.5 and 0.78 of the width, evenly around
    // the middle.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            s.Ellipse(x0 + (x1 - x0) * (0.22f + 0.28f * float(col)), top + 30 + row * (bot - top - 50) / 4, 9, 12,
                      Mat::Polymer, 1.5f);
    s.Rect(x0 - 4, top - 4, x1 - x0 + 8, 18, 6, g.metal);
    s.Rect(x0 - 4, bot - 16, x1 - x0 + 8, 18, 6, g.metal);
    Fuze(s, g, (x0 + x1) * 0.5f, top - 2);
}

void DrawBlaster(Svg& s, const GunLook& g) {
    float t = g.barrelThick;
    // grip, then body, emitter, coils and fins
    Grip(s, g, g.recBot - 4);
    TriggerGuard(s, g, g.recBot - 2);
    std::string body = "M" + P(g.recX0, g.boreY - 24) + "L" + P(g.recX0 + 40, g.recTop) + "L" + P(g.recX1 - 30, g.recTop) +
                       "Q" + P(g.recX1 + 10, g.recTop) + P(g.recX1 + 6, g.boreY) + "L" + P(g.recX1 - 20, g.recBot) + "L" +
                       P(g.recX0 + 60, g.recBot) + "L" + P(g.recX0, g.boreY + 20) + "Z";
    s.Path(body, g.recMat);
    // From recX0 + 60 to recX1 - 30 the body has its full top and its full bottom edge at once;
    // outside that span the nose and tail slope and a box would stick out.
    Skin(s, g, Box(g.recX0 + 60, g.recX1 - 30, g.recTop, g.recBot), 0, g.recMat);
    Shine(s, g.recX0 + 44, g.recX1 - 30, g.recTop + 3);
    s.Rect(g.recX0 + 70, g.boreY - 10, 160, 20, 10, g.accent, 2);   // power cell window
    s.Line(g.recX0 + 80, g.boreY - 4, g.recX0 + 220, g.boreY - 4, "#FFFFFF", 3, 0.7f);
    s.Poly({{g.recX0 + 90, g.recTop}, {g.recX0 + 130, g.recTop - 34}, {g.recX0 + 200, g.recTop - 34}, {g.recX0 + 220, g.recTop}}, g.metal);
    s.Rect(g.muzzleX + 30, g.boreY - t / 2, g.barrelEnd - g.muzzleX - 24, t, t / 2, g.metal);
    // Four coils 38 apart around the emitter. They are 24 taller than it, so they stand out by 12
    // above and below.
    for (int i = 0; i < 4; ++i) {
        float x = g.muzzleX + 60 + i * 38.0f;
        s.Rect(x, g.boreY - t / 2 - 12, 18, t + 24, 9, g.accent, 2.5f);
    }
    s.Poly({{g.muzzleX, g.boreY}, {g.muzzleX + 34, g.boreY - t / 2 - 10}, {g.muzzleX + 34, g.boreY + t / 2 + 10}}, g.metal);
    s.Dot(g.muzzleX + 6, g.boreY, 5, "#E8FDFF");
    s.Poly({{g.recX1 - 80, g.recBot - 2}, {g.recX1 - 30, g.recBot + 40}, {g.recX1 - 10, g.recBot + 40}, {g.recX1 - 30, g.recBot - 2}}, g.metal);
}

void DrawFlamer(Svg& s, const GunLook& g) {
    float t = g.barrelThick;
    Stock(s, g);
    // fuel tank under the body
    s.Rect(g.magX, g.recBot - 6, g.magW, g.magLen, g.magLen / 2, g.magMat);
    // The tank's ends are half circles with a radius of magLen / 2. The region covers just the
    // straight piece between them.
    Skin(s, g, Box(g.magX + g.magLen * 0.5f, g.magX + g.magW - g.magLen * 0.5f, g.recBot - 6, g.recBot - 6 + g.magLen), 4, g.magMat);
    s.Rect(g.magX + 20, g.recBot + 6, g.magW - 40, 8, 3, Mat::Arctic, 0);
    s.Rect(g.magX + g.magW - 30, g.recBot - 12, 20, 14, 3, g.metal, 2);
    // nozzle with a perforated heat shield and a front handle
    s.Rect(g.muzzleX + 20, g.boreY - t / 2, g.barrelEnd - g.muzzleX - 10, t, 6, g.metal);
    s.Poly({{g.muzzleX, g.boreY - t / 2 - 8}, {g.muzzleX + 26, g.boreY - t / 2}, {g.muzzleX + 26, g.boreY + t / 2},
            {g.muzzleX, g.boreY + t / 2 + 8}}, Mat::Dark);
    s.Rect(g.muzzleX + 60, g.boreY - t / 2 - 10, 170, t + 20, 10, Mat::Dark);
    // The holes of the shield lie on the bore, 20 apart.
    for (float x = g.muzzleX + 76; x < g.muzzleX + 220; x += 20) s.Dot(x, g.boreY, 5, "#0B0D10", 0.8f);
    s.Rect(g.barrelEnd - 30, g.boreY + t / 2, 30, 70, 10, Mat::Polymer);
    s.Dot(g.muzzleX + 12, g.boreY + t / 2 + 14, 7, "#35A8FF", 0.9f);   // pilot light
    // Comes late so that it covers the upper edge of the tank and the back end of the nozzle.
    Receiver(s, g);
    Grip(s, g, g.recBot - 2);
    TriggerGuard(s, g, g.recBot);
}

// ---- sprites -----------------------------------------------------------------------------------

// Every picture of this file, made once.
SpriteCache<>& Sprites() {
    // Created on the first call and kept until the program ends. All pictures share it, so their
    // names begin with "gun/", "round/", "frame/", "fx/" or "icon/", and a name must contain
    // whatever changes the picture.
    static SpriteCache<> sprites;
    return sprites;
}


// Wraps ready SVG text for pictures that use plain colours or gradients of their own, without the
// material table. A gradient named in body has to be defined in defs.
std::string Doc(int w, int h, const std::string& defs, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><defs>" + defs + "</defs>" + body +
           "</svg>";
}

// A gradient from the middle of the shape's box to its edge. The second value of a stop is
// attribute text, so it can hold an opacity besides the colour.
std::string Radial(const char* id, std::initializer_list<std::pair<int, std::string>> stops) {
    std::string s = std::string("<radialGradient id=\"") + id + "\" cx=\"50%\" cy=\"50%\" r=\"50%\">";
    for (auto& [at, color] : stops) s += "<stop offset=\"" + std::to_string(at) + "%\" " + color + "/>";
    return s + "</radialGradient>";
}

// Returns the SVG text and sets w and h to its size. For an unknown kind the text is empty and w
// and h stay as they were, so callers test the text first.
std::string RoundSvg(std::string_view kind, int& w, int& h) {
    // A standing round: case (brass), projectile on top; shells and launcher rounds differ.
    auto cartridge = [&](int cw, int ch, float caseH, float neck, Mat tip) {
        w = cw;
        h = ch;
        Svg c(cw, ch);
        // With a margin of 4 and y counted from the top, a pistol round of 60 by 140 with a case
        // of 80 has its base at 136 and the case top at 56.
        float x0 = 4, x1 = float(cw) - 4, bot = float(ch) - 4, caseTop = bot - caseH;
        // The neck's width as a share of the picture, centred: 0.8 of 60 gives 48, from 6 to 54.
        float nx0 = float(cw) * 0.5f - float(cw) * neck * 0.5f, nx1 = float(cw) * 0.5f + float(cw) * neck * 0.5f;
        // The control point lies above the picture, but a quadratic curve goes just half way to
        // it, so the tip ends at y = 0.
        c.Path("M" + P(nx0 + 2, 6) + "Q" + P(float(cw) * 0.5f, -6) + P(nx1 - 2, 6) + "L" + P(nx1, caseTop) + "L" +
               P(nx0, caseTop) + "Z", tip, 2.5f);
        // Below the neck the case widens over 16 pixels to its full width. This is drawn after the
        // projectile and covers its foot.
        c.Path("M" + P(nx0, caseTop) + "L" + P(nx1, caseTop) + "L" + P(nx1, caseTop + 10) + "L" + P(x1, caseTop + 26) +
               "L" + P(x1, bot) + "L" + P(x0, bot) + "L" + P(x0, caseTop + 26) + "L" + P(nx0, caseTop + 10) + "Z",
               Mat::Brass, 2.5f);
        c.Line(x0 + 2, bot - 12, x1 - 2, bot - 12, "#000000", 3, 0.3f);
        return c.Done(false);
    };
    if (kind == "pistol") return cartridge(60, 140, 80, 0.8f, Mat::Chrome);
    if (kind == "magnum") return cartridge(64, 170, 110, 0.8f, Mat::Steel);
    if (kind == "rifle") return cartridge(54, 220, 140, 0.55f, Mat::Brass);
    if (kind == "sniper") return cartridge(54, 260, 170, 0.5f, Mat::Dark);
    if (kind == "heavy") return cartridge(74, 300, 190, 0.5f, Mat::Steel);
    if (kind == "shell") {
        w = 84, h = 210;
        Svg c(w, h);
        c.Rect(6, 6, 72, 150, 8, Mat::Crimson, 2.5f);
        c.Rect(4, 150, 76, 56, 4, Mat::Brass, 2.5f);
        c.Line(10, 40, 74, 40, "#000000", 3, 0.25f);
        return c.Done(false);
    }
    if (kind == "grenade40") {
        w = 110, h = 180;
        Svg c(w, h);
        c.Path("M" + P(8, 90) + "Q" + P(10, 4) + P(55, 4) + "Q" + P(100, 4) + P(102, 90) + "Z", Mat::Olive, 2.5f);
        c.Rect(6, 88, 98, 86, 6, Mat::Steel, 2.5f);
        c.Rect(6, 98, 98, 10, 2, Mat::Brass, 1.5f);
        return c.Done(false);
    }
    if (kind == "rocket") {
        w = 110, h = 330;
        Svg c(w, h);
        c.Poly({{30, 250}, {4, 326}, {40, 300}}, Mat::Dark, 2.5f);
        c.Poly({{80, 250}, {106, 326}, {70, 300}}, Mat::Dark, 2.5f);
        c.Rect(32, 120, 46, 190, 6, Mat::Olive, 2.5f);
        c.Path("M" + P(22, 130) + "Q" + P(20, 40) + P(55, 6) + "Q" + P(90, 40) + P(88, 130) + "Z", Mat::Olive, 2.5f);
        c.Line(30, 110, 80, 110, "#000000", 4, 0.3f);
        return c.Done(false);
    }
    if (kind == "grenade" || kind == "flash" || kind == "bomb" || kind == "fuel" || kind == "cell") {
        // One size for the group except the bomb, whose circle of radius 78 needs more width than
        // 130.
        w = kind == "bomb" ? 190 : 130, h = 210;
        Svg c(w, h);
        float cx = float(w) * 0.5f;
        if (kind == "grenade") {
            c.Ellipse(cx, 130, 52, 70, Mat::Olive, 2.5f);
            c.Rect(cx - 16, 40, 32, 30, 3, Mat::Steel, 2.5f);
            c.Line(cx - 40, 130, cx + 40, 130, "#000000", 3, 0.35f);
        } else if (kind == "flash") {
            c.Rect(cx - 40, 60, 80, 144, 10, Mat::Olive, 2.5f);
            c.Rect(cx - 18, 30, 36, 34, 3, Mat::Steel, 2.5f);
            for (int i = 0; i < 3; ++i) c.Ellipse(cx, 96.0f + 34 * float(i), 8, 10, Mat::Polymer, 1);
        } else if (kind == "bomb") {
            c.Circle(cx, 124, 78, Mat::Polymer, 2.5f);
            c.Rect(cx - 18, 28, 36, 24, 3, Mat::Brass, 2.5f);
        } else if (kind == "fuel") {
            c.Rect(cx - 50, 36, 100, 168, 20, Mat::Crimson, 2.5f);
            c.Rect(cx - 18, 10, 36, 30, 4, Mat::Steel, 2.5f);
            c.Raw("<path d=\"M" + P(cx, 80) + "Q" + P(cx + 30, 120) + P(cx, 160) + "Q" + P(cx - 30, 120) + P(cx, 80) +
                  "Z\" fill=\"#FFB020\"/>");
        } else {
            // The remaining kind, "cell": the test around this block lets no other name in.
            c.Rect(cx - 46, 30, 92, 174, 14, Mat::Dark, 2.5f);
            c.Rect(cx - 30, 50, 60, 134, 8, Mat::Glow, 0);
            c.Rect(cx - 14, 14, 28, 20, 4, Mat::Steel, 2.5f);
        }
        return c.Done(false);
    }
    // Empty text is the sign for an unknown kind, which Round turns into null.
    return {};
}

// Returns empty text for a name it doesn't know. RarityFrame repeats the size 480 by 360, so a
// change here must be made there too.
std::string FrameSvg(std::string_view name) {
    // A cell's frame: a transparent middle with the rarity colour along the border.
    const int w = 480, h = 360;
    std::string body, defs;
    if (name == "normal") {
        // The stroke is centred on the rectangle, so at x = 5 with a width of 6 it runs from 2 to
        // 8 and stays inside the picture.
        body = "<rect x=\"5\" y=\"5\" width=\"470\" height=\"350\" rx=\"28\" fill=\"none\" stroke=\"#6E7890\" stroke-width=\"6\"/>";
    } else if (name == "epic") {
        defs = "<linearGradient id=\"e\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"#FFD36E\"/>"
               "<stop offset=\"100%\" stop-color=\"#E08A00\"/></linearGradient>";
        body = "<rect x=\"7\" y=\"7\" width=\"466\" height=\"346\" rx=\"28\" fill=\"none\" stroke=\"url(#e)\" stroke-width=\"10\"/>"
               "<rect x=\"16\" y=\"16\" width=\"448\" height=\"328\" rx=\"22\" fill=\"none\" stroke=\"#FFB020\" stroke-opacity=\"0.35\" stroke-width=\"3\"/>"
               "<polygon points=\"240,2 254,16 240,30 226,16\" fill=\"#FFB020\" stroke=\"#14171C\" stroke-width=\"2\"/>";
    } else if (name == "legend") {
        defs = "<linearGradient id=\"l\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"100%\"><stop offset=\"0%\" stop-color=\"#FF8AC6\"/>"
               "<stop offset=\"50%\" stop-color=\"#FF3D9A\"/><stop offset=\"100%\" stop-color=\"#A0177A\"/></linearGradient>";
        body = "<rect x=\"4\" y=\"4\" width=\"472\" height=\"352\" rx=\"30\" fill=\"none\" stroke=\"#FF3D9A\" stroke-opacity=\"0.35\" stroke-width=\"8\"/>"
               "<rect x=\"9\" y=\"9\" width=\"462\" height=\"342\" rx=\"26\" fill=\"none\" stroke=\"url(#l)\" stroke-width=\"10\"/>";
        // A four-pointed sparkle in each corner: points 16 out along the axes, with the corners
        // between them drawn in to 5.
        for (auto [x, y] : {std::pair{30, 30}, {450, 30}, {30, 330}, {450, 330}})
            body += "<polygon points=\"" + P(float(x), float(y) - 16) + P(float(x) + 5, float(y) - 5) + P(float(x) + 16, float(y)) +
                    P(float(x) + 5, float(y) + 5) + P(float(x), float(y) + 16) + P(float(x) - 5, float(y) + 5) +
                    P(float(x) - 16, float(y)) + P(float(x) - 5, float(y) - 5) + "\" fill=\"#FFFFFF\"/>";
    } else {
        return {};
    }
    return Doc(w, h, defs, body);
}

}  // namespace

namespace GunArt {

// Returns a pointer into the entry GunLooks holds, so the caller doesn't own it. Null means the
// key has no entry.
const GunLook* FindLook(std::string_view key) {
    const WeaponLook* w = GunLooks::Find(key);
    return w ? &w->look : nullptr;
}

// Makes the text anew at each call and stores nothing; Picture is the cached way in. g must
// describe a build listed here, since another one would give a document without shapes.
std::string GunSvg(const GunLook& g, bool mirrored) {
    Svg s(g.w, g.h);
    switch (g.build) {
    case Build::Rifle: DrawRifle(s, g); break;
    case Build::Bullpup: DrawBullpup(s, g); break;
    case Build::Revolver: DrawRevolver(s, g); break;
    case Build::Minigun: DrawMinigun(s, g); break;
    case Build::HeavyMg: DrawHeavyMg(s, g); break;
    case Build::DoubleBarrel: DrawDoubleBarrel(s, g); break;
    case Build::Tube: DrawTube(s, g); break;
    case Build::DrumLauncher: DrawDrumLauncher(s, g); break;
    case Build::Grenade: DrawGrenade(s, g); break;
    case Build::RoundBomb: DrawRoundBomb(s, g); break;
    case Build::StunGrenade: DrawStunGrenade(s, g); break;
    case Build::Blaster: DrawBlaster(s, g); break;
    case Build::Flamer: DrawFlamer(s, g); break;
    }
    return s.Done(mirrored);
}

engine::Sprite Picture(std::string_view key, bool mirrored) {
    const GunLook* look = FindLook(key);
    if (!look) return nullptr;
    // The plain and the mirrored picture are separate entries. FacingRight takes this name apart
    // again, so its form must not change in one place alone.
    std::string name = "gun/" + look->key + (mirrored ? "/mirrored" : "");
    return Sprites().Get(name, [&] { return engine::MakeSvgSprite(name, GunSvg(*look, mirrored), look->w, look->h); });
}

// Exchanges a mirrored gun picture for the plain one of the same gun. Null, pictures other than
// guns and guns already plain come back as they are, so it can be applied twice without effect.
engine::Sprite FacingRight(const engine::Sprite& picture) {
    constexpr std::string_view kMirrored = "/mirrored";
    if (!picture || !picture->name.starts_with("gun/") || !picture->name.ends_with(kMirrored)) return picture;
    const std::string& name = picture->name;
    // Cuts the key out from between prefix and suffix: "gun/x/mirrored" has 14 characters, and 14
    // - 4 - 9 leaves one, "x".
    const std::string key = name.substr(4, name.size() - 4 - kMirrored.size());
    engine::Sprite plain = Picture(key, false);
    // If the key no longer finds a look, the mirrored picture is better than none.
    return plain ? plain : picture;
}

engine::Sprite Round(std::string_view kind) {
    std::string name = "round/" + std::string(kind);
    // Looks in the cache first, so the SVG text isn't built again for a round that is already
    // there.
    if (engine::Sprite known = Sprites().Find(name)) return known;
    int w = 0, h = 0;
    std::string svg = RoundSvg(kind, w, h);
    // Leaves before the cache is touched, so unknown kinds add no entries.
    if (svg.empty()) return nullptr;
    return Sprites().Get(name, [&] { return engine::MakeSvgSprite(name, svg, w, h); });
}

engine::Sprite RarityFrame(std::string_view frame) {
    // The text is built before the cache is asked, because an empty result is what tells that the
    // name is unknown.
    std::string svg = FrameSvg(frame);
    if (svg.empty()) return nullptr;
    std::string name = "frame/" + std::string(frame);
    return Sprites().Get(name, [&] { return engine::MakeSvgSprite(name, svg, 480, 360); });
}

engine::Sprite MuzzleFlash(FlashStyle style) {
    if (style == FlashStyle::None) return nullptr;
    // Small and Rifle have their own sizes; any other style that gets here takes the large one.
    int w = style == FlashStyle::Small ? 150 : (style == FlashStyle::Rifle ? 220 : 300);
    int h = style == FlashStyle::Small ? 100 : (style == FlashStyle::Rifle ? 130 : 190);
    // The width is enough as a name because the three sizes differ in it. Two styles with the same
    // width would share one picture.
    std::string name = "fx/flash/" + std::to_string(w);
    return Sprites().Get(name, [&] {
        float W = float(w), H = float(h), cy = H / 2;
        // Spikes pointing away from the muzzle (to the left), hottest at the muzzle (right edge).
        auto star = [&](float scale, const char* color) {
            std::string pts;
            const int n = 9;
            // Ten points over 2.5 radians, about 72 degrees to either side of straight left. Even
            // ones lie at full radius and odd ones at 0.45 of it, which makes the spikes.
            for (int i = 0; i <= n; ++i) {
                float a = -1.25f + 2.5f * float(i) / float(n);
                float r = (i % 2 == 0 ? 1.0f : 0.45f) * scale;
                // Counted from the right edge to the left. For a width of 220, the fourth step has
                // an angle of -0.14 and ends near 216 - 210 * 0.99 = 8.
                float x = W - 4 - (W - 10) * r * std::cos(a), y = cy + (H * 0.5f - 4) * r * std::sin(a);
                pts += P(x, y);
            }
            // Two points close together at the right edge close the star to a narrow root.
            pts += P(W - 2, cy + H * 0.1f * scale) + P(W - 2, cy - H * 0.1f * scale);
            return "<polygon points=\"" + pts + "\" fill=\"" + color + "\"/>";
        };
        // The largest and reddest star first, so the smaller, brighter ones lie on top of it.
        std::string body = star(1.0f, "#FF7A1A") + star(0.72f, "#FFC23D") + star(0.42f, "#FFF3C0") +
                           "<ellipse cx=\"" + Num(W - 14) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(W * 0.12f) +
                           "\" ry=\"" + Num(H * 0.14f) + "\" fill=\"#FFFFFF\"/>";
        // The pivot is the middle of the right edge, where the spikes meet, so the sprite can be
        // placed by the muzzle point.
        return WithPivot(engine::MakeSvgSprite(name, Doc(w, h, "", body), w, h), {1.0f, 0.5f});
    });
}

engine::Sprite Tracer(Projectile kind) {
    switch (kind) {
    case Projectile::None: return nullptr;
    case Projectile::Bullet:
    case Projectile::Heavy: {
        bool heavy = kind == Projectile::Heavy;
        // Heavy rounds use the same drawing, longer and thicker, under their own name.
        int w = heavy ? 200 : 140, h = heavy ? 18 : 12;
        std::string name = heavy ? "fx/tracer/heavy" : "fx/tracer";
        return Sprites().Get(name, [&] {
            std::string defs = "<linearGradient id=\"t\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\">"
                               "<stop offset=\"0%\" stop-color=\"#FFFFFF\"/><stop offset=\"35%\" stop-color=\"#FFE08A\"/>"
                               "<stop offset=\"100%\" stop-color=\"#FF8A1A\" stop-opacity=\"0\"/></linearGradient>";
            // The gradient runs from a white head at the left to a transparent tail at the right,
            // since guns are drawn pointing left.
            std::string body = "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                               "\" rx=\"" + std::to_string(h / 2) + "\" fill=\"url(#t)\"/>";
            return engine::MakeSvgSprite(name, Doc(w, h, defs, body), w, h);
        });
    }
    case Projectile::Pellets:
        return Sprites().Get("fx/pellets", [] {
            std::string body;
            // Fixed positions in a box of 130 by 60, so a shot looks the same each time.
            const float pts[][2] = {{10, 30}, {40, 14}, {44, 46}, {76, 24}, {90, 52}, {110, 10}, {120, 36}};
            for (auto& p : pts) body += "<circle cx=\"" + Num(p[0]) + "\" cy=\"" + Num(p[1]) + "\" r=\"5\" fill=\"#FFE08A\"/>";
            return engine::MakeSvgSprite("fx/pellets", Doc(130, 60, "", body), 130, 60);
        });
    case Projectile::Fireball:
        return Sprites().Get("fx/fireball", [] {
            std::string defs = Radial("f", {{0, "stop-color=\"#FFFFFF\""}, {35, "stop-color=\"#FFD23D\""},
                                            {70, "stop-color=\"#FF6A1A\" stop-opacity=\"0.8\""},
                                            {100, "stop-color=\"#FF3D1A\" stop-opacity=\"0\""}});
            // The circle fills the picture and its gradient ends fully transparent, so no edge
            // shows.
            return engine::MakeSvgSprite("fx/fireball", Doc(110, 110, defs, "<circle cx=\"55\" cy=\"55\" r=\"55\" fill=\"url(#f)\"/>"), 110, 110);
        });
    }
    // Reached by a projectile kind without a case above.
    return nullptr;
}

engine::Sprite LaserBeam() {
    return Sprites().Get("fx/laser", [] {
        // The glow fades upward and downward from the middle line. The white core lies in its
        // centre, from 19 to 29 of the 48 pixels.
        std::string defs = "<linearGradient id=\"b\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
                           "<stop offset=\"0%\" stop-color=\"#35E0FF\" stop-opacity=\"0\"/>"
                           "<stop offset=\"50%\" stop-color=\"#35E0FF\" stop-opacity=\"0.8\"/>"
                           "<stop offset=\"100%\" stop-color=\"#35E0FF\" stop-opacity=\"0\"/></linearGradient>";
        std::string body = "<rect x=\"0\" y=\"0\" width=\"900\" height=\"48\" rx=\"24\" fill=\"url(#b)\"/>"
                           "<rect x=\"0\" y=\"19\" width=\"900\" height=\"10\" rx=\"5\" fill=\"#FFFFFF\"/>"
                           "<circle cx=\"880\" cy=\"24\" r=\"20\" fill=\"#E8FDFF\"/>";
        // As with the muzzle flash, the pivot is at the right edge, near the bright spot where the
        // beam begins.
        return WithPivot(engine::MakeSvgSprite("fx/laser", Doc(900, 48, defs, body), 900, 48), {1.0f, 0.5f});
    });
}

engine::Sprite BlastFlash() {
    return Sprites().Get("fx/blast", [] {
        std::string defs = Radial("x", {{0, "stop-color=\"#FFFFFF\""}, {25, "stop-color=\"#FFF1B0\""},
                                        {55, "stop-color=\"#FFB020\" stop-opacity=\"0.9\""},
                                        {80, "stop-color=\"#FF5A1A\" stop-opacity=\"0.5\""},
                                        {100, "stop-color=\"#FF3D1A\" stop-opacity=\"0\""}});
        return engine::MakeSvgSprite("fx/blast", Doc(320, 320, defs, "<circle cx=\"160\" cy=\"160\" r=\"160\" fill=\"url(#x)\"/>"), 320, 320);
    });
}

engine::Sprite Cloud() {
    // A small pixel picture instead of SVG: a soft white puff made from a distance formula.
    return Sprites().Get("fx/cloud", [] {
        const int n = 32;
        std::vector<uint32_t> px(size_t(n * n));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The centre of the pixel on a scale from -1 to 1; the half keeps the puff
                // symmetric, with the first column at -0.97 and the last at 0.97.
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                // Opaque up to 0.2 from the centre, then fading evenly to nothing at 1.2. A corner
                // pixel lies 1.37 away and is fully clear.
                float a = std::clamp(1.2f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // White in the three upper bytes and the opacity in the lowest one.
                px[size_t(y * n + x)] = 0xFFFFFF00u | uint32_t(std::lround(a * 255));
            }
        return engine::MakePixelSprite("fx/cloud", n, n, std::move(px));
    });
}

engine::Sprite ReloadPrompt() {
    return Sprites().Get("fx/reload", [] {
        // Two arcs with an arrow head each, turning round the same centre: the usual sign for
        // reloading.
        std::string body =
            "<circle cx=\"70\" cy=\"70\" r=\"66\" fill=\"#1C2029\" stroke=\"#FFB020\" stroke-width=\"6\"/>"
            "<path d=\"M 38,70 A 32,32 0 0,1 96,52\" fill=\"none\" stroke=\"#FFB020\" stroke-width=\"10\" stroke-linecap=\"round\"/>"
            "<polygon points=\"104,36 108,66 80,58\" fill=\"#FFB020\"/>"
            "<path d=\"M 102,70 A 32,32 0 0,1 44,88\" fill=\"none\" stroke=\"#FFB020\" stroke-width=\"10\" stroke-linecap=\"round\"/>"
            "<polygon points=\"36,104 32,74 60,82\" fill=\"#FFB020\"/>";
        return engine::MakeSvgSprite("fx/reload", Doc(140, 140, "", body), 140, 140);
    });
}

engine::Sprite Aura(int w, int h) {
    // The size is part of the name, so each pair of w and h that is asked for becomes a sprite of
    // its own.
    std::string name = "fx/aura/" + std::to_string(w) + "x" + std::to_string(h);
    return Sprites().Get(name, [&] {
        std::string defs = Radial("a", {{0, "stop-color=\"#35E0FF\" stop-opacity=\"0.55\""},
                                        {60, "stop-color=\"#35E0FF\" stop-opacity=\"0.25\""},
                                        {100, "stop-color=\"#35E0FF\" stop-opacity=\"0\""}});
        // Whole-number halves: for an odd size such as 101 the radius is 50 and one pixel stays
        // empty at the edge.
        std::string body = "<ellipse cx=\"" + std::to_string(w / 2) + "\" cy=\"" + std::to_string(h / 2) + "\" rx=\"" +
                           std::to_string(w / 2) + "\" ry=\"" + std::to_string(h / 2) + "\" fill=\"url(#a)\"/>";
        return engine::MakeSvgSprite(name, Doc(w, h, defs, body), w, h);
    });
}

engine::Sprite Stage() {
    return Sprites().Get("fx/stage", [] {
        std::string defs = "<linearGradient id=\"s\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\">"
                           "<stop offset=\"0%\" stop-color=\"#0C0E13\"/><stop offset=\"55%\" stop-color=\"#1A1F2A\"/>"
                           "<stop offset=\"100%\" stop-color=\"#0C0E13\"/></linearGradient>";
        std::string body = "<rect width=\"540\" height=\"960\" fill=\"url(#s)\"/>";
        // Grid lines every 80: eleven across, from 80 to 880, and below six upright ones, from 80
        // to 480. The outer borders get none.
        for (int i = 1; i < 12; ++i)
            body += "<line x1=\"0\" y1=\"" + std::to_string(i * 80) + "\" x2=\"540\" y2=\"" + std::to_string(i * 80) +
                    "\" stroke=\"#3A4150\" stroke-opacity=\"0.25\" stroke-width=\"1\"/>";
        for (int i = 1; i < 7; ++i)
            body += "<line x1=\"" + std::to_string(i * 80) + "\" y1=\"0\" x2=\"" + std::to_string(i * 80) +
                    "\" y2=\"960\" stroke=\"#3A4150\" stroke-opacity=\"0.25\" stroke-width=\"1\"/>";
        return engine::MakeSvgSprite("fx/stage", Doc(540, 960, defs, body), 540, 960);
    });
}

engine::Sprite Icon(std::string_view which) {
    std::string name = "icon/" + std::string(which);
    // A known icon returns at once; the text below is built just for the first request.
    if (engine::Sprite known = Sprites().Find(name)) return known;
    // A name ending in "_select" asks for the chosen state of the icon before it: "home_select"
    // draws "home" in dark ink on a cyan disc. Longer than 7 means that something is left in front
    // of the suffix. The cache name keeps the suffix, so both states are stored.
    bool selected = which.size() > 7 && which.substr(which.size() - 7) == "_select";
    std::string_view base = selected ? which.substr(0, which.size() - 7) : which;
    const char* ink = selected ? "#101218" : "#F2F4F8";
    std::string body = selected ? "<circle cx=\"48\" cy=\"48\" r=\"46\" fill=\"#35E0FF\"/>" : "";
    // These two helpers append to body in the current ink, so the branches below name just the
    // shape. The disc of a chosen icon is already in body and stays underneath.
    auto stroke = [&](const std::string& d, int width = 8) {
        body += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"" + std::to_string(width) +
                "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    };
    auto fill = [&](const std::string& d) { body += "<path d=\"" + d + "\" fill=\"" + ink + "\"/>"; };
    const std::string cloud = "M 26,58 A 14,14 0 0,1 30,32 A 18,18 0 0,1 64,28 A 14,14 0 0,1 70,58 Z";
    if (base == "back") {
        stroke("M 58,20 L 30,48 L 58,76", 10);
    } else if (base == "settings") {
        for (int i = 0; i < 8; ++i) {
            // Eight short strokes, 45 degrees apart, from radius 26 to 38, form the teeth around
            // the ring.
            float a = float(i) * engine::Mathf::Pi / 4;
            stroke("M " + P(48 + 26 * std::cos(a), 48 + 26 * std::sin(a)) + "L " + P(48 + 38 * std::cos(a), 48 + 38 * std::sin(a)), 12);
        }
        body += std::string("<circle cx=\"48\" cy=\"48\" r=\"24\" fill=\"none\" stroke=\"") + ink + "\" stroke-width=\"10\"/>";
    } else if (base == "zoom_in" || base == "zoom_out") {
        body += std::string("<circle cx=\"40\" cy=\"40\" r=\"24\" fill=\"none\" stroke=\"") + ink + "\" stroke-width=\"8\"/>";
        stroke("M 58,58 L 80,80", 12);
        // Both lenses get the level bar; the upright one added for "zoom_in" turns the minus into
        // a plus.
        stroke("M 28,40 L 52,40", 7);
        if (base == "zoom_in") stroke("M 40,28 L 40,52", 7);
    } else if (base == "weather") {
        // The sun goes first so the cloud covers part of it.
        body += "<circle cx=\"62\" cy=\"30\" r=\"14\" fill=\"#FFB020\"/>";
        fill(cloud);
    } else if (base == "rain") {
        fill(cloud);
        for (int i = 0; i < 3; ++i) stroke("M " + P(34 + 14.0f * float(i), 66) + "L " + P(28 + 14.0f * float(i), 84), 6);
    } else if (base == "smoke") {
        for (int i = 0; i < 3; ++i)
            stroke("M 16," + std::to_string(30 + 18 * i) + " Q 32," + std::to_string(20 + 18 * i) + " 48," +
                   std::to_string(30 + 18 * i) + " T 80," + std::to_string(30 + 18 * i), 7);
    } else if (base == "snow") {
        for (int i = 0; i < 3; ++i) {
            // Three lines through the centre, 60 degrees apart, make the six arms.
            float a = float(i) * engine::Mathf::Pi / 3;
            stroke("M " + P(48 + 32 * std::cos(a), 48 + 32 * std::sin(a)) + "L " + P(48 - 32 * std::cos(a), 48 - 32 * std::sin(a)), 7);
        }
    } else if (base == "ad") {
        // Replaces body instead of adding to it, so this icon looks the same in the chosen state.
        // The "lock" icon does likewise.
        body = "<circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"#FFB020\" stroke=\"#14171C\" stroke-width=\"4\"/>"
               "<polygon points=\"38,28 70,48 38,68\" fill=\"#FFFFFF\"/>";
    } else if (base == "lock") {
        body = "<path d=\"M 30,44 L 30,32 A 18,18 0 0,1 66,32 L 66,44\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"9\"/>"
               "<rect x=\"20\" y=\"42\" width=\"56\" height=\"44\" rx=\"8\" fill=\"#F2F4F8\"/>";
    } else if (base == "list") {
        // Rows of a list: a dot and a line each.
        for (int i = 0; i < 3; ++i) {
            const float y = 26 + 22.0f * float(i);
            body += "<circle cx=\"22\" cy=\"" + Num(y) + "\" r=\"6\" fill=\"" + ink + "\"/>";
            stroke("M 38," + Num(y) + " L 78," + Num(y), 8);
        }
    } else if (base == "heart" || base == "heart_full") {
        const std::string heart = "M 48,80 C 20,60 10,44 14,32 C 18,18 36,14 48,30 C 60,14 78,18 82,32 C 86,44 76,60 48,80 Z";
        // The empty heart is an outline in the current ink, while the full one keeps its own pink
        // in either state.
        if (base == "heart") stroke(heart, 7);
        else body += "<path d=\"" + heart + "\" fill=\"#FF3D9A\" stroke=\"#14171C\" stroke-width=\"3\"/>"
                     "<path d=\"M 24,30 C 26,24 32,22 36,24\" fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.6\""
                     " stroke-width=\"5\" stroke-linecap=\"round\"/>";
    } else if (base == "home") {
        stroke("M 18,46 L 48,20 L 78,46", 9);
        stroke("M 28,42 L 28,76 L 68,76 L 68,42", 8);
        stroke("M 42,76 L 42,58 L 54,58 L 54,76", 6);
    } else if (base == "play") {
        body += std::string("<polygon points=\"32,22 76,48 32,74\" fill=\"") + ink + "\"/>";
    } else if (base == "mode_single" || base == "mode_burst" || base == "mode_auto") {
        // Rounds standing side by side: one, a burst of three, or a stream with speed lines.
        const int rounds = base == "mode_single" ? 1 : 3;
        // Centres the group on 48: three rounds stand at 26, 48 and 70. The automatic mode moves
        // them 8 to the left, to 18, 40 and 62, which makes room for the speed lines from 78 to
        // 90.
        const float gap = 22, first = 48 - gap * float(rounds - 1) * 0.5f - (base == "mode_auto" ? 8 : 0);
        for (int i = 0; i < rounds; ++i) {
            const float x = first + gap * float(i);
            body += "<path d=\"M " + P(x - 8, 78) + " L " + P(x - 8, 36) + " Q " + P(x, 14) + " " + P(x + 8, 36) +
                    " L " + P(x + 8, 78) + " Z\" fill=\"#C9A24A\" stroke=\"#14171C\" stroke-width=\"3\"/>";
            body += "<rect x=\"" + std::to_string(int(x - 9)) + "\" y=\"70\" width=\"18\" height=\"9\" fill=\"#8A6A2A\"/>";
        }
        if (base == "mode_auto")
            for (int i = 0; i < 3; ++i) stroke("M " + P(78, 34 + 14.0f * float(i)) + "L " + P(90, 34 + 14.0f * float(i)), 5);
    } else if (base == "mode_shake") {
        // A phone between motion arcs.
        body += std::string("<rect x=\"34\" y=\"18\" width=\"28\" height=\"60\" rx=\"6\" fill=\"none\" stroke=\"") + ink +
                "\" stroke-width=\"7\"/>";
        stroke("M 20,30 Q 10,48 20,66", 6);
        stroke("M 76,30 Q 86,48 76,66", 6);
        stroke("M 44,70 L 52,70", 5);
    } else {
        // Unknown names leave here, before anything is stored.
        return nullptr;
    }
    // Icons share one size, 96 by 96, and the coordinates above are laid out for it with the
    // centre at 48.
    return Sprites().Get(name, [&] { return engine::MakeSvgSprite(name, Doc(96, 96, "", body), 96, 96); });
}

}  // namespace GunArt
}  // namespace propbox
