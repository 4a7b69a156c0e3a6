/*
 * Reads the saber looks from a catalogue and draws hilts, lit sabers, blade layers, backdrops and
 * icons as SVG text, which becomes sprites held in one shared cache. A picture starts from a key:
 * the look is found, the drawing functions append shapes to an Svg from the emitter down to the
 * pommel, and Doc wraps the result. Gradients are collected while shapes are drawn, so the
 * definitions must be asked for after the drawing. An unknown look, backdrop or icon gives a null
 * sprite. The colour bar is made of pixels instead, and the same row function serves to find a
 * colour's place on it.
 */
#include "modes/saber/SaberArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "data/AssetFiles.h"
#include "data/CatalogueFields.h"
#include "ui/SpriteCache.h"

namespace propbox {

namespace {

// ---- the hilts ----------------------------------------------------------------------------------

constexpr std::array kMats = {"Chrome", "Steel", "Black", "Gunmetal", "Brass", "Copper", "White", "Gold", "Leather", "Carbon"};
constexpr std::array kEmitters = {"Flared", "Crown", "Ring", "Shroud", "Vented", "Cross"};
constexpr std::array kSwitches = {"Box", "Ring", "Slide"};
constexpr std::array kGrips = {"Ribs", "Wrap", "Grooves", "Smooth", "Rings"};
constexpr std::array kPommels = {"Cap", "Loop", "Spike", "Emitter", "Port"};
constexpr std::array kLayouts = {"Single", "Double", "Cross", "CrossPommel"};

// Writes straight into the fields of `l`, passing the present value of each number and colour
// along to the reader. A new field needs a row in the fitting table below, or it stays at whatever
// the look held before.
void ReadLook(const CatalogueEntry& e, SaberLook& l) {
    ReadChoice(e, "layout", kLayouts, l.layout);
    ReadChoice(e, "emitter", kEmitters, l.emitter);
    ReadChoice(e, "switchKind", kSwitches, l.switchKind);
    ReadChoice(e, "grip", kGrips, l.grip);
    ReadChoice(e, "pommel", kPommels, l.pommel);
    const std::pair<const char*, SaberMat*> materials[] = {{"emitterMat", &l.emitterMat}, {"neckMat", &l.neckMat},
                                                           {"switchMat", &l.switchMat},   {"gripMat", &l.gripMat},
                                                           {"gripAccent", &l.gripAccent}, {"pommelMat", &l.pommelMat}};
    // The pair is copied in the loop, but the pointer inside it still points into `l`, so writing
    // through it fills the look itself.
    for (auto [key, field] : materials) ReadChoice(e, key, kMats, *field);
    // Lengths are pixels of the hilt picture.
    const std::pair<const char*, float*> lengths[] = {{"bodyW", &l.bodyW},     {"emitterH", &l.emitterH},
                                                      {"emitterW", &l.emitterW}, {"neckH", &l.neckH},
                                                      {"switchH", &l.switchH}, {"gripH", &l.gripH},
                                                      {"pommelH", &l.pommelH}};
    // The lower bound passed is 1, not 0: the heights add up to the picture height, by which Hilt
    // divides to place the pivot.
    for (auto [key, field] : lengths) *field = e.Number(key, 1.0f, 1024.0f, *field);
    const std::pair<const char*, float*> blades[] = {{"bladeScale", &l.bladeScale},
                                                     {"extraSize", &l.extraSize},
                                                     {"sideBladeLength", &l.sideBladeLength},
                                                     {"pommelBladeSize", &l.pommelBladeSize},
                                                     {"pommelBladeLength", &l.pommelBladeLength}};
    // These scale or measure blades and not hilt parts, so their range starts at 0 and goes no
    // further than 8.
    for (auto [key, field] : blades) *field = e.Number(key, 0.0f, 8.0f, *field);
    l.lamp = ReadColour(e, "lamp", l.lamp);
    l.bladeColor = ReadColour(e, "bladeColor", l.bladeColor);
}

// ---- SVG writing ----------------------------------------------------------------------------------

std::string Num(float v) {
    // One decimal for each number written through here, opacities included: 12.34 becomes 12.3,
    // and an opacity of 0.12 becomes 0.1. Finer steps than a tenth are lost in the picture.
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}
// The trailing space parts this point from the next, so calls can be joined without a separator:
// P(3, 4) gives "3.0,4.0 ".
std::string P(float x, float y) { return Num(x) + "," + Num(y) + " "; }

// The first three are gradient stops, `edge` being used at both ends so that a part darkens
// towards its two sides; `line` is the outline. `mid` also serves alone as the flat colour of the
// Loop pommel's ring.
struct Tones { const char *edge, *mid, *light, *line; };
Tones TonesOf(SaberMat m) {
    switch (m) {
    case SaberMat::Chrome: return {"#5B6270", "#C9CED8", "#F6F8FB", "#3A4150"};
    case SaberMat::Steel: return {"#4A505C", "#A3AAB6", "#D8DCE3", "#2E333C"};
    case SaberMat::Black: return {"#101216", "#2B2F36", "#5A606C", "#07080A"};
    case SaberMat::Gunmetal: return {"#2E333C", "#5F6673", "#9AA1AD", "#1B1E24"};
    case SaberMat::Brass: return {"#6E5420", "#C9A24A", "#F2DC8F", "#4A3812"};
    case SaberMat::Copper: return {"#6A3A20", "#C07548", "#F0B48C", "#45230F"};
    case SaberMat::White: return {"#8E96A4", "#E4E8EE", "#FFFFFF", "#5B6270"};
    case SaberMat::Gold: return {"#7A5E18", "#E0B443", "#FFE89E", "#523E0C"};
    case SaberMat::Leather: return {"#34220F", "#6B4A2E", "#9A7050", "#1E1408"};
    case SaberMat::Carbon: return {"#0C0D10", "#22252B", "#3C414B", "#050607"};
    }
    // Reached only by a value outside the listed materials; plain greys keep the picture drawable.
    return {"#000000", "#808080", "#FFFFFF", "#000000"};
}
// The id links two places: Fill writes it into a shape's reference and Defs gives it to the
// gradient. Each material needs an id of its own, or two materials in one picture would share a
// gradient.
const char* MatId(SaberMat m) {
    switch (m) {
    case SaberMat::Chrome: return "chrome";
    case SaberMat::Steel: return "steel";
    case SaberMat::Black: return "black";
    case SaberMat::Gunmetal: return "gunmetal";
    case SaberMat::Brass: return "brass";
    case SaberMat::Copper: return "copper";
    case SaberMat::White: return "white";
    case SaberMat::Gold: return "gold";
    case SaberMat::Leather: return "leather";
    case SaberMat::Carbon: return "carbon";
    }
    return "none";
}

// Shapes of one picture with cylinder shading: each part's gradient runs across its own width
// (upright) or height (lying), with the highlight towards the light.
class Svg {
public:
    explicit Svg(bool lying) : lying_(lying) {}
    // Notes the material as well as naming it, and this is what makes Defs write its gradient. A
    // shape that referred to a material without calling Fill could point to a gradient that is not
    // in the document.
    std::string Fill(SaberMat m) {
        used_.insert(m);
        return std::string("url(#") + MatId(m) + ")";
    }
    // The text begins with a space because it is put directly after the closing quote of the fill
    // attribute. Callers leave it out for a width of 0, which gives a shape without an outline.
    std::string Stroke(SaberMat m, float width) const {
        return std::string(" stroke=\"") + TonesOf(m).line + "\" stroke-width=\"" + Num(width) + "\" stroke-linejoin=\"round\"";
    }
    void Rect(float x, float y, float w, float h, float r, SaberMat m, float stroke = 2) {
        body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" rx=\"" +
                 Num(r) + "\" fill=\"" + Fill(m) + "\"" + (stroke > 0 ? Stroke(m, stroke) : "") + "/>";
    }
    void Poly(std::initializer_list<engine::Vector2> pts, SaberMat m, float stroke = 2) {
        std::string p;
        for (auto v : pts) p += P(v.x, v.y);
        body_ += "<polygon points=\"" + p + "\" fill=\"" + Fill(m) + "\"" + (stroke > 0 ? Stroke(m, stroke) : "") + "/>";
    }
    void Path(const std::string& d, SaberMat m, float stroke = 2) {
        body_ += "<path d=\"" + d + "\" fill=\"" + Fill(m) + "\"" + (stroke > 0 ? Stroke(m, stroke) : "") + "/>";
    }
    void Plain(float x, float y, float w, float h, float r, const std::string& color, float opacity = 1) {
        body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" rx=\"" +
                 Num(r) + "\" fill=\"" + color + "\" fill-opacity=\"" + Num(opacity) + "\"/>";
    }
    void Dot(float cx, float cy, float r, const std::string& color, float opacity = 1) {
        body_ += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\" fill=\"" + color +
                 "\" fill-opacity=\"" + Num(opacity) + "\"/>";
    }
    void Ellipse(float cx, float cy, float rx, float ry, const std::string& color, float opacity = 1) {
        body_ += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" + Num(ry) +
                 "\" fill=\"" + color + "\" fill-opacity=\"" + Num(opacity) + "\"/>";
    }
    // Takes whole elements as they are. Materials named inside the text are not noted for Defs, so
    // raw shapes should carry plain colours.
    void Raw(const std::string& s) { body_ += s; }
    // Writes one gradient for each material used so far, however many shapes share it. The set
    // keeps them in a fixed order, so the same shapes give the same text.
    std::string Defs() const {
        std::string defs;
        for (SaberMat m : used_) {
            Tones t = TonesOf(m);
            defs += std::string("<linearGradient id=\"") + MatId(m) + "\" x1=\"0%\" y1=\"0%\" " +
                    (lying_ ? "x2=\"0%\" y2=\"100%\"" : "x2=\"100%\" y2=\"0%\"") + "><stop offset=\"0%\" stop-color=\"" +
                    t.edge + "\"/><stop offset=\"" + (lying_ ? "30%" : "34%") + "\" stop-color=\"" + t.light +
                    "\"/><stop offset=\"62%\" stop-color=\"" + t.mid + "\"/><stop offset=\"100%\" stop-color=\"" + t.edge +
                    "\"/></linearGradient>";
        }
        return defs;
    }
    const std::string& Body() const { return body_; }

private:
    bool lying_;
    std::set<SaberMat> used_;
    std::string body_;
};

std::string Doc(int w, int h, const std::string& defs, const std::string& body) {
    // The view box has the same size as the picture, so one drawing unit is one pixel and the
    // coordinates in the drawing functions can be read as pixels.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\"><defs>" + defs + "</defs>" + body +
           "</svg>";
}

// An emitter with its mouth at `top` and its base at `top + h` (drawn the other way up when
// `flip`: the mouth at the bottom), centred on `cx`.
void DrawEmitter(Svg& s, const SaberLook& l, float cx, float top, bool flip) {
    const float h = l.emitterH, w = l.emitterW, b = l.bodyW;
    // Mirrors a height within the emitter when it is flipped. With top 100 and h 80, the mouth
    // Y(0) lies at 100 upright and at 180 flipped, and the base Y(h) lies at 180 and 100.
    auto Y = [&](float y) { return flip ? top + h - y : top + y; };   // y measured from the mouth
    switch (l.emitter) {
    case EmitterKind::Flared:
        // The corners run round from the mouth: emitterW wide there, bodyW + 8 wide at 72% of the
        // height, and straight from there to the base. A polygon can take mirrored heights as they
        // come, since it has no upper edge to name.
        s.Poly({{cx - w / 2, Y(0)}, {cx + w / 2, Y(0)}, {cx + b / 2 + 4, Y(h * 0.72f)}, {cx + b / 2 + 4, Y(h)},
                {cx - b / 2 - 4, Y(h)}, {cx - b / 2 - 4, Y(h * 0.72f)}},
               l.emitterMat);
        // A rectangle is given by its upper edge, and flipping swaps which end that is, so the
        // smaller of the two ends is taken here and in the cases below. With top 0 and h 80 the
        // ends are 14.4 and 19.2 upright but 65.6 and 60.8 flipped, where 60.8 is the right start.
        s.Plain(cx - w / 2 + 6, std::min(Y(h * 0.18f), Y(h * 0.24f)), w - 12, h * 0.06f, 2, "#000000", 0.3f);
        for (int i = 0; i < 3; ++i)
            s.Plain(cx - 5, std::min(Y(h * (0.36f + 0.12f * float(i))), Y(h * (0.36f + 0.12f * float(i)) + 8)), 10, 8, 3,
                    "#000000", 0.55f);
        break;
    case EmitterKind::Crown: {
        // The body begins at 28% of the height and the prongs reach down to 30%, so they overlap a
        // little and no gap shows between them.
        s.Rect(cx - w / 2, std::min(Y(h * 0.28f), Y(h)), w, h * 0.72f, 6, l.emitterMat);
        for (int i = 0; i < 3; ++i) {   // prongs
            // Spreads three prongs of 14 pixels between margins of 4. For w 60 the step is 19:
            // they start at -26, -7 and 12 from the centre, and the last one ends at 26, which is
            // 4 inside the edge.
            float px = cx - w / 2 + 4 + float(i) * (w - 8 - 14) / 2;
            s.Rect(px, std::min(Y(0), Y(h * 0.3f)), 14, h * 0.3f, 4, l.emitterMat);
        }
        s.Plain(cx - w / 2 + 4, std::min(Y(h * 0.5f), Y(h * 0.5f + 6)), w - 8, 6, 2, "#000000", 0.35f);
        break;
    }
    case EmitterKind::Ring:
        s.Rect(cx - b / 2 - 4, std::min(Y(0), Y(h)), b + 8, h, 6, l.emitterMat);
        s.Rect(cx - w / 2, std::min(Y(2), Y(2 + h * 0.18f)), w, h * 0.18f, 5, l.emitterMat);
        s.Rect(cx - w / 2 + 3, std::min(Y(h * 0.62f), Y(h * 0.62f + h * 0.14f)), w - 6, h * 0.14f, 4, l.emitterMat);
        break;
    case EmitterKind::Shroud: {
        s.Rect(cx - b / 2 - 4, std::min(Y(0), Y(h)), b + 8, h, 5, l.emitterMat);
        // a plate over one side, longer than the barrel
        s.Path("M" + P(cx + b / 2 - 6, Y(-6)) + "L" + P(cx + w / 2, Y(h * 0.12f)) + "L" + P(cx + w / 2, Y(h * 0.92f)) + "L" +
                   P(cx + b / 2 - 6, Y(h)) + "Z",
               l.emitterMat);
        s.Plain(cx - b / 2 + 2, std::min(Y(h * 0.2f), Y(h * 0.2f + 5)), b * 0.6f, 5, 2, "#000000", 0.4f);
        s.Plain(cx - b / 2 + 2, std::min(Y(h * 0.34f), Y(h * 0.34f + 5)), b * 0.6f, 5, 2, "#000000", 0.4f);
        break;
    }
    case EmitterKind::Vented:
        s.Rect(cx - w / 2, std::min(Y(0), Y(h)), w, h, 8, l.emitterMat);
        // Four slots of 6 pixels with 8 left free at either side. For w 58 the step is 12, so they
        // start at -21, -9, 3 and 15 from the centre and the last ends at 21.
        for (int i = 0; i < 4; ++i)
            s.Plain(cx - w / 2 + 8 + float(i) * (w - 16 - 6) / 3, std::min(Y(h * 0.2f), Y(h * 0.72f)), 6, h * 0.52f, 3,
                    "#000000", 0.6f);
        break;
    case EmitterKind::Cross: {
        // DrawBlades puts the side blades at this same PortY, so moving the ports there moves
        // barrels and blades together.
        float py = top + l.PortY();
        s.Rect(cx - w / 2, std::min(Y(0), Y(h)), w, h, 7, l.emitterMat);
        // the two ports, each a short barrel out of the side
        s.Rect(cx - w / 2 - SaberLook::kPort, py - 12, SaberLook::kPort + 6, 24, 5, l.emitterMat);
        // Both barrels are 6 pixels longer than kPort and start or end that far inside the body,
        // so that the body and barrel join without a gap. Only kPort of the length sticks out,
        // which is what Width allows for.
        s.Rect(cx + w / 2 - 6, py - 12, SaberLook::kPort + 6, 24, 5, l.emitterMat);
        s.Plain(cx - w / 2 - SaberLook::kPort, py - 7, 5, 14, 2, "#000000", 0.7f);
        s.Plain(cx + w / 2 + SaberLook::kPort - 5, py - 7, 5, 14, 2, "#000000", 0.7f);
        s.Plain(cx - w / 2 + 6, std::min(Y(h * 0.7f), Y(h * 0.7f + 6)), w - 12, 6, 2, "#000000", 0.35f);
        break;
    }
    }
    // the mouth the blade comes out of
    s.Ellipse(cx, Y(0), std::min(w, b + 8) * 0.36f, 5, "#0A0B0E", 0.9f);
}

// The switch section between `top` and `top + h`.
void DrawSwitch(Svg& s, const SaberLook& l, float cx, float top) {
    // The section starts as a plain block of the body's width; the kind of switch then adds its
    // parts on top, the lamp after the part it sits on.
    const float h = l.switchH, b = l.bodyW;
    s.Rect(cx - b / 2, top, b, h, 3, l.switchMat);
    switch (l.switchKind) {
    case SwitchKind::Box:
        // The box straddles the right edge of the body: 8 pixels lie inside and 8 stick out. Width
        // keeps room for this even when the emitter is narrow.
        s.Rect(cx + b / 2 - 8, top + 6, 16, h - 12, 4, SaberMat::Black);
        s.Dot(cx + b / 2, top + h * 0.3f, 5, l.lamp);
        s.Dot(cx + b / 2, top + h * 0.3f - 1.5f, 2, "#FFFFFF", 0.7f);
        s.Plain(cx + b / 2 - 3, top + h * 0.55f, 6, 5, 1, "#C9CED8", 0.8f);
        s.Plain(cx + b / 2 - 3, top + h * 0.72f, 6, 5, 1, "#C9CED8", 0.8f);
        break;
    case SwitchKind::Ring:
        s.Rect(cx - b / 2 - 3, top + h * 0.3f, b + 6, h * 0.4f, 4, l.switchMat);
        s.Dot(cx, top + h * 0.5f, 6, l.lamp);
        s.Dot(cx - 1.5f, top + h * 0.5f - 2, 2.2f, "#FFFFFF", 0.7f);
        break;
    case SwitchKind::Slide:
        s.Plain(cx - 4, top + 8, 8, h - 16, 4, "#000000", 0.7f);
        s.Rect(cx - 8, top + h * 0.3f, 16, 14, 4, SaberMat::Chrome, 1.5f);
        s.Dot(cx, top + h * 0.78f, 4, l.lamp);
        break;
    }
    // Thin dark lines along the upper and lower edge set the section off from the neck and the
    // grip, which may have the same material.
    s.Plain(cx - b / 2, top, b, 2, 0, "#000000", 0.35f);
    s.Plain(cx - b / 2, top + h - 2, b, 2, 0, "#000000", 0.35f);
}

void DrawGrip(Svg& s, const SaberLook& l, float cx, float top) {
    const float h = l.gripH, b = l.bodyW;
    // The base block goes in first and the accents over it. Those that repeat down the grip keep a
    // fixed pitch, so a longer grip gets more of them and not larger ones.
    s.Rect(cx - b / 2, top, b, h, 4, l.gripMat);
    switch (l.grip) {
    case GripKind::Ribs:
        // Ribs every 18 pixels, as long as one still ends clear of the lower edge. For h 100 they
        // start at 12, 30, 48, 66 and 84 below the top; the next would start at 102 and is
        // dropped.
        for (float y = top + 12; y + 8 < top + h - 6; y += 18) s.Rect(cx - b / 2 - 3, y, b + 6, 9, 4.5f, l.gripAccent, 1.5f);
        break;
    case GripKind::Wrap:
        // Each band slants from the left edge up to the right and ends 24 pixels below its start.
        // The test looks only 16 ahead, so the last band can pass the grip's end by less than 8
        // pixels; the parts below are drawn later and lie over it.
        for (float y = top + 4; y + 16 < top + h; y += 22)
            s.Path("M" + P(cx - b / 2, y + 14) + "L" + P(cx + b / 2, y) + "L" + P(cx + b / 2, y + 10) + "L" +
                       P(cx - b / 2, y + 24) + "Z",
                   l.gripAccent, 1.2f);
        break;
    case GripKind::Grooves:
        for (int i = 0; i < 3; ++i) {
            // The grooves lie at 30% of the body width to the left, in the middle and 30% to the
            // right. The faint light strip over each dark one makes it look cut in.
            float x = cx - b * 0.3f + float(i) * b * 0.3f;
            s.Plain(x - 3, top + 12, 6, h - 24, 3, "#000000", 0.55f);
            s.Plain(x - 1, top + 12, 1.5f, h - 24, 1, "#FFFFFF", 0.18f);
        }
        s.Rect(cx - b / 2 - 2, top + h * 0.5f - 5, b + 4, 10, 4, l.gripAccent, 1.2f);
        break;
    case GripKind::Smooth:
        s.Rect(cx - b / 2 - 2, top + 8, b + 4, 12, 5, l.gripAccent, 1.2f);
        s.Rect(cx - b / 2 - 2, top + h - 20, b + 4, 12, 5, l.gripAccent, 1.2f);
        s.Plain(cx - b * 0.2f, top + 26, 3, h - 52, 1.5f, "#FFFFFF", 0.22f);
        break;
    case GripKind::Rings:
        // Rings every 30 pixels, each 16 high, with at least 4 left below. For h 100 they start at
        // 8, 38 and 68; one at 98 would not fit.
        for (float y = top + 8; y + 20 < top + h; y += 30) s.Rect(cx - b / 2 - 4, y, b + 8, 16, 6, l.gripAccent, 1.5f);
        break;
    }
}

void DrawPommel(Svg& s, const SaberLook& l, float cx, float top) {
    const float h = l.pommelH, b = l.bodyW;
    switch (l.pommel) {
    case PommelKind::Cap:
        s.Rect(cx - b / 2 - 4, top, b + 8, h * 0.45f, 5, l.pommelMat);
        // Starts at 42% of the height while the collar above ends at 45%, so the two overlap. The
        // curve's control point lies under the centre, which rounds the end.
        s.Path("M" + P(cx - b / 2 - 2, top + h * 0.42f) + "L" + P(cx + b / 2 + 2, top + h * 0.42f) + "L" +
                   P(cx + b / 2 - 4, top + h - 4) + "Q" + P(cx, top + h + 2) + P(cx - b / 2 + 4, top + h - 4) + "Z",
               l.pommelMat);
        break;
    case PommelKind::Loop:
        // The ring comes before the block, so that whatever part of it reaches up into the block
        // is hidden behind. It is written raw because the Svg helpers have no unfilled circle.
        s.Raw("<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(top + h - 8) + "\" r=\"9\" fill=\"none\" stroke=\"" +
              TonesOf(l.pommelMat).mid + "\" stroke-width=\"4\"/>");
        s.Rect(cx - b / 2 - 2, top, b + 4, h * 0.62f, 6, l.pommelMat);
        break;
    case PommelKind::Spike:
        s.Rect(cx - b / 2 - 2, top, b + 4, h * 0.3f, 4, l.pommelMat);
        s.Poly({{cx - b / 2 + 2, top + h * 0.3f}, {cx + b / 2 - 2, top + h * 0.3f}, {cx + 6, top + h}, {cx - 6, top + h}},
               l.pommelMat);
        break;
    case PommelKind::Emitter:
        // DrawEmitter takes its height from emitterH and not from pommelH. Looks makes the two
        // equal for a Double look, so the second emitter fills exactly the space counted for the
        // pommel.
        DrawEmitter(s, l, cx, top, true);
        break;
    case PommelKind::Port:
        s.Rect(cx - b / 2 - 4, top, b + 8, h * 0.6f, 5, l.pommelMat);
        s.Rect(cx - b * 0.34f, top + h * 0.55f, b * 0.68f, h * 0.45f, 6, l.pommelMat);
        s.Ellipse(cx, top + h - 1, b * 0.22f, 4, "#0A0B0E", 0.9f);
        break;
    }
}

// The whole hilt into `s`, its top-left at (x, y).
void DrawHilt(Svg& s, const SaberLook& l, float x, float y) {
    const float cx = x + float(l.Width()) * 0.5f;
    // Runs down the hilt, and each part starts where the one before it ended. Height adds up the
    // same parts, so a part added or resized here must be counted there too, or the picture gets
    // cut or gains an empty strip.
    float at = y;
    DrawEmitter(s, l, cx, at, false);
    at += l.emitterH;
    s.Rect(cx - l.bodyW / 2 + 3, at, l.bodyW - 6, l.neckH, 2, l.neckMat);
    at += l.neckH;
    DrawSwitch(s, l, cx, at);
    at += l.switchH;
    DrawGrip(s, l, cx, at);
    at += l.gripH;
    // The second neck mirrors the first one under the emitter. Height counts it only for Double,
    // just as here.
    if (l.layout == BladeLayout::Double) {   // the staff is the same both ways from its middle
        s.Rect(cx - l.bodyW / 2 + 3, at, l.bodyW - 6, l.neckH, 2, l.neckMat);
        at += l.neckH;
    }
    DrawPommel(s, l, cx, at);
    // a shadow along the far side of the whole hilt
    s.Plain(cx + l.bodyW / 2 - 5, y + l.emitterH, 3, float(l.Height()) - l.emitterH - l.pommelH, 1.5f, "#000000", 0.18f);
}

// ---- blades in pictures -------------------------------------------------------------------------

// Soft layered capsules: a coloured glow, the coloured body and a white core, from the base at
// (x, y) along `len` in the direction (dx, dy).
void DrawBlade(Svg& s, const std::string& color, float x, float y, float dx, float dy, float len, float width) {
    // SVG angles grow clockwise with y pointing down. Up (0, -1) gives -90 + 90 = 0, right (1, 0)
    // gives 90, down gives 180 and left gives 270.
    float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f + 90.0f;   // the capsules are drawn upright
    std::string g = "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") rotate(" + Num(angle) + ")\">";
    // Each capsule runs past both ends of the blade by a tenth of its own width, so the wide glow
    // layers also surround the tip. For a width of 26 the widest is 67.6 across and reaches about
    // 6.8 beyond the tip.
    auto capsule = [&](float w, const std::string& fill, float opacity) {
        g += "<rect x=\"" + Num(-w / 2) + "\" y=\"" + Num(-len - w * 0.1f) + "\" width=\"" + Num(w) + "\" height=\"" +
             Num(len + w * 0.2f) + "\" rx=\"" + Num(w / 2) + "\" fill=\"" + fill + "\" fill-opacity=\"" + Num(opacity) + "\"/>";
    };
    // The order is from wide to narrow and must stay so: each later capsule covers the middle of
    // the earlier ones, which leaves the white core on top.
    capsule(width * 2.6f, color, 0.12f);
    capsule(width * 1.8f, color, 0.22f);
    capsule(width * 1.15f, color, 0.55f);
    capsule(width * 0.8f, color, 1.0f);
    capsule(width * 0.42f, "#FFFFFF", 0.65f);
    capsule(width * 0.26f, "#FFFFFF", 1.0f);
    s.Raw(g + "</g>");
}

// The blades of a look for a picture whose hilt's top-left is at (x, y), the standard blade
// `len` pixels long. Blades sit behind the hilt, so they are drawn first.
void DrawBlades(Svg& s, const SaberLook& l, float x, float y, float len) {
    const float cx = x + float(l.Width()) * 0.5f, w = 26;
    // The main blade is drawn 1.3 times the standard length: 320 pixels at a bladeScale of 1
    // become 416. The lower blade of a Double look does not get this factor.
    const float main = len * 1.3f * l.bladeScale;
    // The base starts kMouth below the hilt's top, so it is hidden once the hilt is drawn over it.
    DrawBlade(s, l.bladeColor, cx, y + SaberLook::kMouth, 0, -1, main, w);
    if (l.layout == BladeLayout::Double)
        DrawBlade(s, l.bladeColor, cx, y + float(l.Height()) - SaberLook::kMouth, 0, 1, len * l.bladeScale * l.extraSize, w);
    // Turns world units into pixels of this picture, in which kBladeLength units are `len` pixels
    // long. A sideBladeLength of half kBladeLength thus gives 160 pixels for `len` 320, before
    // extraSize is applied.
    const float perUnit = len / SaberArt::kBladeLength;
    if (l.layout == BladeLayout::Cross || l.layout == BladeLayout::CrossPommel) {
        // The side blades start 4 pixels inside the outer ends of the port barrels, so that their
        // bases do not show a gap. They are thinner than the main blade, at 0.8 of its width.
        float py = y + l.PortY(), side = perUnit * l.sideBladeLength * l.extraSize;
        DrawBlade(s, l.bladeColor, x + float(l.Width()) * 0.5f - l.emitterW / 2 - SaberLook::kPort + 4, py, -1, 0, side, w * 0.8f);
        DrawBlade(s, l.bladeColor, x + float(l.Width()) * 0.5f + l.emitterW / 2 + SaberLook::kPort - 4, py, 1, 0, side, w * 0.8f);
    }
    if (l.layout == BladeLayout::CrossPommel)
        DrawBlade(s, l.bladeColor, cx, y + float(l.Height()) - 2, 0, 1, perUnit * l.pommelBladeLength * l.pommelBladeSize, w * 0.8f);
}

// Extent of a lit picture around the hilt: how far the blades reach above, below and to the sides.
struct Reach { float up, down, side; };
Reach ReachOf(const SaberLook& l, float len) {
    // Repeats the length formulas of DrawBlades; a change to one must be made in the other, or
    // blades are cut off at the picture's edge. The 40 pixels added leave room for the glow: a
    // main blade of 416 gives 456 above the hilt.
    const float perUnit = len / SaberArt::kBladeLength;
    Reach r{len * 1.3f * l.bladeScale + 40, 30, 0};
    if (l.layout == BladeLayout::Double) r.down = len * l.bladeScale * l.extraSize + 40;
    if (l.layout == BladeLayout::CrossPommel) r.down = perUnit * l.pommelBladeLength * l.pommelBladeSize + 40;
    // Measured from the side of the hilt and not from its centre, so half the hilt's width is
    // taken off. With a Cross emitter that half already holds emitterW / 2 + kPort + 5, so a side
    // blade of 100 pixels needs about 125.
    if (l.layout == BladeLayout::Cross || l.layout == BladeLayout::CrossPommel)
        r.side = std::max(0.0f, l.emitterW / 2 + SaberLook::kPort + perUnit * l.sideBladeLength * l.extraSize + 30 -
                                    float(l.Width()) / 2);
    return r;
}

// Draws a lit saber upright and turns the whole body afterwards if it should lie. The final size
// comes back through outW and outH, already swapped for a lying picture.
std::string PictureSvg(const SaberLook& l, bool lying, int& outW, int& outH) {
    const float len = 320;   // shorter than in the hand, so that the hilt reads at list size
    Reach r = ReachOf(l, len);
    const float hw = float(l.Width()), hh = float(l.Height());
    // At least 50 pixels stay free on either side, so the glow of the upright blade, about 34 to
    // each side of its middle, fits for narrow hilts. Both sides get the same room, which keeps
    // the hilt centred.
    const float w = hw + 2 * std::max(r.side, 50.0f), h = r.up + hh + r.down;
    Svg s(lying);
    float x = (w - hw) / 2, y = r.up;
    DrawBlades(s, l, x, y, len);
    DrawHilt(s, l, x, y);
    std::string body = s.Body();
    int W = int(std::ceil(w)), H = int(std::ceil(h));
    // The turn sends (x, y) to (y, w - x), which puts the tip at the left, and the mirror then
    // sends it right. In a picture 200 wide and 800 high, the top middle (100, 0) goes to (0, 100)
    // and then to (800, 100). The swap must come between the two steps, as the mirror needs the
    // new width.
    if (lying) {   // the emitter to the right, the blade running right
        body = "<g transform=\"translate(0 " + Num(w) + ") rotate(-90)\">" + body + "</g>";
        std::swap(W, H);
        body = "<g transform=\"matrix(-1 0 0 1 " + std::to_string(W) + " 0)\">" + body + "</g>";
    }
    outW = W;
    outH = H;
    return Doc(W, H, s.Defs(), body);
}

// ---- caches --------------------------------------------------------------------------------------

// Every picture of this file, made once.
SpriteCache<>& Sprites() {
    // Built at the first call and shared from then on. The name is the cache key, so two different
    // pictures must not be given the same one.
    static SpriteCache<> sprites;
    return sprites;
}


// ---- backdrops ------------------------------------------------------------------------------------

constexpr int kBgW = 1080, kBgH = 1920;

// The stops are percentages and must be listed in rising order. Ids need to be unique only within
// one picture, which is why most backdrops can call theirs "g".
std::string Linear(const char* id, bool vertical, std::initializer_list<std::pair<int, const char*>> stops) {
    std::string s = std::string("<linearGradient id=\"") + id + "\" x1=\"0%\" y1=\"0%\" " +
                    (vertical ? "x2=\"0%\" y2=\"100%\"" : "x2=\"100%\" y2=\"0%\"") + ">";
    for (auto& [at, c] : stops) s += "<stop offset=\"" + std::to_string(at) + "%\" stop-color=\"" + c + "\"/>";
    return s + "</linearGradient>";
}
// Both stops have the same colour and only the opacity falls to 0, so the patch melts into what
// lies behind it without a tint at its rim.
std::string RadialFade(const char* id, const char* color, float opacity) {
    return std::string("<radialGradient id=\"") + id + "\" cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0%\" stop-color=\"" +
           color + "\" stop-opacity=\"" + Num(opacity) + "\"/><stop offset=\"100%\" stop-color=\"" + color +
           "\" stop-opacity=\"0\"/></radialGradient>";
}
std::string Full(const char* fill) {
    return std::string("<rect x=\"0\" y=\"0\" width=\"") + std::to_string(kBgW) + "\" height=\"" + std::to_string(kBgH) +
           "\" fill=\"" + fill + "\"/>";
}
// A seeded scatter (stars, sparks, windows), so that every run draws the same picture.
struct Scatter {
    uint32_t s;
    float Next() {
        // The unsigned product wraps at 32 bits by design. Only the upper 24 bits are used: a
        // float holds those exactly, so the result lies from 0 up to but never at 1.
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
};

std::string BackdropSvg(const std::string& key) {
    // Each branch fills `defs` and `body` for one key and Doc joins them at the end. Shapes cover
    // earlier ones, so the full-size gradient comes first and the floor or foreground follows.
    std::string defs, body;
    if (key == "hangar") {   // steel panels in the half dark
        defs = Linear("g", true, {{0, "#1A1E26"}, {55, "#12151B"}, {100, "#0B0C10"}}) + RadialFade("l", "#6B7A90", 0.22f);
        body = Full("url(#g)");
        for (int i = 1; i < 8; ++i)
            body += "<rect x=\"0\" y=\"" + std::to_string(i * 240) + "\" width=\"1080\" height=\"4\" fill=\"#2A303B\"/>";
        for (int i = 1; i < 4; ++i)
            body += "<rect x=\"" + std::to_string(i * 270) + "\" y=\"0\" width=\"3\" height=\"1920\" fill=\"#20252E\"/>";
        body += "<ellipse cx=\"540\" cy=\"420\" rx=\"620\" ry=\"380\" fill=\"url(#l)\"/>";
        body += "<rect x=\"0\" y=\"1500\" width=\"1080\" height=\"420\" fill=\"#07080B\" fill-opacity=\"0.6\"/>";
    } else if (key == "nebula") {   // deep space with a violet cloud and stars
        defs = Linear("g", true, {{0, "#0B0A1C"}, {60, "#090A14"}, {100, "#05060B"}}) + RadialFade("a", "#5A2A8C", 0.45f) +
               RadialFade("b", "#1E4A8C", 0.35f);
        body = Full("url(#g)") + "<ellipse cx=\"760\" cy=\"560\" rx=\"620\" ry=\"420\" fill=\"url(#a)\"/>" +
               "<ellipse cx=\"260\" cy=\"1260\" rx=\"560\" ry=\"380\" fill=\"url(#b)\"/>";
        Scatter r{7};
        // Each star takes four values from the scatter: two for the place, one for a radius from
        // 1.2 to 3.6 and one for the opacity. An extra draw in the loop would move the stars after
        // it.
        for (int i = 0; i < 110; ++i)
            body += "<circle cx=\"" + Num(r.Next() * kBgW) + "\" cy=\"" + Num(r.Next() * kBgH) + "\" r=\"" +
                    Num(1.2f + r.Next() * 2.4f) + "\" fill=\"#FFFFFF\" fill-opacity=\"" + Num(0.25f + r.Next() * 0.55f) + "\"/>";
    } else if (key == "dunes") {   // a desert at dusk
        defs = Linear("g", true, {{0, "#2A1626"}, {45, "#5A2E2A"}, {62, "#8A4A2A"}, {100, "#1A0F0C"}}) +
               Linear("d", true, {{0, "#3A2018"}, {100, "#120A08"}});
        body = Full("url(#g)") + "<circle cx=\"760\" cy=\"1080\" r=\"120\" fill=\"#FFB070\" fill-opacity=\"0.35\"/>" +
               "<path d=\"M0 1260 Q 300 1120 560 1250 T 1080 1200 L 1080 1920 L 0 1920 Z\" fill=\"url(#d)\"/>" +
               "<path d=\"M0 1480 Q 380 1360 700 1500 T 1080 1460 L 1080 1920 L 0 1920 Z\" fill=\"#0E0806\" fill-opacity=\"0.85\"/>";
    } else if (key == "forest") {   // tall dark trees in a green haze
        defs = Linear("g", true, {{0, "#0E1E18"}, {55, "#0A1612"}, {100, "#040806"}}) + RadialFade("m", "#4A8C6A", 0.22f);
        body = Full("url(#g)") + "<ellipse cx=\"540\" cy=\"900\" rx=\"700\" ry=\"360\" fill=\"url(#m)\"/>";
        Scatter r{11};
        for (int i = 0; i < 9; ++i) {
            // Trunks stand 130 pixels apart, shifted by up to 30 either way, and are 40 to 90
            // wide. The first can therefore start at -30 and be cut by the picture's edge.
            float x = float(i) * 130 + r.Next() * 60 - 30, w = 40 + r.Next() * 50;
            body += "<rect x=\"" + Num(x) + "\" y=\"0\" width=\"" + Num(w) + "\" height=\"1920\" fill=\"#030605\" fill-opacity=\"" +
                    Num(0.55f + r.Next() * 0.35f) + "\"/>";
        }
        body += "<rect x=\"0\" y=\"1560\" width=\"1080\" height=\"360\" fill=\"#020403\" fill-opacity=\"0.8\"/>";
    } else if (key == "glacier") {   // cold blue ice with crystal shards
        defs = Linear("g", true, {{0, "#0E1C2C"}, {60, "#0A1420"}, {100, "#060A10"}}) +
               Linear("c", false, {{0, "#5A8CB4"}, {50, "#2A4A6A"}, {100, "#16283A"}});
        body = Full("url(#g)");
        const char* shards[] = {"M80 1920 L180 1220 L300 1920 Z", "M260 1920 L420 980 L560 1920 Z",
                                "M620 1920 L760 1140 L880 1920 Z", "M820 1920 L980 1300 L1080 1920 Z"};
        for (const char* d : shards) body += std::string("<path d=\"") + d + "\" fill=\"url(#c)\" fill-opacity=\"0.2\"/>";
    } else if (key == "forge") {   // dark rock with glowing seams
        defs = Linear("g", true, {{0, "#1A0C0A"}, {60, "#120807"}, {100, "#0A0404"}}) + RadialFade("h", "#FF5A1E", 0.25f);
        body = Full("url(#g)") + "<ellipse cx=\"540\" cy=\"1780\" rx=\"800\" ry=\"420\" fill=\"url(#h)\"/>";
        const char* seams[] = {"M0 1500 L220 1440 L380 1560 L560 1470 L760 1580 L1080 1490",
                               "M0 1760 L260 1700 L480 1800 L700 1720 L1080 1820", "M120 600 L300 680 L420 620",
                               "M700 420 L860 500 L1000 460"};
        for (const char* d : seams)
            body += std::string("<path d=\"") + d + "\" fill=\"none\" stroke=\"#FF7A2A\" stroke-opacity=\"0.35\" stroke-width=\"5\"/>";
    } else if (key == "temple") {   // stone columns in dim light
        defs = Linear("g", true, {{0, "#1C1A18"}, {60, "#131210"}, {100, "#090807"}}) +
               Linear("c", false, {{0, "#2C2824"}, {40, "#3A3530"}, {100, "#1A1816"}});
        body = Full("url(#g)");
        for (int i = 0; i < 4; ++i) {
            // Columns start at 30, 320, 610 and 900 and are 150 wide, so the last ends at 1050 of
            // 1080. The slab on top sticks out 20 pixels on both sides and stays inside the
            // picture as well.
            float x = 30 + float(i) * 290;
            body += "<rect x=\"" + Num(x) + "\" y=\"160\" width=\"150\" height=\"1520\" fill=\"url(#c)\" fill-opacity=\"0.6\"/>";
            body += "<rect x=\"" + Num(x - 20) + "\" y=\"140\" width=\"190\" height=\"40\" fill=\"#2C2824\" fill-opacity=\"0.7\"/>";
        }
        body += "<rect x=\"0\" y=\"1680\" width=\"1080\" height=\"240\" fill=\"#0A0908\"/>";
    } else if (key == "skyline") {   // a city at night, far off
        defs = Linear("g", true, {{0, "#0A0E1E"}, {70, "#121A30"}, {100, "#0A0C14"}});
        body = Full("url(#g)");
        Scatter r{23};
        float x = 0;
        // Buildings 80 to 170 wide follow each other with gaps of 6 until the right edge is
        // passed; the last one may run out of the picture. Their number depends on the widths
        // drawn.
        while (x < kBgW) {
            float w = 80 + r.Next() * 90, top = 1180 + r.Next() * 360;
            body += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top) + "\" width=\"" + Num(w) + "\" height=\"" + Num(kBgH - top) +
                    "\" fill=\"#05070E\"/>";
            // One value is drawn for each window place and about 22 in 100 are lit. Changing the
            // spacing changes how many values are used, and with that the shape of every later
            // building.
            for (float wy = top + 24; wy < kBgH - 40; wy += 46)
                for (float wx = x + 14; wx < x + w - 16; wx += 26)
                    if (r.Next() < 0.22f)
                        body += "<rect x=\"" + Num(wx) + "\" y=\"" + Num(wy) + "\" width=\"10\" height=\"16\" fill=\"#FFD27A\" fill-opacity=\"0.35\"/>";
            x += w + 6;
        }
    } else if (key == "grid") {   // a cyan grid floor running into the dark
        defs = Linear("g", true, {{0, "#06080E"}, {62, "#0C1220"}, {100, "#06080E"}});
        body = Full("url(#g)");
        for (int i = 0; i < 12; ++i) {
            float y = 1180 + std::pow(float(i) / 11.0f, 1.8f) * 740;
            body += "<rect x=\"0\" y=\"" + Num(y) + "\" width=\"1080\" height=\"3\" fill=\"#35E0FF\" fill-opacity=\"" +
                    Num(0.12f + 0.2f * float(i) / 11.0f) + "\"/>";
        }
        // Thirteen lines fan out from the vanishing point (540, 1180). The outer ones reach 1560
        // pixels to either side at the bottom, far past the picture, so that the fan also fills
        // the lower corners.
        for (int i = -6; i <= 6; ++i)
            body += "<path d=\"M540 1180 L" + Num(540 + float(i) * 260) + " 1920\" stroke=\"#35E0FF\" stroke-opacity=\"0.18\" stroke-width=\"3\"/>";
        body += "<rect x=\"0\" y=\"1176\" width=\"1080\" height=\"6\" fill=\"#FF3D9A\" fill-opacity=\"0.3\"/>";
    } else {
        // An empty text stands for an unknown key; Backdrop turns it into a null sprite.
        return {};
    }
    return Doc(kBgW, kBgH, defs, body);
}

// ---- icons -----------------------------------------------------------------------------------------

std::string IconSvg(const std::string& name) {
    // Each icon is a complete document on a 96 by 96 square, the size Icon passes on. The shapes
    // use plain colours and no definitions.
    const std::string open = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 96 96\">";
    if (name == "back")
        return open + "<path d=\"M58 18 L28 48 L58 78\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"10\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    if (name == "backdrop")
        return open + "<rect x=\"12\" y=\"18\" width=\"72\" height=\"60\" rx=\"10\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"7\"/>"
                      "<path d=\"M18 72 L40 46 L54 60 L64 50 L80 72 Z\" fill=\"#F2F4F8\"/><circle cx=\"64\" cy=\"34\" r=\"7\" fill=\"#FFB020\"/></svg>";
    if (name == "colour")
        return open + "<circle cx=\"48\" cy=\"48\" r=\"38\" fill=\"#272C38\" stroke=\"#F2F4F8\" stroke-width=\"5\"/>"
                      "<circle cx=\"48\" cy=\"26\" r=\"10\" fill=\"#FF4A4A\"/><circle cx=\"69\" cy=\"42\" r=\"10\" fill=\"#FFB020\"/>"
                      "<circle cx=\"61\" cy=\"66\" r=\"10\" fill=\"#3DDC84\"/><circle cx=\"35\" cy=\"66\" r=\"10\" fill=\"#35E0FF\"/>"
                      "<circle cx=\"27\" cy=\"42\" r=\"10\" fill=\"#FF3D9A\"/></svg>";
    if (name == "ad")
        return open + "<circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"#FFB020\"/><circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"none\" stroke=\"#101218\" stroke-opacity=\"0.35\" stroke-width=\"4\"/>"
                      "<path d=\"M38 28 L70 48 L38 68 Z\" fill=\"#FFFFFF\"/></svg>";
    if (name == "battery")
        return open + "<rect x=\"16\" y=\"22\" width=\"58\" height=\"52\" rx=\"10\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"7\"/>"
                      "<rect x=\"76\" y=\"38\" width=\"8\" height=\"20\" rx=\"3\" fill=\"#F2F4F8\"/>"
                      "<path d=\"M50 30 L34 52 L46 52 L40 68 L58 44 L46 44 Z\" fill=\"#FFB020\"/></svg>";
    if (name == "tick")
        return open + "<circle cx=\"48\" cy=\"48\" r=\"44\" fill=\"#3DDC84\"/><path d=\"M26 50 L42 64 L70 34\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"10\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/></svg>";
    if (name == "bolt")
        return open + "<path d=\"M56 6 L22 54 L44 54 L36 90 L74 38 L52 38 Z\" fill=\"#35E0FF\"/></svg>";
    if (name == "sliders")   // the saber's own settings
        return open + "<path d=\"M18 28 H78 M18 48 H78 M18 68 H78\" stroke=\"#F2F4F8\" stroke-width=\"7\" stroke-linecap=\"round\"/>"
                      "<circle cx=\"34\" cy=\"28\" r=\"9\" fill=\"#35E0FF\"/><circle cx=\"62\" cy=\"48\" r=\"9\" fill=\"#FF3D9A\"/>"
                      "<circle cx=\"42\" cy=\"68\" r=\"9\" fill=\"#FFB020\"/></svg>";
    if (name == "showcase")   // one saber large over a row of small ones: the other catalogue layout
        return open + "<rect x=\"14\" y=\"12\" width=\"68\" height=\"46\" rx=\"8\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"6\"/>"
                      "<path d=\"M26 46 L70 24\" stroke=\"#35E0FF\" stroke-width=\"7\" stroke-linecap=\"round\"/>"
                      "<rect x=\"14\" y=\"66\" width=\"18\" height=\"18\" rx=\"4\" fill=\"#F2F4F8\"/><rect x=\"39\" y=\"66\" width=\"18\" height=\"18\" rx=\"4\" fill=\"#F2F4F8\"/>"
                      "<rect x=\"64\" y=\"66\" width=\"18\" height=\"18\" rx=\"4\" fill=\"#F2F4F8\"/></svg>";
    if (name == "lock")
        return open + "<rect x=\"22\" y=\"44\" width=\"52\" height=\"42\" rx=\"8\" fill=\"#F2F4F8\"/>"
                      "<path d=\"M32 44 V32 A16 16 0 0 1 64 32 V44\" fill=\"none\" stroke=\"#F2F4F8\" stroke-width=\"8\"/></svg>";
    return {};
}

}  // namespace

