/*
 * Builds small scenes in a headless test world, draws them with the software renderer and reads
 * pixels back to check what reached the screen. The fixture supplies a camera and a canvas. Most
 * of its tests add objects, run a frame, draw it and compare colours at points worked out from the
 * layout. One large scene is also drawn by three renderers side by side to compare threading and
 * drawing paths. The remaining tests use the text and texture caches directly, without a world, to
 * check reuse, line breaking, memory budget and opacity.
 */
#include "engine/sdl/Renderer.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Profiler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraFilterRain.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "engine/devices/Devices.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/sdl/TextCache.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// 540×960 screen: half the reference canvas, and 96 pixels per world unit at orthographic size 5.
class RendererTest : public testing_support::TestWorld {
protected:
    // The clear colour, unlike any colour the tests draw, so a pixel near it means that nothing
    // was drawn there.
    static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};

    // The canvas has to exist before Element is called without a parent, because that call
    // dereferences it. The camera is needed by the world-space tests and gives the frame its clear
    // colour.
    void SetUp() override {
        SceneObject& cam = E().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().backgroundColor = kBackground;
        canvas = &E().CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A UI element with its centre at (x, y) of the reference canvas.
    RectTransform& Element(const char* name, float x, float y, float w, float h, Transform* parent = nullptr) {
        SceneObject& o = E().CreateUIObject(name, parent ? parent : &canvas->GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        // Both anchors sit on the parent's lower left corner, so the size delta is the element's
        // full size and the position counts from that corner, with y going up. Children placed
        // under a panel are therefore in the panel's own coordinates.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        return rt;
    }
    Image& SolidImage(const char* name, float x, float y, float w, float h, Color c) {
        Image& image = Element(name, x, y, w, h).GetSceneObject().AddComponent<Image>();
        image.color = c;
        return image;
    }
    // Runs a frame first, so that changes the test has just made are processed before the picture
    // is taken. Tests that must draw the present frame without starting another call screen.Draw
    // directly.
    void Draw() {
        RunFrames(1);
        screen.Draw(E());
    }
    // Reference canvas point → the colour on screen.
    Color At(float canvasX, float canvasY) {
        // The screen is half the canvas and its rows count from the top, so (800, 1400) becomes
        // column 400 and row (1920 - 1400) / 2 = 260. The cast to int then picks the pixel that
        // holds the point.
        Vector2 s = Canvas::CanvasToScreen(E(), {canvasX, canvasY});
        return screen.PixelAt(int(s.x), int(s.y));
    }
    // Compares red, green and blue but not alpha. The default tolerance of 0.03 lets a channel be
    // off by 7 steps of 255, which absorbs rounding and slight blending differences.
    static bool Near(Color a, Color b, float tolerance = 0.03f) {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
    }
    static std::string Describe(Color c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }

    SceneObject* canvas = nullptr;
    SoftwareRenderer screen;
};

// Colours are written red first and alpha last, so 0xFF0000FF is solid red. At 100 pixels per unit
// a 100 × 100 sprite is one world unit wide, which is 96 pixels on the default screen.
Sprite SolidSprite(uint32_t rgba, int w, int h, float ppu = 100) {
    return MakePixelSprite("solid", w, h, std::vector<uint32_t>(size_t(w * h), rgba), ppu);
}

// Left half red, right half blue; top half (rows first) green, bottom half white when `rows`.
Sprite SplitSprite(bool rows) {
    std::vector<uint32_t> px(64 * 64);
    // The two halves differ in colour so that a fill test can tell a cropped picture from a
    // squeezed one: a half fill has to show its own half at full size.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            px[size_t(y * 64 + x)] = rows ? (y < 32 ? 0x00FF00FFu : 0xFFFFFFFFu) : (x < 32 ? 0xFF0000FFu : 0x0000FFFFu);
    return MakePixelSprite("split", 64, 64, std::move(px));
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
}  // namespace

TEST_F(RendererTest, AScreenshotShowsTheWorldAndTheCanvas) {
    SceneObject& box = E().CreateObject("Box");
    box.AddComponent<SpriteRenderer>().sprite = SolidSprite(0xFF0000FFu, 100, 100);
    // One unit is 960 / (2 × 5) = 96 pixels, so x is 270 - 96 = 174 and y is 480 - 2 × 96 = 288.
    // The box covers columns 126 to 222.
    box.GetTransform().SetPosition({-1, 2, 0});     // screen (174, 288), 96 px wide
    SceneObject& behind = E().CreateObject("Behind");
    auto& behindSprite = behind.AddComponent<SpriteRenderer>();
    behindSprite.sprite = SolidSprite(0x00FF00FFu, 100, 100);
    behindSprite.sortingOrder = -1;
    // Its centre is at column 270 - 48 = 222, so it covers 174 to 270. Column 214 then lies in
    // both sprites and tests the sorting order, while column 254 lies in this one alone.
    behind.GetTransform().SetPosition({-0.5f, 2, 0});   // overlaps the box's right half

    Image& panel = SolidImage("Panel", 800, 1400, 400, 240, Color::Hex("#35E0FF"));
    panel.cornerRadius = 60;
    Image& svg = SolidImage("Badge", 300, 500, 200, 200, kWhite);
    svg.sprite = MakeSvgSprite("badge", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
        <rect x="0" y="0" width="100" height="100" fill="#0000ff"/></svg>)SVG", 100, 100);
    RectTransform& label = Element("Label", 540, 900, 600, 120);
    Text& text = label.GetSceneObject().AddComponent<Text>();
    text.text = "Propbox ÄÖ";
    text.fontSize = 72;
    text.bold = true;

    Draw();
    std::string path = DataDir() + "/shot.png";
    ASSERT_TRUE(screen.SaveScreenshot(E(), path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A fixed layout of one byte each for red, green, blue and alpha lets the pixel reader below
    // index bytes without caring which format the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    auto pixel = [&](float x, float y) {
        // Rows are stepped by the surface's pitch, not by width × 4, because SDL may pad each row.
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + int(y) * shot->pitch + int(x) * 4;
        return Color::FromBytes(p[0], p[1], p[2]);
    };
    auto canvasPixel = [&](float x, float y) {
        Vector2 s = Canvas::CanvasToScreen(E(), {x, y});
        return pixel(s.x, s.y);
    };

    EXPECT_TRUE(Near(pixel(174, 288), kRed)) << Describe(pixel(174, 288));
    EXPECT_TRUE(Near(pixel(174 + 40, 288), kRed)) << "a higher sorting order is drawn on top";
    EXPECT_TRUE(Near(pixel(174 + 80, 288), kGreen)) << Describe(pixel(174 + 80, 288));
    EXPECT_TRUE(Near(pixel(20, 20), kBackground)) << "cleared with the camera's background";

    EXPECT_TRUE(Near(canvasPixel(800, 1400), Color::Hex("#35E0FF"))) << Describe(canvasPixel(800, 1400));
    // The point is 5 units in from both sides. The centre of the corner's circle is 60 units in,
    // so the point is 55 away from it on each axis, about 78 in all, and falls outside the radius
    // of 60.
    EXPECT_TRUE(Near(canvasPixel(800 - 195, 1400 + 115), kBackground)) << "the corner is rounded off";
    EXPECT_TRUE(Near(canvasPixel(800 - 195, 1400), Color::Hex("#35E0FF"))) << "the edge between corners is straight";
    EXPECT_TRUE(Near(canvasPixel(300, 500), kBlue)) << "SVG sprite: " << Describe(canvasPixel(300, 500));

    int lit = 0;
    // The label's box spans 240 to 840 across and 840 to 960 up. The higher canvas y gives the
    // smaller screen row, so the corner with y 960 comes first; the loops cover columns 120 to 420
    // and rows 480 to 540.
    Vector2 a = Canvas::CanvasToScreen(E(), {240, 960}), b = Canvas::CanvasToScreen(E(), {840, 840});
    for (int y = int(a.y); y < int(b.y); ++y)
        for (int x = int(a.x); x < int(b.x); ++x) lit += pixel(float(x), float(y)).r > 0.5f;
    EXPECT_GT(lit, 200) << "the label drew glyphs";
    int stray = 0;
    // Row 400 is canvas height 1120, between the label's top at 960 and the panel's bottom at
    // 1280. The world sprites end at row 336, so a change to the scene must keep this row clear.
    for (int x = 0; x < 540; ++x) stray += !Near(pixel(float(x), 400), kBackground);
    EXPECT_EQ(stray, 0) << "nothing is drawn on an empty row";
    SDL_FreeSurface(shot);
}

TEST_F(RendererTest, FilledImagesShowOnlyTheFilledPart) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled, empty;   // offsets from the centre, in reference units
        Color filledColor;
    };
    // Offsets have y going up. A quarter turn clockwise from the top fills the upper right
    // quadrant, so (60, 60) is filled and (-60, 60) is not. Three quarters clockwise from the
    // bottom pass the left, the top and the upper right, which leaves the lower right quadrant
    // empty.
    const Case cases[] = {
        {"left to right", FillMethod::Horizontal, 0, true, 0.5f, {-100, 0}, {100, 0}, kRed},
        {"right to left", FillMethod::Horizontal, 1, true, 0.5f, {100, 0}, {-100, 0}, kBlue},
        {"bottom up", FillMethod::Vertical, 0, true, 0.5f, {0, -100}, {0, 100}, kWhite},
        {"top down", FillMethod::Vertical, 1, true, 0.5f, {0, 100}, {0, -100}, kGreen},
        {"radial from the top clockwise", FillMethod::Radial360, 2, true, 0.25f, {60, 60}, {-60, 60}, kRed},
        {"radial from the top anticlockwise", FillMethod::Radial360, 2, false, 0.25f, {-60, 60}, {60, 60}, kBlue},
        {"radial from the bottom, three quarters", FillMethod::Radial360, 0, true, 0.75f, {-60, 60}, {60, -60}, kRed},
    };
    for (const Case& c : cases) {
        Image& image = SolidImage(c.name, 540, 960, 400, 400, kWhite);
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        // The straight fills take their colours from a split sprite under a white tint, which
        // leaves them unchanged. The radial cases have no sprite and show the image's own colour.
        if (c.method == FillMethod::Vertical) image.sprite = SplitSprite(true);
        else if (c.method == FillMethod::Horizontal) image.sprite = SplitSprite(false);
        else image.color = c.filledColor;
        Draw();
        Color filled = At(540 + c.filled.x, 960 + c.filled.y), empty = At(540 + c.empty.x, 960 + c.empty.y);
        EXPECT_TRUE(Near(filled, c.filledColor)) << c.name << ": filled part is " << Describe(filled);
        EXPECT_TRUE(Near(empty, kBackground)) << c.name << ": empty part is " << Describe(empty);
        // At zero the point that was just filled has to go back to the background, so not even a
        // thin remainder may cover it.
        image.fillAmount = 0;
        Draw();
        EXPECT_TRUE(Near(At(540 + c.filled.x, 960 + c.filled.y), kBackground)) << c.name << " at 0";
        // The image has to be gone before the next case, since each one draws at the same place
        // and checks that part of it is empty.
        E().DestroyImmediate(image.GetSceneObject());
    }
}

