/*
 * Turns an icon kind and a pixel size into a sprite, drawing each pair once. PropIconSprite looks
 * in its cache first; on a miss it takes the drawing from Svg and the label from Name, has the
 * engine make the sprite and keeps it. The drawings share a 256 by 256 view box, so one drawing
 * serves every square size. A new kind needs a case in both switches.
 */
#include "ui/PropIcons.h"

#include <map>
#include <utility>

namespace propbox {

namespace {
// Shapes paint in the order written, so later ones cover earlier ones, and several icons rely on
// that to hide joins. The raw strings need their SVG delimiter: text such as url(#m)" contains the
// bracket and quote that would end a plain raw string. Gradient ids need to be unique only within
// one drawing, which is why the gun and the bottle can both use "g".
const char* Svg(PropIcon icon) {
    switch (icon) {
    // The grip panel is painted over the body's lower part, inside its outline. The sight starts
    // at y 60 and is 14 high, so it reaches 2 units into the body, whose top edge is at 72.
    case PropIcon::Gun:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs><linearGradient id="m" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#C9CED8"/><stop offset="100%" stop-color="#5B6270"/></linearGradient>
<linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#6B4A2E"/><stop offset="100%" stop-color="#A0714A"/></linearGradient></defs>
<path d="M24 72 H228 V116 H124 L108 200 H58 L78 116 H24 Z" fill="url(#m)" stroke="#2B2F36" stroke-width="6"/>
<path d="M84 120 H122 L108 194 H64 Z" fill="url(#g)"/>
<rect x="206" y="60" width="18" height="14" fill="#5B6270"/>
<path d="M124 116 Q134 152 110 156" fill="none" stroke="#2B2F36" stroke-width="8"/>
</svg>)SVG";
    // One line is stroked three times, 40, 22 and 8 wide, to give a faint glow, the blade and a
    // white core. The hilt comes after them to cover the blade's lower end, and its dark band is
    // 34 wide against 30, so it stands out 2 on each side.
    case PropIcon::Saber:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<line x1="84" y1="172" x2="214" y2="42" stroke="#35E0FF" stroke-opacity="0.35" stroke-width="40" stroke-linecap="round"/>
<line x1="84" y1="172" x2="214" y2="42" stroke="#35E0FF" stroke-width="22" stroke-linecap="round"/>
<line x1="84" y1="172" x2="214" y2="42" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>
<line x1="36" y1="220" x2="86" y2="170" stroke="#8A909C" stroke-width="30"/>
<line x1="52" y1="204" x2="60" y2="196" stroke="#2B2F36" stroke-width="34"/>
</svg>)SVG";
    // A single closed bolt; the round line joins soften its pale outline at the points.
    case PropIcon::StunGun:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<polygon points="146,16 58,144 120,144 98,240 204,98 140,98 176,16" fill="#FFB020" stroke="#FFF3C4" stroke-width="6" stroke-linejoin="round"/>
</svg>)SVG";
    // The neck is turned 45 degrees about its own centre, 150 + 40 / 2 = 170 and 62 + 34 / 2 = 79;
    // moving the rectangle means moving that pivot too. The spark is painted over the fuse's end.
    case PropIcon::Bomb:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs><linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="100%"><stop offset="0%" stop-color="#5B6270"/><stop offset="100%" stop-color="#1C2029"/></linearGradient></defs>
<circle cx="116" cy="150" r="80" fill="url(#b)" stroke="#0B0C10" stroke-width="6"/>
<rect x="150" y="62" width="40" height="34" transform="rotate(45 170 79)" fill="#5B6270"/>
<path d="M180 64 Q196 30 224 40" stroke="#C9A24A" stroke-width="8" fill="none"/>
<circle cx="226" cy="38" r="14" fill="#FFB020"/>
<circle cx="226" cy="38" r="6" fill="#FFFFFF"/>
<circle cx="90" cy="124" r="16" fill="#FFFFFF" fill-opacity="0.25"/>
</svg>)SVG";
    // Nine tiles of 66 stand 75 apart, leaving gaps of 9 and a margin of 20 all round. The mine
    // sits at 128, 128, the centre of the middle tile; its arms reach 20 from there, 5 past the
    // disc of radius 15. The flag lies on the right tile of the same row.
    case PropIcon::Mine:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<rect x="20" y="20" width="66" height="66" rx="10" fill="#3A4150"/><rect x="95" y="20" width="66" height="66" rx="10" fill="#3A4150"/><rect x="170" y="20" width="66" height="66" rx="10" fill="#272C38"/>
