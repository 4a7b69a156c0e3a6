// The stun gun's pages as a user drives them: the catalogue and its locked cells, the way into
// and out of the simulation screen, the colour panel and picker, the first-use hint, the stun
// gun settings popup and the back key.
#include "engine/ui/Button.h"
#include "engine/world/ParticleSystem.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/stungun/tests/StunGunWorld.h"

using namespace propbox;
using stungun_tests::StunGunWorld;

namespace {

// Boots before each test, so the tests start on the main menu with the page pointers set. Cell
// does no range check, and Locked reads the lock from the ad badge being active.
class Screens : public StunGunWorld {
protected:
    void SetUp() override { Boot(); }
    const StunGunAsset& Catalogue() const { return *ModeServices::Asset<StunGunAsset>(); }
    StunGunItem* Cell(int i) const { return collection->stunGunItemsList[size_t(i)].Get(); }
    bool Locked(int i) const { return Cell(i)->btnAds->GetSceneObject().ActiveSelf(); }
    float PanelX() const { return screen->rtfColor->AnchoredPosition().x; }
};

}  // namespace

TEST_F(Screens, TheCatalogueShowsEightGunsTheFirstInColourTheRestAsSilhouettes) {
    EnterCollection();
    ASSERT_TRUE(Shown(collection));
    ASSERT_EQ(collection->stunGunItemsList.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        StunGunItem* cell = Cell(i);
        // Cells follow the order of the enum, so cell 0 is Gun_1 and cell 3 is Gun_4.
        EXPECT_EQ(cell->config.stunGunType, StunGunType(i));
        EXPECT_EQ(cell->stunGunIcon->sprite, Catalogue().dataList[size_t(i)].imgStunGun);
        EXPECT_EQ(Locked(i), i != 0);
        // A locked cell uses the same picture as an unlocked one; only the tint differs, and black
        // at full alpha leaves just the outline.
        EXPECT_EQ(cell->stunGunIcon->color, i == 0 ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1));
        EXPECT_FALSE(cell->txtName->text.empty());
    }
    // Every cell can be reached by a tap: inside the list, none over another.
    EXPECT_TRUE(Visible("ScreenStunGunCollection/StunGunItem[7]/btnAds/Badge"));
}

TEST_F(Screens, ARewardedCellUnlocksOpensAndStaysUnlocked) {
    // Cell 3 starts locked, so OpenGun taps its ad badge, and the rewarded video both unlocks the
    // gun and opens the simulation.
    OpenGun(3);
    EXPECT_TRUE(user->IsUnlockStunGun(StunGunType::Gun_4));
    EXPECT_EQ(player->CurrentType(), StunGunType::Gun_4);
    EXPECT_TRUE(player->isReady);
    EXPECT_FALSE(Shown(collection));
    ASSERT_TRUE(Tap("ScreenStunGunSimulation/objGroup/TopBar/btnBack"));
    ASSERT_TRUE(Shown(collection));
    EXPECT_FALSE(Locked(3));
    EXPECT_EQ(Cell(3)->stunGunIcon->color, engine::Color(1, 1, 1, 1));

    Reboot();   // a second launch reads it back
    // Boot also fetches `user` again, so the check below reads the record of the new launch and
    // not an object of the old one.
    Boot();
    EXPECT_TRUE(user->IsUnlockStunGun(StunGunType::Gun_4));
}

TEST_F(Screens, LeavingReturnsTheGunToThePoolAndTheNextOneStartsFull) {
    OpenGun(0);
    StunGunController* first = Gun();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetSceneObject().ActiveInHierarchy());
    HoldTrigger();
    // Two seconds at 60 frames a second; at one unit of charge a second, a charge of 10 falls to
    // about 8.
    RunFrames(120);
    Release();
    // Fatal on purpose: if the first gun had not been drained, finding the next one full would
    // prove nothing.
    ASSERT_LT(player->currentPower, 9);
    ASSERT_TRUE(Tap("ScreenStunGunSimulation/objGroup/TopBar/btnBack"));
    // Reading `first` after leaving works because the pool switches the gun off and keeps the
    // object instead of destroying it.
    EXPECT_FALSE(first->GetSceneObject().ActiveInHierarchy()) << "back in the pool";
    EXPECT_EQ(Gun(), nullptr);
    EXPECT_FALSE(player->isReady);
    EXPECT_FALSE(screen->stage->ActiveSelf()) << "the backdrop leaves with the screen";

    // OpenGun starts from the main menu, but the catalogue is already showing here, so the badge
    // is tapped directly.
    ASSERT_TRUE(Tap("ScreenStunGunCollection/StunGunItem[1]/btnAds"));
    RunFrames(1);
    ASSERT_NE(Gun(), nullptr);
    EXPECT_EQ(player->CurrentType(), StunGunType::Gun_2);
    EXPECT_EQ(player->currentPower, player->maxPower);
    EXPECT_FLOAT_EQ(screen->imgSlider->fillAmount, 1);
    EXPECT_TRUE(Gun()->GetSceneObject().ActiveInHierarchy());
}

