// The saber screen's meter, colour bar and backdrops, the two catalogue layouts and the saber
// settings popup, driven as a user would.
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/ui/Slider.h"
#include "modes/saber/ColorPicker.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/PopUpBGSaber.h"
#include "modes/saber/PopUpRecharge.h"
#include "modes/saber/PopUpSaberSettings.h"
#include "modes/saber/RotateByDrag.h"
#include "modes/saber/SaberArt.h"
#include "modes/saber/SaberItem.h"
#include "modes/saber/rules/SaberRules.h"
#include "modes/saber/ScreenSaberCollection.h"
#include "modes/saber/SpawnInCircle.h"
#include "modes/saber/btnBGItem.h"
#include "modes/saber/tests/SaberWorld.h"
#include "ui/Palette.h"

using namespace propbox;
using saber_tests::SaberWorld;

namespace {

// Adds short ways to the bar, the catalogue cells and the backdrop cells on top of the booted
// world. They look the objects up on each call, so they still work after a Reboot.
class SaberScreen : public SaberWorld {
protected:
    void SetUp() override { Boot(); }
    float BarX() const { return screen->colorSlider->GetSceneObject().GetRectTransform()->AnchoredPosition().x; }
    // A cell counts as locked when its ad badge is showing, so this tells what the user sees and
    // not what the record says.
    static bool Locked(ItemLightSaber& item) { return item.btnAds->GetSceneObject().ActiveSelf(); }
    ItemLightSaber& Cell(int index) { return *catalogue->itemLightSabers[size_t(index)].Get(); }
    // The popup and the index are used without a check, so the picker must have been shown and its
    // list filled before this is called.
    btnBGItem& Backdrop(int index) { return *ui->GetPopup<PopUpBGSaber>()->btnBGItemList[size_t(index)].Get(); }
    // Both marks have to show together, so a cell with only one of them is not taken as chosen.
    bool Marked(btnBGItem& b) { return b.activeObj->ActiveSelf() && b.greenTickObj->ActiveSelf(); }
};

}  // namespace

// ---- the energy meter -----------------------------------------------------------------------

TEST_F(SaberScreen, AFullMeterLastsTenSecondsOfLitBladeOverTwoHoldsAndThenAsksForARecharge) {
    OpenSaber(kGuardian);
    ASSERT_FLOAT_EQ(screen->energyTime, 10);
    ASSERT_FLOAT_EQ(Energy(), 1);
    HoldBlade();
    // Four of the ten seconds are used here, which leaves 1 - 4 / 10 = 0.6. The second hold of 5.9
    // seconds stops just short of empty, and the 0.2 after it goes past the end.
    RunSeconds(4);
    Release();
    EXPECT_NEAR(Energy(), 0.6f, 0.01f);
    RunSeconds(2);
    EXPECT_NEAR(Energy(), 0.6f, 0.01f) << "the meter stands while the blade is out";
    HoldBlade();
    RunSeconds(5.9f);
    EXPECT_FALSE(PopupShown("PopUpRecharge"));
    EXPECT_TRUE(Saber()->IsOn);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Energy(), 0);
    EXPECT_TRUE(PopupShown("PopUpRecharge"));
    EXPECT_FALSE(Saber()->IsOn) << "the empty meter puts the blade out";
    EXPECT_EQ(screen->imgEnergyFill->color, Palette::Red());
    // The meter ran out with the finger still down, so it is lifted here before the next press can
    // begin.
    Release();

    // With the meter empty a press lights the blade for a moment only.
    ui->HidePopup("PopUpRecharge");
    // The popup was hidden without a recharge, so the meter is still at zero and this press must
    // bring the popup straight back.
    HoldBlade();
    RunFrames(2);
    EXPECT_FALSE(Saber()->IsOn);
    EXPECT_TRUE(PopupShown("PopUpRecharge"));
    Release();

    ASSERT_TRUE(Tap("PopUpRecharge/Panel/btnRecharge"));
    RunFrames(1);
    EXPECT_FLOAT_EQ(Energy(), 1);
    EXPECT_FALSE(PopupShown("PopUpRecharge"));
    EXPECT_EQ(screen->imgEnergyFill->color, Palette::Cyan());
}