TEST_F(RendererTest, GroupsFadeTheirSubtreeAndMasksClipIt) {
    // The panel has no image of its own, so each colour read here comes from the child alone,
    // through the group's alpha and the mask.
    RectTransform& panel = Element("Panel", 540, 960, 400, 400);
    CanvasGroup& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    panel.GetSceneObject().AddComponent<RectMask>();
    RectTransform& child = Element("Child", 0, 0, 600, 100, &panel);
    child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});   // centred on the panel, wider than it
    child.GetSceneObject().AddComponent<Image>().color = kWhite;

    Draw();
    EXPECT_TRUE(Near(At(540, 960), kWhite));
    // The child reaches from 240 to 840 and the panel only from 340 to 740. The point at 790 is
    // inside the child but beyond the mask.
    EXPECT_TRUE(Near(At(540 + 250, 960), kBackground)) << "clipped to the mask";

    group.alpha = 0.5f;
    Draw();
    // Half of white over the background gives 0.1 + 0.9 × 0.5 = 0.55 in each channel. The tighter
    // tolerance keeps a wrongly applied alpha from passing.
    Color half = Color::Lerp(kBackground, kWhite, 0.5f);
    EXPECT_TRUE(Near(At(540, 960), half, 0.02f)) << Describe(At(540, 960));
    group.alpha = 0;
    Draw();
    EXPECT_TRUE(Near(At(540, 960), kBackground));
}