// ---- the look table -------------------------------------------------------------------------------

int SaberLook::Width() const {
    // Leaves at least 9 pixels beside the body: the Box switch sticks out 8 and its outline takes
    // 1 more. With emitterW 30 and bodyW 40 the result is 58, and half of it, 29, is just 20 + 8 +
    // 1.
    float w = std::max(emitterW, bodyW + 8) + 10;
    // The ports make the Cross emitter the widest part, so its width with both barrels and 5
    // pixels at either side replaces the first value.
    if (emitter == EmitterKind::Cross) w = emitterW + 2 * kPort + 10;
    return int(std::ceil(w));
}

int SaberLook::Height() const {
    float h = emitterH + neckH + switchH + gripH + pommelH;
    // The second emitter and neck take the pommel's place. With emitterH 80, neckH 10, switchH 40,
    // gripH 120 and pommelH 30, a single hilt is 280 high and a Double one 340.
    if (layout == BladeLayout::Double) h = 2 * emitterH + 2 * neckH + switchH + gripH;
    return int(std::ceil(h));
}

float SaberLook::PivotY() const {
    // Measured down from the top of the hilt: the middle of the staff for Double, otherwise the
    // middle of the grip. With the heights 80, 10, 40 and 120 that is 130 + 60 = 190.
    if (layout == BladeLayout::Double) return float(Height()) * 0.5f;
    return emitterH + neckH + switchH + gripH * 0.5f;
}

