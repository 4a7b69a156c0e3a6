/*
 * Plays parsed script commands against a running engine, much as a user's finger would. Run takes
 * the commands in order: a path is resolved to visible objects, an object to a point on screen,
 * and the point goes in as pointer input, after which host_.step runs frames so that the engine
 * can react. The first failure leaves its message in error_ and ends the run with 1. Dump and
 * DumpWorld use the same visibility test to describe the visible objects as JSON.
 */
#include "engine/automation/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayout.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"

namespace engine {

namespace {
struct Step {
    std::string name;
    int index = -1;
};

bool ParseStep(const std::string& s, Step& out) { return ParsePathStep(s, out.name, out.index); }

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// Walks depth first, a parent before its children, and this order is what an index such as
// "Row[2]" counts in. Unless hiddenToo is set, a child that is not visible is skipped with
// everything below it.
void Descendants(SceneObject& o, const std::string& name, std::vector<SceneObject*>& out, bool hiddenToo) {
    for (Transform* c : o.GetTransform().Children()) {
        SceneObject& child = c->GetSceneObject();
        if (!hiddenToo && !ScriptRunner::IsVisible(child)) continue;
        if (child.Name() == name) out.push_back(&child);
        Descendants(child, name, out, hiddenToo);
    }
}

std::string PathOf(const SceneObject& o) {
    std::string p = o.Name();
    for (Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) p = t->Name() + "/" + p;
    return p;
}
}  // namespace

// Walks from the object up to the root and gives up at the first enabled CanvasGroup with alpha 0
// or below. Position is not looked at, so an object outside the screen or behind another still
// counts as visible.
bool ScriptRunner::IsVisible(const SceneObject& o) {
    if (!o.ActiveInHierarchy()) return false;
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->GetSceneObject().GetComponent<CanvasGroup>();
        if (g && g->IsActiveAndEnabled() && g->alpha <= 0.0f) return false;
        if (g && g->ignoreParentGroups) break;
    }
    return true;
}

// Narrows a set of matches step by step. Each step matches at any depth below the previous
// matches, so "Menu/Play" also finds a Play that sits in a panel under Menu. An empty result means
// failure, and problem, when given, then says which step went wrong.
std::vector<SceneObject*> ScriptRunner::Resolve(const std::string& path, std::string* problem, bool hiddenToo) const {
    std::vector<SceneObject*> current;
    bool first = true;
    for (const std::string& raw : Split(path)) {
        Step step;
        if (!ParseStep(raw, step)) {
            if (problem) *problem = "'" + raw + "' is not a name or name[index]";
            return {};
        }
        std::vector<SceneObject*> found;
        if (first) {
            for (Scene* s : {engine_.ActiveScene(), &engine_.KeptScene()}) {
                for (SceneObject* root : s->Roots()) {
                    if (!hiddenToo && !IsVisible(*root)) continue;
                    if (root->Name() == step.name) found.push_back(root);
                    Descendants(*root, step.name, found, hiddenToo);
                }
            }
        } else {
            for (SceneObject* o : current) {
                std::vector<SceneObject*> below;
                Descendants(*o, step.name, below, hiddenToo);
                // Matches can be nested and then share descendants: with a Row in a List inside
                // another List, the path "List/Row" reaches that one Row from both Lists. Without
                // this test it would count twice and One would call the path ambiguous.
                for (SceneObject* b : below)
                    if (std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
            }
        }
        // The index picks from the matches of the whole step, not per parent: with two Lists side
        // by side holding three Rows each, "List/Row[3]" is the first Row of the second List.
        if (step.index >= 0) {
            if (step.index >= int(found.size())) {
                if (problem) *problem = "'" + raw + "' asks for match " + std::to_string(step.index) + " but " +
                                        std::to_string(found.size()) + " are visible";
                return {};
            }
            found = {found[size_t(step.index)]};
        }
        if (found.empty()) {
            if (problem) *problem = "nothing visible is named '" + step.name + "'";
            return {};
        }
        current = std::move(found);
        first = false;
    }
    return current;
}

// UI objects give the centre of their rectangle, others their position as the main camera projects
// it. Without a main camera the latter have no point and the result is false. The point may lie
// outside the screen.
bool ScriptRunner::ScreenPointOf(const SceneObject& o, Vector2& out) const {
    if (auto* rt = o.GetRectTransform()) {
        UILayout::RebuildAll(engine_);   // a page shown this frame is placed as it will be drawn
        Rect r = rt->WorldRect();
        out = Canvas::CanvasToScreen(engine_, r.Center());
        return true;
    }
    if (Camera* cam = Camera::Main()) {
        Vector3 s = cam->WorldToScreenPoint(o.GetTransform().Position());
        out = {s.x, s.y};
        return true;
    }
    return false;
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n && !engine_.QuitRequested(); ++i) host_.step();
}