TEST_F(RendererTest, TilesDrawAtTheirCellsWithTheirTint) {
    auto& map = E().CreateObject("Board").AddComponent<Tilemap>();
    map.cellSize = {1, 1};
    // The tile is white, so the tint shows unchanged, and it is 100 pixels at 100 per unit, so it
    // fills a cell of one unit exactly.
    Sprite tile = SolidSprite(0xFFFFFFFFu, 100, 100);
    map.SetTile({0, 0}, tile, kRed);
    map.SetTile({-2, 1}, tile, kBlue);
    Draw();
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto onScreen = [&](Vector3Int cell) {
        // Asks the map and the camera for the position instead of repeating their arithmetic, so
        // the test checks that drawing agrees with both conversions.
        Vector3 p = camera->WorldToScreenPoint(map.CellToWorld(cell));
        return screen.PixelAt(int(p.x), int(p.y));
    };
    EXPECT_TRUE(Near(onScreen({0, 0}), kRed));
    EXPECT_TRUE(Near(onScreen({-2, 1}), kBlue));
    EXPECT_TRUE(Near(onScreen({1, 0}), kBackground));
}

TEST_F(RendererTest, ABrokenSvgIsLoggedOnceAndDrawnAsAPlaceholder) {
    // The capture has to start before the first draw, because that is when the picture is made and
    // the failure reported.
    LogCapture logs;
    Image& image = SolidImage("Broken", 540, 960, 200, 200, kWhite);
    image.sprite = MakeSvgSprite("broken", "this is not svg", 100, 100);
    Draw();
    // The second draw shows that a failed picture is remembered; trying it again on each frame
    // would log a second report.
    Draw();
    int reports = 0;
    for (const auto& line : logs.Lines()) reports += line.text.find("Sprite broken") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Near(At(540, 960), kBackground)) << "a placeholder marks the spot";
}

TEST_F(RendererTest, TheLayoutMeasuresTextWithTheFontWhileARendererLives) {
    Text& text = Element("Label", 540, 960, 300, 100).GetSceneObject().AddComponent<Text>();
    text.text = "Wide words wrap onto more lines";
    text.fontSize = 40;
    // A width of 0 measures without wrapping, giving one line's height to compare with the wrapped
    // result.
    Vector2 oneLine = UILayout::MeasureText(text, 0);
    Vector2 wrapped = UILayout::MeasureText(text, 300);
    EXPECT_GT(oneLine.x, 300);
    EXPECT_LE(wrapped.x, 300);
    EXPECT_GE(wrapped.y, oneLine.y * 2) << "wrapping adds lines";
    text.text = "iiii";
    // Both strings have four characters, so a measure that used an average width would give the
    // same result for each and fail the comparison below.
    float narrow = UILayout::MeasureText(text, 0).x;
    text.text = "WWWW";
    EXPECT_GT(UILayout::MeasureText(text, 0).x, narrow * 1.5f) << "real glyph widths, not an average";
}

TEST_F(RendererTest, TheWindowSizeFollowsTheEngineScreen) {
    Draw();
    EXPECT_EQ(screen.Width(), 540);
    // The new size has the same proportions as the old one, so the 1080 × 1920 canvas still covers
    // the whole screen. The two green points are near opposite corners, which shows that the frame
    // fills the new size.
    E().SetScreenSize(270, 480);
    SolidImage("Full", 540, 960, 1080, 1920, kGreen);
    Draw();
    EXPECT_EQ(screen.Width(), 270);
    EXPECT_EQ(screen.Height(), 480);
    EXPECT_TRUE(Near(screen.PixelAt(5, 5), kGreen));
    EXPECT_TRUE(Near(screen.PixelAt(265, 475), kGreen));
}

