// The mode registry refuses a module that clashes with what is registered, naming the mode and
// the clash, and keeps the modules it took; the lists come out sorted by their order.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/ModeModule.h"
#include "engine/core/Log.h"

using namespace propbox;

namespace {

// These two do nothing, but they have to exist: the registry refuses a scene without a builder and
// a collection without a fill.
void NoScene(SceneContext&) {}
void NoCells(std::vector<CollectionCell>&) {}

// A complete module: one scene, a menu button, a tab, a promotion and a collection, each keyed
// by `name` so that two of them clash nowhere.
ModeModule Module(const std::string& name, int buildIndex) {
    // The build index also serves as the order of the menu button and the tab, so a module with a
    // higher index is listed later in both.
    ModeModule m;
    m.name = name;
    m.scenes.push_back({"Scene_" + name, buildIndex, NoScene});
    m.menu.push_back({"btn" + name, "Screen" + name, "menu_" + name, {}, nullptr, buildIndex});
    m.tabs.push_back({name, "Scene_" + name, "tab_" + name, nullptr, buildIndex, "noti_" + name, true});
    m.promotions.push_back({name, "promo_title", "promo_text", {}, nullptr, "Scene_" + name, ""});
    ModeCollection c;
    c.kind = name;
    c.fill = NoCells;
    m.collections.push_back(c);
    return m;
}

}  // namespace

TEST(ModeRegistry, RefusesAModuleThatClashesAndNamesTheClash) {
    // One way to spoil a module: the label shown on failure, the change, and the log line expected
    // for it.
    struct Case {
        const char* what;
        std::function<void(ModeModule&)> change;   // applied to a fresh module "b" (index 12)
        const char* message;
    };
    // A tab's button name is built with a capital, so tab "a" owns "btnA" while the menu button of
    // module "a" is "btna". The two modules thus clash nowhere until a case makes them. The empty
    // name leaves two spaces in its message, where the name would stand.
    const Case cases[] = {
        {"empty name", [](ModeModule& m) { m.name.clear(); }, "Mode  is not registered: it has no name"},
        {"duplicate name", [](ModeModule& m) { m.name = "a"; },
         "Mode a is not registered: a mode of that name is registered already"},
        {"scene name", [](ModeModule& m) { m.scenes[0].name = "Scene_a"; },
         "Mode b is not registered: scene Scene_a clashes with a scene of mode a"},
        {"scene index", [](ModeModule& m) { m.scenes[0].buildIndex = 11; },
         "Mode b is not registered: scene Scene_b clashes with a scene of mode a"},
        {"the app's scene", [](ModeModule& m) { m.scenes[0].buildIndex = 1; },
         "Mode b is not registered: scene Scene_b clashes with the app's scene MainScene"},
        {"a scene twice in one mode", [](ModeModule& m) { m.scenes.push_back({"Scene_b2", 12, NoScene}); },
         "Mode b is not registered: scene Scene_b2 clashes with its scene Scene_b"},
        {"scene without builder", [](ModeModule& m) { m.scenes[0].build = nullptr; },
         "Mode b is not registered: a scene without a name or builder"},
        {"menu button", [](ModeModule& m) { m.menu[0].button = "btna"; },
         "Mode b is not registered: menu button btna is taken"},
        {"menu button twice in one mode", [](ModeModule& m) { m.menu.push_back(m.menu[0]); },
         "Mode b is not registered: menu button btnb is taken"},
        {"tab", [](ModeModule& m) { m.tabs[0].tab = "a"; }, "Mode b is not registered: tab a is taken"},
        {"menu button named as a tab's button", [](ModeModule& m) { m.menu[0].button = "btnA"; },
         "Mode b is not registered: menu button btnA has the name of tab a's button"},
        {"tab named as a menu button", [](ModeModule& m) { m.tabs[0].tab = "b"; m.menu[0].button = "btnB"; },
         "Mode b is not registered: menu button btnB has the name of tab b's button"},
        {"tab without scene", [](ModeModule& m) { m.tabs[0].scene.clear(); },
         "Mode b is not registered: a tab without a name or scene"},
        {"promotion", [](ModeModule& m) { m.promotions[0].id = "a"; },
         "Mode b is not registered: promotion a is taken"},
        {"collection", [](ModeModule& m) { m.collections[0].kind = "a"; },
         "Mode b is not registered: collection a is taken"},
        {"collection without fill", [](ModeModule& m) { m.collections[0].fill = nullptr; },
         "Mode b is not registered: a collection without a kind or fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModeRegistry registry;
        // The app's own scene is set aside before any module comes. The case with build index 1
        // clashes with it by index alone, as its name is still Scene_b.
        registry.ReserveScene("MainScene", 1);
        // Module "a" is the one most cases collide with. It holds build index 11, and its other
        // names all end in "a".
        ASSERT_TRUE(registry.Add(Module("a", 11)));
        ModeModule b = Module("b", 12);
        c.change(b);
        // Capturing starts after "a" was taken, so only what the refusal logs is counted.
        engine::LogCapture logs;
        EXPECT_FALSE(registry.Add(b));
        EXPECT_EQ(logs.Count(c.message), 1);
        // A module is taken whole or not at all. Many clashes sit in a later part, such as the
        // collection, when the scenes and buttons before it were in order, and none of those may
        // stay behind.
        EXPECT_EQ(registry.Modules().size(), 1u) << "the refused module leaves no trace";
        EXPECT_EQ(registry.TabEntries().size(), 1u);
        // Would fail if the refusal had kept hold of anything of "b", such as index 12 or the
        // button "btnb", even where the lists above do not show it.
        EXPECT_TRUE(registry.Add(Module("b", 12))) << "the same module without the clash is taken";
    }
}

TEST(ModeRegistry, ListsEveryModesEntriesByTheirOrder) {
    ModeRegistry registry;
    // The later one is added first, so lists kept in the order of registration would fail the
    // checks below.
    ASSERT_TRUE(registry.Add(Module("late", 30)));
    ASSERT_TRUE(registry.Add(Module("early", 10)));
    ASSERT_EQ(registry.MenuEntries().size(), 2u);
    EXPECT_EQ(registry.MenuEntries()[0]->button, "btnearly");
    EXPECT_EQ(registry.TabEntries()[0]->tab, "early");
    // The lookups go by scene name and by kind, not by position, so they find their entry wherever
    // the order has put it.
    EXPECT_EQ(registry.TabOfScene("Scene_late")->tab, "late");
    EXPECT_EQ(registry.FindCollection("early")->kind, "early");
    registry.Clear();
    EXPECT_TRUE(registry.Empty());
}