float SaberLook::PortY() const { return emitterH * 0.55f; }

const std::vector<SaberLook>& SaberArt::Looks() {
    // The file is read once, at the first call, and the list never changes afterwards. Pointers
    // handed out by Look rely on this.
    static const std::vector<SaberLook> looks = [] {
        CatalogueReader file = CatalogueReader::Open(AssetFiles::Path("catalogues/saberArt.json"));
        std::vector<SaberLook> v = ReadLooks(file);
        // Done here and not in ReadLooks, so a caller that uses ReadLooks directly gets pommelH as
        // it was read.
        for (SaberLook& l : v)
            if (l.layout == BladeLayout::Double) l.pommelH = l.emitterH;   // the second emitter
        return v;
    }();
    return looks;
}

std::vector<SaberLook> SaberArt::ReadLooks(CatalogueReader& file) {
    std::vector<SaberLook> out;
    file.Root().Each("looks", "key", [&](CatalogueEntry& e) {
        SaberLook l;
        l.key = e.Text("key");
        // Compares with the looks already accepted, so the later of two equal keys is the one
        // reported. Look would otherwise only ever find the first.
        for (const SaberLook& other : out)
            if (other.key == l.key) e.Fail("key", "a key no earlier look has");
        ReadLook(e, l);
        out.push_back(std::move(l));
    });
    file.Finish();
    return out;
}

