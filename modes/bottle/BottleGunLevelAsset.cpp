/*
 * Reads the level list from a JSON catalogue and turns its entries into pairs of a LevelConfig,
 * which the game plays by, and a LevelLayout, which the level's template builds from. Load walks
 * the entries; ReadPath and ReadDecoration turn the JSON of one path or decoration into plain
 * data, and CheckReachable then tests the finished paths against the line of fire. The helpers
 * report a bad value by throwing, so they need no error results. Both lists grow only at the end
 * of an entry, which keeps them the same length and in the same order whichever entry fails.
 */
#include "modes/bottle/BottleGunLevelAsset.h"

#include <cmath>
#include <numbers>

#include "data/CatalogueReader.h"
#include "engine/core/CheckedNumber.h"
#include "modes/bottle/BottleArt.h"
#include "modes/bottle/BottleShots.h"
#include "modes/bottle/LevelBuilder.h"

namespace propbox {

namespace {
using Point = BottleRules::Point;
using nlohmann::json;

// A fault inside a path or a decoration of an entry: the whole level is skipped.
[[noreturn]] void Fail(const CatalogueEntry& e, const std::string& key, std::string_view expected, const json* got) {
    // A null `got` stands for a key that is absent and is reported as "nothing"; otherwise the
    // offending value itself is described.
    throw CatalogueFault(engine::DescribeFault(e.Source(), e.Label(), key, expected,
                                               got ? engine::DescribeJson(*got) : std::string("nothing")));
}

// Gives null just for an absent key. A key written with the value null is found, so it does not
// fall back to a default further on. The pointer looks into the parsed document and must not
// outlive it.
const json* Field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

float Number(const CatalogueEntry& e, const json& object, const std::string& where, const char* key, float lo, float hi,
             std::optional<float> fallback = std::nullopt) {
    // The fallback stands in for an absent key alone; a value that is present but of the wrong
    // kind or out of range fails even when there is a fallback. Both ends of the range are
    // allowed.
    const json* v = Field(object, key);
    if (!v && fallback) return *fallback;
    auto n = v ? engine::CheckedNumber<float>(*v) : std::nullopt;
    if (!n || *n < lo || *n > hi) Fail(e, where + key, engine::Format("a number from {0} to {1}", lo, hi), v);
    return *n;
}

Point ReadPoint(const CatalogueEntry& e, const json& value, const std::string& key, float limit) {
    // The array and its length are tested before indexing, in both lines, because indexing a JSON
    // value of another kind or a shorter array is not valid.
    auto n = value.is_array() && value.size() == 2 ? engine::CheckedNumber<float>(value[0]) : std::nullopt;
    auto m = value.is_array() && value.size() == 2 ? engine::CheckedNumber<float>(value[1]) : std::nullopt;
    if (!n || !m || std::fabs(*n) > limit || std::fabs(*m) > limit)
        Fail(e, key, engine::Format("a point [x, y] within {0} of the field's middle", limit), &value);
    return {*n, *m};
}

Point PointField(const CatalogueEntry& e, const json& object, const std::string& where, const char* key, float limit,
                 std::optional<Point> fallback = std::nullopt) {
    const json* v = Field(object, key);
    if (!v && fallback) return *fallback;
    if (!v) Fail(e, where + key, "a point [x, y]", nullptr);
    return ReadPoint(e, *v, where + key, limit);
}

// The field is about 5 units wide and 4.5 high; nothing authored lies far outside it.
constexpr float kFieldLimit = 4;

// Gives the corners relative to the path's centre, in travelling order, and sets the frame that
// goes with the shape; ReadPath may replace that frame afterwards.
std::vector<Point> ShapePoints(const CatalogueEntry& e, const json& p, const std::string& where, const std::string& shape,
                               FrameType& frame) {
    std::vector<Point> out;
    if (shape == "square" || shape == "rhombus") {
        // The limit is doubled because this is a full width and height: halved below, the corners
        // stay within the field limit of the centre. PointField also lets zero and negative
        // numbers through, hence the test that follows.
        Point size = PointField(e, p, where, "size", 2 * kFieldLimit);
        if (size.x <= 0 || size.y <= 0) Fail(e, where + "size", "a positive width and height", Field(p, "size"));
        const float w = size.x / 2, h = size.y / 2;
        // A size of [2, 1] gives the square's corners (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5),
        // and the rhombus's (0, -0.5), (1, 0), (0, 0.5), (-1, 0).
        if (shape == "square") out = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        else out = {{0, -h}, {w, 0}, {0, h}, {-w, 0}};
        frame = shape == "square" ? FrameType::square : FrameType::rhombus;
    } else if (shape == "polygon") {
        // Read as a float and cut, so 5.9 counts as 5 sides.
        const int sides = int(Number(e, p, where, "sides", 3, 12));
        const float radius = Number(e, p, where, "radius", 0.2f, kFieldLimit);
        const float angle = Number(e, p, where, "angle", -360, 360, -90.0f) * std::numbers::pi_v<float> / 180;
        for (int k = 0; k < sides; ++k) {
            // Corners are spread evenly from the start angle, by default -90 degrees, straight
            // down. Four sides of radius 1 give about (0, -1), (1, 0), (0, 1), (-1, 0), the same
            // order as the rhombus.
            const float a = angle + 2 * std::numbers::pi_v<float> * float(k) / float(sides);
            out.push_back({radius * std::cos(a), radius * std::sin(a)});
        }
        frame = FrameType::rhombus;
    } else if (shape == "line") {
        // Back and forth between two points.
        out = {PointField(e, p, where, "from", kFieldLimit), PointField(e, p, where, "to", kFieldLimit)};
        frame = FrameType::square;
    } else {   // "points"
        // Reached for "points" alone, since ReadPath has already turned away every shape that
        // IsPathShape does not know.
        const json* list = Field(p, "points");
        if (!list || !list->is_array() || list->size() < 2)
            Fail(e, where + "points", "a list of at least two points [x, y]", list);
        for (size_t i = 0; i < list->size(); ++i)
            out.push_back(ReadPoint(e, (*list)[i], where + "points[" + std::to_string(i) + "]", kFieldLimit));
        frame = FrameType::square;
    }
    return out;
}

PathLayout ReadPath(const CatalogueEntry& e, const json& p, size_t index, float defaultSpeed) {
    const std::string where = "paths[" + std::to_string(index) + "].";
    if (!p.is_object()) Fail(e, "paths[" + std::to_string(index) + "]", "a path object", &p);
    PathLayout path;
    const json* shape = Field(p, "shape");
    // The order of the tests matters: the text may be taken out only once the value is known to be
    // a string.
    if (!shape || !shape->is_string() || !BottleGunLevelAsset::IsPathShape(shape->get<std::string>()))
        Fail(e, where + "shape", "a path shape: square, rhombus, polygon, line or points", shape);
    path.center = PointField(e, p, where, "center", kFieldLimit, Point{0, 0});
    path.points = ShapePoints(e, p, where, shape->get<std::string>(), path.frameType);
    // Comes after ShapePoints, so that an authored frame wins over the one the shape chose.
    if (const json* frame = Field(p, "frame")) {
        auto f = frame->is_string() ? ParseFrameType(frame->get<std::string>()) : std::nullopt;
        if (!f) Fail(e, where + "frame", "square or rhombus", frame);
        path.frameType = *f;
    }
    if (const json* forward = Field(p, "forward")) {
        if (!forward->is_boolean()) Fail(e, where + "forward", "true or false", forward);
        path.forwardDirection = forward->get<bool>();
    }
    // A path without a speed of its own takes the level's speedMove, which Load checks against the
    // same range of 0.05 to 20.
    path.speed = Number(e, p, where, "speed", 0.05f, 20, defaultSpeed);
    path.start = Number(e, p, where, "start", 0, 1, 0.0f);
    const json* bottles = Field(p, "bottles");
    if (!bottles || !bottles->is_array() || bottles->empty())
        Fail(e, where + "bottles", "a list of bottle kinds: green, red or boss", bottles);
    for (size_t i = 0; i < bottles->size(); ++i) {
        const json& kind = (*bottles)[i];
        auto type = kind.is_string() ? ParseBottleType(kind.get<std::string>()) : std::nullopt;
        if (!type) Fail(e, where + "bottles[" + std::to_string(i) + "]", "a bottle kind: green, red or boss", &kind);
        path.bottles.push_back(*type);
    }
    // An unknown key, such as a misspelt one, brings a warning but does not cost the level. Keys
    // that begin with an underscore pass without one, which leaves room for notes in the
    // catalogue.
    for (auto it = p.begin(); it != p.end(); ++it) {
        static const char* known[] = {"shape", "center", "size", "sides", "radius", "angle", "from", "to", "points",
                                      "frame", "forward", "speed", "start", "bottles"};
        bool ok = it.key().starts_with('_');
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) e.Warn(engine::Format("key \"{0}{1}\" is not a key of a path; it is ignored", where, it.key()));
    }
    return path;
}

DecorationLayout ReadDecoration(const CatalogueEntry& e, const json& d, size_t index) {
    const std::string where = "decoration[" + std::to_string(index) + "].";
    if (!d.is_object()) Fail(e, "decoration[" + std::to_string(index) + "]", "a decoration object", &d);
    DecorationLayout out;
    const json* art = Field(d, "art");
    // Looking the picture up is the test: an unknown name gives an empty sprite. For a known name
    // this also loads the picture into the cache.
    if (!art || !art->is_string() || !BottleArt::Decoration(art->get<std::string>()))
        Fail(e, where + "art", "the name of a decoration picture", art);
    out.art = art->get<std::string>();
    out.at = PointField(e, d, where, "at", kFieldLimit);
    out.scale = Number(e, d, where, "scale", 0.1f, 5, 1.0f);
    return out;
}

// Every target of a level must be reachable: a shot flies straight up the line of fire, so the
// path of each green bottle and boss must bring it within its radius and the shot's of that line,
// between the line's foot and the field's top. A level with a target out of reach could never
// be cleared; it is reported with that target and skipped.
void CheckReachable(const CatalogueEntry& e, const std::vector<PathLayout>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
        const PathLayout& p = paths[i];
        std::vector<Point> world;
        // Corners are stored relative to the centre, the line of fire is not: a centre of (1, 1)
        // and a corner of (-1, 0.5) give (0, 1.5).
        for (const Point& q : p.points) world.push_back({p.center.x + q.x, p.center.y + q.y});
        for (size_t k = 0; k < p.bottles.size(); ++k) {
            // A red bottle is not to be hit, so it may travel out of reach.
            if (p.bottles[k] == BottleType::Red) continue;
            const float radius = p.bottles[k] == BottleType::Boss ? LevelBuilder::kBossRadius : LevelBuilder::kBottleRadius;
            const float reach = radius + BottleShots::kShotRadius;
            const float gap = BottleRules::ClosestToLine(world.data(), int(world.size()), BottleShots::kLineOfFireX,
                                                         BottleShots::kLineOfFireFoot, LevelBuilder::kFieldTop);
            // Touching exactly counts as reachable. The gap is infinite when the path has no part
            // between the two heights, which gets its own wording below.
            if (gap <= reach) continue;
            const std::string got = std::isinf(gap) ? std::string("a path that never crosses the field's height there")
                                                    : engine::Format("a path that comes no closer than {0}", gap);
            throw CatalogueFault(engine::DescribeFault(
                e.Source(), e.Label(), "paths[" + std::to_string(i) + "].bottles[" + std::to_string(k) + "]",
                engine::Format("a target a shot can reach: its path within {0} of the line of fire (x {1}) between "
                               "y {2} and {3}",
                               reach, BottleShots::kLineOfFireX, BottleShots::kLineOfFireFoot, LevelBuilder::kFieldTop),
                got));
        }
    }
}