void ScriptRunner::Seconds(float s) {
    // The small slack absorbs rounding in the summed frame times: sixty steps of 1/60 s may add up
    // to just under 1, and "wait 1" would then run a 61st. With s at 0 no frame runs.
    double end = engine_.GetTime().unscaledTime + s - 1e-6;
    while (engine_.GetTime().unscaledTime < end && !engine_.QuitRequested()) host_.step();
}

// Returns false so that One can pass it straight on; Run writes "return Fail(...), 1", where the
// comma operator drops the false and returns 1.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    error_ = "line " + std::to_string(c.line) + ": " + message;
    return false;
}

bool ScriptRunner::One(const ScriptCommand& c, SceneObject*& out) {
    std::string problem;
    auto found = Resolve(c.path, &problem);
    if (found.empty()) return Fail(c, "path " + c.path + " matches nothing (" + problem + ")");
    if (found.size() > 1)
        return Fail(c, "path " + c.path + " matches " + std::to_string(found.size()) +
                           " visible objects; add an index such as " + Split(c.path).back() + "[0]");
    out = found[0];
    return true;
}

// The pointer stays down for two frames so that the engine sees the press before the release, and
// the frame after the release lets it be handled before the next command.
void ScriptRunner::TapAtScreen(Vector2 p) {
    engine_.GetInput().FeedPointerDown(p);
    Frames(2);
    engine_.GetInput().FeedPointerUp(p);
    Frames(1);
}