// Follows the hint through one visit: shown on entry, replaced by the power meter on the press,
// and still gone after the release, when the controls return.
TEST_F(Screens, TheHintShowsUntilTheFirstPressOfEachVisit) {
    OpenGun(0);
    EXPECT_TRUE(screen->objTutorials->ActiveSelf());
    EXPECT_TRUE(screen->handTap->ActiveSelf());
    EXPECT_FALSE(screen->objPowerProgress->ActiveSelf());
    HoldTrigger();
    EXPECT_FALSE(screen->objTutorials->ActiveSelf());
    EXPECT_FALSE(screen->handTap->ActiveSelf());
    EXPECT_TRUE(screen->objPowerProgress->ActiveSelf());
    EXPECT_FALSE(screen->objGroup->ActiveSelf()) << "the controls hide while discharging";
    Release();
    EXPECT_TRUE(screen->objGroup->ActiveSelf());
    EXPECT_FALSE(screen->objTutorials->ActiveSelf());
}

TEST_F(Screens, APickedColourReachesTheArcsKeepingTheirAlphaAndTheOverlayAtZero) {
    OpenGun(0);
    for (auto& h : Gun()->particleSystemList) EXPECT_EQ(h->startColor.r, 1.0f) << "the picker starts white";
    std::vector<float> alphas;
    for (auto& h : Gun()->particleSystemList) alphas.push_back(h->startColor.a);
    ASSERT_GE(alphas.size(), 2u);
    ASSERT_NE(alphas[0], alphas[1]) << "arcs of different strengths, so the test can tell them apart";

    // The three channels differ from one another, so a swapped channel would show.
    const engine::Color red{1, 0.1f, 0.2f, 1};
    // No frame is run between this call and the checks, so the arcs and the overlay have to take
    // the colour within SetColor itself.
    screen->colorPicker->SetColor(red);
    for (size_t i = 0; i < alphas.size(); ++i) {
        const engine::Color c = Gun()->particleSystemList[i]->startColor;
        EXPECT_EQ(c, (engine::Color{red.r, red.g, red.b, alphas[i]})) << "arc " << i;
    }
    // The overlay takes the hue but stays invisible; only the flicker during a discharge raises
    // its alpha.
    EXPECT_EQ(screen->imgFlash->color, (engine::Color{red.r, red.g, red.b, 0}));

    HoldTrigger();
    RunFrames(3);
    const engine::Color lit = screen->imgFlash->color;
    EXPECT_EQ(lit.r, red.r);
    EXPECT_EQ(lit.g, red.g);
    EXPECT_GT(lit.a, 0) << "the next flicker shows the colour";
    Release();
}

TEST_F(Screens, EachVisitListensToThePickerOnceAndStartsWhite) {
    OpenGun(0);
    // Green is picked first so that finding white after the last visit proves a reset and not an
    // untouched picker.
    screen->colorPicker->SetColor({0, 1, 0, 1});
    // Counted while a visit is open, the same state as at the final check. A visit that subscribed
    // without unsubscribing would leave the count three higher.
    const int listeners = screen->colorPicker->onColorChanged.ListenerCount();
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(Tap("ScreenStunGunSimulation/objGroup/TopBar/btnBack"));
        ASSERT_TRUE(Tap("ScreenStunGunCollection/StunGunItem[0]"));
        RunFrames(1);
    }
    EXPECT_EQ(screen->colorPicker->onColorChanged.ListenerCount(), listeners);
    EXPECT_EQ(screen->colorPicker->GetColor(), engine::Color::White());
    EXPECT_EQ(Gun()->particleSystemList[0]->startColor.g, 1.0f);
    // Blue is the telling channel: it was 0 in the picked green, while green itself is 1 in both
    // colours.
    EXPECT_EQ(Gun()->particleSystemList[0]->startColor.b, 1.0f);
}