// The pointer leads into the list held by Looks and stays valid until the program ends. An unknown
// key gives null, which callers have to check.
const SaberLook* SaberArt::Look(const std::string& key) {
    for (const SaberLook& l : Looks())
        if (l.key == key) return &l;
    return nullptr;
}

engine::Sprite SaberArt::Hilt(const std::string& key) {
    const SaberLook* l = Look(key);
    if (!l) return nullptr;
    return Sprites().Get("saber/hilt/" + key, [&] {
        Svg s(false);
        DrawHilt(s, *l, 0, 0);
        int w = l->Width(), h = l->Height();
        engine::Sprite sprite = engine::MakeSvgSprite("saber/hilt/" + key, Doc(w, h, s.Defs(), s.Body()), w, h, kPixelsPerUnit);
        // The pivot is a fraction counted from the bottom, while PivotY counts pixels from the
        // top, hence the subtraction. For a height of 280 and a PivotY of 190 it is 1 - 190 / 280,
        // about 0.32.
        return WithPivot(sprite, {0.5f, 1.0f - l->PivotY() / float(h)});
    });
}

engine::Sprite SaberArt::Full(const std::string& key) {
    const SaberLook* l = Look(key);
    if (!l) return nullptr;
    return Sprites().Get("saber/full/" + key, [&] {
        int w = 0, h = 0;
        // Kept as a statement of its own because it sets `w` and `h`. Inside the argument list
        // below, the two could be read before they were set.
        std::string svg = PictureSvg(*l, false, w, h);
        return engine::MakeSvgSprite("saber/full/" + key, svg, w, h);
    });
}

