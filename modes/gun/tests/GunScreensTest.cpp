/*
 * Plays the gun pages as a user would, with taps, holds and stretches of simulated time, then
 * reads the widgets, the camera and the gun in hand. Most tests boot a whole world, enter through
 * the collection or straight into a gun, and let animations run out before checking their end
 * state. The magazine display is tested apart, on a small hand-built widget tree, because its form
 * depends on the sequence of counts it was given and not just on the latest one.
 */
#include "data/DataBombUser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/tests/GunWorld.h"
#include "services/AdsManager.h"
#include "ui/UiKit.h"

using namespace propbox;
using gun_tests::GunWorld;

namespace {

// Each test starts from a freshly booted world. Item takes a position in the collection's list,
// and the gun constants such as kPython serve both as that position and as the id of the gun that
// opens. Locked judges by the unlock button on show, so a test can hold it against the saved data.
class GunScreens : public GunWorld {
protected:
    void SetUp() override { Boot(); }
    GunItem& Item(int index) { return *collection->gunItemsList[size_t(index)].Get(); }
    static bool Locked(GunItem& item) { return item.btnAds->GetSceneObject().ActiveSelf(); }
};

}  // namespace

TEST_F(GunScreens, LockedGunsAreBlackSilhouettesWithAnUnlockButtonAndUnlockedOnesAreInColour) {
    EnterCollection();
    const GunAsset& guns = propbox::GunCatalogue();
    // The loop below uses one index for both lists, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(collection->gunItemsList.size(), guns.dataList.size());
    auto* user = DataManager::Instance()->GetData<DataGunUser>();
    EXPECT_FALSE(player->GetSceneObject().ActiveSelf()) << "the gun in hand hides behind the collection";
    for (size_t i = 0; i < guns.dataList.size(); ++i) {
        GunItem& item = Item(int(i));
        bool unlocked = user->isUnLockGun(guns.dataList[i]);
        SCOPED_TRACE(guns.dataList[i].gunName);
        EXPECT_EQ(Locked(item), !unlocked);
        EXPECT_EQ(item.imgGun->color, unlocked ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
        EXPECT_EQ(item.tmpName->text, guns.dataList[i].gunName);
        EXPECT_EQ(item.imgBoard->sprite, guns.GetBoard(guns.dataList[i].rarity));
    }
    engine::Transform& anaconda = Item(17).imgGun->GetTransform();
    EXPECT_EQ(anaconda.LocalScale(), engine::Vector3(-0.8f, 0.8f, 0.8f)) << "its picture is turned the other way";
    // Both positions are local to their own cells, so the difference is the picture's shift within
    // the frame and not the distance between the two cells.
    const engine::Vector3 shift = anaconda.LocalPosition() - Item(kPython).imgGun->GetTransform().LocalPosition();
    EXPECT_GT(shift.x, 0) << "moved right from the frame's middle, as far as the frame allows (83 at most)";
    EXPECT_LE(shift.x, 83);
    EXPECT_FLOAT_EQ(shift.y, -25);
    EXPECT_EQ(Item(kPython).imgGun->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    ui->HideScreen("ScreenGunCollection");
    EXPECT_TRUE(player->GetSceneObject().ActiveSelf());
}

TEST_F(GunScreens, OneRewardedVideoUnlocksTheEntryForGoodAndOpensTheGun) {
    EnterCollection();
    // Both entries must start locked, or the later checks would prove nothing: one video has to
    // open the first and leave the second shut.
    ASSERT_TRUE(Locked(Item(kPython)) && Locked(Item(kPythonChrome)));
    Item(kPython).btnAds->Press();
    RunFrames(1);
    EXPECT_TRUE(screen->isShowing);
    EXPECT_FALSE(collection->isShowing);
    ASSERT_NE(Gun(), nullptr);
    EXPECT_EQ(Gun()->data.id, kPython);

    Tap("ScreenInGameGun/TopBar/btnBack");
    EXPECT_TRUE(collection->isShowing);
    EXPECT_FALSE(screen->isShowing);
    EXPECT_EQ(Gun(), nullptr) << "the back button puts the gun away";
    EXPECT_FALSE(Locked(Item(kPython)));
    EXPECT_TRUE(Locked(Item(kPythonChrome))) << "the other entry of the same kind keeps its own lock";

    // The collection is opened again after a restart, so the lock states read here come from what
    // was kept and not from the widgets used above.
    Reboot();
    Boot();
    EnterCollection();
    EXPECT_FALSE(Locked(Item(kPython))) << "kept across launches";
    EXPECT_TRUE(Locked(Item(kPythonChrome)));
}

TEST_F(GunScreens, ATapOnAnUnlockedItemOpensItsGun) {
    EnterCollection();
    Tap("ScreenGunCollection/GunItem[1]");   // the second cell of the first row
    ASSERT_NE(Gun(), nullptr);
    EXPECT_EQ(Gun()->data.id, kAk);
    EXPECT_EQ(screen->txtGunName->text, "AK-47");
    EXPECT_TRUE(screen->objStage->ActiveSelf());
}

TEST_F(GunScreens, TheModeTogglesWriteTheModeOnlyWhenTheyTurnOn) {
    OpenGun(kAk);
    struct Case { const char* toggle; ShootType mode; };
    // Auto comes twice on purpose: a tap on the toggle that is already on must leave its mode in
    // place.
    for (Case c : {Case{"toggleBurst", ShootType::Burst}, Case{"toggleAuto", ShootType::Auto},
                   Case{"toggleAuto", ShootType::Auto}, Case{"toggleShake", ShootType::Shake},
                   Case{"toggleSingle", ShootType::Single}}) {
        Tap(std::string("ScreenInGameGun/btnGroup/Modes/") + c.toggle);
        EXPECT_EQ(player->shootType, c.mode) << c.toggle;
    }
    // Single is the mode at this point. A handler told that its toggle went off must write
    // nothing, or it would replace the mode just chosen.
    screen->OnToggleAutoChange(false);
    screen->OnToggleShakeChange(false);
    EXPECT_EQ(player->shootType, ShootType::Single);
}

// The two zooms multiply: the camera size is camSize × (1 + slider), times 0.85 while the button's
// zoom is on. With the slider at 0.5 that is 1.5 times the base size, and 1.275 times when zoomed
// in. The button also hides the controls and lowers the gun from 1.0 to 0.75.
TEST_F(GunScreens, ZoomingCombinesTheButtonAndTheSlider) {
    OpenGun(kAk);
    const float size = screen->camSize;
    screen->slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(screen->cam->orthographicSize, size * 1.5f);
    Tap("ScreenInGameGun/ZoomRow/btnZoom");
    // The slider acts at once, but the button's zoom takes time, so each tap is given 1.1 s to
    // finish before the camera is read.
    RunSeconds(1.1f);
    EXPECT_NEAR(screen->cam->orthographicSize, size * 0.85f * 1.5f, 1e-4);
    EXPECT_FALSE(screen->btnGroup->ActiveSelf());
    EXPECT_NEAR(player->GetTransform().Position().y, 0.75f, 1e-4);
    EXPECT_EQ(screen->imgZoom->sprite, screen->spriteZoomIn);
    Tap("ScreenInGameGun/ZoomRow/btnZoom");
    RunSeconds(1.1f);
    EXPECT_NEAR(screen->cam->orthographicSize, size * 1.5f, 1e-4);
    EXPECT_TRUE(screen->btnGroup->ActiveSelf());
    EXPECT_NEAR(player->GetTransform().Position().y, 1.0f, 1e-4);
    EXPECT_EQ(screen->imgZoom->sprite, screen->spriteZoomOut);

    // Leaving while zoomed in and coming back shows the unzoomed view with its controls.
    Tap("ScreenInGameGun/ZoomRow/btnZoom");
    RunSeconds(1.1f);
    Tap("ScreenInGameGun/TopBar/btnBack");
    OpenGun(kAk);
    EXPECT_FALSE(screen->isZoom);
    EXPECT_TRUE(screen->btnGroup->ActiveSelf());
    // Reopening the same gun drops the button's zoom but keeps the slider at 0.5, hence 1.5 and
    // not 1. Opening a different gun clears the slider as well, as the next test shows.
    EXPECT_NEAR(screen->cam->orthographicSize, size * 1.5f, 1e-4);
    EXPECT_NEAR(player->GetTransform().Position().y, 1.0f, 1e-4);
}

TEST_F(GunScreens, ANewGunOpensAtItsOwnSizeAndTheSliderZoomsInToTheRight) {
    OpenGun(kAk);
    const float size = screen->camSize;
    screen->slider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(screen->cam->orthographicSize, size * 1.6f);
    Tap("ScreenInGameGun/TopBar/btnBack");
    OpenGun(kPython);
    EXPECT_FLOAT_EQ(screen->slider->Value(), 0) << "the next gun does not inherit the last one's zoom";
    EXPECT_FLOAT_EQ(screen->cam->orthographicSize, size);

    // A press towards either end of the track: to the left the view moves out (the gun
    // shrinks), back to the right it comes in again.
    const engine::RectTransform& rt = *screen->slider->GetSceneObject().GetRectTransform();
    const engine::Rect r = rt.GetRect();
    // The rectangle's own x and y are added because its local origin need not be a corner. A frame
    // runs after the press and another after the release, so the two are handled apart.
    auto pressAt = [&](float fraction) {
        const engine::Vector2 at = engine::Canvas::LocalToScreen(rt, {r.x + r.width * fraction, r.y + r.height / 2});
        E().GetInput().FeedPointerDown(at);
        RunFrames(1);
        E().GetInput().FeedPointerUp(at);
        RunFrames(1);
    };
    pressAt(0.15f);
    // A size above 1.7 times the base means a slider value above 0.7, though the press is only
    // 0.15 along the track: the value grows from right to left. The press at 0.85 has to bring it
    // below 0.3.
    EXPECT_GT(screen->cam->orthographicSize, size * 1.7f);
    pressAt(0.85f);
    EXPECT_LT(screen->cam->orthographicSize, size * 1.3f);
    EXPECT_TRUE(Visible("ScreenInGameGun/btnGroup/ZoomSlider/slider/IconZoomIn"));
}

TEST_F(GunScreens, WeatherButtonsSwitchOneEffectAtATimeAndTheChoiceOutlivesTheScreen) {
    OpenGun(kAk);
    CamEffect& weather = *screen->camEffect;
    ASSERT_TRUE(weather.rain && weather.smoke && weather.snow);
    Tap("ScreenInGameGun/btnGroup/btnCamEffect");
    EXPECT_FALSE(screen->btnCamEffect->interactable) << "until the panel has arrived";
    RunSeconds(0.6f);
    EXPECT_TRUE(screen->btnCamEffect->interactable);
    EXPECT_FLOAT_EQ(screen->rtfEffectButton->AnchoredPosition().y, ScreenInGameGun::kPanelOut);
    // Reads the three effects together, so each check also catches one that was left running
    // beside the chosen one.
    auto on = [&] { return std::tuple(weather.rain->Enabled(), weather.smoke->Enabled(), weather.snow->Enabled()); };
    const std::string panel = "ScreenInGameGun/btnGroup/EffectStrip/rtfEffectButton/";
    // A second tap on the same button switches its effect off; a tap on another button moves the
    // choice there and gives the rain button its normal picture back.
    Tap(panel + "btnRain");
    EXPECT_EQ(on(), std::tuple(true, false, false));
    EXPECT_EQ(weather.imgRain->sprite, weather.spriteRainSelect);
    Tap(panel + "btnRain");
    EXPECT_EQ(on(), std::tuple(false, false, false));
    Tap(panel + "btnRain");
    Tap(panel + "btnSnow");
    EXPECT_EQ(on(), std::tuple(false, false, true));
    EXPECT_EQ(weather.imgRain->sprite, weather.spriteRainNormal);

    Tap("ScreenInGameGun/TopBar/btnBack");
    EXPECT_EQ(on(), std::tuple(false, false, false)) << "the filters show only with the gun screen";
    // The choice and the running effect are separate: leaving the screen stops the snow but isSnow
    // stays set, and reopening the gun starts it again from that.
    EXPECT_TRUE(weather.isSnow);
    OpenGun(kAk);
    EXPECT_EQ(on(), std::tuple(false, false, true));
}

TEST_F(GunScreens, ThePopupBouncesInAndItsButtonReloadsAndGivesTheScreenBack) {
    OpenGun(kAk);
    // With one round left, a single tap empties the magazine, and the popup follows after the
    // weapon's delay; the extra 0.05 s puts the check safely past it.
    Gun()->bulletCout = 1;
    Tap(kFireArea);
    RunSeconds(Weapon::kOutOfBulletsDelay + 0.05f);
    ASSERT_TRUE(PopupShown());
    engine::Transform& panel = *popup->tfContent;
    // Two moments of one bounce: after 0.2 s the panel is larger than full size, and 0.6 s later
    // it has settled at 1.
    RunSeconds(0.2f);
    EXPECT_GT(panel.LocalScale().x, 1.0f) << "growing past full size";
    RunSeconds(0.6f);
    EXPECT_NEAR(panel.LocalScale().x, 1.0f, 1e-3);
    EXPECT_FALSE(screen->isPress);

    Tap("PopupOutOfBullet/tfContent/btnClose");
    Tap("PopupOutOfBullet/tfContent/btnClose");   // a second press while closing changes nothing
    // The refill belongs to the end of the closing animation, so the count is still 0 right after
    // the taps and full only once the popup has gone.
    EXPECT_EQ(Gun()->bulletCout, 0) << "the bounce out comes first";
    RunSeconds(0.7f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Gun()->bulletCout, Gun()->data.gunConfig.maxBullet);
    EXPECT_FALSE(Gun()->objReload->ActiveSelf());
    EXPECT_TRUE(screen->cvGroup->blocksRaycasts);
    EXPECT_EQ(AdsManager::forceAdsPosition, "reload_gun");
    // A real tap on the fire area, one round fewer as its result, proves that input reaches the
    // gun again, which the raycast flag alone would not.
    Tap(kFireArea);
    EXPECT_EQ(Gun()->bulletCout, Gun()->data.gunConfig.maxBullet - 1) << "the screen takes touches again";
}

TEST_F(GunScreens, HiddenGunPagesNeverCatchTouches) {
    EXPECT_FALSE(screen->cvGroup->blocksRaycasts);
    EXPECT_FALSE(collection->cvGroup->blocksRaycasts);
    EXPECT_FALSE(popup->canvasGroup->blocksRaycasts);
    popup->OnHide();   // a popup closing over a hidden gun screen must not wake it
    EXPECT_FALSE(screen->cvGroup->blocksRaycasts);
}

// The flash is read as opacity: two frames into a hold it must be above 0.5 exactly when the
// effect switch is on. Waiting 0.2 s first lets an earlier flash fade, so each pass starts from 0.
TEST_F(GunScreens, TheShotFlashFollowsTheEffectSwitch) {
    for (bool effect : {true, false}) {
        SCOPED_TRACE(effect);
        OpenGun(kAk);
        DataManager::Instance()->GetData<DataBombUser>()->SetEffect(effect);
        RunSeconds(0.2f);
        ASSERT_EQ(screen->imgFlash->color.a, 0.0f);
        Hold(kFireArea);
        RunFrames(2);
        EXPECT_EQ(screen->imgFlash->color.a > 0.5f, effect);
        Release();
        RunSeconds(0.2f);
        EXPECT_EQ(screen->imgFlash->color.a, 0.0f) << "back to clear";
    }
}

TEST_F(GunScreens, TheBackButtonsLeadToTheCollectionAndThenTheMainMenu) {
    OpenGun(kAk);
    Tap("ScreenInGameGun/TopBar/btnBack");
    // Each way back sets its own advert position, so the label also shows which of the two buttons
    // was handled.
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_gun_game");
    EXPECT_TRUE(collection->isShowing);
    Tap("ScreenGunCollection/TopBar/btnBack");
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_gun");
    EXPECT_FALSE(collection->isShowing);
    ScreenBase* menu = ui->FindScreen("ScreenSelectMode");
    // The main menu is checked only if this world has that screen; the rest of the test holds
    // without it.
    if (menu) {
        EXPECT_TRUE(menu->isShowing);
    }
}

// ---- magazine display -----------------------------------------------------------------------

namespace {

// Builds the display by hand with a row of five icons and a count text. All the display's
// references are set before the batch ends. The round's picture is 60 × 420 so that it runs into
// the icon size limit.
class Magazine : public testing_support::TestWorld {
protected:
    Magazine() {
        E().BeginBatch();
        engine::SceneObject& root = E().CreateUIObject("bulletUi");
        display = &root.AddComponent<BulletUi>();
        engine::SceneObject& row = E().CreateUIObject("objBulletList", &root.GetTransform());
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& icon = E().CreateUIObject("Bullet", &row.GetTransform());
            icon.AddComponent<engine::Image>();
            display->bulletList.emplace_back(&icon);
        }
        engine::SceneObject& text = E().CreateUIObject("objBulletUi", &root.GetTransform());
        display->tmpCout = &text.AddComponent<engine::Text>();
        display->objBulletList = &row;
        display->objBulletUi = &text;
        E().EndBatch();
        round = engine::MakePixelSprite("round", 60, 420, std::vector<uint32_t>(60 * 420, 0xFFFFFFFFu));
    }
    // Fills in just the magazine size and the round's picture; everything else keeps its default.
    GunData Gun(int maxBullet) {
        GunData d;
        d.gunConfig.maxBullet = maxBullet;
        d.BulletSprite = round;
        return d;
    }
    int Shown() const {
        int n = 0;
        for (auto& b : display->bulletList) n += b->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Puts the display's state into one word for comparison. The row is looked at first, so an
    // active row with no icons left reads "icons:0", which is not the same as "hidden", where both
    // forms are off.
    std::string Form() const {
        bool row = display->objBulletList->ActiveSelf(), text = display->objBulletUi->ActiveSelf();
        return row ? "icons:" + std::to_string(Shown()) : (text ? display->tmpCout->text : "hidden");
    }
    BulletUi* display = nullptr;
    engine::Sprite round;
};

}  // namespace

TEST_F(Magazine, ALargeMagazineShowsItsCountUntilItFitsTheRowThenIconsGoOneByOne) {
    display->OnInit(Gun(7));
    // Seven and six are more than the five icons, so they show as text; from five down the row
    // takes over. The last two steps refill from empty and then jump from 7 to 5, so the switch
    // must not depend on passing through 6.
    std::vector<std::pair<int, std::string>> steps = {{7, "x7"},      {6, "x6"},      {5, "icons:5"}, {4, "icons:4"},
                                                      {3, "icons:3"}, {2, "icons:2"}, {1, "icons:1"}, {0, "icons:0"},
                                                      {7, "x7"},      {5, "icons:5"}};
    for (auto& [count, form] : steps) {
        display->UpdateBullet(count);
        EXPECT_EQ(Form(), form) << count;
    }
    engine::RectTransform& icon = *display->bulletList[0]->GetRectTransform();
    EXPECT_FLOAT_EQ(icon.Size().y, BulletUi::maxSizeBullet) << "a third of 420 is capped at 100";
    // The width shrinks with the height: 60 / 3 = 20 is scaled by 100 / 140, about 14.3, which
    // keeps the round's proportions.
    EXPECT_NEAR(icon.Size().x, 20 * 100.0f / 140, 1e-3);
}

// While icons remain, the row does not follow the number it is given: 5, 4, 5 shows five, four,
// then three icons. It is drawn from the count only when it starts empty or after ResetBullet,
// which is why the final 2 gives two icons.
TEST_F(Magazine, AfterAReloadTheRowIsRedrawnOnlyWhenItWasLeftEmpty) {
    display->OnInit(Gun(5));
    display->UpdateBullet(5);
    display->UpdateBullet(4);
    display->UpdateBullet(5);   // a refill with rounds still in: only the last shown icon goes
    EXPECT_EQ(Form(), "icons:3");
    display->UpdateBullet(0);
    display->UpdateBullet(5);   // from empty: the whole row again
    EXPECT_EQ(Form(), "icons:5");
    display->ResetBullet();
    display->UpdateBullet(2);
    EXPECT_EQ(Form(), "icons:2");
}

// A magazine size of -1 means no count to show, and an update with -1 must not bring either form
// back.
TEST_F(Magazine, NoMagazineHidesBothForms) {
    display->OnInit(Gun(-1));
    EXPECT_EQ(Form(), "hidden");
    display->UpdateBullet(-1);
    EXPECT_EQ(Form(), "hidden");
    display->OnInit(Gun(3));
    display->UpdateBullet(3);
    // Three rounds would fit the row, so the text appears here only because it was asked for.
    display->SetBulletText();   // the flame thrower's count form, right after take-up
    EXPECT_EQ(Form(), "x3");
    display->UpdateBulletText(120);
    EXPECT_EQ(display->tmpCout->text, "x120");
}

TEST_F(GunScreens, TheLastRowOfTheListEndsAboveTheBanner) {
    EnterCollection();
    // The scroll view sits on the content's parent and not on the content itself.
    auto* scroll = collection->content->Parent()->GetSceneObject().GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetVerticalNormalizedPosition(0);   // scrolled to the end
    RunFrames(2);
    const engine::Rect last = collection->gunItemsList.back()->GetSceneObject().GetRectTransform()->WorldRect();
    const engine::Rect view = scroll->GetSceneObject().GetRectTransform()->WorldRect();
    // Canvas units with y up: the screen's bottom is the view's bottom.
    EXPECT_GE(last.yMin() - view.yMin(), UiKit::kBannerHeight) << "the banner strip would cover the last row";
}

// Compares all four edges in world space, where the picture's scale and shift count as well. The
// mirrored gun is the one most at risk, as it is moved off the middle of its frame.
TEST_F(GunScreens, EveryGunPictureStaysInsideItsCardTheMirroredOneToo) {
    EnterCollection();
    RunFrames(2);
    for (size_t i = 0; i < collection->gunItemsList.size(); ++i) {
        GunItem& item = *collection->gunItemsList[i].Get();
        const engine::Rect card = item.GetSceneObject().GetRectTransform()->WorldRect();
        const engine::Rect picture = item.imgGun->GetSceneObject().GetRectTransform()->WorldRect();
        EXPECT_TRUE(picture.xMin() >= card.xMin() && picture.xMax() <= card.xMax() && picture.yMin() >= card.yMin() &&
                    picture.yMax() <= card.yMax())
            << item.data.gunName;
        if (item.data.gunType == GunType::COLT_ANACONDA) {
            EXPECT_LT(item.imgGun->GetTransform().LocalScale().x, 0) << "drawn mirrored";
        }
    }
}

TEST_F(GunScreens, TheTriggerButtonAndItsHintFollowTheFireMode) {
    OpenGun(kAk);
    struct Case { engine::Toggle* toggle; engine::Sprite icon; const char* text; };
    // Single comes last, so the shake toggle is off again when the part after the loop switches it
    // on.
    const Case cases[] = {
        {screen->toggleBurst.Get(), screen->spriteBurst, "TAP FOR A BURST"},
        {screen->toggleAuto.Get(), screen->spriteAuto, "HOLD TO FIRE"},
        {screen->toggleShake.Get(), screen->spriteShake, "PRESS S OR FLICK THE MOUSE TO FIRE"},   // no accelerometer here
        {screen->toggleSingle.Get(), screen->spriteSingle, "TAP TO FIRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NE(c.toggle, nullptr);
        c.toggle->SetIsOn(true);
        RunFrames(1);
        EXPECT_EQ(screen->imgTrigger->sprite, c.icon);
        EXPECT_EQ(screen->txtFireHint->text, c.text);
    }
    // The accelerometer is announced before the toggle goes on, because the hint is chosen at that
    // change; it is read with no frame in between. The setting is put back at the end.
    E().GetInput().SetHasAccelerometer(true);
    screen->toggleShake->SetIsOn(true);
    EXPECT_EQ(screen->txtFireHint->text, "SHAKE THE PHONE TO FIRE") << "a phone is shaken";
    E().GetInput().SetHasAccelerometer(false);
}
