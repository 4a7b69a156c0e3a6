/*
 * Builds the controls of an in-game gun screen in code. BuildGameLayout creates the whole tree
 * under the given root and returns a GameLayout that refers to the parts a screen needs: fire
 * area, magazine, top bar, mode toggles, weather panel, zoom controls and flash. It attaches no
 * handlers here, so the screen wires the behaviour afterwards. ZoomSlider, TextButton and
 * WeatherButtons each build a single piece under a parent of the caller's choice.
 */
#include "modes/gun/GunWidgets.h"

#include "engine/ui/RectMask.h"
#include "engine/ui/ToggleGroup.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/FireEvent.h"
#include "modes/gun/GunArt.h"
#include "modes/gun/ListPlacer.h"
#include "ui/Palette.h"
#include "ui/UiKit.h"

namespace propbox::GunWidgets {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {
// Also the label colour of TextButton, whose ground is the bright part.
const Color kStage = Palette::Background();
const Color kPanel = Palette::Panel();
const Color kRaised = Palette::Raised();
const Color kCyan = Palette::Cyan();
const Color kText = Palette::Text();
const Color kSubtle = Palette::SecondaryText();
using UiKit::kMargin;
using UiKit::kRadius;
using UiKit::kTouch;

// One fire mode button. The x is its left edge measured from the row's left end, and the toggle
// shows its checkmark graphic only while it is on.
engine::Toggle& ModeToggle(const std::string& name, engine::Transform& row, float x, const char* key,
                           engine::ToggleGroup& group, bool on) {
    SceneObject& o = UiKit::Node(row, name, {0, 0.5f}, {0, 0.5f}, {x, 0}, {228, kTouch});
    engine::Image& bg = UiKit::AddImage(o, kRaised, nullptr, kRadius, true);
    auto& toggle = o.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &bg;
    SceneObject& mark = UiKit::Stretched(o.GetTransform(), "Checkmark");
    // Covers the whole toggle but is mostly transparent, so a chosen mode looks like the raised
    // ground tinted cyan.
    engine::Image& glow = UiKit::AddImage(mark, Color{kCyan.r, kCyan.g, kCyan.b, 0.38f}, nullptr, kRadius);
    toggle.graphic = &glow;
    // 32 units: the longest of the six languages ("SCHÜTTELN") fits the toggle at its size.
    SceneObject& label = UiKit::Stretched(o.GetTransform(), "Label", 6);
    UiKit::Caption(label, key, 32, true, kText, engine::TextAlign::MiddleCenter, false);
    // Set without an event, as the screen is still being built.
    toggle.SetIsOnWithoutNotify(on);
    toggle.SetGroup(&group);
    return toggle;
}

}  // namespace

// Builds a slider from a track, a fill and a knob inside one box. The box is larger than the
// track: 84 units at each end are kept for the magnifier icons, and the height leaves room for the
// knob.
engine::Slider& ZoomSlider(engine::Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, float knobWidth) {
    SceneObject& o = UiKit::Node(parent, "slider", anchor, anchor, position, size);
    // Invisible, but it covers the whole box, so a touch beside the thin track still reaches the
    // slider.
    UiKit::AddImage(o, Color::Clear(), nullptr, 0, true);
    auto& slider = o.AddComponent<engine::Slider>();
    SceneObject& track = UiKit::Child(o.GetTransform(), "Background");
    engine::RectTransform& trt = *track.GetRectTransform();
    trt.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The anchors stretch with the box, so this is a difference in width: a box of 780 gets a
    // track of 612, which matches the two insets of 84 used below.
    trt.SetSizeDelta({-168, 24});
    UiKit::AddImage(track, kRaised, nullptr, 12);
    // The fill keeps to the track: as tall as it, centred in the box.
    const float trackInset = (size.y - 24) / 2;
    // For a box 100 high the inset is (100 - 24) / 2 = 38 above and below.
    SceneObject& fillArea = UiKit::Stretched(o.GetTransform(), "Fill Area", 84, trackInset, 84, trackInset);
    SceneObject& fill = UiKit::Stretched(fillArea.GetTransform(), "Fill");
    UiKit::AddImage(fill, kCyan, nullptr, 12);
    // Has the track's side insets, so the knob's centre runs from one track end to the other. A
    // knob 64 wide then reaches 32 past the end, to 52 from the box's edge, just clear of the 48
    // wide icon. A wider knob needs larger insets, here and on the track and fill.
    SceneObject& area = UiKit::Stretched(o.GetTransform(), "Handle Slide Area", 84, 0, 84, 0);
    SceneObject& handle = UiKit::Child(area.GetTransform(), "Handle");
    engine::RectTransform& hrt = *handle.GetRectTransform();
    hrt.SetSizeDelta({knobWidth, 0});
    engine::Image& knob = UiKit::AddImage(handle, kText, nullptr, knobWidth / 2, true);
    slider.fillRect = fill.GetRectTransform();
    slider.handleRect = &hrt;
    slider.targetGraphic = &knob;
    // GunScreenView adds 1 to this value and multiplies the camera size by it, so 0 is the gun's
    // own view and 1 shows twice the size.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValueWithoutNotify(0);
    // Zooming in goes to the right: the value (how far the view moves out) grows to the left,
    // and a magnifier at each end says which way is which.
    slider.direction = engine::SlideDirection::RightToLeft;
    for (bool in : {false, true}) {
        SceneObject& icon = UiKit::Child(o.GetTransform(), in ? "IconZoomIn" : "IconZoomOut");
        UiKit::Place(icon, {in ? 1.0f : 0.0f, 0.5f}, {0, 0}, {48, 48});
        engine::Image& img = UiKit::AddImage(icon, Color::White(), GunArt::Icon(in ? "zoom_in" : "zoom_out"));
        img.preserveAspect = true;
    }
    return slider;
}

namespace {

// Builds two displays in the same box: a row of 30 round icons, and a single round with a count
// beside it. The icons and the count all start hidden; BulletUi gets references to both displays
// and to each icon.
BulletUi& MagazineDisplay(engine::Transform& parent, engine::Sprite firstRound) {
    SceneObject& o = UiKit::Node(parent, "bulletUi", {0.5f, 0}, {0.5f, 0}, {0, 650}, {1080 - 2 * kMargin, 110});
    auto& ui = o.AddComponent<BulletUi>();
    SceneObject& row = UiKit::Stretched(o.GetTransform(), "objBulletList");
    // Thirty icons of 20 with 29 gaps of 8 take 832 units, so more or wider icons have to be
    // checked against the box's width.
    row.AddComponent<RowPlacer>().spacing = 8;
    constexpr int kIcons = 30;
    for (int i = 0; i < kIcons; ++i) {
        SceneObject& icon = UiKit::Node(row.GetTransform(), "Bullet", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 70});
        UiKit::AddImage(icon, Color::White(), firstRound).preserveAspect = true;
        icon.SetActive(false);
        ui.bulletList.emplace_back(&icon);
    }
    SceneObject& text = UiKit::Stretched(o.GetTransform(), "objBulletUi");
    SceneObject& round = UiKit::Node(text.GetTransform(), "imgBullet", {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, 0}, {40, 100});
    ui.imgBullet = &UiKit::AddImage(round, Color::White(), firstRound);
    SceneObject& count = UiKit::Node(text.GetTransform(), "tmpCout", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {240, 100});
    ui.tmpCout = &UiKit::Label(count, "x0", 64, true, kText, engine::TextAlign::MiddleLeft, false);
    text.SetActive(false);
    ui.objBulletList = &row;
    ui.objBulletUi = &text;
    return ui;
}

// Returns the weather component and hands the sliding rectangle back through panelRect, because
// GunScreenView moves that rectangle and not the strip around it.
CamEffect& WeatherPanel(engine::Transform& parent, engine::RectTransform*& panelRect) {
    // The panel slides down out of a clipped strip under the top bar.
    SceneObject& strip = UiKit::Node(parent, "EffectStrip", {1, 1}, {1, 1}, {-(kMargin + kTouch + 24), -240},
                                     {560, 200});
    // The mask is what hides the panel while it is in; without it the panel would show above the
    // strip. The strip ends 24 units left of the weather button, so the two don't overlap.
    strip.AddComponent<engine::RectMask>();
    SceneObject& panel = UiKit::Child(strip.GetTransform(), "rtfEffectButton");
    // Starts in: raised by its full height of 170, it lies wholly above the strip.
    // ToggleEffectPanel returns it to the same y, and at kPanelOut (-30) it spans 30 to 200 below
    // the strip's top, exactly the strip's height. Change these sizes together.
    engine::RectTransform& prt = UiKit::Place(panel, {1, 1}, {0, 170}, {548, 170});
    UiKit::AddImage(panel, kPanel, nullptr, kRadius, true);
    CamEffect& weather = WeatherButtons(panel);
    panelRect = &prt;
    return weather;
}

}  // namespace