TEST_F(SaberScreen, TheBackKeyClosesOutOfEnergyAndReturnsToTheList) {
    OpenSaber(kGuardian);
    // Shortens the time a full meter lasts, so a hold of 0.6 seconds is enough to empty it.
    screen->energyTime = 0.5f;
    HoldBlade();
    RunSeconds(0.6f);
    Release();
    ASSERT_TRUE(PopupShown("PopUpRecharge"));
    Back();
    RunSeconds(0.3f);
    EXPECT_FALSE(PopupShown("PopUpRecharge"));
    EXPECT_FALSE(screen->isShowing);
    EXPECT_TRUE(catalogue->isShowing);
    EXPECT_EQ(Saber(), nullptr);
    EXPECT_FLOAT_EQ(Energy(), 0) << "the meter is not refilled on the way out";
    OpenSaber(kGuardian);
    // Opening a saber with an empty meter asks for nothing yet. The popup comes when the blade is
    // lit.
    EXPECT_FALSE(PopupShown("PopUpRecharge"));
}

TEST_F(SaberScreen, TheMeterTurnsAmberAndRedAsItEmptiesAndCarriesOverBetweenVisits) {
    OpenSaber(kGuardian);
    HoldBlade();
    // 7.5 of 10 seconds leaves 0.25, which shows amber. The 1.6 seconds on the next saber bring it
    // to about 0.09, which shows red.
    RunSeconds(7.5f);
    EXPECT_EQ(screen->imgEnergyFill->color, Palette::Amber());
    Release();
    Tap("ScreenSaberSimulation/TopBar/btnBack");
    OpenSaber(kEmber);
    EXPECT_NEAR(Energy(), 0.25f, 0.01f) << "a new visit does not refill it";
    HoldBlade();
    RunSeconds(1.6f);
    EXPECT_EQ(screen->imgEnergyFill->color, Palette::Red());
    Release();
}

TEST_F(SaberScreen, TheMeterStopsWhereItStandsWhenTheScreenGoesWithTheSaberLit) {
    OpenSaber(kGuardian);
    HoldBlade();
    RunSeconds(2);
    // The screen is hidden while the finger still holds the blade, so no release has stopped the
    // drain beforehand.
    ui->HideScreen("ScreenSaberSimulation");
    Release();
    // Ten seconds would empty even a full meter, so any drain still running would show in the
    // value or bring up the popup.
    RunSeconds(10);
    EXPECT_NEAR(Energy(), 0.8f, 0.01f);
    EXPECT_FALSE(PopupShown("PopUpRecharge")) << "no recharge is asked for a saber that has gone";
}

// ---- the colour bar ---------------------------------------------------------------------------

TEST_F(SaberScreen, TheColourToggleSlidesTheBarInLightsTheSaberAndTheDismissAreaPutsBothAway) {
    OpenSaber(kGuardian);
    EXPECT_FLOAT_EQ(BarX(), ScreenSaberSimulation::kBarIn);
    ASSERT_TRUE(Tap("ScreenSaberSimulation/btnToggleColor"));
    // The order is bar first, saber second, both ways: the blade lights when the slide in has
    // ended and goes out when the slide back has ended. The checks right after each tap catch the
    // saber changing too early.
    EXPECT_FALSE(Saber()->IsOn) << "the saber lights once the bar is out";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(BarX(), ScreenSaberSimulation::kBarOut);
    EXPECT_TRUE(Saber()->IsOn);
    EXPECT_TRUE(Visible("ScreenSaberSimulation/btnColorPickerOff"));

    ASSERT_TRUE(Tap("ScreenSaberSimulation/btnColorPickerOff"));
    EXPECT_FALSE(Visible("ScreenSaberSimulation/btnColorPickerOff"));
    EXPECT_FALSE(screen->btnToggleColor->IsOn());
    EXPECT_TRUE(Saber()->IsOn) << "the saber goes out once the bar has gone";
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(BarX(), ScreenSaberSimulation::kBarIn);
    EXPECT_FALSE(Saber()->IsOn);
}