engine::Sprite SaberArt::Silhouette(const engine::Sprite& picture) {
    // Works on the SVG text of a picture, so one without such text has no silhouette.
    if (!picture || picture->svg.empty()) return nullptr;
    const std::string name = picture->name + "/silhouette";
    return Sprites().Get(name, [&] {
        // Every colour given as #RRGGBB or #RGB after fill, stroke or stop-color becomes white.
        std::string svg = picture->svg;
        // The quote followed directly by # is what limits the change to plain colours. A fill of
        // "none" or a reference to a gradient stays as it is; the gradient turns white through its
        // stops. Opacities are kept, so soft edges stay soft.
        for (const char* attribute : {"fill=\"#", "stroke=\"#", "stop-color=\"#"}) {
            const size_t keep = std::strlen(attribute);
            // Overwrites only the hex digits after the #, so fill="#2B2F36" becomes fill="#FFFFFF"
            // and a three-digit colour grows to six. The search goes on behind the attribute just
            // handled, or it would find the same one for ever.
            for (size_t at = svg.find(attribute); at != std::string::npos; at = svg.find(attribute, at + keep)) {
                size_t end = at + keep;
                while (end < svg.size() && std::isxdigit(static_cast<unsigned char>(svg[end]))) ++end;
                svg.replace(at + keep, end - (at + keep), "FFFFFF");
            }
        }
        return engine::MakeSvgSprite(name, svg, picture->pixelWidth, picture->pixelHeight, picture->pixelsPerUnit);
    });
}

