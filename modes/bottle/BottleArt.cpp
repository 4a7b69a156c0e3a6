/*
 * Turns picture names into sprites drawn from SVG files. The picture functions settle a file name,
 * a pixel size and a scale, and hand them to Get, which reads the file, makes the sprite and keeps
 * it in a map that lasts as long as the program. Portraits and decorations are looked up in fixed
 * lists first, so an unknown name gives an empty sprite, which the level loader uses as its test
 * of a name.
 */
#include "modes/bottle/BottleArt.h"

#include <map>

#include "data/AssetFiles.h"

namespace propbox {

namespace {
const char* KindName(BottleType kind) {
    switch (kind) {
    case BottleType::Green: return "green";
    case BottleType::Red: return "red";
    case BottleType::Boss: return "boss";
    }
    return "green";
}

struct Picture {
    const char* name;
    int w, h;
    float ppu;
};
}  // namespace

engine::Sprite BottleArt::Get(const std::string& name, int width, int height, float pixelsPerUnit) {
    static std::map<std::string, engine::Sprite> cache;
    // Size and scale are part of the key, so one picture asked for at two sizes gets two entries.
    // The scale is cut to a whole number: callers should pass whole values, as those here do.
    const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                            std::to_string(int(pixelsPerUnit));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = AssetFiles::ReadText(AssetFiles::Path("art/bottle/" + name + ".svg"));
    // A file that can't be read becomes empty text, and whatever sprite comes of it is cached too,
    // so the disk is not tried again for that key.
    engine::Sprite s = engine::MakeSvgSprite("bottle/" + name, text.value_or(std::string()), width, height, pixelsPerUnit);
    cache[key] = s;
    return s;
}

engine::Sprite BottleArt::Bottle(BottleType kind) {
    if (kind == BottleType::Boss) return BossBody();
    return Get(std::string("bottle_") + KindName(kind), 260, 110, 260);
}

engine::Sprite BottleArt::BossBody() { return Get("boss_body", 300, 150, 200); }

engine::Sprite BottleArt::Shard(BottleType kind, int shape) {
    // The double remainder wraps negative numbers as well: with 4 shapes, 5 gives 1 and -1 gives
    // -1 + 4 = 3.
    return Get(std::string("shard_") + KindName(kind) + "_" + std::to_string(((shape % kShardShapes) + kShardShapes) % kShardShapes),
               48, 48, 200);
}

engine::Sprite BottleArt::Spark() { return Get("spark", 32, 32, 200); }

engine::Sprite BottleArt::BossPortrait(const std::string& name) {
    for (const char* known : {"king", "pirate", "robot", "dragon"})
        if (name == known) return Get("boss_" + name, 128, 128, 256);
    return nullptr;
}

engine::Sprite BottleArt::Aura() { return Get("aura", 256, 256, 128); }

engine::Sprite BottleArt::Emoji(bool good, int index) {
    return Get(std::string("emoji_") + (good ? "good_" : "bad_") + std::to_string(((index % kEmojis) + kEmojis) % kEmojis),
               96, 96, 256);
}

engine::Sprite BottleArt::ChatFrame() { return Get("chat_frame", 200, 140, 256); }

engine::Sprite BottleArt::Decoration(const std::string& name) {
    static const Picture pictures[] = {
        {"crate", 160, 160, 240}, {"barrel", 140, 180, 240}, {"shelf", 600, 70, 200}, {"lamp", 120, 220, 200},
        {"target", 180, 180, 240}, {"cactus", 120, 200, 220}, {"star", 96, 96, 240}, {"sandbags", 300, 120, 220},
    };
    for (const Picture& p : pictures)
        if (name == p.name) return Get(std::string("deco_") + p.name, p.w, p.h, p.ppu);
    return nullptr;
}

engine::Sprite BottleArt::FieldBackdrop() { return Get("field_backdrop", 1080, 1920, 192); }
engine::Sprite BottleArt::HomeBackdrop() { return Get("home_backdrop", 1080, 1920, 192); }
engine::Sprite BottleArt::Stand() { return Get("stand", 640, 120, 160); }
engine::Sprite BottleArt::SightLine() { return Get("sight_line", 24, 560, 96); }

engine::Sprite BottleArt::Icon(const std::string& name) {
    if (name == "heart") return Get("heart", 96, 96);
    return Get("icon_" + name, 128, 128);
}

}  // namespace propbox