TEST_F(SaberScreen, TheMeterEmptyingWithTheBarOutSlidesTheBarAwayFirst) {
    OpenSaber(kGuardian);
    screen->energyTime = 1;
    Tap("ScreenSaberSimulation/btnToggleColor");
    // A quarter second for the bar to slide out and light the saber, then the one second that the
    // shortened meter lasts.
    RunSeconds(0.25f + 1.0f);
    EXPECT_FALSE(screen->btnToggleColor->IsOn());
    EXPECT_TRUE(PopupShown("PopUpRecharge"));
    EXPECT_TRUE(Saber()->IsOn) << "still lit while the bar slides away";
    // Long enough for the bar to finish sliding back, which is what puts the blade out in this
    // case.
    RunSeconds(0.3f);
    EXPECT_FALSE(Saber()->IsOn);
    EXPECT_FLOAT_EQ(BarX(), ScreenSaberSimulation::kBarIn);
}

TEST_F(SaberScreen, TheBarColoursTheSaberWithThePixelUnderItsHandleAtBothEndsAndInTheMiddle) {
    OpenSaber(kGuardian);
    ColorPicker& picker = *screen->colorSlider->colorPicker;
    ASSERT_TRUE(picker.colorTexture) << "the bar's picture is readable";
    const int w = picker.colorTexture->pixelWidth, h = picker.colorTexture->pixelHeight;
    // A saber never coloured shows its own colour, the handle resting where the bar comes
    // nearest to it.
    const engine::Color own = engine::Color::Hex(SaberArt::Look("guardian")->bladeColor.c_str());
    EXPECT_EQ(Saber()->mainSR->color, own);
    EXPECT_FLOAT_EQ(picker.slider->Value(), Saber()->GetSliderColorValue());
    // The handle can only rest on a colour the bar has, so the pixel under it is compared with the
    // saber's own colour by the summed difference of the three channels and not for equality.
    const engine::Color near = SaberArt::ColorBarPixel(0, saber_rules::SampleIndex(picker.slider->Value(), h));
    EXPECT_LT(std::fabs(near.r - own.r) + std::fabs(near.g - own.g) + std::fabs(near.b - own.b), 0.3f);
    struct Case { float value; int row; };
    // The value 1 samples row h, one past the end, and the clamp brings it to h - 1. The other
    // values land on rows inside the picture.
    for (Case c : {Case{0, 0}, Case{1, h - 1}, Case{0.25f, h / 4}, Case{0.5f, h / 2}}) {
        SCOPED_TRACE(c.value);
        // Setting the slider to the value it already has would be no change, so nothing might be
        // picked. The 0.5 case steps away to 0.4 for that reason.
        screen->colorSlider->SetSliderValue(c.value == 0.5f ? 0.4f : 0.5f);   // a change, then the value
        screen->colorSlider->SetSliderValue(c.value);
        EXPECT_EQ(picker.color, picker.ReadPixel(w / 2, c.row));
        EXPECT_EQ(Saber()->mainSR->color, picker.color);
        EXPECT_FLOAT_EQ(Saber()->GetSliderColorValue(), c.value);
    }
    // The top end reads column width/2 and row height — past the last row, clamped to it.
    EXPECT_EQ(picker.ReadPixel(w / 2, h), picker.ReadPixel(w / 2, h - 1));
    // The same row h now wraps to row 0, so only the edge rule decides between the last row and
    // the first.
    picker.wrapEdge = true;
    EXPECT_EQ(picker.ReadPixel(w / 2, h), picker.ReadPixel(w / 2, 0)) << "a wrapping picture reads its first row";
}