// Returns 0 at the end or when a quit was requested between commands, 1 at the first failure; the
// commands after that are not run.
int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (engine_.QuitRequested()) break;
        SceneObject* target = nullptr;
        Vector2 p;
        switch (c.op) {
            case ScriptOp::Wait: Seconds(c.a); break;
            case ScriptOp::Frames: Frames(int(c.a)); break;
            case ScriptOp::Tap:
            case ScriptOp::Press:
                if (!One(c, target)) return 1;
                if (!ScreenPointOf(*target, p)) return Fail(c, "path " + c.path + " has no place on screen"), 1;
                if (c.op == ScriptOp::Tap) {
                    TapAtScreen(p);
                } else {
                    // Leaves the pointer down and keeps its position, so that a later release
                    // lifts it at the same point.
                    engine_.GetInput().FeedPointerDown(p);
                    pressed_ = true;
                    pressPos_ = p;
                    Frames(1);
                }
                break;
            case ScriptOp::Release:
                engine_.GetInput().FeedPointerUp(pressed_ ? pressPos_ : engine_.GetInput().PointerPosition());
                pressed_ = false;
                Frames(1);
                break;
            case ScriptOp::TapAt: {
                float scale = Canvas::ScaleFactor(engine_);
                TapAtScreen({c.a * scale, c.b * scale});
                break;
            }
            case ScriptOp::Drag: {
                if (!One(c, target)) return 1;
                if (!ScreenPointOf(*target, p)) return Fail(c, "path " + c.path + " has no place on screen"), 1;
                float scale = Canvas::ScaleFactor(engine_);
                Vector2 delta{c.a * scale, c.b * scale};
                engine_.GetInput().FeedPointerDown(p);
                Frames(1);
                double start = engine_.GetTime().unscaledTime;
                // At least one frame's worth of time, so that SECONDS 0 does not divide by zero
                // below.
                float duration = std::max(c.c, 1.0f / 60);
                while (true) {
                    // Progress follows the clock, not a frame count: 0.1 s into a 0.4 s drag t is
                    // 0.25, and the pointer is a quarter of the way along delta.
                    float t = float((engine_.GetTime().unscaledTime - start) / duration);
                    if (t >= 1) break;
                    engine_.GetInput().FeedPointerMove(p + delta * t);
                    Frames(1);
                }
                // The loop leaves before feeding t = 1, so this move puts the pointer exactly on
                // the end point, with a frame to take it in before the release.
                engine_.GetInput().FeedPointerMove(p + delta);
                Frames(1);
                engine_.GetInput().FeedPointerUp(p + delta);
                Frames(1);
                break;
            }
            case ScriptOp::Shake:
                for (int i = 0; i < 8; ++i) {
                    engine_.GetInput().FeedAcceleration({i % 2 ? -3.0f : 3.0f, -1, 0});
                    Frames(1);
                }
                engine_.GetInput().FeedAcceleration({0, -1, 0});
                Frames(1);
                break;
            case ScriptOp::Back: engine_.GetInput().FeedBackKey(); Frames(1); break;
            case ScriptOp::Diagnostics: engine_.GetInput().FeedDiagnosticsKey(); Frames(1); break;
            case ScriptOp::Pause: engine_.SetPaused(true); break;
            case ScriptOp::Resume: engine_.SetPaused(false); break;
            case ScriptOp::Screenshot:
                if (!host_.screenshot || !host_.screenshot(c.path)) return Fail(c, "cannot write the screenshot " + c.path), 1;
                break;
            case ScriptOp::Dump: {
                std::string text = Dump().dump(2) + "\n";
                if (c.path == "-") {
                    std::fwrite(text.data(), 1, text.size(), stdout);
                    std::fflush(stdout);
                } else if (!WriteFileAtomic(c.path, text)) {
                    return Fail(c, "cannot write " + c.path), 1;
                }
                break;
            }
            case ScriptOp::ExpectVisible:
                if (Resolve(c.path).empty()) return Fail(c, "expected " + c.path + " to be visible"), 1;
                break;
            case ScriptOp::ExpectHidden:
                // Passes as well when no object of that name exists.
                if (!Resolve(c.path).empty()) return Fail(c, "expected " + c.path + " to be hidden"), 1;
                break;
            case ScriptOp::ExpectText: {
                if (!One(c, target)) return 1;
                // The search goes into the children, so a button can be checked by its label. The
                // comparison is exact, blanks and case included.
                const Text* t = target->GetComponentInChildren<Text>();
                std::string actual = t ? t->text : std::string("(no text)");
                if (actual != c.text) return Fail(c, c.path + " shows \"" + actual + "\", not \"" + c.text + "\""), 1;
                break;
            }
            case ScriptOp::WaitFor: {
                double end = engine_.GetTime().unscaledTime + c.a;
                // Looks before checking the time, so SECONDS 0 still passes for an object already
                // visible. A quit while waiting counts as a failure.
                while (Resolve(c.path).empty()) {
                    if (engine_.GetTime().unscaledTime >= end || engine_.QuitRequested())
                        return Fail(c, c.path + " did not appear within " + std::to_string(c.a) + " s"), 1;
                    host_.step();
                }
                break;
            }
            case ScriptOp::TapIf: {
                auto found = Resolve(c.path);
                // No match, several matches or no place on screen skip the tap without failing the
                // script.
                if (found.size() == 1 && ScreenPointOf(*found[0], p)) TapAtScreen(p);
                break;
            }
            case ScriptOp::Quit: quit_ = true; engine_.RequestQuit(); return 0;
        }
    }
    return 0;
}

// An object that is not visible is passed over together with its children, while a visible one of
// no listed kind is left out but its children are still visited.
nlohmann::json ScriptRunner::Dump() const {
    nlohmann::json out;
    out["pages"] = host_.pages ? host_.pages() : nlohmann::json::array();
    nlohmann::json elements = nlohmann::json::array();
    float h = Canvas::kReferenceHeight;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!IsVisible(o)) return;
        if (auto* rt = o.GetRectTransform()) {
            const char* kind = nullptr;
            nlohmann::json e;
            // The first component that fits decides the kind, so the order matters: a Button that
            // also has an Image is a "button", not an "image".
            if (auto* tg = o.GetComponent<Toggle>()) { kind = "toggle"; e["value"] = tg->IsOn(); }
            else if (auto* sl = o.GetComponent<Slider>()) { kind = "slider"; e["value"] = sl->Value(); }
            else if (o.GetComponent<Button>()) kind = "button";
            else if (o.GetComponent<ScrollRect>()) kind = "scroll";
            else if (o.GetComponent<Text>()) kind = "text";
            else if (o.GetComponent<Image>()) kind = "image";
            if (kind) {
                e["path"] = PathOf(o);
                e["kind"] = kind;
                if (auto* t = o.GetComponentInChildren<Text>()) e["text"] = t->text;
                if (auto* s = o.GetComponent<Selectable>()) e["interactable"] = s->IsInteractable();
                if (auto* img = o.GetComponent<Image>(); img && img->type == ImageType::Filled) e["fill"] = img->fillAmount;
                Rect r = rt->WorldRect();
                // Turns y from the bottom edge measured upwards into the top edge measured
                // downwards: with h at 1920, a rectangle at y 100 and 50 high gets 1920 - 150 =
                // 1770.
                e["rect"] = {{"x", r.x}, {"y", h - r.yMax()}, {"width", r.width}, {"height", r.height}};
                elements.push_back(std::move(e));
            }
        }
        for (Transform* c : o.GetTransform().Children()) visit(c->GetSceneObject());
    };
    for (Scene* s : {engine_.ActiveScene(), &engine_.KeptScene()})
        for (SceneObject* root : s->Roots()) visit(*root);
    out["elements"] = std::move(elements);
    out["world"] = DumpWorld();
    return out;
}