template <class T, class F>
std::vector<T> ReadList(const CatalogueEntry& e, const char* key, bool required, F read) {
    std::vector<T> out;
    const json* list = e.Value(key);
    // An absent optional list is simply empty, but one that is present must still be an array.
    if (!list && !required) return out;
    if (!list || !list->is_array() || (required && list->empty()))
        Fail(e, key, required ? "a list of at least one entry" : "a list", list);
    for (size_t i = 0; i < list->size(); ++i) out.push_back(read((*list)[i], i));
    return out;
}
}  // namespace

bool BottleGunLevelAsset::IsPathShape(const std::string& shape) {
    return shape == "square" || shape == "rhombus" || shape == "polygon" || shape == "line" || shape == "points";
}

BottleGunLevelAsset BottleGunLevelAsset::Load(const std::string& path) {
    BottleGunLevelAsset asset;
    CatalogueReader file = CatalogueReader::Open(path);
    file.Root().Each("dataList", "name", [&](CatalogueEntry& e) {
        e.Text("name", std::string());
        LevelConfig config;
        LevelLayout layout;
        // Must be read before the paths, because the callback below passes it on as their default
        // speed.
        config.speedMove = e.Number<float>("speedMove", 0.05f, 20, 1);
        layout.paths = ReadList<PathLayout>(e, "paths", true, [&](const json& p, size_t i) {
            return ReadPath(e, p, i, config.speedMove);
        });
        CheckReachable(e, layout.paths);
        layout.decoration = ReadList<DecorationLayout>(e, "decoration", false, [&](const json& d, size_t i) {
            return ReadDecoration(e, d, i);
        });
        int bosses = 0;
        // The comparison adds 1 for a boss and 0 for any other kind.
        for (const PathLayout& p : layout.paths)
            for (BottleType t : p.bottles) bosses += t == BottleType::Boss;
        if (auto boss = e.Section("boss")) {
            layout.bossPortrait = boss->Text("portrait");
            config.avtBoss = BottleArt::BossPortrait(layout.bossPortrait);
            if (!config.avtBoss) boss->Fail("portrait", "the name of a boss portrait");
            // Capped at the number of hearts the game screen has, so that every hit point can be
            // shown.
            config.maxHealthBoss = float(boss->Number<int>("maxHealth", 1, BottleArt::kMaxHearts));
        }
        // A boss bottle needs the section. The reverse is allowed: a "boss" section without a boss
        // bottle passes.
        if (bosses > 0 && !config.avtBoss) e.Fail("boss", "the boss's portrait and hit points, for its boss bottle");
        if (const nlohmann::json* note = e.Value("notification"); note && !note->is_null()) {
            if (!note->is_string() || note->get<std::string>().empty()) e.Fail("notification", "a locale key, or null");
            config.notification = note->get<std::string>();
        }
        // Counts the levels accepted so far, from 1, so a skipped entry leaves no gap: if the
        // third entry fails, the fourth becomes level 3. The seed below comes from the entry's own
        // index instead.
        layout.number = int(asset.dataList.size()) + 1;
        layout.glassSeed = e.Index();
        // Copies the layout, so number and seed must be set by now. The template's closure shares
        // ownership of this copy and does not depend on the asset, which Load moves about and
        // returns.
        auto shared = std::make_shared<const LevelLayout>(layout);
        config.gameLevel = std::make_shared<const engine::Prefab>(
            engine::Prefab{"GameLevelBottle", [shared](engine::SceneObject& root) { LevelBuilder::Build(root, *shared); }});
        asset.dataList.push_back(std::move(config));
        asset.layouts.push_back(std::move(layout));
    });
    file.Finish();
    return asset;
}

}  // namespace propbox