<rect x="20" y="95" width="66" height="66" rx="10" fill="#272C38"/><rect x="95" y="95" width="66" height="66" rx="10" fill="#272C38"/><rect x="170" y="95" width="66" height="66" rx="10" fill="#3A4150"/>
<rect x="20" y="170" width="66" height="66" rx="10" fill="#3A4150"/><rect x="95" y="170" width="66" height="66" rx="10" fill="#272C38"/><rect x="170" y="170" width="66" height="66" rx="10" fill="#3A4150"/>
<line x1="108" y1="128" x2="148" y2="128" stroke="#F2F4F8" stroke-width="8"/><line x1="128" y1="108" x2="128" y2="148" stroke="#F2F4F8" stroke-width="8"/>
<circle cx="128" cy="128" r="15" fill="#F2F4F8"/>
<polygon points="190,110 190,150 222,130" fill="#FF4A4A"/>
</svg>)SVG";
    // The gradient is dark at both sides and light in the middle, which makes the flat shape look
    // round. The cap is wider than the neck and covers its top edge; the label lets a little of
    // the glass through.
    case PropIcon::Bottle:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0%" stop-color="#1E7A4A"/><stop offset="50%" stop-color="#3DDC84"/><stop offset="100%" stop-color="#1E7A4A"/></linearGradient></defs>
<path d="M112 20 H144 V76 Q180 100 180 140 V222 Q180 236 166 236 H90 Q76 236 76 222 V140 Q76 100 112 76 Z" fill="url(#g)" stroke="#0E3B24" stroke-width="6"/>
<rect x="108" y="12" width="40" height="18" rx="4" fill="#C9A24A"/>
<rect x="88" y="150" width="80" height="50" rx="6" fill="#F2F4F8" fill-opacity="0.8"/>
</svg>)SVG";
    // Outlines only, so whatever lies behind shows between the lines. The ellipse's height matches
    // the ring's radius of 96, so the meridians meet at the poles. The two parallels stop 78 from
    // the centre line, where the ring's thick stroke hides their ends.
    case PropIcon::Globe:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="96" fill="none" stroke="#F2F4F8" stroke-width="14"/>
<ellipse cx="128" cy="128" rx="42" ry="96" fill="none" stroke="#F2F4F8" stroke-width="12"/>
<line x1="32" y1="128" x2="224" y2="128" stroke="#F2F4F8" stroke-width="12"/>
<path d="M50 80 H206 M50 176 H206" stroke="#F2F4F8" stroke-width="10" fill="none"/>
</svg>)SVG";
    // One tooth repeated every 45 degrees about the centre makes eight. Each reaches from radius
    // 114 in to 66, so it overlaps the disc of radius 78 and leaves no seam. The hub is painted in
    // the colour of Palette::Raised, not cut out, so it looks like a hole only on that fill.
    case PropIcon::Gear:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<g fill="#F2F4F8">
<rect x="108" y="14" width="40" height="48" rx="6"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(45 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(90 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(135 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(180 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(225 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(270 128 128)"/>
<rect x="108" y="14" width="40" height="48" rx="6" transform="rotate(315 128 128)"/>
<circle cx="128" cy="128" r="78"/>
</g>
<circle cx="128" cy="128" r="34" fill="#272C38"/>
</svg>)SVG";
    // The same ten points as StarSilver; change both together, or the outline shifts when one
    // replaces the other.
    case PropIcon::StarGold:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<polygon points="128,14 161,94 246,98 180,152 202,236 128,190 54,236 76,152 10,98 95,94" fill="#FFB020" stroke="#FFE29A" stroke-width="6" stroke-linejoin="round"/>
</svg>)SVG";
    // Differs from StarGold only in fill and outline colour.
    case PropIcon::StarSilver:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<polygon points="128,14 161,94 246,98 180,152 202,236 128,190 54,236 76,152 10,98 95,94" fill="#5B6270" stroke="#A5ADBD" stroke-width="6" stroke-linejoin="round"/>
</svg>)SVG";
    // The clapper's top, at 212 - 22 = 190, lies inside the bell, whose rim is at 196, so the two
    // join as one silhouette.
    case PropIcon::Bell:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<path d="M128 28 Q196 28 196 108 V160 L220 196 H36 L60 160 V108 Q60 28 128 28 Z" fill="#F2F4F8"/>
<circle cx="128" cy="212" r="22" fill="#F2F4F8"/>
</svg>)SVG";
    // Shows a lost connection, not a working one: the red bar is painted last, across the arcs and
    // the dot.
    case PropIcon::Wifi:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<path d="M28 100 Q128 10 228 100" fill="none" stroke="#A5ADBD" stroke-width="20" stroke-linecap="round"/>
<path d="M62 138 Q128 80 194 138" fill="none" stroke="#A5ADBD" stroke-width="20" stroke-linecap="round"/>
<path d="M96 174 Q128 148 160 174" fill="none" stroke="#A5ADBD" stroke-width="20" stroke-linecap="round"/>
<circle cx="128" cy="206" r="16" fill="#A5ADBD"/>
<line x1="48" y1="40" x2="208" y2="224" stroke="#FF4A4A" stroke-width="18" stroke-linecap="round"/>
</svg>)SVG";
    // A tick in the dark Palette::Background colour on a Palette::Cyan disc; the hex values are
    // copies, so a palette change does not reach them.
    case PropIcon::Check:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="110" fill="#35E0FF"/>
<path d="M72 132 L112 172 L188 92" fill="none" stroke="#101218" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)SVG";
    // Four tiles of 90 with a gap of 20 and margins of 28: 28 + 90 + 20 + 90 + 28 = 256. Only the
    // first has a gradient and a highlight.
    case PropIcon::Collection:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs><linearGradient id="c" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#5CE8FF"/><stop offset="100%" stop-color="#1FA8C4"/></linearGradient></defs>