engine::Sprite SaberArt::Horizontal(const std::string& key) {
    const SaberLook* l = Look(key);
    if (!l) return nullptr;
    return Sprites().Get("saber/lying/" + key, [&] {
        int w = 0, h = 0;
        std::string svg = PictureSvg(*l, true, w, h);
        return engine::MakeSvgSprite("saber/lying/" + key, svg, w, h);
    });
}

namespace {
// A white blade layer: capsules each fading to nothing at its sides, narrower ones shorter, so
// the layer's edges and tip are soft without steps; its base at the bottom of the picture.
engine::Sprite BladeLayer(const std::string& name, int w, float length, std::initializer_list<std::pair<float, float>> capsules) {
    // The height gains half the width, to make room for the rounded ends. For w 64 that is 32
    // pixels: the pivot sits 16 above the bottom, and the other 16 lie beyond the blade's length
    // at the tip.
    const int h = int(std::lround(length * SaberArt::kPixelsPerUnit)) + w / 2;
    const std::string defs =
        "<linearGradient id=\"s\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\"><stop offset=\"0%\" stop-color=\"#FFFFFF\" "
        "stop-opacity=\"0\"/><stop offset=\"30%\" stop-color=\"#FFFFFF\" stop-opacity=\"0.75\"/><stop offset=\"50%\" "
        "stop-color=\"#FFFFFF\" stop-opacity=\"1\"/><stop offset=\"70%\" stop-color=\"#FFFFFF\" stop-opacity=\"0.75\"/>"
        "<stop offset=\"100%\" stop-color=\"#FFFFFF\" stop-opacity=\"0\"/></linearGradient>";
    std::string body;
    for (auto [share, opacity] : capsules) {
        // The inset applies to all four sides, which is how a narrower capsule also gets shorter.
        // For w 64 and a share of 0.7, it is 44.8 wide and starts 9.6 in from each edge.
        float cw = float(w) * share, inset = (float(w) - cw) * 0.5f;
        body += "<rect x=\"" + Num(inset) + "\" y=\"" + Num(inset) + "\" width=\"" + Num(cw) + "\" height=\"" +
                Num(float(h) - 2 * inset) + "\" rx=\"" + Num(cw / 2) + "\" fill=\"url(#s)\" fill-opacity=\"" + Num(opacity) + "\"/>";
    }
    engine::Sprite s = engine::MakeSvgSprite(name, Doc(w, h, defs, body), w, h, SaberArt::kPixelsPerUnit);
    return WithPivot(s, {0.5f, float(w / 4) / float(h)});   // the rounded base sits inside the emitter
}
}  // namespace