TEST_F(RendererTest, AHeadlessRunTakesScreenshotsThroughItsRenderer) {
    HeadlessBackend backend;
    LogCapture logs;
    EXPECT_FALSE(backend.SaveScreenshot(E(), DataDir() + "/none.png"));
    EXPECT_TRUE(logs.Contains("no renderer attached"));

    Image& full = SolidImage("Full", 540, 960, 1080, 1920, kRed);
    backend.AttachRenderer(&screen);
    // RunLoop returns the number of frames it ran. With the default way of attaching, those frames
    // leave the renderer undrawn, so it keeps its initial width of 1.
    EXPECT_EQ(RunLoop(E(), backend, 2), 2);
    EXPECT_EQ(screen.Width(), 1) << "nothing is drawn until a screenshot asks";
    std::string path = DataDir() + "/headless.png";
    ASSERT_TRUE(backend.SaveScreenshot(E(), path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kRed));
    // No frame runs between this change and the next screenshot, so the screenshot itself has to
    // draw the present state and not save the last picture again.
    full.color = kBlue;
    ASSERT_TRUE(backend.SaveScreenshot(E(), path));
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kBlue)) << "each screenshot shows the state it was taken in";
    // A folder that does not exist makes the save fail and report false; the folder is not created
    // for the caller.
    EXPECT_FALSE(backend.SaveScreenshot(E(), DataDir() + "/missing/folder/shot.png"));

    backend.AttachRenderer(&screen, HeadlessDrawing::EveryFrame);
    full.color = kGreen;
    EXPECT_EQ(RunLoop(E(), backend, 1), 1);
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kGreen)) << "every frame is drawn";
}

TEST_F(RendererTest, TheTorchGlowsSmoothlyAlongTheTopEdgeAndToastsShowInTheBottomStrip) {
    // The devices are reached through static accessors and outlive a single test. They are set up
    // afresh here and again at the end, so that neither the torch nor the toast carries over.
    Devices::UseDesktop(false, false);
    Devices::GetCamera().RequestPermission(nullptr);
    // Drawn once with the torch off, so the glow found later at the same pixel can only come from
    // switching it on.
    Draw();
    Color top = screen.PixelAt(270, 2);
    EXPECT_TRUE(Near(top, kBackground)) << Describe(top);

    Devices::GetCamera().SetTorch(true);
    Devices::GetToast().Show("No connection");
    Draw();
    top = screen.PixelAt(270, 2);
    EXPECT_GT(top.r, 0.6f) << "a bright glow while the torch is on: " << Describe(top);
    // It fades smoothly: no row brighter than the one above it, no step a hand could see, and
    // gone by a tenth of the screen, below the top bar's buttons.
    for (int y = 1; y < 96; ++y) {
        const float above = screen.PixelAt(270, y - 1).g, here = screen.PixelAt(270, y).g;
        // The allowance of 0.001 is less than one step of 255 (about 0.0039), so no row may be
        // even one step brighter than the row above it. The next check lets a row fall by at most
        // 7 steps, since 8 / 255 is already more than 0.03.
        EXPECT_LE(here, above + 1e-3f) << "row " << y;
        EXPECT_LT(above - here, 0.03f) << "row " << y;
    }
    EXPECT_TRUE(Near(screen.PixelAt(270, 96), kBackground)) << Describe(screen.PixelAt(270, 96));
    // The toast stands in the bottom strip the banner keeps (85 pixels here), over no control.
    auto litIn = [&](int y0, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 100; x < 440; ++x) lit += screen.PixelAt(x, y).r > 0.5f;
        return lit;
    };
    // The strip starts at row 960 - 85 = 875. The check for stray text stops at 860, which leaves
    // a gap of 15 rows that neither check reads.
    EXPECT_GT(litIn(875, 960), 5) << "the toast's text shows";
    EXPECT_EQ(litIn(600, 860), 0) << "and nothing of it above the strip";

    Devices::GetCamera().SetTorch(false);
    // Long enough to pass the toast's roughly two seconds. These frames have already run, so the
    // renderer is called directly afterwards.
    RunSeconds(2.2f);
    screen.Draw(E());
    EXPECT_TRUE(Near(screen.PixelAt(270, 2), kBackground));
    EXPECT_TRUE(Devices::Overlay().toastText.empty()) << "the toast is gone after about 2 s";
    Devices::UseDesktop(false, false);
}