// The caption is made from a text key. A caller that wants to change it later passes label and
// gets the text object back; null skips that.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& key, Color color, engine::Text** label) {
    SceneObject& o = UiKit::Node(parent, name, anchor, anchor, position, size);
    engine::Image& bg = UiKit::AddImage(o, color, nullptr, kRadius, true);
    auto& b = o.AddComponent<engine::Button>();
    b.targetGraphic = &bg;
    SceneObject& l = UiKit::Stretched(o.GetTransform(), "Label");
    engine::Text& t = UiKit::Caption(l, key, 48, true, kStage, engine::TextAlign::MiddleCenter, false);
    if (label) *label = &t;
    return b;
}

// Adds the weather component to the given panel along with its three buttons, so the panel can be
// the sliding one or one a screen made itself.
CamEffect& WeatherButtons(SceneObject& panel) {
    auto& weather = panel.AddComponent<CamEffect>();
    // Makes one button and passes its icon image out, since the component needs the image to swap
    // sprites on it.
    auto add = [&](const char* name, float x, const char* icon, engine::Image*& image) {
        engine::Image* img = nullptr;
        engine::Button& b = UiKit::IconButton(panel.GetTransform(), name, {0, 0.5f}, {x, 0}, GunArt::Icon(icon),
                                              {.inset = kIconInset, .icon = &img});
        image = img;
        return &b;
    };
    engine::Image *rain = nullptr, *smoke = nullptr, *snow = nullptr;
    // Each button starts kTouch + 24 to the right of the one before, leaving gaps of 24.
    weather.btnRain = add("btnRain", 24, "rain", rain);
    weather.btnSmoke = add("btnSmoke", 24 + kTouch + 24, "smoke", smoke);
    weather.btnSnow = add("btnSnow", 24 + 2 * (kTouch + 24), "snow", snow);
    weather.imgRain = rain;
    weather.imgSmoke = smoke;
    weather.imgSnow = snow;
    // The plain sprites are the ones the buttons were built with, so each button starts out
    // looking unselected.
    weather.spriteRainNormal = GunArt::Icon("rain");
    weather.spriteRainSelect = GunArt::Icon("rain_select");
    weather.spriteSmokeNormal = GunArt::Icon("smoke");
    weather.spriteSmokeSelect = GunArt::Icon("smoke_select");
    weather.spriteSnowNormal = GunArt::Icon("snow");
    weather.spriteSnowSelect = GunArt::Icon("snow_select");
    return weather;
}

