/*
 * Runs parsed scripts against a small live scene and checks the clicks, error texts and dumps they
 * lead to. The fixture builds one page with two buttons of the same name; Run parses the text,
 * creates a fresh ScriptRunner whose host callback advances the world by a frame, and returns the
 * runner's result, 0 for success and 1 for a failed command. The runner stays in the fixture so
 * that Error and Dump can be read afterwards, which means Run has to come first. The final test
 * adds a camera, sprites and tiles to check the world part of the dump.
 */
#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class Scripts : public testing_support::TestWorld {
protected:
    Scripts() {
        E().CreateObject("EventSystem").AddComponent<EventSystem>();
        SceneObject& canvas = E().CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        page = &E().CreateUIObject("ScreenMenu", &canvas.GetTransform());
        page->GetRectTransform()->Stretch();
        group = &page->AddComponent<CanvasGroup>();
        // The buttons share a name on purpose, so a path needs an index to pick one. They stand
        // 300 apart and are 140 high, so they do not overlap.
        for (int i = 0; i < 2; ++i) {
            SceneObject& b = E().CreateUIObject("btnPlay", &page->GetTransform());
            b.GetRectTransform()->SetSizeDelta({300, 140});
            b.GetRectTransform()->SetAnchoredPosition({0, i * 300.0f});
            b.AddComponent<Image>();
            // Adding 1 for the first button and 10 for the second lets one total show who was
            // clicked: 11 means once each.
            b.AddComponent<Button>().onClick.AddListener([this, i] { clicks += i == 0 ? 1 : 10; });
            SceneObject& label = E().CreateUIObject("Label", &b.GetTransform());
            label.GetRectTransform()->Stretch();
            label.AddComponent<Text>().text = i == 0 ? "Play" : "More";
        }
        RunFrames(1);
    }
    // Each call replaces the runner, so Error and Dump speak of the latest script only, while the
    // scene and the click total carry over.
    int Run(const std::string& src) {
        ScriptError err;
        auto cmds = ParseScript(src, err);
        EXPECT_TRUE(cmds) << err.Describe();
        // The first callback is how script time passes: each call runs one frame of the test
        // world.
        runner = std::make_unique<ScriptRunner>(E(), ScriptHost{[this] { RunFrames(1); }, nullptr, nullptr});
        return runner->Run(*cmds);
    }
    SceneObject* page = nullptr;
    CanvasGroup* group = nullptr;
    int clicks = 0;
    std::unique_ptr<ScriptRunner> runner;
};
}  // namespace

TEST_F(Scripts, TapsReachTheButtonAtTheCentreOfItsPathAsAFingerWould) {
    // Indexes count from 0. The text "Play" sits on the button's Label child, so expect-text on
    // the button also looks below it.
    EXPECT_EQ(Run("tap ScreenMenu/btnPlay[1]\nexpect-text ScreenMenu/btnPlay[0] Play\n"), 0) << runner->Error();
    EXPECT_EQ(clicks, 10);
    // A path may start partway down the tree, here without ScreenMenu. The total grows from 10 to
    // 11.
    EXPECT_EQ(Run("tap btnPlay[0]\n"), 0) << runner->Error();
    EXPECT_EQ(clicks, 11);
}

TEST_F(Scripts, AmbiguousMissingAndHiddenPathsFailNamingTheLine) {
    EXPECT_EQ(Run("frames 1\ntap ScreenMenu/btnPlay\n"), 1);
    EXPECT_NE(runner->Error().find("line 2"), std::string::npos) << runner->Error();
    EXPECT_NE(runner->Error().find("matches 2"), std::string::npos) << runner->Error();

    group->alpha = 0;   // a hidden screen stays active, but is not visible
    EXPECT_EQ(Run("expect-hidden ScreenMenu\ntap-if btnPlay[0]\ntap btnPlay[0]\n"), 1);
    EXPECT_NE(runner->Error().find("line 3: path btnPlay[0] matches nothing"), std::string::npos) << runner->Error();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Scripts, WaitForGivesUpAfterItsTimeAndDumpListsVisibleElements) {
    group->alpha = 0;
    EXPECT_EQ(Run("wait-for ScreenMenu 0.5\n"), 1);
    EXPECT_NE(runner->Error().find("did not appear"), std::string::npos);
    group->alpha = 1;
    // Replaces the failed runner and lets a frame pass with the page visible again before the
    // dump.
    Run("frames 1\n");
    nlohmann::json d = runner->Dump();
    int buttons = 0;
    for (auto& e : d["elements"])
        if (e["kind"] == "button") {
            ++buttons;
            EXPECT_EQ(e["interactable"], true);
            EXPECT_EQ(e["rect"]["width"], 300);
        }
    EXPECT_EQ(buttons, 2);
}