TEST_F(Screens, TheColourPanelSlidesAtOneSpeedAndASecondPressTurnsItBack) {
    OpenGun(0);
    EXPECT_EQ(PanelX(), screen->hidePos);
    // The button is mirrored while the panel is hidden and upright while it is shown or on its way
    // out.
    EXPECT_EQ(screen->btnColor->GetTransform().LocalScale(), (engine::Vector3{-1, -1, -1}));
    // The speed is in units a second, so one frame covers a sixtieth of it.
    const float speed = screen->colorSlideSpeed, frame = speed / 60;
    screen->btnColor->Press();
    RunFrames(3);
    EXPECT_TRUE(screen->isShowColor);
    EXPECT_EQ(screen->btnColor->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
    const float out = screen->hidePos - PanelX();
    // The tolerance accepts between two and four frames of travel, give or take a unit, so the
    // exact frame in which the slide begins does not matter.
    EXPECT_NEAR(out, 3 * frame, frame + 1);
    screen->btnColor->Press();   // turned back from there
    RunFrames(2);
    EXPECT_EQ(screen->btnColor->GetTransform().LocalScale(), (engine::Vector3{-1, -1, -1}));
    // Measured from where the panel really was, not from a nominal three frames. Two frames back
    // at the same speed leave about one frame of travel; a slide that jumped to an end first, or
    // took a fixed time for any distance, would miss this.
    EXPECT_NEAR(screen->hidePos - PanelX(), out - 2 * frame, 1);
    RunSeconds(1);
    // Exact equality: the slide must land on its end position, not merely close to it.
    EXPECT_EQ(PanelX(), screen->hidePos);
    screen->btnColor->Press();
    RunSeconds(1);
    EXPECT_EQ(PanelX(), screen->showPos);
    EXPECT_TRUE(Visible("ScreenStunGunSimulation/objGroup/rtfColor/colorPicker"));
}

TEST_F(Screens, TheStunGunSettingsFlipTheirSwitchesAndShowThem) {
    OpenGun(0);
    ASSERT_TRUE(Tap("ScreenStunGunSimulation/objGroup/TopBar/btnStunGunSettings"));
    // Gives the popup a quarter of a second before its state is checked and its buttons are
    // tapped.
    RunFrames(15);
    ASSERT_TRUE(popup->IsShown());
    // Looks the button up on each call, so it reads the colour of that moment and can be used
    // before and after a tap.
    auto tint = [&](const char* button) {
        return FindAny(std::string("PopUpStunGunSettings/Panel/Switches/") + button)->GetComponent<engine::Image>()->color;
    };
    // An off tile shows a picture of its own, struck through, not the on picture greyed.
    auto showsOff = [&](const char* button) {
        const std::string tile = std::string("PopUpStunGunSettings/Panel/Switches/") + button;
        const bool on = FindAny(tile + "/Icon")->ActiveSelf(), off = FindAny(tile + "/IconOff")->ActiveSelf();
        // For two booleans, "not equal" means exactly one of the pictures is active: neither both
        // nor none.
        EXPECT_NE(on, off) << button << " shows one picture";
        EXPECT_NE(FindAny(tile + "/Icon")->GetComponent<engine::Image>()->sprite,
                  FindAny(tile + "/IconOff")->GetComponent<engine::Image>()->sprite);
        return off;
    };
    EXPECT_EQ(tint("btnSound"), popup->onColor);
    EXPECT_FALSE(showsOff("btnSound"));
    ASSERT_TRUE(Tap("PopUpStunGunSettings/Panel/Switches/btnSound"));
    EXPECT_FALSE(user->IsSoundOn());
    EXPECT_EQ(tint("btnSound"), popup->offColor);
    EXPECT_TRUE(showsOff("btnSound"));
    // The tap on the sound tile must not touch its neighbour.
    EXPECT_FALSE(showsOff("btnHaptic"));
    ASSERT_TRUE(Tap("PopUpStunGunSettings/Panel/Switches/btnFlash"));
    EXPECT_FALSE(user->IsFlashOn());
    EXPECT_TRUE(user->IsHapticOn());
    EXPECT_EQ(tint("btnHaptic"), popup->onColor);
    Back();   // the back key closes it like its close button
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(Shown(screen));

    Reboot();
    Boot();
    EXPECT_FALSE(user->IsSoundOn()) << "saved at once";
    EXPECT_FALSE(user->IsFlashOn());
}

TEST_F(Screens, TheAppSettingsPopupOpensOverTheSimulation) {
    OpenGun(0);
    // This is the bar's other settings button: btnStunGunSettings opens the stun gun's own
    // switches, btnSettings the popup shared by the app.
    ASSERT_TRUE(Tap("ScreenStunGunSimulation/objGroup/TopBar/btnSettings"));
    EXPECT_TRUE(Visible("PopupSetting/btnClose"));
    const auto* popupPage = FindAny("PopupSetting");
    ASSERT_NE(popupPage, nullptr);
    EXPECT_GT(popupPage->GetTransform().GetSiblingIndex(), screen->GetTransform().GetSiblingIndex()) << "drawn over it";
}

// Each press of the key goes up one level, from simulation to catalogue to menu, and leaving the
// simulation this way gives up the gun just as btnBack does.
TEST_F(Screens, TheBackKeyLeadsFromTheSimulationToTheMenu) {
    OpenGun(0);
    Back();
    EXPECT_TRUE(Shown(collection));
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(Gun(), nullptr);
    Back();
    EXPECT_TRUE(Visible("ScreenSelectMode/btnElectronicTouch"));
}