TEST_F(RendererTest, ALabelTooLongForItsBoxIsDrawnSmallerInsideIt) {
    // Lit pixels left and right of the box, and inside it, over the box's rows.
    auto spill = [&](float x, float w, float y, float h, int& inside) {
        // Steps of 2 canvas units visit each screen pixel once. The margin of 4 units is 2 pixels,
        // which lets a glyph's soft edge touch the border without counting as spill, and the wide
        // tolerance ignores faint pixels.
        int outside = 0;
        inside = 0;
        for (float cy = y - h / 2 + 4; cy < y + h / 2 - 4; cy += 2)
            for (float cx = 0; cx < 1080; cx += 2) {
                const bool lit = !Near(At(cx, cy), kBackground, 0.2f);
                if (cx < x - w / 2 - 4 || cx > x + w / 2 + 4) outside += lit;
                else inside += lit;
            }
        return outside;
    };
    struct Case { const char* name; const char* text; bool wrap; int minFontSize; bool staysInside; };
    // At size 64 these texts do not fit a box of 240 × 90. The long single word cannot be helped
    // by wrapping, so only a smaller font keeps it inside. The last case has a minimum size of 0,
    // which turns shrinking off, and it has to spill; this proves that the measurement can detect
    // spill at all.
    for (Case c : {Case{"one line", "SCHÜTTELN SCHÜTTELN", false, 18, true},
                   Case{"wrapped", "Stell die Uhr und sieh zu", true, 18, true},
                   Case{"a word longer than the line, wrapped", "Verteidigungsfall", true, 18, true},
                   Case{"never shrinks", "SCHÜTTELN SCHÜTTELN", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        RectTransform& box = Element("Label", 540, 960, 240, 90);
        Text& text = box.GetSceneObject().AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 64;
        text.bold = true;
        text.wrap = c.wrap;
        text.minFontSize = c.minFontSize;
        Draw();
        int inside = 0;
        const int outside = spill(540, 240, 960, 90, inside);
        EXPECT_GT(inside, 50) << "the label is drawn";
        if (c.staysInside) EXPECT_EQ(outside, 0);
        else EXPECT_GT(outside, 0);
        if (c.wrap) {   // wrapped text shrinks until its lines fit the height
            int below = 0;
            // The box's lower edge is at 960 - 45 = 915, so this row at 909 is 6 units below it.
            // Text lit here would mean that the wrapped lines are taller than the box.
            for (float cx = 420; cx < 660; cx += 2) below += !Near(At(cx, 960 - 45 - 6), kBackground, 0.2f);
            EXPECT_EQ(below, 0);
        }
        // The frame that follows lets the removal take effect before the next label is built in
        // the same place.
        E().Destroy(box.GetSceneObject());
        RunFrames(1);
    }
}

// A scene of everything the renderer draws: scaled, turned, mirrored and tinted sprites, an
// SVG backdrop larger than the screen, tiles, particles, rain, rounded panels, meters, a radial
// fill, clipped and faded groups and text.
void BuildEverything(Engine& e) {
    Sprite badge = MakeSvgSprite("badge", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">
  <defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
    <stop offset="0%" stop-color="#C9CED8"/><stop offset="100%" stop-color="#35E0FF"/></linearGradient></defs>
  <circle cx="48" cy="48" r="44" fill="url(#g)" stroke="#272C38" stroke-width="4"/></svg>)SVG", 96, 96);
    Sprite backdrop = MakeSvgSprite("backdrop", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="1000">
  <defs><linearGradient id="b" x1="0%" y1="0%" x2="100%" y2="100%">
    <stop offset="0%" stop-color="#1C2029"/><stop offset="100%" stop-color="#5B6270"/></linearGradient></defs>
  <rect width="600" height="1000" fill="url(#b)"/><rect x="100" y="100" width="400" height="60" fill="#FFB020"/></svg>)SVG",
                                     600, 1000);
    SceneObject& back = e.CreateObject("Backdrop");
    back.AddComponent<SpriteRenderer>().sprite = backdrop;
    back.GetTransform().SetLocalScale({2.4f, 2.4f, 1});
    // The remainders have different periods, so the traits combine in many ways. Badge 5, for
    // example, is mirrored, tinted black, turned by 85 degrees and has sorting order 3. Odd ones
    // are turned and even ones stay straight, so both kinds of sprite drawing are used.
    for (int i = 0; i < 24; ++i) {
        SceneObject& o = e.CreateObject("Badge");
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = i % 5 == 4 ? SolidSprite(0x40C0FFFFu, 30, 20) : badge;
        s.sortingOrder = 1 + i % 3;
        s.flipX = i % 4 == 1;
        s.color = i % 6 == 5 ? Color{0, 0, 0, 1} : Color{1, 1, 1, i % 3 == 2 ? 0.6f : 1.0f};
        o.GetTransform().SetPosition({-2.4f + float(i % 6) * 0.95f, -4.0f + float(i / 6) * 2.1f, 0});
        if (i % 2 == 1) o.GetTransform().SetEulerAngles({0, 0, 17.0f * float(i)});
        if (i % 7 == 3) o.GetTransform().SetLocalScale({1.7f, 1.7f, 1});
    }
    SceneObject& board = e.CreateObject("Board");
    auto& map = board.AddComponent<Tilemap>();
    map.sortingOrder = 4;
    map.origin = {-2, 3};
    map.cellSize = {0.5f, 0.5f};
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) map.SetTile({x, y}, SolidSprite(0xF2F4F8FFu, 40, 40), Color{1, 1, 1, (x + y) % 2 ? 1.0f : 0.5f});
    SceneObject& smoke = e.CreateObject("Smoke");
    auto& ps = smoke.AddComponent<ParticleSystem>();
    ps.sortingOrder = 5;
    ps.startSize = {0.3f};
    ps.startColor = {1, 0.7f, 0.3f, 0.8f};
    ps.Emit(40);
    Camera::Main()->GetSceneObject().AddComponent<CameraFilterRain>().intensity = 0.6f;

    SceneObject* canvas = nullptr;
    // Requires a canvas and a main camera to exist already, as the fixture's SetUp provides;
    // without a canvas the elements below would have no parent.
    for (Canvas* c : e.FindObjectsOfType<Canvas>()) canvas = &c->GetSceneObject();
    auto element = [&](const char* name, float x, float y, float w, float h, Transform* parent) -> SceneObject& {
        SceneObject& o = e.CreateUIObject(name, parent ? parent : &canvas->GetTransform());
        RectTransform& rt = *o.GetRectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        return o;
    };
    SceneObject& panel = element("Panel", 540, 400, 900, 500, nullptr);
    Image& bg = panel.AddComponent<Image>();
    bg.color = Color::Hex("#1C2029");
    bg.cornerRadius = 28;
    panel.AddComponent<RectMask>();
    panel.AddComponent<CanvasGroup>().alpha = 0.85f;
    // The fills are 0.3, 0.5, 0.7 and 0.9, with the last one radial. They are 160 apart and 140
    // wide, so they do not overlap and each edge can be compared.
    for (int i = 0; i < 4; ++i) {
        Image& meter = element("Meter", 300 + float(i) * 160, 300, 140, 24, &panel.GetTransform()).AddComponent<Image>();
        meter.color = Color::Hex("#35E0FF");
        meter.type = ImageType::Filled;
        meter.fillMethod = i == 3 ? FillMethod::Radial360 : FillMethod::Horizontal;
        meter.fillAmount = 0.3f + 0.2f * float(i);
    }
    // In the panel's coordinates it covers 870 to 1090 across and 490 to 710 up, while the panel
    // ends at 900 and 500. Only a corner of 30 × 10 units is left to draw.
    Image& icon = element("Icon", 980, 600, 220, 220, &panel.GetTransform()).AddComponent<Image>();   // cut by the mask
    icon.sprite = badge;
    Image& dial = element("Dial", 200, 1500, 200, 200, nullptr).AddComponent<Image>();
    dial.sprite = badge;
    dial.type = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillAmount = 0.62f;
    SceneObject& turned = element("Turned", 700, 1500, 300, 120, nullptr);
    turned.AddComponent<Image>().color = Color{1, 0.69f, 0.13f, 0.9f};
    turned.GetTransform().SetLocalEulerAngles({0, 0, 20});
    Text& label = element("Label", 540, 1750, 900, 120, nullptr).AddComponent<Text>();
    label.text = "Ammo 30/90 — reload";
    label.fontSize = 56;
    label.bold = true;
    label.color = Color::Hex("#F2F4F8");
}