// The screen is 540×960 and the camera shows 10.8 × 19.2 world units: 100 canvas units a unit.
TEST_F(Scripts, DumpListsTheVisibleSpritesAndTilesWhereTheUserSeesThem) {
    SceneObject& cam = E().CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    // This is half the visible height, so 9.6 gives the 19.2 units named above.
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    auto sprite = [&](const char* name, Vector3 at, float alpha) {
        SceneObject& o = E().CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& sr = o.AddComponent<SpriteRenderer>();
        // The pixels are opaque white, so only the colour's alpha decides whether the sprite can
        // be seen. The "art-" prefix tells the sprite's name apart from the object's path in the
        // dump.
        sr.sprite = MakePixelSprite(std::string("art-") + name, 200, 100, std::vector<uint32_t>(200 * 100, ~0u));
        sr.color.a = alpha;
    };
    sprite("Target", {1, 2, 0}, 1);
    sprite("Ghost", {0, 0, 0}, 0);        // fully transparent
    sprite("Far", {100, 0, 0}, 1);        // off screen
    SceneObject& board = E().CreateObject("Board");
    auto& map = board.AddComponent<Tilemap>();
    Sprite cell = MakePixelSprite("cell-hidden", 100, 100, std::vector<uint32_t>(100 * 100, ~0u));
    // Set in a different order from the one expected below, so the dump has to sort the tiles
    // itself.
    for (Vector3Int c : {Vector3Int{1, 0}, Vector3Int{0, 0}, Vector3Int{0, 1}}) map.SetTile(c, cell);
    map.SetTile({5, 5}, cell, Color{1, 1, 1, 0});
    auto& off = board.AddComponent<SpriteRenderer>();   // a disabled renderer shows nothing
    off.sprite = cell;
    off.SetEnabled(false);
    Run("frames 1\n");

    nlohmann::json world = runner->Dump()["world"];
    // One sprite and three tiles. Ghost, Far, the transparent tile and the disabled renderer are
    // left out. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(world.size(), 4u) << world.dump(1);
    EXPECT_EQ(world[0]["path"], "Target");
    EXPECT_EQ(world[0]["kind"], "sprite");
    EXPECT_EQ(world[0]["sprite"], "art-Target");
    auto near = [](const nlohmann::json& rect, float x, float y, float w, float h) {
        return std::abs(rect["x"].get<float>() - x) < 0.01f && std::abs(rect["y"].get<float>() - y) < 0.01f &&
               std::abs(rect["width"].get<float>() - w) < 0.01f && std::abs(rect["height"].get<float>() - h) < 0.01f;
    };
    // The rectangle's origin is its top left corner, with y growing downwards. Target's centre is
    // at 540 + 100 = 640 and 960 - 200 = 760; half of 200 × 100 off that gives 540, 710.
    EXPECT_TRUE(near(world[0]["rect"], 540, 710, 200, 100)) << world[0]["rect"];
    const int cells[3][2] = {{0, 1}, {0, 0}, {1, 0}};   // the top row first, then from the left
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& tile = world[size_t(i + 1)];
        EXPECT_EQ(tile["path"], "Board");
        EXPECT_EQ(tile["kind"], "tile");
        EXPECT_EQ(tile["sprite"], "cell-hidden");
        EXPECT_EQ(tile["cell"], nlohmann::json::array({cells[i][0], cells[i][1]}));
        // A cell spans from its own coordinates to one unit beyond: cell (0, 0) reaches up to
        // world y 1, so its top is 960 - 100 = 860, and the row above starts at 760.
        EXPECT_TRUE(near(tile["rect"], 540 + 100.0f * float(cells[i][0]), 860 - 100.0f * float(cells[i][1]), 100, 100))
            << tile["rect"];
    }
}
