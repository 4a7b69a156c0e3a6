/*
 * Builds the minesweeper scene in code and wires its parts together. Helpers in the unnamed
 * namespace create one part each (board world, mode list, in-game controls, popups) and hand back
 * the few pointers that later steps need. BuildMinesweeperScene calls them in order, then fills in
 * the managers' fields and the button callbacks that span several parts. The order matters twice:
 * canvas children built later lie above earlier ones, and some builders need objects made before
 * them. The small structs end with the build, and from then on the components reach each other
 * through the fields set here.
 */
#include "modes/minesweeper/MinesweeperScene.h"

#include "audio/AudioManager.h"
#include "audio/CameraShake.h"
#include "core/GameAssets.h"
#include "data/AssetFiles.h"
#include "data/DataBombUser.h"
#include "data/DataCurrency.h"
#include "data/DataLevel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Tilemap.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/Board.h"
#include "modes/minesweeper/BoardView.h"
#include "modes/minesweeper/ExplosionFx.h"
#include "modes/minesweeper/GameOverUI.h"
#include "modes/minesweeper/GameplayUIManager.h"
#include "modes/minesweeper/GetHintPopup.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/InGameButtonOutline.h"
#include "modes/minesweeper/LoadLevel.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperArt.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/MinesweeperTemplates.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/PlayableMode.h"
#include "modes/minesweeper/PopupShowData.h"
#include "modes/minesweeper/ScreenMenu.h"
#include "modes/minesweeper/ScrollbarAnimation.h"
#include "modes/minesweeper/SettingPopup.h"
#include "modes/minesweeper/SettingToggle.h"
#include "modes/minesweeper/ShowHint.h"
#include "modes/minesweeper/SwipeTutorial.h"
#include "modes/minesweeper/TutorialController.h"
#include "modes/minesweeper/UpdateHintCount.h"
#include "services/ModeServices.h"
#include "ui/BackControl.h"
#include "ui/UiKit.h"
#include "ui/UiSelectMode.h"