// The compositor draws what SDL's own software path draws, but for edge pixels of turned and
// scaled pictures (sampled a little differently): compared on the whole frame, channel by channel.
TEST_F(RendererTest, TheCompositorDrawsWhatSdlsSoftwarePathDraws) {
    E().SetScreenSize(540, 960);
    BuildEverything(E());
    RunFrames(2);
    // The first argument selects SDL's own path when true, and the second is the number of
    // threads. The single-threaded compositor is the exact reference for the threaded one, and SDL
    // is the approximate reference for both.
    SoftwareRenderer fast(false, 3), single(false, 1), sdl(true);
    fast.SetPixelsPerThread(1);   // every frame on all three threads
    for (int i = 0; i < 2; ++i) {   // the second frame draws the steady scales at their own size
        // The world advances once and all three renderers then draw that same state. Moving this
        // into each draw would give them different particles and rain to compare.
        RunFrames(1);
        fast.Draw(E());
        single.Draw(E());
        sdl.Draw(E());
    }
    int bandDifferences = 0;
    for (int y = 0; y < fast.Height(); ++y)
        for (int x = 0; x < fast.Width(); ++x) {
            Color a = fast.PixelAt(x, y), b = single.PixelAt(x, y);
            // Compared for exact equality without tolerance: the number of threads may change the
            // speed but not a single pixel, even where two bands meet.
            bandDifferences += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(bandDifferences, 0) << "drawn by bands of rows on three threads, the frame is the one drawn on one";
    // The loops below read both frames at the same coordinates, so the widths have to agree first.
    ASSERT_EQ(fast.Width(), sdl.Width());
    long long total = 0, far = 0, pixels = 0;
    int worst = 0;
    for (int y = 0; y < fast.Height(); ++y)
        for (int x = 0; x < fast.Width(); ++x) {
            Color a = fast.PixelAt(x, y), b = sdl.PixelAt(x, y);
            for (float d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                // Turns the difference back into steps of 255, rounding because subtracting floats
                // can land just beside a whole step.
                int diff = int(std::lround(std::fabs(d) * 255));
                total += diff;
                worst = std::max(worst, diff);
                far += diff > 40;
            }
            ++pixels;
        }
    // Each pixel gives three channel differences, 540 × 960 × 3 = 1,555,200 in all. The limit of
    // 1% thus lets 15,552 channels be far apart, which leaves room for the edges of turned and
    // scaled pictures but not for a misplaced object.
    double mean = double(total) / double(pixels * 3);
    EXPECT_LT(mean, 2.0) << "mean channel difference (0-255); worst " << worst;
    EXPECT_LT(double(far) / double(pixels * 3), 0.01) << "share of channels more than 40 apart";
    // Nothing is written unless the variable is set, and the images do not affect the result.
    if (const char* dir = std::getenv("PROPBOX_LOOK_DIR")) {   // to look at both by eye
        fast.SaveScreenshot(E(), std::string(dir) + "/compositor.png");
        sdl.SaveScreenshot(E(), std::string(dir) + "/sdl.png");
    }
}

// Entries swept from the text cache are reused for the next texts (a counter's values): what
// they then hold is exactly what a cache that never swept would draw, broken UTF-8 included.
TEST(TextCacheTest, ARecycledEntryDrawsItsNewTextAsAFreshCacheDoes) {
    FontLibrary fonts;
    TextCache cycled(nullptr, fonts, true), fresh(nullptr, fonts, true);
    TextStyle style;
    style.pixels = 40;
    style.rgb = 0x35E0FF;
    if (!cycled.Get("probe", style)) GTEST_SKIP() << "no font on this machine";
    // The multiplied numbers have from one to six digits, so the recycled entries have held
    // pictures of different widths before the real comparison.
    for (int i = 0; i < 40; ++i) {
        cycled.Get("count " + std::to_string(i * 7919), style);
        cycled.Sweep(0);   // unused since the last sweep: recycled
    }
    for (const char* text : {"x34", "Ammo — 30/90", "a\xC3 broken \xE2\x80 sequence", "Wide line\nand a second"}) {
        const TextBlock* a = cycled.Get(text, style);
        const TextBlock* b = fresh.Get(text, style);
        ASSERT_TRUE(a && b) << text;
        EXPECT_TRUE(a->drawn) << text;
        EXPECT_EQ(a->width, b->width) << text;
        EXPECT_EQ(a->height, b->height) << text;
        // Compares the whole pixel buffer, so anything left over from an entry's earlier text
        // would show, even when the sizes agree.
        EXPECT_TRUE(a->picture.pixels == b->picture.pixels) << text;
        // The first cache gives up its entry at once, so the next text reuses it. The limit of
        // 1000 is far above the few sweeps made here, so the reference cache keeps its own.
        cycled.Sweep(0);
        fresh.Sweep(1000);
    }
    // Before any sweep frees one, a text long unused is taken over by a new one (a counter's
    // old values), and what it holds then is again the fresh cache's.
    TextCache counting(nullptr, fonts, true);
    // Runs three times as long as the reuse age, so that takeovers happen over many frames. The
    // huge limit given to the sweeps frees nothing, which leaves the takeover as the way an old
    // entry gets a new text.
    for (int i = 0; i < 3 * int(TextCache::kReuseAfterFrames); ++i) {
        const std::string text = "Best: " + std::to_string(i);
        const TextBlock* a = counting.Get(text, style);
        const TextBlock* b = fresh.Get(text, style);
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(a->picture.pixels == b->picture.pixels) << text;
        counting.Sweep(100000);
        fresh.Sweep(100000);
    }
}

TEST(TextLayout, LinesBreakOnlyBetweenWordsAndALongWordStaysWhole) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Get(true, 64);
    ASSERT_NE(font, nullptr);
    std::vector<TextCache::Line> lines;
    // At this size no two of the words fit together in 200 pixels, so each gets its own line. The
    // spaces at the breaks are dropped and belong to neither line.
    ASSERT_TRUE(TextCache::Layout(font, "Werbung entfernen Grabenflaggen", 200, lines));
    std::vector<std::string> texts;
    for (const TextCache::Line& l : lines) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Werbung", "entfernen", "Grabenflaggen"}))
        << "each word whole on its line, even one wider than the line";
}