TEST_F(SaberScreen, DraggingTheBarsHandlePicksTheColourThatSaberKeepsThroughVisitsAndRestarts) {
    OpenSaber(kGuardian);
    Tap("ScreenSaberSimulation/btnToggleColor");
    RunSeconds(0.3f);
    // The tap leaves the pointer on the handle, and the press below begins from that position.
    // Without it the drag could start somewhere else on the screen.
    ASSERT_TRUE(Tap("ScreenSaberSimulation/ColorSlider/ColorPicker/Handle"));
    engine::Slider& slider = *screen->colorSlider->colorPicker->slider;
    const float before = slider.Value();
    E().GetInput().FeedPointerDown(E().GetInput().PointerPosition());
    RunFrames(1);
    engine::Vector2 at = E().GetInput().PointerPosition();
    // Ten moves of 20, one a frame, so the slider follows a drag and not one jump. The pointer's y
    // falls as the finger goes up, and the slider's value rises with it.
    for (int i = 1; i <= 10; ++i) {
        E().GetInput().FeedPointerMove(at + engine::Vector2{0, -20.0f * float(i)});
        RunFrames(1);
    }
    E().GetInput().FeedPointerUp(at + engine::Vector2{0, -200});
    RunFrames(1);
    EXPECT_GT(slider.Value(), before) << "dragged up the bar";
    // The colour and the handle's place are kept as plain values, because they are compared again
    // after the saber, and later the whole world, has been replaced.
    const engine::Color picked = Saber()->mainSR->color;
    const float pickedAt = slider.Value();
    EXPECT_EQ(picked, screen->colorSlider->GetColor());
    EXPECT_NE(picked, engine::Color::Hex(SaberArt::Look("guardian")->bladeColor.c_str()));
    Tap("ScreenSaberSimulation/btnColorPickerOff");
    RunSeconds(0.3f);
    float stored = 0;
    // The record holds the bar position under the saber's id and not the colour itself. The colour
    // is read from the bar again on the next visit.
    ASSERT_TRUE(user->GetSaberColor(propbox::SaberCatalogue().datas[kGuardian].idItem, stored));
    EXPECT_FLOAT_EQ(stored, pickedAt);

    // Another saber keeps its own colour; the first one its pick.
    Tap("ScreenSaberSimulation/TopBar/btnBack");
    OpenSaber(kEmber);
    EXPECT_EQ(Saber()->mainSR->color, engine::Color::Hex(SaberArt::Look("ember")->bladeColor.c_str()));
    Tap("ScreenSaberSimulation/TopBar/btnBack");
    OpenSaber(kGuardian);
    EXPECT_EQ(Saber()->mainSR->color, picked);
    EXPECT_FLOAT_EQ(slider.Value(), pickedAt) << "the handle where it was left";

    // Kept in the saber record: after a restart too.
    Reboot();
    Boot();
    OpenSaber(kGuardian);
    EXPECT_EQ(Saber()->mainSR->color, picked);
    // The slider is looked up again through the screen, since the slider reference above belonged
    // to the world before the restart.
    EXPECT_FLOAT_EQ(screen->colorSlider->colorPicker->slider->Value(), pickedAt);
}

TEST_F(SaberScreen, AColourPickedAtTheBarsRestingPlaceIsStillShownOnTheNextVisit) {
    OpenSaber(kEmber);
    const float resting = screen->colorSlider->colorPicker->slider->Value();
    // Writes the pick straight into the record at the place where the handle already rests. On the
    // next visit the slider has no change to report, so the saber must take its colour from the
    // stored pick and not from a slider event.
    user->SetSaberColor(propbox::SaberCatalogue().datas[kEmber].idItem, resting);
    Tap("ScreenSaberSimulation/TopBar/btnBack");
    OpenSaber(kEmber);
    EXPECT_EQ(Saber()->mainSR->color, screen->colorSlider->colorPicker->color)
        << "the bar's colour there, though the handle did not move";
    // The bar's nearest colour is not quite the saber's own, and this difference is what tells a
    // stored pick from no pick at all.
    EXPECT_NE(Saber()->mainSR->color, engine::Color::Hex(SaberArt::Look("ember")->bladeColor.c_str()));
}

// ---- backdrops ----------------------------------------------------------------------------------