// A vertical fade from nothing at the top to the fire panel's tint at the bottom.
engine::Sprite PanelFade() {
    // Made once and shared. The colour and the 0.55 opacity are written out here and must match
    // the fire panel's own fill, or a line appears where the two meet.
    static const engine::Sprite fade = engine::MakeSvgSprite("gun/panel_fade", engine::Format(R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="64">
<defs><linearGradient id="f" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{0}" stop-opacity="0"/>
<stop offset="100%" stop-color="{0}" stop-opacity="0.55"/></linearGradient></defs><rect width="4" height="64" fill="url(#f)"/></svg>)SVG",
        "#1C2029"), 4, 64);
    return fade;
}

// Places the parts from the screen's edges inward. From the bottom, the fire area ends at 630, the
// magazine takes 650 to 760 and the mode row starts at 780, so a change in one height moves the
// others. The leave button's name and icon come from the caller, as it may lead back or home.
GameLayout BuildGameLayout(engine::Transform& root, const std::string& leaveName, const std::string& leaveIcon) {
    GameLayout l;
    // The fire area covers the lower part of the screen, a trigger button in its middle showing
    // the fire mode's icon, and under it how to fire in that mode.
    SceneObject& fire = UiKit::Node(root, "FireEvent", {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 630});
    UiKit::AddImage(fire, Color{kPanel.r, kPanel.g, kPanel.b, 0.55f}, nullptr, 0, true);
    // Its top edge fades in over 140 units, so that weather drifting down the view (smoke,
    // fog) meets no hard line where the panel begins.
    SceneObject& edge = UiKit::Child(fire.GetTransform(), "SoftEdge");
    // Hung from 140 above the panel's top edge and 140 high, so its opaque end touches the panel.
    UiKit::Place(edge, {0.5f, 1}, {0, 140}, {1080, 140});
    // The 4 × 64 picture has to stretch over the full width; with its aspect kept it would be
    // under 9 units wide.
    UiKit::AddImage(edge, Color::White(), PanelFade()).preserveAspect = false;
    l.fire = &fire.AddComponent<FireEvent>();
    SceneObject& trigger = UiKit::Node(fire.GetTransform(), "Trigger", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {260, 260});
    UiKit::AddImage(trigger, Color{kCyan.r, kCyan.g, kCyan.b, 0.9f}, nullptr, 130);   // the ring
    SceneObject& face = UiKit::Stretched(trigger.GetTransform(), "Face", 14);
    // The inset of 14 leaves a face of 232, so a radius of 116 makes it a full circle, like 130 on
    // the ring of 260.
    UiKit::AddImage(face, kRaised, nullptr, 116);
    // A highlight: light from the top.
    SceneObject& gloss = UiKit::Node(face.GetTransform(), "Highlight", {0.5f, 1}, {0.5f, 1}, {0, -14}, {150, 56});
    UiKit::AddImage(gloss, Color{1, 1, 1, 0.08f}, nullptr, 28);
    SceneObject& icon = UiKit::Node(face.GetTransform(), "imgTrigger", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140});
    // The icon, the hint below and the toggle switched on further down all start in single fire
    // and have to agree.
    l.imgTrigger = &UiKit::AddImage(icon, Color::White(), GunArt::Icon("mode_single"));
    // Just above the banner strip.
    SceneObject& hint = UiKit::Node(fire.GetTransform(), "Hint", {0.5f, 0}, {0.5f, 0}, {0, 180}, {960, 60});
    l.txtFireHint = &UiKit::Caption(hint, "gun_hint_single", 32, true, kSubtle, engine::TextAlign::MiddleCenter, false);

    l.bulletUi = &MagazineDisplay(root, GunArt::Round("rifle"));

    // Top bar: back (or home), the gun's name, settings.
    SceneObject& bar = UiKit::Node(root, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 230});
    l.btnLeave = &UiKit::IconButton(bar.GetTransform(), leaveName, {0, 0.5f}, {kMargin, 0}, GunArt::Icon(leaveIcon),
                                    {.inset = kIconInset});
    l.btnSettings = &UiKit::IconButton(bar.GetTransform(), "btnSettings", {1, 0.5f}, {-kMargin, 0},
                                       GunArt::Icon("settings"), {.inset = kIconInset});
    SceneObject& name = UiKit::Node(bar.GetTransform(), "txtGunName", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 100});
    l.txtGunName = &UiKit::Label(name, "", 56, true, kText, engine::TextAlign::MiddleCenter, false);

    // The controls hidden while zoomed in.
    SceneObject& controls = UiKit::Stretched(root, "btnGroup");
    // Zooming in hides whatever is parented here: the modes, the weather button with its panel,
    // and the slider.
    l.btnGroup = &controls;
    SceneObject& modes = UiKit::Node(controls.GetTransform(), "Modes", {0.5f, 0}, {0.5f, 0}, {0, 780},
                                     {1080 - 2 * kMargin, kTouch});
    auto& modeGroup = modes.AddComponent<engine::ToggleGroup>();
    // The toggles are 228 wide and 252 apart, so the gaps are 24 and the last one ends at 984. The
    // shared group ties the four together as one choice.
    l.toggleSingle = &ModeToggle("toggleSingle", modes.GetTransform(), 0, "gun_mode_single", modeGroup, true);
    l.toggleBurst = &ModeToggle("toggleBurst", modes.GetTransform(), 252, "gun_mode_burst", modeGroup, false);
    l.toggleAuto = &ModeToggle("toggleAuto", modes.GetTransform(), 504, "gun_mode_auto", modeGroup, false);
    l.toggleShake = &ModeToggle("toggleShake", modes.GetTransform(), 756, "gun_mode_shake", modeGroup, false);
    l.btnCamEffect = &UiKit::IconButton(controls.GetTransform(), "btnCamEffect", {1, 1}, {-kMargin, -240},
                                        GunArt::Icon("weather"), {.inset = kIconInset});
    // Also fills l.rtfEffectButton, which is passed by reference.
    l.camEffect = &WeatherPanel(controls.GetTransform(), l.rtfEffectButton);

    // Parented to the root and not to the controls, so the zoom button stays on screen while
    // zoomed in and can zoom back out. The slider sits at the same height but in the hidden group.
    SceneObject& zoomRow = UiKit::Node(root, "ZoomRow", {0.5f, 1}, {0.5f, 1}, {0, -460}, {1080, kTouch});
    // Starts with the picture of the unzoomed state; the image is kept because ToggleZoom and
    // Unzoom swap its sprite.
    l.btnZoom = &UiKit::IconButton(zoomRow.GetTransform(), "btnZoom", {0, 0.5f}, {kMargin, 0}, GunArt::Icon("zoom_out"),
                                   {.inset = kIconInset, .icon = &l.imgZoom});
    SceneObject& sliderHolder = UiKit::Node(controls.GetTransform(), "ZoomSlider", {0.5f, 1}, {0.5f, 1}, {0, -460},
                                            {1080, kTouch});
    l.slider = &ZoomSlider(sliderHolder.GetTransform(), {1, 0.5f}, {-kMargin, 0}, {780, 100}, 64);

    // The white shot flash; its group keeps the peak short of blinding.
    SceneObject& flash = UiKit::Stretched(root, "imgFlash");
    // Starts fully transparent, and Flash fades it in and out again.
    l.imgFlash = &UiKit::AddImage(flash, Color{1, 1, 1, 0});
    // The group's alpha multiplies the image's, so a flash that fades to 1 shows at 0.55.
    flash.AddComponent<engine::CanvasGroup>().alpha = 0.55f;
    return l;
}

}  // namespace propbox::GunWidgets