TEST(TextureCacheBudget, PicturesPastTheBudgetGoOldestFirstButNeverOnesOfThisFrame) {
    TextureCache cache(nullptr, true);   // software pictures: their bytes are real pixels
    cache.SetBudget(size_t(3) * 100 * 100 * 4);   // three 100 × 100 pictures
    Sprite dot = MakeSvgSprite("budget-dot", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="50" cy="50" r="40" fill="#35E0FF"/></svg>)SVG", 100, 100);
    // A zoom that asks for a new size every frame (as a pinch does) never grows past the budget.
    for (int size = 100; size < 160; ++size) {
        ASSERT_NE(cache.Sprite(*dot, size, size), nullptr);
        // Each sweep ends a frame, so every size in this loop belongs to a frame of its own and
        // the older ones may be freed.
        cache.Sweep(600);
        // The bound is three pictures of the largest size, 307,200 bytes at 4 bytes a pixel. If
        // nothing were freed, the eighth picture, at size 107, would already bring the total to
        // 342,960.
        EXPECT_LE(cache.Bytes(), size_t(3) * 160 * 160 * 4) << "at size " << size;
    }
    EXPECT_LE(cache.Size(), 3u);
    // One frame that needs more than the budget is drawn whole: nothing of this frame is freed.
    const Picture* a = cache.Sprite(*dot, 300, 300);
    const Picture* b = cache.Sprite(*dot, 301, 301);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 300) << "still held while its frame draws";
    EXPECT_GE(cache.Bytes(), size_t(300) * 300 * 4 * 2);
    // Ends the frame that used both pictures. The first can go only after a later frame has passed
    // without asking for it, which the next two lines provide.
    cache.Sweep(600);
    cache.Sprite(*dot, 301, 301);   // the next frame draws only the second
    cache.Sweep(600);
    EXPECT_LE(cache.Bytes(), size_t(301) * 301 * 4) << "trimmed at the end of the next frame";
}

TEST(TextureCacheBackdrop, AFullBleedPictureStaysOpaqueAtSizesOutOfItsProportion) {
    TextureCache cache(nullptr, true);
    Sprite backdrop = MakeSvgSprite("bleed", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="270" height="480">
  <rect width="270" height="480" fill="#202830"/></svg>)SVG", 270, 480);
    Sprite badge = MakeSvgSprite("badge", R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <circle cx="50" cy="50" r="40" fill="#35E0FF"/></svg>)SVG", 100, 100);
    // Sizes a zoomed camera asks for: the sides rounded apart, the last row or column a sliver.
    for (auto [w, h] : {std::pair{249, 442}, {270, 479}, {251, 480}, {270, 480}}) {
        // At 249 × 442 the sides are scaled by 0.9222 and 0.9208. One common scale of 0.9208 would
        // make the picture 248.6 wide and leave the last column partly clear, and a single such
        // column would cost the whole picture its opaque flag.
        const Picture* p = cache.Sprite(*backdrop, w, h);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->opaque) << w << " x " << h << ": copied, not blended, on every frame";
    }
    const Picture* round = cache.Sprite(*badge, 101, 99);
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->opaque) << "a picture with see-through parts keeps them";
}