TEST_F(SaberScreen, ARewardedBackdropIsUnlockedShownAtOnceAndSavedWhenThePickerCloses) {
    OpenSaber(kGuardian);
    const SaberBGAsset& backdrops = propbox::SaberBackdrops();
    EXPECT_EQ(screen->BackGround->sprite, backdrops.GetSaberBG(0)->BackGround);
    ASSERT_TRUE(Tap("ScreenSaberSimulation/TopBar/btnBackGround"));
    ASSERT_TRUE(PopupShown("PopUpBGSaber"));
    auto* picker = ui->GetPopup<PopUpBGSaber>();
    // Has to hold before any cell is fetched, because Backdrop indexes the list without a check.
    ASSERT_EQ(picker->btnBGItemList.size(), backdrops.datas.size());
    RunFrames(1);
    EXPECT_TRUE(Marked(Backdrop(0)));
    EXPECT_FALSE(Backdrop(0).btnAds->GetSceneObject().ActiveSelf());
    ASSERT_TRUE(Backdrop(3).btnAds->GetSceneObject().ActiveSelf()) << "locked";

    ASSERT_TRUE(Tap("PopUpBGSaber/panel/Scroll/content/btnBGItem[3]/btnAds"));
    RunFrames(1);
    // Three things happen at different times: the unlock is recorded and the picture shown as soon
    // as the reward comes, while the current id is written when the picker closes.
    EXPECT_TRUE(user->IsUnlockBG(backdrops.datas[3].id)) << "unlocked by the reward, at once";
    EXPECT_FALSE(Backdrop(3).btnAds->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Marked(Backdrop(3)));
    EXPECT_FALSE(Marked(Backdrop(0)));
    EXPECT_EQ(screen->BackGround->sprite, backdrops.datas[3].BackGround) << "shown at once";
    EXPECT_EQ(user->DataSave().currentBGID, 0) << "not yet the current one";

    ASSERT_TRUE(Tap("PopUpBGSaber/panel/btnClose"));
    EXPECT_FALSE(PopupShown("PopUpBGSaber"));
    EXPECT_EQ(user->DataSave().currentBGID, backdrops.datas[3].id);

    // A fresh boot shows the backdrop from the record, before any saber or picker is opened.
    Reboot();
    Boot();
    EXPECT_EQ(screen->BackGround->sprite, backdrops.datas[3].BackGround) << "the screen starts with the saved one";
}

TEST_F(SaberScreen, ABackdropChosenWithoutClosingThePickerIsNotYetTheSavedOne) {
    OpenSaber(kGuardian);
    Tap("ScreenSaberSimulation/TopBar/btnBackGround");
    RunFrames(1);
    ASSERT_TRUE(Tap("PopUpBGSaber/panel/Scroll/content/btnBGItem[1]"));
    EXPECT_TRUE(Marked(Backdrop(1)));
    EXPECT_EQ(screen->BackGround->sprite, propbox::SaberBackdrops().datas[1].BackGround);
    // Going to the background must not count as closing the picker, so the id in the record stays
    // at 0 although the screen already shows backdrop 1.
    Pause();   // the app goes to the background with the picker open
    Reboot();
    Boot();
    EXPECT_EQ(user->DataSave().currentBGID, 0);
}

// ---- the catalogue --------------------------------------------------------------------------------