namespace propbox {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using A = MinesweeperArt;

MinesweeperMode& MinesweeperModes() {
    // The function-local static loads the catalogue on the first call, and later calls return the
    // same object. Its address stays valid for the rest of the process, which lets AddRecords
    // store a pointer to it.
    static MinesweeperMode modes = MinesweeperMode::Load(AssetFiles::Path("catalogues/minesweeper.json"));
    return modes;
}

namespace {

constexpr float kBannerStrip = UiKit::kBannerHeight;
// The board's controls: the top bar and the counters down to 400 units from the top, the tools
// and the banner up to 450 from the bottom, each with a margin of 16.
constexpr float kHudTop = 40 + 200 + 24 + 120 + 16;
// Both sums repeat the sizes used in BuildHud: 40 is the top bar's offset and 200 its height, 24 a
// gap, 120 the info bar's height; below, 24 is the tool bar's gap over the banner and 240 its
// height. Change a bar there and these must change too, or the covers and the bars no longer line
// up.
constexpr float kHudBottom = kBannerStrip + 24 + 240 + 16;

// A sound of the app's table (the table's map is only built when the audio manager starts).
engine::AudioClipPtr ClipOf(AudioType type) {
    // A linear search through the table in which the first entry of the type wins. A type without
    // an entry gives a null clip, which callers store as it is.
    for (const AudioData& d : GameAssets::Get().audio.audioDataSet)
        if (d.audioType == type) return d.audioClip;
    return nullptr;
}

template <class F>
void OnClick(engine::Button& b, F&& f) {
    // Forwarding lets a temporary lambda be moved into the listener instead of copied.
    b.onClick.AddListener(std::forward<F>(f));
}

// A label in the selected language: the string of `key`.
SceneObject& Text(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
                  const std::string& key, int fontSize, bool bold, Color color,
                  engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    // Caption takes a string key, whereas Value below hands its text to Label as the literal to
    // show. A key passed to Value would appear on screen as the key itself.
    SceneObject& o = UiKit::Node(parent, name, anchor, pivot, pos, size);
    UiKit::Caption(o, key, fontSize, bold, color, align);
    return o;
}

// A label showing a value the game writes (a count, a clock), starting at `value`.
SceneObject& Value(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
                   const std::string& value, int fontSize, bool bold, Color color,
                   engine::TextAlign align = engine::TextAlign::MiddleCenter) {
    SceneObject& o = UiKit::Node(parent, name, anchor, pivot, pos, size);
    UiKit::Label(o, value, fontSize, bold, color, align);
    return o;
}

engine::Button& Button(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 pos,
                       Vector2 size, Color color, const std::string& captionKey, const engine::Sprite& icon = nullptr,
                       int textSize = 48) {
    // The node belongs to the scene, so the returned reference outlives this call. Callers reach
    // the node itself through GetSceneObject().
    SceneObject& o = UiKit::Node(parent, name, anchor, pivot, pos, size);
    return UiKit::AddIconButton(o, color, captionKey, icon, textSize);
}

// A popup: a dim layer over the whole screen that catches the pointer and a centred panel.
struct Dialog {
    // Switching root on or off shows or hides the whole popup, dim layer included; the popup's
    // components also go on root, while its visible contents are placed under panel.
    SceneObject* root;
    SceneObject* panel;
};
Dialog MakeDialog(const std::string& name, Transform& parent, Vector2 panelSize) {
    SceneObject& root = UiKit::Stretched(parent, name);
    UiKit::Panel(root, {0, 0, 0, 0.7f}, 0);
    SceneObject& panel = UiKit::Node(root.GetTransform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    UiKit::Panel(panel, A::Panel());
    // Each dialog comes back hidden, so callers fill it while it is inactive and whoever opens it
    // later has to activate root.
    root.SetActive(false);
    return {&root, &panel};
}

// The grid goes on to the game manager and the UI manager, the shake to the explosion effect.
struct World {
    Handle<GridController> grid;
    Handle<CameraShake> shake;
};

World BuildWorld(engine::Engine& e, SceneObject& cam) {
    // The camera object must already carry a Camera and a CameraShake, since both lookups are used
    // directly. BoardView is the one component added to it here.
    cam.GetComponent<engine::Camera>()->backgroundColor = A::Background();
    auto& shake = *cam.GetComponent<CameraShake>();
    auto& view = cam.AddComponent<BoardView>();   // before the grid, so it updates first
    view.camera = cam.GetComponent<engine::Camera>();

    SceneObject& gridObject = e.CreateObject("GridController");
    auto& grid = gridObject.AddComponent<GridController>();
    grid.ClickDuration = 0.5f;
    grid.brokenBoxFX = &MinesweeperTemplates::BrokenBoxFXTemplate();
    // The tilemap and the Board share one object beneath the grid's object, so moving or hiding
    // the grid's object takes the cells along.
    SceneObject& boardObject = e.CreateObject("Board", &gridObject.GetTransform());
    auto& tilemap = boardObject.AddComponent<engine::Tilemap>();
    auto& board = boardObject.AddComponent<Board>();
    board.tileUnknown = A::Tile("tile_hidden");
    board.tileBlank = A::Tile("tile_blank");
    board.tileMine = A::Tile("tile_mine");
    board.tileExplode = A::Tile("tile_explode");
    board.tileFlag = A::Tile("tile_flag");
    board.tileHint = A::Tile("tile_hint");
    board.tileNumber1 = A::Tile("tile_1");
    board.tileNumber2 = A::Tile("tile_2");
    board.tileNumber3 = A::Tile("tile_3");
    board.tileNumber4 = A::Tile("tile_4");
    board.tileNumber5 = A::Tile("tile_5");
    grid.tilemap = &tilemap;
    // This link is also how BuildMinesweeperScene finds the view again, to give it the two HUD
    // covers that do not exist yet at this point.
    grid.view = &view;
    return {&grid, &shake};
}

void AddRecords(DataManager& dm) {
    // The record components are added to the data manager's own object, so they live as long as
    // the manager whose lists point to them.
    engine::SceneObject& data = dm.GetSceneObject();
    dm.assetsList.push_back(&MinesweeperModes());
    dm.gameDatasList.push_back(&data.AddComponent<BestTimeData>());
    dm.gameDatasList.push_back(&data.AddComponent<PlayableMode>());
}

struct Menu {
    ScreenMenu* screen;
    SceneObject* settingsButton;
};

Menu BuildMenu(engine::Engine& e, Transform& canvas) {
    SceneObject& root = UiKit::Stretched(canvas, "ScreenMenu");
    UiKit::Panel(root, A::Background(), 0);
    // The menu starts active, unlike the HUD and the dialogs, so it is what the player sees first.
    auto& menu = root.AddComponent<ScreenMenu>();
    // The mode list is the minesweeper's first page: back leads to the main menu.
    BackControl::Add(root, nullptr).action = [&e] {
        ModeServices::PlaySound(AudioType::CLICK);
        e.LoadScene("MainScene");
    };
    menu.modePrefab = &MinesweeperTemplates::ModeItemTemplate();
    Text("Title", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, -60}, {900, 110}, "mine_title", 72, true, A::Text());
    Text("Subtitle", root.GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, -170}, {900, 60}, "mine_choose_board", 40, false,
         A::SecondaryText());
    engine::Button& settings =
        Button("btnSettings", root.GetTransform(), {1, 1}, {1, 1}, {-48, -60}, {140, 140}, A::Raised(), "", A::Icon("settings"));

    // The list of modes, scrolled vertically between the title and the tab bar.
    const UiKit::ScrollView view =
        UiKit::VerticalScroll(root.GetTransform(), "Modes", "content", 48, kBannerStrip + 24 + 180 + 24, 48, 260);
    SceneObject& content = view.content->GetSceneObject();
    // The layout group sets each item's size and stacks the items; the fitter then makes the
    // content as tall as the stack. Without padding, three items of 200 give 3 * 200 + 2 * 24 =
    // 648. The scroll range therefore follows the number of modes, with no height to maintain by
    // hand.
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 24;
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = true;
    auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    menu.content = &content.GetTransform();