namespace {
// The length goes into the name in whole pixels, rounded as BladeLayer rounds its height. Lengths
// that differ by less than that share one sprite, and a new length gets its own.
std::string LayerName(const char* layer, float length) {
    return std::string("saber/blade/") + layer + "/" + std::to_string(int(std::lround(length * SaberArt::kPixelsPerUnit)));
}
}  // namespace

// Glow, core and hot layer differ only in width and in their capsules, each given as a share of
// the width and an opacity. Here the narrower capsules are the stronger ones, so the light builds
// up towards the middle.
engine::Sprite SaberArt::BladeGlow(float length) {
    const std::string name = LayerName("glow", length);
    return Sprites().Get(name, [&] { return BladeLayer(name, kBladeWidth, length, {{1.0f, 0.35f}, {0.7f, 0.45f}, {0.45f, 0.6f}}); });
}

engine::Sprite SaberArt::BladeCore(float length) {
    const std::string name = LayerName("core", length);
    return Sprites().Get(name, [&] { return BladeLayer(name, 64, length, {{1.0f, 0.8f}, {0.7f, 1.0f}}); });
}

engine::Sprite SaberArt::BladeHot(float length) {
    const std::string name = LayerName("hot", length);
    return Sprites().Get(name, [&] { return BladeLayer(name, 30, length, {{1.0f, 1.0f}, {0.6f, 1.0f}}); });
}