TEST_F(SaberScreen, LockedSabersAreBlackWithABadgeAndOneRewardUnlocksAndOpensThem) {
    EnterCatalogue();
    const SaberAssets& sabers = propbox::SaberCatalogue();
    ASSERT_EQ(catalogue->itemLightSabers.size(), sabers.datas.size());
    // Cell i is built from entry i of the catalogue, so the two lists are walked with one index.
    // The size check above keeps Cell inside its list.
    for (size_t i = 0; i < sabers.datas.size(); ++i) {
        ItemLightSaber& c = Cell(int(i));
        SCOPED_TRACE(sabers.datas[i].nameItem);
        EXPECT_EQ(Locked(c), !sabers.datas[i].isUnlock);
        // The image colour is a tint: white leaves the picture as it is, and black turns it into a
        // flat shape.
        EXPECT_EQ(c.saberImg->color, sabers.datas[i].isUnlock ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
        // A locked silhouette reads on its frame: a light outline round it on a lighter frame.
        for (auto& copy : c.outline.copies) {
            // The outline copies exist in every cell but are switched on only while it is locked,
            // so unlocking has to switch them off again.
            EXPECT_EQ(copy->GetSceneObject().ActiveSelf(), Locked(c));
            if (Locked(c)) {
                EXPECT_EQ(copy->sprite, SaberArt::Silhouette(sabers.datas[i].fullSprite));
            }
        }
        EXPECT_EQ(c.picturePanel->color, Locked(c) ? c.lockedFrameColor : c.frameColor);
        EXPECT_EQ(c.saberImg->sprite, sabers.datas[i].fullSprite);
        EXPECT_EQ(c.txtName->text, sabers.datas[i].nameItem);
        EXPECT_TRUE(c.shineEffect->IsPlaying());
    }
    // Entry 2 must be a locked one, as the tap needs its ad badge to be showing.
    ASSERT_TRUE(Tap("ScreenLightSaberCollection/Scroll/content/ItemLightSaber[2]/btnAds"));
    RunFrames(1);
    EXPECT_TRUE(screen->isShowing) << "the reward opens the saber at once";
    EXPECT_FALSE(catalogue->isShowing);
    EXPECT_EQ(screen->saberData.idItem, sabers.datas[2].idItem);
    EXPECT_EQ(screen->txtName->text, sabers.datas[2].nameItem);
    EXPECT_TRUE(user->IsUnlockSaber(sabers.datas[2].idItem));

    Tap("ScreenSaberSimulation/TopBar/btnBack");
    EXPECT_TRUE(catalogue->isShowing);
    // The catalogue screen was hidden during the visit, so the cell has to pick up the new unlock
    // when it is shown again.
    EXPECT_FALSE(Locked(Cell(2)));
    EXPECT_EQ(Cell(2).saberImg->color, engine::Color(1, 1, 1, 1));
    EXPECT_FALSE(Cell(2).outline.copies.front()->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Cell(0).shineEffect->IsPlaying()) << "every cell shines again on the way back";

    Tap("ScreenLightSaberCollection/TopBar/btnBack");
    EXPECT_FALSE(catalogue->isShowing);
    EXPECT_TRUE(Visible("ScreenSelectMode/btnLightSaber"));
}

TEST_F(SaberScreen, ATapOnAnUnlockedCellOpensItsSaber) {
    EnterCatalogue();
    ASSERT_TRUE(Tap("ScreenLightSaberCollection/Scroll/content/ItemLightSaber[1]"));
    ASSERT_NE(Saber(), nullptr);
    EXPECT_EQ(screen->saberData.nameItem, "Ember");
    EXPECT_STREQ(Saber()->GetSceneObject().Name().c_str(), "Saber_Ember");
    // The backdrop's stage is separate from the saber and follows the screen: on while it shows
    // and off once it is left.
    EXPECT_TRUE(screen->stage->ActiveSelf()) << "the backdrop shows behind it";
    Tap("ScreenSaberSimulation/TopBar/btnBack");
    EXPECT_FALSE(screen->stage->ActiveSelf());
}

TEST_F(SaberScreen, ThePreviewLayoutSelectsTheFirstCellAndItsPlayButtonUnlocksThroughTheAd) {
    // Shows the layout directly, without going through the menu. How a user gets there is covered
    // by the last test.
    auto* preview = ui->ShowScreen<ScreenSaberCollection>();
    RunFrames(2);
    ASSERT_EQ(preview->saberItemList.size(), propbox::SaberCatalogue().datas.size());
    SaberItem& first = *preview->saberItemList[0].Get();
    // Nothing has been pressed yet, so the first selection is made by the screen itself, with the
    // name, the picture and the play button following it.
    EXPECT_EQ(preview->currentSaberItem.Get(), &first);
    EXPECT_TRUE(first.selectedObj->ActiveSelf() && first.lightningEffect->ActiveSelf());
    EXPECT_EQ(preview->weaponName->text, "Guardian");
    EXPECT_EQ(preview->previewImage->sprite, propbox::SaberCatalogue().datas[0].horizontalSprite);
    EXPECT_FALSE(preview->IconAdsOfPlayBtn->ActiveSelf());
    EXPECT_EQ(first.background->sprite, first.defaultBG);

    // Entry 4 has to be locked for the rest of this test, and it is the saber that opens at the
    // end under the name Nightfall.
    SaberItem& locked = *preview->saberItemList[4].Get();
    EXPECT_EQ(locked.background->sprite, locked.adsBG);
    // A locked saber shows as in the grid: a black silhouette with a light outline.
    const auto looksLocked = [](const SaberItem& item) {
        // Starts from whether there are copies at all, since a loop over none would otherwise call
        // an item without an outline outlined.
        bool outlined = !item.outline.copies.empty();
        for (const auto& copy : item.outline.copies)
            outlined = outlined && copy->GetSceneObject().ActiveSelf() && copy->sprite == SaberArt::Silhouette(item.saberData.fullSprite);
        return outlined && item.saberIcon->color == engine::Color(0, 0, 0, 1);
    };
    EXPECT_TRUE(looksLocked(locked));
    EXPECT_FALSE(looksLocked(first));
    EXPECT_EQ(first.saberIcon->color, engine::Color(1, 1, 1, 1));
    // Choosing a locked saber only moves the selection and puts the ad icon on the play button.
    // The unlock waits until play is pressed.
    locked.btnSelect->Press();
    EXPECT_TRUE(locked.selectedObj->ActiveSelf());
    EXPECT_FALSE(first.selectedObj->ActiveSelf());
    EXPECT_TRUE(preview->IconAdsOfPlayBtn->ActiveSelf());
    preview->btnPlay->Press();
    RunFrames(1);
    EXPECT_TRUE(user->IsUnlockSaber(locked.saberData.idItem));
    EXPECT_TRUE(screen->isShowing);
    EXPECT_FALSE(preview->isShowing);
    EXPECT_FALSE(locked.lightningEffect->ActiveSelf());
    EXPECT_EQ(Saber()->GetSceneObject().Name(), "Saber_Nightfall");
    ui->HideScreen("ScreenSaberSimulation");
    ui->ShowScreen<ScreenSaberCollection>();
    RunFrames(2);
    // The item is fetched again after the layout is shown a second time, because its look must
    // come from the new state of the record.
    EXPECT_FALSE(looksLocked(*preview->saberItemList[4].Get())) << "unlocked, it shows in its colours";
}

TEST_F(SaberScreen, ThePreviewPictureSpinsByDragsAndSlowsToAStop) {
    auto* preview = ui->ShowScreen<ScreenSaberCollection>();
    RunFrames(2);
    auto* spin = preview->previewImage->GetSceneObject().GetComponent<RotateByDrag>();
    ASSERT_NE(spin, nullptr);
    // With speed 1 a drag of 12 gives a velocity of exactly 12. Damping 60 then takes 1 off it in
    // each sixtieth of a second.
    spin->rotationSpeed = 1;
    spin->rotationDamping = 60;
    engine::PointerEventData e;
    // The handlers are called by hand with a made-up event, so the exact drag distance is known
    // and the pointer's path plays no part.
    spin->OnBeginDrag(e);
    e.delta = {12, 0};
    spin->OnDrag(e);
    spin->OnEndDrag(e);
    EXPECT_FLOAT_EQ(spin->_rotationVelocity, 12);
    RunFrames(12);
    EXPECT_NEAR(spin->_rotationVelocity, 0, 1e-4) << "a drop of one a frame stops it in twelve frames";
    float turned = spin->GetTransform().LocalEulerAngles().y;
    // The turn is 12 + 66 = 78 degrees in the negative direction, so the angle reads 360 - 78 =
    // 282. Taking it from 360 gives the turned amount back.
    EXPECT_NEAR(std::fmod(360 - turned, 360.0f), 12 + 11 * 12 / 2.0f, 0.1f) << "12 on the drag, then 11, 10, ... 0";
}

TEST(SaberCircle, ToolPlacesItsObjectsEvenlyOnACircleKeepingTheirHeight) {
    // The tool needs no saber world, so the test builds an engine of its own with just the objects
    // it places.
    engine::Engine e;
    auto& tool = e.CreateObject("Tool").AddComponent<SpawnInCircle>();
    tool.radius = 2;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& o = e.CreateObject("Item");
        // Starts all four at x and z of 9, off the circle, so an object that was not moved is
        // noticed. The heights 0 to 3 differ so that a swapped or lost height shows up.
        o.GetTransform().SetPosition({9, float(i), 9});
        tool.tfList.emplace_back(&o.GetTransform());
    }
    tool.Spawn();
    // Four objects are a quarter turn apart, starting on the x axis and going towards z: (2, 0),
    // (0, 2), (-2, 0), (0, -2) for x and z.
    const engine::Vector3 expect[] = {{2, 0, 0}, {0, 1, 2}, {-2, 2, 0}, {0, 3, -2}};
    for (int i = 0; i < 4; ++i) {
        engine::Vector3 p = tool.tfList[size_t(i)]->Position();
        EXPECT_NEAR(p.x, expect[i].x, 1e-4);
        EXPECT_NEAR(p.y, expect[i].y, 1e-4);
        EXPECT_NEAR(p.z, expect[i].z, 1e-4);
    }
}

