#include "engine/automation/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
        for (int i = 0; i < 2; ++i) {
            SceneObject& b = E().CreateUIObject("btnPlay", &page->GetTransform());
            b.GetRectTransform()->SetSizeDelta({300, 140});
            b.GetRectTransform()->SetAnchoredPosition({0, i * 300.0f});
            b.AddComponent<Image>();
            b.AddComponent<Button>().onClick.AddListener([this, i] { clicks += i == 0 ? 1 : 10; });
            SceneObject& label = E().CreateUIObject("Label", &b.GetTransform());
            label.GetRectTransform()->Stretch();
            label.AddComponent<Text>().text = i == 0 ? "Play" : "More";
        }
        RunFrames(1);
    }
    int Run(const std::string& src) {
        ScriptError err;
        auto cmds = ParseScript(src, err);
        EXPECT_TRUE(cmds) << err.Describe();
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
    EXPECT_EQ(Run("tap ScreenMenu/btnPlay[1]\nexpect-text ScreenMenu/btnPlay[0] Play\n"), 0) << runner->Error();
    EXPECT_EQ(clicks, 10);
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