<rect x="28" y="28" width="90" height="90" rx="18" fill="url(#c)"/>
<rect x="138" y="28" width="90" height="90" rx="18" fill="#FFB020"/>
<rect x="28" y="138" width="90" height="90" rx="18" fill="#FF3D9A"/>
<rect x="138" y="138" width="90" height="90" rx="18" fill="#3DDC84"/>
<rect x="40" y="36" width="66" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.35"/>
</svg>)SVG";
    // The letters are stroked paths, not SVG text, so the drawing needs no font. The red bar comes
    // last to cross them out.
    case PropIcon::NoAds:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<rect x="30" y="62" width="196" height="132" rx="24" fill="#272C38" stroke="#A5ADBD" stroke-width="10"/>
<path d="M62 168 L88 88 L114 168 M72 140 H104" fill="none" stroke="#F2F4F8" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M138 88 V168 H154 Q196 168 196 128 Q196 88 154 88 Z" fill="none" stroke="#F2F4F8" stroke-width="14" stroke-linejoin="round"/>
<line x1="40" y1="226" x2="216" y2="30" stroke="#FF4A4A" stroke-width="20" stroke-linecap="round"/>
</svg>)SVG";
    // The triangle's corners average x (100 + 186 + 100) / 3, about 129, so it looks centred
    // although its box sits to the right. Its own stroke rounds the corners.
    case PropIcon::Play:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="112" fill="#FFB020"/>
<circle cx="128" cy="104" r="80" fill="#FFFFFF" fill-opacity="0.18"/>
<path d="M100 76 L186 128 L100 180 Z" fill="#101218" stroke="#101218" stroke-width="12" stroke-linejoin="round"/>
</svg>)SVG";
    // The triangle of Play with amber and dark swapped. The faint ring, from radius 96 to 104,
    // stays inside the disc of 112.
    case PropIcon::PlayOnAccent:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="112" fill="#101218"/>
<circle cx="128" cy="128" r="100" fill="none" stroke="#FFFFFF" stroke-opacity="0.16" stroke-width="8"/>
<path d="M100 76 L186 128 L100 180 Z" fill="#FFB020" stroke="#FFB020" stroke-width="12" stroke-linejoin="round"/>
</svg>)SVG";
    // An open path without fill: closing it would turn the chevron into a triangle.
    case PropIcon::Back:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<path d="M156 48 L76 128 L156 208" fill="none" stroke="#F2F4F8" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)SVG";
    // The shackle runs down to 116 and the body starts at 112, so the body, painted later, hides
    // its ends. The keyhole's slot starts inside its circle for the same reason.
    case PropIcon::Lock:
        return R"SVG(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<path d="M78 116 V84 Q78 34 128 34 Q178 34 178 84 V116" fill="none" stroke="#A5ADBD" stroke-width="22"/>
<rect x="50" y="112" width="156" height="116" rx="22" fill="#FFB020"/>
<circle cx="128" cy="160" r="16" fill="#101218"/>
<rect x="120" y="164" width="16" height="36" rx="8" fill="#101218"/>
</svg>)SVG";
    }
    // Each case returns, so only a value without a case gets here.
    return "";
}

// The name leaves out the size, so two sizes of one icon carry the same name; only the cache key
// below tells them apart.
const char* Name(PropIcon icon) {
    switch (icon) {
    case PropIcon::Gun: return "icon_gun";
    case PropIcon::Saber: return "icon_saber";
    case PropIcon::StunGun: return "icon_stungun";
    case PropIcon::Bomb: return "icon_bomb";
    case PropIcon::Mine: return "icon_mine";
    case PropIcon::Bottle: return "icon_bottle";
    case PropIcon::Globe: return "icon_globe";
    case PropIcon::Gear: return "icon_gear";
    case PropIcon::StarGold: return "icon_star_gold";
    case PropIcon::StarSilver: return "icon_star_silver";
    case PropIcon::Bell: return "icon_bell";
    case PropIcon::Wifi: return "icon_wifi";
    case PropIcon::Check: return "icon_check";
    case PropIcon::Collection: return "icon_collection";
    case PropIcon::NoAds: return "icon_noads";
    case PropIcon::Play: return "icon_play";
    case PropIcon::PlayOnAccent: return "icon_play_on_accent";
    case PropIcon::Lock: return "icon_lock";
    case PropIcon::Back: return "icon_back";
    }
    return "icon";
}
}  // namespace

// Sprites stay cached until the program ends, one for each kind and size asked for: the gun at 64
// and at 128 makes two entries. Callers gain by keeping to a few fixed sizes.
engine::Sprite PropIconSprite(PropIcon icon, int size) {
    static std::map<std::pair<int, int>, engine::Sprite> cache;
    // The size belongs in the key, or the first size asked for would be returned for all later
    // ones.
    auto key = std::make_pair(int(icon), size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    engine::Sprite s = engine::MakeSvgSprite(Name(icon), Svg(icon), size, size);
    cache[key] = s;
    return s;
}

}  // namespace propbox