// ---- the saber settings popup ---------------------------------------------------------------------

TEST_F(SaberScreen, TheSaberSettingsShowAndSetTheAppSwitchesAndTheShakeSwitch) {
    // Set before the popup opens so that one switch differs from the rest. It shows that the
    // toggles are filled from the settings and not left at a default.
    settings->SetVibration(false);
    auto* popup = ui->ShowPopup<PopUpSaberSettings>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->toggleHaptic->IsOn());
    EXPECT_TRUE(popup->toggleSound->IsOn() && popup->toggleFlash->IsOn() && popup->toggleShake->IsOn());
    // The value is a function and not a bool, so it is read afresh before and after the tap. Three
    // of the switches live in the app settings and the shake switch in the saber's user record.
    struct Case { const char* row; const char* toggle; std::function<bool()> value; };
    for (Case c : {Case{"RowFlash", "toggleFlash", [&] { return settings->HasFlashOn(); }},
                   Case{"RowSound", "toggleSound", [&] { return settings->HasSound(); }},
                   Case{"RowHaptic", "toggleHaptic", [&] { return settings->HasVibration(); }},
                   Case{"RowShake", "toggleShake", [&] { return user->IsShakeOn(); }}}) {
        SCOPED_TRACE(c.toggle);
        bool before = c.value();
        ASSERT_TRUE(Tap(std::string("PopUpSaberSettings/Panel/") + c.row + "/" + c.toggle));
        EXPECT_NE(c.value(), before);
    }
    EXPECT_FALSE(audio->isSoundOn) << "the clicks follow the sound switch too";
    // The app's one switch: while off only its grey track shows, the knob drawn at its left;
    // while on the lit track with the knob at the right covers it.
    auto drawn = [](engine::Toggle& t) {
        std::vector<engine::Image*> images;
        t.GetSceneObject().GetComponentsInChildren(images);
        int n = 0;
        // Counts the images that would really be seen: active, enabled and not fully transparent.
        // Off gives 1, the grey track alone, and on gives 2, as the lit track is drawn over it.
        for (engine::Image* img : images) n += img->IsActiveAndEnabled() && img->color.a > 0;
        return n;
    };
    for (engine::Toggle* t : {popup->toggleFlash.Get(), popup->toggleSound.Get(), popup->toggleHaptic.Get(), popup->toggleShake.Get()}) {
        EXPECT_EQ(drawn(*t), t->IsOn() ? 2 : 1) << t->GetSceneObject().Name();
        // Each toggle is flipped once between the two checks, so both states are seen whichever
        // one the taps above left it in.
        t->SetIsOn(!t->IsOn());
        EXPECT_EQ(drawn(*t), t->IsOn() ? 2 : 1) << t->GetSceneObject().Name();
    }
    Tap("PopUpSaberSettings/Panel/btnClose");
    EXPECT_FALSE(PopupShown("PopUpSaberSettings"));
}