TEST_F(RendererTest, TheDrawingCountersAreWhatTheFrameDrew) {
    // The recorders start before the frame that is measured, and LastValue then gives the counts
    // of the latest frame.
    ProfilerRecorder draws = ProfilerRecorder::StartNew(ProfilerCategory::Render, counters::kDrawCalls);
    ProfilerRecorder passes = ProfilerRecorder::StartNew(ProfilerCategory::Render, counters::kSetPassCalls);
    ProfilerRecorder vertices = ProfilerRecorder::StartNew(ProfilerCategory::Render, counters::kVertices);
    ProfilerRecorder triangles = ProfilerRecorder::StartNew(ProfilerCategory::Render, counters::kTriangles);
    SolidImage("A", 200, 200, 100, 100, kRed);
    SolidImage("B", 400, 200, 100, 100, kGreen);
    Image& pictured = SolidImage("C", 600, 200, 100, 100, kWhite);
    pictured.sprite = SolidSprite(0x0000FFFFu, 16, 16);
    // Comes after the pictured image on purpose: the order fill, fill, picture, fill is what makes
    // three passes out of four draws. Each draw is a quad of 4 vertices and 2 triangles, hence 16
    // and 8.
    SolidImage("D", 800, 200, 100, 100, kBlue);
    Draw();
    ASSERT_TRUE(draws.Valid());
    EXPECT_EQ(draws.LastValue(), 4) << "two fills, a copy of a picture, a fill";
    EXPECT_EQ(passes.LastValue(), 3) << "the picture changes to the sprite's and back";
    EXPECT_EQ(vertices.LastValue(), 16);
    EXPECT_EQ(triangles.LastValue(), 8);
    // It does not matter which of the four images is found, since hiding any one leaves three
    // draws. A counter that was not reset would show 7.
    E().FindObjectOfType<Image>()->GetSceneObject().SetActive(false);
    Draw();
    EXPECT_EQ(draws.LastValue(), 3) << "each frame counts afresh";
}

TEST_F(RendererTest, ImmediateLabelsAreDrawnOverEverythingForTheFrameThatAskedForThem) {
    SolidImage("Cover", 540, 960, 1080, 1920, kBlue);
    auto yellowIn = [&](int x0, int y0, int x1, int y1) {
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) found += Near(screen.PixelAt(x, y), Color{1, 1, 0, 1}, 0.1f);
        return found;
    };
    RunFrames(1);
    // Asked for after the frame has run and drawn without running another, because a label lasts
    // only for the frame that asked for it. Calling Draw here would start a new frame and lose it.
    Gui::Label({10, 10, 300, 40}, "16.7 ms (60 fps)", 30, {1, 1, 0, 1});
    screen.Draw(E());
    EXPECT_GT(yellowIn(10, 10, 310, 50), 50) << "the label shows over the canvas";
    EXPECT_EQ(yellowIn(0, 100, 540, 960), 0) << "and only in its rectangle";
    Draw();   // a new frame that asked for no label
    EXPECT_EQ(yellowIn(0, 0, 540, 60), 0);
}

// A sprite that shows in the middle of play (a prompt) has its picture made while it is hidden,
// so the frame it first shows in makes none; another waits for its first showing.
TEST_F(RendererTest, ASpriteMarkedToPrepareWhileHiddenShowsWithoutMakingAPicture) {
    // Each sprite gets its own name and colour, so the two cannot share one picture and the count
    // below tells them apart.
    auto sprite = [](const char* name, const char* colour) {
        return MakeSvgSprite(name, std::string(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)SVG") +
                                       "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"" + colour + "\"/></svg>", 100, 100);
    };
    auto hidden = [&](const char* name, bool prepare) -> SpriteRenderer& {
        auto& r = E().CreateObject(name).AddComponent<SpriteRenderer>();
        r.prepareHidden = prepare;
        return r;
    };
    SpriteRenderer& promptSprite = hidden("Prompt", true);
    SpriteRenderer& otherSprite = hidden("Other", false);
    Draw();   // both woke, with nothing to draw yet
    SceneObject& prompt = promptSprite.GetSceneObject();
    SceneObject& other = otherSprite.GetSceneObject();
    // Hidden before they are given their sprites, so no visible frame can have made the pictures
    // already.
    prompt.SetActive(false);
    other.SetActive(false);
    promptSprite.sprite = sprite("prompt", "#FFB020");
    otherSprite.sprite = sprite("other", "#35E0FF");
    Draw();
    // Read after the frame in which both were hidden, so it already includes the prompt's prepared
    // picture. Showing the prompt must leave the count as it is, while the other sprite adds
    // exactly one when it first shows.
    const int before = screen.GetRenderer()->LastFrame().textures;
    prompt.SetActive(true);
    Draw();
    EXPECT_EQ(screen.GetRenderer()->LastFrame().textures, before) << "its picture was ready";
    other.SetActive(true);
    Draw();
    EXPECT_EQ(screen.GetRenderer()->LastFrame().textures, before + 1) << "this one's is made when it shows";
}