engine::Sprite SaberArt::Flare() {
    return Sprites().Get("saber/flare", [] {
        std::string defs = RadialFade("f", "#FFFFFF", 0.75f);
        return engine::MakeSvgSprite("saber/flare", Doc(160, 160, defs, "<circle cx=\"80\" cy=\"80\" r=\"80\" fill=\"url(#f)\"/>"),
                                     160, 160, kPixelsPerUnit);
    });
}

// These must match the keys BackdropSvg tests for. A name listed here without a branch there would
// get a null sprite from Backdrop.
std::vector<std::string> SaberArt::BackdropNames() {
    return {"hangar", "nebula", "dunes", "forest", "glacier", "forge", "temple", "skyline", "grid"};
}

engine::Sprite SaberArt::Backdrop(const std::string& key) {
    // The text is made before the cache is asked, because an empty text is how an unknown key
    // shows. Nothing is stored for such a key.
    std::string svg = BackdropSvg(key);
    if (svg.empty()) return nullptr;
    return Sprites().Get("saber/bg/" + key, [&] {
        // 192 pixels per world unit: the picture is the camera's 10-unit view height.
        return engine::MakeSvgSprite("saber/bg/" + key, svg, kBgW, kBgH, 192);
    });
}

engine::Color SaberArt::ColorBarPixel(int column, int row) {
    (void)column;   // every column of a row has the same colour
    // Rows count from the bottom, and a row outside the bar gives the colour of the nearest end.
    row = std::clamp(row, 0, kBarHeight - 1);
    // Takes the middle of the row, so `v` never quite reaches 0 or 1.
    const float v = (float(row) + 0.5f) / float(kBarHeight);
    // The hues from red at the bottom through yellow, green, cyan, blue and violet to pink,
    // with a short fade to white at the top. Blue is lifted a little so that it reads on the
    // dark stage.
    const float capStart = 0.94f;
    // The hues stop at 330 degrees, short of the red at 360, so the two ends of the bar differ.
    // For `v` 0.47 the hue is 165, which is sector 2 with `f` 0.75: green 1 and blue 0.75.
    float hue = std::min(v, capStart) / capStart * 330.0f;
    float h6 = hue / 60.0f;
    int sector = int(h6) % 6;
    float f = h6 - std::floor(h6);
    float r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = 1; g = f; break;
    case 1: r = 1 - f; g = 1; break;
    case 2: g = 1; b = f; break;
    case 3: g = 1 - f; b = 1; break;
    case 4: r = f; b = 1; break;
    default: r = 1; b = 1 - f; break;
    }
    // A peak of 0.25 at hue 235 that falls to 0 at 195 and 275. At the peak red goes from 0 to
    // 0.25 and green from about 0.08 to 0.31. Blue is left out because it is already 1 over that
    // whole range.
    float lift = std::max(0.0f, 1.0f - std::fabs(hue - 235.0f) / 40.0f) * 0.25f;
    r += (1 - r) * lift;
    g += (1 - g) * lift;
    if (v > capStart) {
        // The factor 1.4 makes the fade end early: white is reached at a `v` of about 0.983, and
        // the rows above that are all pure white.
        float t = std::min(1.0f, (v - capStart) / (1 - capStart) * 1.4f);
        r += (1 - r) * t;
        g += (1 - g) * t;
        b += (1 - b) * t;
    }
    // Rounds to steps of 1/255, the values a picture can hold, so a colour taken from here equals
    // the one ColorBar writes for the same row.
    auto byte = [](float c) { return float(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)) / 255.0f; };
    return {byte(r), byte(g), byte(b), 1};
}

// Finds the row whose colour is nearest by squared distance in red, green and blue; alpha is
// ignored. Colours that are not on the bar still get the closest place.
float SaberArt::ColorBarValue(engine::Color color) {
    int best = 0;
    float nearest = 1e9f;
    for (int row = 0; row < kBarHeight; ++row) {
        const engine::Color c = ColorBarPixel(0, row);
        const float d = (c.r - color.r) * (c.r - color.r) + (c.g - color.g) * (c.g - color.g) + (c.b - color.b) * (c.b - color.b);
        // The strict comparison keeps the lowest of equal rows, so pure white leads to the first
        // white row and not to the top of the bar.
        if (d < nearest) {
            nearest = d;
            best = row;
        }
    }
    // Gives the row's lower edge as a share of the bar: 0 for the bottom row, and always less than
    // 1.
    return float(best) / float(kBarHeight);
}

engine::Sprite SaberArt::ColorBar() {
    return Sprites().Get("saber/colourbar", [] {
        std::vector<uint32_t> px(size_t(kBarWidth) * kBarHeight);
        for (int y = 0; y < kBarHeight; ++y) {          // y counts rows from the top
            // The picture is stored from the top down while ColorBarPixel counts from the bottom,
            // so the row is turned round here.
            engine::Color c = ColorBarPixel(0, kBarHeight - 1 - y);
            // Packs the pixel with red in the highest byte and a full alpha in the lowest. The
            // channels are exact steps of 1/255 by now, so the rounding only undoes the division.
            uint32_t word = uint32_t(std::lround(c.r * 255)) << 24 | uint32_t(std::lround(c.g * 255)) << 16 |
                            uint32_t(std::lround(c.b * 255)) << 8 | 0xFFu;
            for (int x = 0; x < kBarWidth; ++x) px[size_t(y) * kBarWidth + size_t(x)] = word;
        }
        return engine::MakePixelSprite("saber/colourbar", kBarWidth, kBarHeight, std::move(px));
    });
}

engine::Sprite SaberArt::CellBackground(bool locked) {
    const char* name = locked ? "saber/cell/locked" : "saber/cell/open";
    return Sprites().Get(name, [&] {
        // The frame is inset by 3 so that the thicker border of 6, half of which lies outside the
        // shape, ends exactly at the edge: 3 + 254 + 3 = 260 across and 3 + 374 + 3 = 380 down.
        std::string body = "<rect x=\"3\" y=\"3\" width=\"254\" height=\"374\" rx=\"28\" fill=\"#272C38\" stroke=\"" +
                           std::string(locked ? "#FFB020" : "#3A4150") + "\" stroke-width=\"" + (locked ? "6" : "3") + "\"/>";
        return engine::MakeSvgSprite(name, Doc(260, 380, "", body), 260, 380);
    });
}

engine::Sprite SaberArt::Icon(const std::string& name) {
    std::string svg = IconSvg(name);
    // Tested before the cache is used, so that an unknown name gives null and leaves no entry
    // behind.
    if (svg.empty()) return nullptr;
    return Sprites().Get("saber/icon/" + name, [&] { return engine::MakeSvgSprite("saber/icon/" + name, svg, 96, 96); });
}

}  // namespace propbox