// Runs on SaberWorld itself and not on the SaberScreen fixture, so it has to boot by hand.
TEST_F(SaberWorld, TheBackKeyStepsBackAndEveryPageOfTheModeCanBeReached) {
    Boot();
    OpenSaber(0);
    ASSERT_TRUE(screen->isShowing);
    ASSERT_TRUE(Tap("ScreenSaberSimulation/TopBar/btnSaberSettings"));
    RunSeconds(0.4f);
    EXPECT_TRUE(PopupShown("PopUpSaberSettings")) << "the saber's own switches are one tap away";
    // Each back key press must undo one step only: first the popup, then the saber screen, with
    // the screen below still showing in between.
    Back();
    RunSeconds(0.4f);
    EXPECT_FALSE(PopupShown("PopUpSaberSettings")) << "the back key closes the popup";
    EXPECT_TRUE(screen->isShowing);
    Back();
    RunSeconds(0.5f);
    EXPECT_FALSE(screen->isShowing) << "the saber screen goes back to its list";
    EXPECT_TRUE(catalogue->isShowing);

    ASSERT_TRUE(Tap("ScreenLightSaberCollection/TopBar/btnShowcase"));
    RunFrames(2);
    auto* showcase = ui->GetScreen("ScreenSaberCollection");
    ASSERT_NE(showcase, nullptr);
    // Both layouts are lists at the same level, so opening one hides the other, and back from the
    // showcase goes to the main menu and not to the first list.
    EXPECT_TRUE(showcase->isShowing) << "the other catalogue layout is reachable";
    EXPECT_FALSE(catalogue->isShowing);
    Back();
    RunFrames(2);
    EXPECT_FALSE(showcase->isShowing);
    EXPECT_TRUE(ui->GetScreen("ScreenSelectMode")->isShowing) << "a list goes back to the main menu";
}