// Sprites and tiles as the main camera shows them, in canvas units from the top-left corner
// like the UI rectangles; those wholly off screen or fully transparent are left out.
nlohmann::json ScriptRunner::DumpWorld() const {
    nlohmann::json world = nlohmann::json::array();
    const Camera* camera = Camera::Main();
    if (!camera) return world;
    const float h = Canvas::kReferenceHeight;
    const Vector2 canvasSize = Canvas::Size(engine_);
    // Projects the four corners and takes the box around them, so a turned camera still gives an
    // upright rectangle. The box is not clipped: an object partly off screen can have a negative
    // x.
    auto onCanvas = [&](const Rect& bounds, nlohmann::json& rect) {
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vector3 corner : {Vector3{bounds.x, bounds.y, 0}, Vector3{bounds.xMax(), bounds.y, 0},
                               Vector3{bounds.x, bounds.yMax(), 0}, Vector3{bounds.xMax(), bounds.yMax(), 0}}) {
            Vector3 screen = camera->WorldToScreenPoint(corner);
            Vector2 c = Canvas::ScreenToCanvas(engine_, {screen.x, screen.y});
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        if (hi.x <= 0 || hi.y <= 0 || lo.x >= canvasSize.x || lo.y >= canvasSize.y) return false;
        rect = {{"x", lo.x}, {"y", h - hi.y}, {"width", hi.x - lo.x}, {"height", hi.y - lo.y}};
        return true;
    };
    std::vector<std::pair<Vector3Int, const Tile*>> cells;
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (!IsVisible(o)) return;
        for (const auto& c : o.Components()) {
            if (!c->Enabled() || c->IsDestroying()) continue;
            if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
                nlohmann::json rect;
                if (!sr->sprite || sr->color.a <= 0 || !onCanvas(sr->WorldBounds(), rect)) continue;
                world.push_back({{"path", PathOf(o)}, {"kind", "sprite"}, {"sprite", sr->sprite->name}, {"rect", rect}});
            } else if (auto* map = dynamic_cast<const Tilemap*>(c.get())) {
                if (map->color.a <= 0) continue;
                // The list is shared by the maps in turn, so it must be emptied or the previous
                // map's tiles would be listed again.
                cells.clear();
                map->ForEachTile([&](Vector3Int cell, const Tile& tile) { cells.emplace_back(cell, &tile); });
                // Rows from the top, each from the left: the order a reader takes a board in.
                std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
                    return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
                });
                for (const auto& [cell, tile] : cells) {
                    nlohmann::json rect;
                    // Map and tile colours multiply, so a tile is left out when either alpha is 0.
                    if (!tile->sprite || (map->color * tile->color).a <= 0 || !onCanvas(map->GetTileBounds(cell), rect)) continue;
                    world.push_back({{"path", PathOf(o)}, {"kind", "tile"}, {"sprite", tile->sprite->name},
                                     {"cell", {cell.x, cell.y}}, {"rect", rect}});
                }
            }
        }
        for (Transform* child : o.GetTransform().Children()) visit(child->GetSceneObject());
    };
    for (Scene* s : {engine_.ActiveScene(), &engine_.KeptScene()})
        for (SceneObject* root : s->Roots()) visit(*root);
    return world;
}

}  // namespace engine