    // The scene tab bar.
    UiSelectMode& bar = UiSelectMode::Build(root.GetTransform(), kBannerStrip + 24);
    // The bar stands 24 above the banner strip. The list above it ends at kBannerStrip + 24 + 180
    // + 24, which leaves 180 for the bar and another gap of 24, so a taller bar needs a larger
    // bottom margin there.
    menu.tabBar = &bar;
    return {&menu, &settings.GetSceneObject()};
}

// Carries out of BuildHud what other builders need: the buttons whose actions involve other
// popups, the tool rectangles the tutorial points at, and the covers for the board view.
struct Hud {
    GameplayUIManager* manager;
    SceneObject* root;
    engine::Button* settings;
    engine::Button* help;
    engine::RectTransform* uncover;
    engine::RectTransform* flag;
    engine::RectTransform* topCover;
    engine::RectTransform* bottomCover;
};

Hud BuildHud(engine::Engine& e, Transform& canvas) {
    // The manager sits on an object of its own beside the HUD root, not inside it. Hiding the root
    // therefore leaves the manager's object active.
    SceneObject& managerObject = e.CreateUIObject("GameplayUIManager", &canvas);
    auto& hud = managerObject.AddComponent<GameplayUIManager>();
    SceneObject& root = UiKit::Stretched(canvas, "GameplayUI");
    root.SetActive(false);

    // The board pans and zooms beneath the controls: an opaque strip above it (the bar, the mine
    // counter and the clock) and one below (the tools and the banner) hide the cells that run
    // under them, and a press there reaches the strip, not a hidden cell.
    SceneObject& topCover = UiKit::Element(root.GetTransform(), "TopCover", {0, 1}, {1, 1}, {0, 0}, {0, kHudTop}, {0.5f, 1});
    UiKit::Panel(topCover, A::Background(), 0);
    SceneObject& bottomCover = UiKit::Element(root.GetTransform(), "BottomCover", {0, 0}, {1, 0}, {0, 0},
                                              {0, kHudBottom}, {0.5f, 0});
    UiKit::Panel(bottomCover, A::Background(), 0);

    // The bars are added after the two covers, so they are drawn above them. Adding a cover later
    // would paint over the controls.
    SceneObject& top = UiKit::Node(root.GetTransform(), "TopBar", {0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 200});
    UiKit::Panel(top, A::Panel());
    engine::Button& back = Button("backBtn", top.GetTransform(), {0, 0.5f}, {0, 0.5f}, {24, 0}, {140, 140}, A::Raised(), "", A::Icon("back"));
    BackControl::Add(root, &back);
    // The three right-hand buttons are placed from the bar's right edge at -24, -178 and -332: a
    // step of 154, which is the width of 140 plus a gap of 14.
    engine::Button& help = Button("btnHelp", top.GetTransform(), {1, 0.5f}, {1, 0.5f}, {-332, 0}, {140, 140}, A::Raised(), "", A::Icon("help"));
    engine::Button& settings = Button("btnSettings", top.GetTransform(), {1, 0.5f}, {1, 0.5f}, {-178, 0}, {140, 140}, A::Raised(), "", A::Icon("settings"));
    engine::Button& replay = Button("replayBtn", top.GetTransform(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {140, 140}, A::Raised(), "", A::Icon("replay"));

    // Mines left and time played, between the bar and the board.
    SceneObject& info = UiKit::Node(root.GetTransform(), "InfoBar", {0.5f, 1}, {0.5f, 1}, {0, -264}, {1000, 120});
    UiKit::Panel(info, A::Panel());
    // Icon and number share an anchor and grow away from it. In the 1000 wide bar the anchor 0.25
    // is x = 250: the icon's right edge is at 230 and the number starts at 250. The clock does the
    // same around x = 650.
    SceneObject& mineIcon = UiKit::Node(info.GetTransform(), "MinesIcon", {0.25f, 0.5f}, {1, 0.5f}, {-20, 0}, {84, 84});
    UiKit::Picture(mineIcon, A::Icon("mine"));
    SceneObject& mines = Value("mines", info.GetTransform(), {0.25f, 0.5f}, {0, 0.5f}, {0, 0}, {220, 110}, "0", 64, true,
                              A::Text(), engine::TextAlign::MiddleLeft);
    SceneObject& clockIcon = UiKit::Node(info.GetTransform(), "ClockIcon", {0.65f, 0.5f}, {1, 0.5f}, {-20, 0}, {84, 84});
    UiKit::Picture(clockIcon, A::Icon("clock"));
    SceneObject& timer = Value("timerText", info.GetTransform(), {0.65f, 0.5f}, {0, 0.5f}, {0, 0}, {260, 110}, "00:00", 64,
                              true, A::Text(), engine::TextAlign::MiddleLeft);

    SceneObject& bottom = UiKit::Node(root.GetTransform(), "BottomBar", {0.5f, 0}, {0.5f, 0}, {0, kBannerStrip + 24}, {1000, 240});
    UiKit::Panel(bottom, A::Panel());
    // Builds one of the two selectable tools. They are 330 wide at x = 30 and 390, so they cover
    // 30 to 360 and 390 to 720, and the hint button covers 750 to 970: every gap in the 1000 wide
    // bar is 30.
    auto tool = [&](const char* name, const char* captionKey, const char* art, float x) -> engine::Button& {
        engine::Button& b = Button(name, bottom.GetTransform(), {0, 0.5f}, {0, 0.5f}, {x, 0}, {330, 170}, A::Raised(), captionKey, A::Icon(art));
        b.colors.disabledColor = {1, 1, 1, 1};   // the selected tool stays bright, outlined
        // The negative inset lets the frame reach 8 past the button on each side: 330 + 16 = 346
        // by 170 + 16 = 186, the size the art is requested in. A resized tool button needs new
        // numbers in both places.
        SceneObject& outline = UiKit::Stretched(b.GetTransform(), "Outline", -8);
        engine::Image& frame = UiKit::Picture(outline, A::Get("outline", 346, 186));
        frame.preserveAspect = false;
        // The alpha of 0 keeps the outline invisible at the start, so neither tool looks selected
        // until something raises it.
        frame.color = {1, 1, 1, 0};
        outline.AddComponent<InGameButtonOutline>();
        return b;
    };
    engine::Button& uncover = tool("uncoverBtn", "mine_dig", "shovel", 30);
    engine::Button& flag = tool("flagBtn", "mine_flag", "flag", 390);
    engine::Button& hint = Button("ShowHint", bottom.GetTransform(), {1, 0.5f}, {1, 0.5f}, {-30, 0}, {220, 170},
                                  A::Raised(), "", A::Icon("hint"));
    hint.GetSceneObject().AddComponent<ShowHint>();
    // The badge's centre lies 20 inside the hint button's top right corner, so with a half size of
    // 42 it sticks out 22 past both edges. Its panel is no raycast target, so that it does not
    // take presses itself.
    SceneObject& badge = UiKit::Node(hint.GetTransform(), "HintBadge", {1, 1}, {0.5f, 0.5f}, {-20, -20}, {84, 84});
    UiKit::Panel(badge, A::Red(), 42).raycastTarget = false;
    SceneObject& count = Value("UpdateHintCount", badge.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {84, 84}, "0",
                              40, true, Palette::TextOn(A::Red()));
    count.AddComponent<UpdateHintCount>();

    // The manager receives the labels and the buttons it works with. Settings and help are not
    // among them: they are returned instead, because their callbacks need popups that are built
    // later.
    hud.mines = mines.GetComponent<engine::Text>();
    hud.timerText = timer.GetComponent<engine::Text>();
    hud.uncoverBtn = &uncover;
    hud.flagBtn = &flag;
    hud.backBtn = &back;
    hud.replayBtn = &replay;
    hud.GameplayUI = &root;
    hud.hintClip = ClipOf(AudioType::CLICK);
    return {&hud, &root, &settings, &help, uncover.GetSceneObject().GetRectTransform(), flag.GetSceneObject().GetRectTransform(),
            topCover.GetRectTransform(), bottomCover.GetRectTransform()};
}

TutorialController& BuildTutorialOverlay(Transform& canvas, const Hud& hud) {
    SceneObject& overlay = UiKit::Stretched(canvas, "TutorialController");
    auto& tutorial = overlay.AddComponent<TutorialController>();
    // The pivot is at the middle of the top edge, so a position given to the hand is where its top
    // lands. The size of 150 by 192 is the 200 by 256 art at three quarters, which keeps its
    // proportions.
    SceneObject& hand = UiKit::Node(overlay.GetTransform(), "rtfTut", {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {150, 192});
    UiKit::Picture(hand, A::Get("hand", 200, 256));
    auto& anim = hand.AddComponent<engine::Animator>();
    // A tap shrinks the hand to 0.85 at 0.35 s and brings it back to 1 at 0.7 s. The clip starts
    // and ends at the same scale, so repeating it shows no jump.
    anim.AddState({"Tap", {{"", engine::AnimatedProperty::LocalScale, {{0, 1}, {0.35f, 0.85f}, {0.7f, 1}}}}, true});
    tutorial.rtfTut = hand.GetRectTransform();
    tutorial.rtfUncover = hud.uncover;
    tutorial.rtfFlag = hud.flag;
    return tutorial;
}

// One of the four game-over popups: title, picture, the time and mines rows and its buttons.
struct ResultSpec {
    const char* name; const char* titleKey; Color titleColor; const char* art;
    // stats chooses between the time and mines rows and a plain message, and with it the component
    // on the root. winPopup and timeCaptionKey are read only when stats is set; next adds the
    // button for the following level.
    bool stats; bool winPopup; bool next; const char* timeCaptionKey;
};
SceneObject& BuildResult(Transform& parent, const ResultSpec& s, SceneObject& brokenScene) {
    // The height follows the contents. The rows end 490 + 80 = 570 below the top. Three buttons
    // reach 60 + 2 * 164 + 140 = 528 above the bottom, so 1200 leaves 102 between them; two
    // buttons reach 364, so 1040 leaves 106.
    Dialog d = MakeDialog(s.name, parent, {880, s.stats ? (s.next ? 1200.0f : 1040.0f) : 860.0f});
    Transform& p = d.panel->GetTransform();
    Text("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -50}, {800, 100}, s.titleKey, 72, true, s.titleColor);
    SceneObject& pic = UiKit::Node(p, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -170}, {200, 200});
    UiKit::Picture(pic, A::Icon(s.art));
    // Both branches set this: PopupShowData is used through its PopupInteract base, so the buttons
    // below are wired the same way for every kind of popup.
    PopupInteract* interact = nullptr;
    if (s.stats) {
        auto& data = d.root->AddComponent<PopupShowData>();
        data.winPopup = s.winPopup;
        Text("TimeCaption", p, {0.5f, 1}, {1, 1}, {-20, -400}, {360, 80}, s.timeCaptionKey, 44, false, A::SecondaryText(),
             engine::TextAlign::MiddleRight);
        data.timeUI = Value("timeUI", p, {0.5f, 1}, {0, 1}, {20, -400}, {360, 80}, "00:00", 56, true, A::Text(),
                           engine::TextAlign::MiddleLeft).GetComponent<engine::Text>();
        Text("MinesCaption", p, {0.5f, 1}, {1, 1}, {-20, -490}, {360, 80}, "mine_mines", 44, false, A::SecondaryText(),
             engine::TextAlign::MiddleRight);
        data.mineUI = Value("mineUI", p, {0.5f, 1}, {0, 1}, {20, -490}, {360, 80}, "0", 56, true, A::Text(),
                           engine::TextAlign::MiddleLeft).GetComponent<engine::Text>();
        interact = &data;
    } else {
        Text("Message", p, {0.5f, 1}, {0.5f, 1}, {0, -400}, {780, 140}, "mine_all_cleared", 48, false, A::Text());
        interact = &d.root->AddComponent<PopupInteract>();
    }
    interact->brokenScene = &brokenScene;
    // The callbacks run long after this function has returned, so they capture a handle by value
    // and test it on each press; an empty one makes the press do nothing.
    Handle<PopupInteract> h(interact);
    // Buttons are stacked upwards from the bottom at y = 60, 224 and 388. Each step of 164 is the
    // button height of 140 plus a gap of 24.
    float y = 60;
    engine::Button& close = Button("btnClose", p, {0.5f, 0}, {0.5f, 0}, {0, y}, {720, 140}, A::Raised(), "common_close", A::Icon("close"));
    // The manager is looked up when the button is pressed, not when it is built, and a missing
    // instance is tolerated.
    OnClick(close, [] { if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) ui->HideGameOverPopup(); });
    // Ties the back key to the close button, so both leave the popup the same way.
    BackControl::AddDialog(*d.root, &close);
    y += 164;
    engine::Button& replay = Button("btnReplay", p, {0.5f, 0}, {0.5f, 0}, {0, y}, {720, 140}, A::Raised(), "mine_replay", A::Icon("replay"));
    OnClick(replay, [h] { if (h) h->Replay(); });
    if (s.next) {
        y += 164;
        engine::Button& next = Button("btnNextLevel", p, {0.5f, 0}, {0.5f, 0}, {0, y}, {720, 140}, A::Green(), "mine_next_level", A::Icon("star"));
        OnClick(next, [h] { if (h) h->NextLevel(1); });
    }
    return *d.root;
}

GameOverUI& BuildGameOver(Transform& canvas, SceneObject& brokenScene) {
    SceneObject& root = UiKit::Stretched(canvas, "GameOverUI");
    auto& ui = root.AddComponent<GameOverUI>();
    Transform& t = root.GetTransform();
    ui.losePopup = &BuildResult(t, {"losePopup", "mine_lose_title", A::Red(), "skull", true, false, false, "mine_time"}, brokenScene);
    // The one popup with winPopup set, and its time row is captioned as the best time; the lose
    // and new record popups caption theirs as the time.
    ui.winPopup = &BuildResult(t, {"winPopup", "mine_win_title", A::Green(), "trophy", true, true, true, "mine_best_caption"}, brokenScene);
    ui.newRecordPopup = &BuildResult(t, {"newRecordPopup", "mine_record_title", A::Amber(), "star", true, false, true, "mine_time"}, brokenScene);
    // With stats off it shows the message instead of the rows, so its time caption is not used,
    // and without next it offers just replay and close.
    ui.congratPopup = &BuildResult(t, {"congratPopup", "mine_congrat_title", A::Amber(), "trophy", false, false, false, ""}, brokenScene);
    // The shared root is hidden as well as each popup in it, so showing a result takes two
    // activations: this root and the one popup wanted.
    root.SetActive(false);
    return ui;
}

SceneObject& BuildGetHint(Transform& canvas) {
    Dialog d = MakeDialog("GetHintPopup", canvas, {880, 820});
    Transform& p = d.panel->GetTransform();
    auto& popup = d.root->AddComponent<GetHintPopup>();
    Text("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -50}, {800, 100}, "mine_need_hint", 72, true, A::Amber());
    SceneObject& pic = UiKit::Node(p, "Picture", {0.5f, 1}, {0.5f, 1}, {0, -160}, {180, 180});
    UiKit::Picture(pic, A::Icon("hint"));
    Text("Message", p, {0.5f, 1}, {0.5f, 1}, {0, -360}, {780, 110}, "mine_hint_text", 40, false, A::Text());
    engine::Button& three = Button("getThreeHint", p, {0.5f, 0}, {0.5f, 0}, {0, 224}, {720, 140}, A::Amber(), "mine_watch_video", A::Icon("video"));
    engine::Button& one = Button("getOneHint", p, {0.5f, 0}, {0.5f, 0}, {0, 60}, {720, 140}, A::Raised(), "mine_no_thanks", A::Icon("hint"), 44);
    // The popup component receives both buttons, and no listeners are added to them here.
    popup.getOneHint = &one;
    popup.getThreeHint = &three;
    // The back key is tied to the lower button, the one captioned as declining, so leaving this
    // way does not choose the video.
    BackControl::AddDialog(*d.root, &one);
    return *d.root;
}

struct TutorialPopup {
    SceneObject* root;
    engine::Button* close;
    SwipeTutorial* swipe;
};

TutorialPopup BuildTutorialPopup(engine::Engine& e, Transform& canvas) {
    Dialog d = MakeDialog("TutorialPopup", canvas, {940, 1340});
    Transform& p = d.panel->GetTransform();
    Text("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -40}, {860, 100}, "mine_how_to_play", 72, true, A::Cyan());

    // Four pages side by side, turned by swiping.
    SceneObject& view = UiKit::Node(p, "Pages", {0.5f, 1}, {0.5f, 1}, {0, -160}, {860, 800});
    // A fully transparent panel behind the pages gives a drag something to hit where a page has
    // neither picture nor text.
    UiKit::Panel(view, {0, 0, 0, 0}, 0);
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // Without inertia the pages stop where the drag leaves them instead of gliding on, and
    // clamping keeps them from being pulled past the first or the last one.
    scroll.inertia = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    SceneObject& content = e.CreateUIObject("content", &view.GetTransform());
    engine::RectTransform& crt = *content.GetRectTransform();
    // The content hangs on the view's left edge and takes its full height, so at x = 0 page one
    // fills the view. It is 4 * 860 = 3440 wide, which leaves 3440 - 860 = 2580 to scroll; pages
    // one to four lie at scrollbar values 0, 1/3, 2/3 and 1.
    crt.SetAnchors({0, 0}, {0, 1});
    crt.SetPivot({0, 0.5f});
    crt.SetSizeDelta({4 * 860, 0});
    scroll.content = &crt;
    struct Page { const char* art; const char* key; };
    const Page pages[] = {
        {"shovel", "mine_tutorial_1"},
        {"flag", "mine_tutorial_2"},
        {"help", "mine_tutorial_3"},
        {"hint", "mine_tutorial_4"},
    };
    auto& dots = UiKit::Node(p, "groupOfNote", {0.5f, 0}, {0.5f, 0}, {0, 300}, {260, 40});
    auto& anim = d.root->AddComponent<ScrollbarAnimation>();
    // Lets the loop fill four separately named fields by index, in step with pages. Another page
    // needs an entry in both arrays and a new content width, loop bound, dot row and scrollbar
    // size.
    Handle<engine::Animator>* pageAnims[] = {&anim.page1Anim, &anim.page2Anim, &anim.page3Anim, &anim.page4Anim};
    for (int i = 0; i < 4; ++i) {
        SceneObject& page = UiKit::Node(content.GetTransform(), "Page" + std::to_string(i + 1), {0, 0.5f}, {0, 0.5f}, {float(i) * 860, 0}, {860, 800});
        // The animation scales this inner node and leaves the page node alone, so a page's place
        // in the row does not change. The clips below find the node by the name "Body", so the two
        // must match.
        SceneObject& body = UiKit::Stretched(page.GetTransform(), "Body", 20);
        SceneObject& pic = UiKit::Node(body.GetTransform(), "Picture", {0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 300});
        UiKit::Picture(pic, A::Icon(pages[i].art));
        Text("Text", body.GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {760, 340}, pages[i].key, 44, false, A::Text());
        auto& a = page.AddComponent<engine::Animator>();
        // Out has a single key and so sets the scale to 0.9 at once, while In grows from 0.9 to 1
        // in a quarter of a second. The bool InPage switches a page between the two.
        a.AddState({"Out", {{"Body", engine::AnimatedProperty::LocalScale, {{0, 0.9f}}}}});
        a.AddState({"In", {{"Body", engine::AnimatedProperty::LocalScale, {{0, 0.9f}, {0.25f, 1}}}}});
        a.AddBoolTransition("InPage", true, "In", "Out");
        a.AddBoolTransition("InPage", false, "Out", "In");
        *pageAnims[i] = &a;
        // Dot centres are 73 apart, at 20, 93, 166 and 239; with a width of 36 the last one ends
        // at 257, just inside the 260 wide row.
        SceneObject& dot = UiKit::Node(dots.GetTransform(), "Dot" + std::to_string(i + 1), {0, 0.5f}, {0.5f, 0.5f}, {20 + float(i) * 73, 0}, {36, 36});
        UiKit::Picture(dot, A::Icon("dot"));
    }
    SceneObject& barObject = UiKit::Node(p, "Scrollbar", {0.5f, 0}, {0.5f, 0}, {0, 370}, {860, 16});
    engine::Image& track = UiKit::Panel(barObject, A::Raised(), 8);
    auto& scrollbar = barObject.AddComponent<engine::Scrollbar>();
    scrollbar.targetGraphic = &track;
    SceneObject& slide = UiKit::Stretched(barObject.GetTransform(), "Sliding Area");
    SceneObject& handle = UiKit::Stretched(slide.GetTransform(), "Handle");
    UiKit::Panel(handle, A::Cyan(), 8);
    scrollbar.handleRect = handle.GetRectTransform();
    // One page of four is visible, 860 / 3440, so the handle covers a quarter of the track.
    scrollbar.SetSize(0.25f);
    // This ties the pages to the bar. SwipeTutorial and ScrollbarAnimation are given the scrollbar
    // and not the scroll rect, so the bar's value is their link to the page position.
    scroll.horizontalScrollbar = &scrollbar;
    anim.scrollbar = &scrollbar;
    anim.groupOfNote = &dots.GetTransform();
    anim.react = &track;
    auto& swipe = d.root->AddComponent<SwipeTutorial>();
    swipe.scrollbar = &scrollbar;

    engine::Button& close = Button("btnCloseTutotialPopup", p, {0.5f, 0}, {0.5f, 0}, {0, 60}, {720, 150}, A::Cyan(), "mine_lets_play", A::Icon("shovel"));
    // Relies on the button's caption being a child named "Label" that has a Text component; the
    // result is used without a test, so renaming that child in UiKit must be followed here.
    engine::Text* caption = close.GetSceneObject().FindChild("Label")->GetComponent<engine::Text>();
    caption->color = A::Background();
    swipe.buttonLabel = caption;
    BackControl::AddDialog(*d.root, nullptr);   // its action is wired with the game's managers
    return {d.root, &close, &swipe};
}

SceneObject& BuildSettings(Transform& canvas, GameplayUIManager& hud) {
    Dialog d = MakeDialog("SettingPopup", canvas, {880, 900});
    Transform& p = d.panel->GetTransform();
    auto& popup = d.root->AddComponent<SettingPopup>();
    popup.clickAudioClip = ClipOf(AudioType::CLICK);
    Text("Title", p, {0.5f, 1}, {0.5f, 1}, {0, -50}, {800, 100}, "settings_title", 72, true, A::Text());
    // Builds one settings row, a caption on the left and a button on the right, and returns the
    // button for its listener together with the toggle for the popup.
    auto toggle = [&](const char* name, const char* captionKey, const char* on, const char* off, float y) {
        Text(std::string(name) + "Label", p, {0, 1}, {0, 1}, {80, y}, {440, 160}, captionKey, 48, true, A::Text(),
             engine::TextAlign::MiddleLeft);
        engine::Button& b = Button(name, p, {1, 1}, {1, 1}, {-80, y}, {220, 160}, A::Raised(), "");
        auto& t = b.GetSceneObject().AddComponent<SettingToggle>();
        // Both pictures have the same size and centre, so they cover each other. The toggle holds
        // the two objects separately, which lets one be shown and the other hidden.
        SceneObject& onObject = UiKit::Node(b.GetTransform(), "onButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
        UiKit::Picture(onObject, A::Icon(on));
        SceneObject& offObject = UiKit::Node(b.GetTransform(), "offButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {110, 110});
        UiKit::Picture(offObject, A::Icon(off));
        t.onButton = &onObject;
        t.offButton = &offObject;
        return std::pair<engine::Button*, SettingToggle*>{&b, &t};
    };
    // The rows are 160 high and start 200 and 400 below the panel's top, which leaves 40 between
    // them.
    auto [voiceButton, voice] = toggle("voiceSetting", "settings_sound", "sound_on", "sound_off", -200);
    auto [vibrateButton, vibrate] = toggle("vibrateSetting", "settings_vibration", "vibrate_on", "vibrate_off", -400);
    popup.voiceSetting = voice;
    popup.vibrateSetting = vibrate;
    Handle<SettingPopup> sp(popup);
    Handle<GameplayUIManager> gh(hud);
    OnClick(*voiceButton, [sp] { if (sp) sp->TurnOnVoice(); });
    OnClick(*vibrateButton, [sp] { if (sp) sp->TurnOnVibration(); });
    engine::Button& save = Button("btnSaveSetting", p, {0.5f, 0}, {0.5f, 0}, {0, 60}, {720, 150}, A::Green(), "common_save");
    BackControl::AddDialog(*d.root, &save);
    Handle<SceneObject> root(d.root);
    // The counterpart of openSettings in BuildMinesweeperScene, which blocks the game's input
    // before showing this popup. The settings are saved first, then the popup is hidden and input
    // is given back. Another way of closing it would have to return the input too, or the board
    // would stay blocked.
    OnClick(save, [sp, gh, root] {
        if (sp) sp->SaveSetting();
        if (root) root->SetActive(false);
        if (gh) gh->ForceToGetInput();
    });
    return *d.root;
}

}  // namespace

void BuildMinesweeperScene(SceneContext& ctx) {
    engine::Engine& e = ctx.engine;
    AddRecords(ctx.data);
    World world = BuildWorld(e, ctx.camera);
    Transform& canvas = ctx.canvas;

    SceneObject& uiObject = e.CreateUIObject("MinesweeperUIManager", &canvas);
    auto& ui = uiObject.AddComponent<MinesweeperUIManager>();
    uiObject.AddComponent<LoadLevel>();

    // From here on the build order is also the stacking order on the canvas: menu, HUD, tutorial
    // hand, result popups, hint popup, rules, settings. The settings popup can be opened from both
    // the menu and the HUD, so it has to come after them.
    Menu menu = BuildMenu(e, canvas);
    Hud hud = BuildHud(e, canvas);
    // The board view was created with the world, before the HUD, so it gets the covers only now.
    if (BoardView* view = world.grid->view.Get()) {
        view->topCover = hud.topCover;
        view->bottomCover = hud.bottomCover;
    }
    TutorialController& tutorial = BuildTutorialOverlay(canvas, hud);

    // Created before the result popups because each of them keeps a pointer to it.
    SceneObject& broken = UiKit::Stretched(canvas, "brokenScene");
    // Giving up the aspect ratio stretches the 1080 by 1920 picture over the full canvas, so no
    // screen shape leaves uncovered edges.
    UiKit::Picture(broken, A::Get("broken_screen", 1080, 1920)).preserveAspect = false;
    broken.SetActive(false);
    GameOverUI& gameOver = BuildGameOver(canvas, broken);
    SceneObject& getHint = BuildGetHint(canvas);
    TutorialPopup tutorialPopup = BuildTutorialPopup(e, canvas);
    SceneObject& settings = BuildSettings(canvas, *hud.manager);
    // Moves the picture above the popups that were built after it, so the broken glass also covers
    // them while it is shown.
    broken.GetTransform().SetAsLastSibling();

    SceneObject& gmObject = e.CreateObject("MineGameManager");
    auto& gm = gmObject.AddComponent<MineGameManager>();
    gm.delayTimer = 0.2f;
    gm.tutorialManager = &tutorial;
    // The manager works on the same grid that the UI manager below receives as a plain object.
    gm.gridController = world.grid;

    // The UI manager gets the screens and popups as built. The dialogs, the HUD and the broken
    // glass are still inactive here, while the menu is active.
    ui.gridGO = &world.grid->GetSceneObject();
    ui.screenMenu = menu.screen;
    ui.gameplayUIGO = hud.root;
    ui.gameOverPopup = &gameOver.GetSceneObject();
    ui.tutorialPopup = tutorialPopup.root;
    ui.brokenScene = &broken;
    ui.getHintPopup = &getHint;
    ui.settingPopup = &settings;

    // Completes the HUD manager with the screens outside the HUD; the result screen did not exist
    // yet when BuildHud ran.
    GameplayUIManager& h = *hud.manager;
    h.screenGameOver = &gameOver.GetSceneObject();
    h.screenMenu = menu.screen;
    h.menuUi = &menu.screen->GetSceneObject();

    Handle<GameplayUIManager> hh(h);
    Handle<SwipeTutorial> swipe(tutorialPopup.swipe);
    // The page button pages through the rules and closes them on the last page; the back key
    // closes them at once.
    OnClick(*tutorialPopup.close, [hh, swipe] {
        // A true result means a page was turned, so the popup stays open. False, or an empty swipe
        // handle, falls through to closing, so the button can still dismiss the rules when paging
        // is not possible.
        if (swipe && swipe->NextPage()) {
            ModeServices::PlaySound(AudioType::CLICK);
            return;
        }
        if (hh) hh->CloseTutotialPopup();
    });
    // BuildTutorialPopup must have added this BackControl, as the lookup is used directly.
    // Clearing the button leaves the action as what the back key triggers; tied to the page
    // button, the key would turn pages instead of closing.
    BackControl& rulesBack = *tutorialPopup.root->GetComponent<BackControl>();
    rulesBack.button.Reset();
    rulesBack.action = [hh] { if (hh) hh->CloseTutotialPopup(); };
    Handle<SceneObject> settingsRoot(settings);
    // Shared by the HUD's and the menu's settings buttons, each of which gets its own copy. Input
    // is blocked before the popup appears, and the save button in BuildSettings gives it back.
    auto openSettings = [hh, settingsRoot] {
        ModeServices::PlaySound(AudioType::CLICK);
        if (hh) hh->ForceToCantGetInput();
        if (settingsRoot) settingsRoot->SetActive(true);
    };
    OnClick(*hud.settings, openSettings);
    OnClick(*menu.settingsButton->GetComponent<engine::Button>(), openSettings);
    OnClick(*hud.help, [swipe] {
        ModeServices::PlaySound(AudioType::CLICK);
        // The swipe is set before the manager is asked to show the popup, so the pages are already
        // in position when it opens.
        if (swipe) swipe->SetValue();
        if (MinesweeperUIManager* m = MinesweeperUIManager::Instance()) m->OnShowTutorial();
    });

    SceneObject& fxObject = e.CreateObject("ExplosionFx");
    fxObject.GetTransform().SetPosition({0, 0, -3});
    auto& particles = fxObject.AddComponent<engine::ParticleSystem>();
    // The effect neither starts by itself nor repeats, so nothing is seen until the system is
    // played.
    particles.playOnAwake = false;
    particles.looping = false;
    particles.duration = 0.6f;
    particles.rateOverTime = 0;
    // With a rate of 0 this burst is the sole source: 70 particles at time 0. The last of them is
    // gone after at most 1 s, the longest lifetime, although the duration is 0.6 s. The limit of
    // 140 leaves room for two bursts at once.
    particles.bursts = {{0, 70}};
    particles.spread = 360;
    particles.startSpeed = {3, 10};
    particles.startLifetime = {0.4f, 1.0f};
    particles.startSize = {0.3f, 1.1f};
    particles.startColor = Color::Hex("#FFC24A");
    // Particles shrink to 0.3 of their starting size while fading out, so the largest goes from
    // 1.1 to 0.33.
    particles.sizeOverLifeEnd = 0.3f;
    particles.alphaOverLifeEnd = 0;
    particles.gravity = {0, -6};
    particles.maxParticles = 140;
    particles.sortingOrder = 20;
    auto& fx = fxObject.AddComponent<ExplosionFx>();
    // The shake component is the one on the scene's camera, fetched in BuildWorld, so the effect
    // needs no camera lookup of its own.
    fx.cameraShake = world.shake;
    fx.explosionPartical = &particles;
    fx.brokenScene = &broken;
    fx.glassAudio = ClipOf(AudioType::ExplodeBottle);
    // The same 0.6 s as the particle duration above; the two are separate numbers, so changing one
    // does not move the other.
    fx.timeToShowBrokenScreen = 0.6f;
}

}  // namespace propbox
