/*
 * Records the hooks a component receives and compares them, as ordered lists of strings, with the
 * expected life cycle. A recorder component writes "tag.hook" through a global pointer into the
 * fixture's log, and Take hands over what has gathered since the previous call. Tests therefore
 * alternate an action on the engine with a Take, and a bare Take throws away the hooks of the
 * setup. Frame lengths are part of the expectations, because they decide whether a physics step
 * falls into the frame.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Components are made by the engine and have no way to reach the fixture, hence a global. Null
// means that hooks go unrecorded.
std::vector<std::string>* g_log = nullptr;

// The tag can be set only once AddComponent has returned. Outside a batch, Awake and OnEnable have
// run by then and are logged under the default "R".
struct Recorder : Component {
    std::string tag = "R";
    void Say(const char* hook) { if (g_log) g_log->push_back(tag + "." + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Say("Quit"); }
};

class Lifecycle : public testing_support::TestWorld {
protected:
    Lifecycle() { g_log = &log; }
    // The base class is destroyed after this body and after the log member, so a hook called that
    // late finds null instead of a dead vector.
    ~Lifecycle() override { g_log = nullptr; }
    std::vector<std::string> Take() { auto l = log; log.clear(); return l; }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(Lifecycle, HooksRunInTheDocumentedOrderOverAComponentsLife) {
    SceneObject& o = E().CreateObject("A");
    o.AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable"}));

    E().Frame(0.02f);   // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));

    // Both switches act at once, without a frame in between. Awake and Start are absent from the
    // list because they run once in a component's life.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnDisable", "R.OnEnable"}));

    E().SetPaused(true);
    E().SetPaused(true);   // no change, no hook
    E().SetPaused(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Pause", "R.Resume"}));

    E().Destroy(o);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    // One millisecond is too short for a physics step, so FixedUpdate is missing. The doomed
    // object still gets its Update and LateUpdate before it is taken down.
    E().Frame(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(Lifecycle, StartRunsOnlyWhileActiveAndEnabledAndBeforeTheFirstUpdate) {
    SceneObject& o = E().CreateObject("A");
    auto& r = o.AddComponent<Recorder>();
    // Adding the component has already run Awake and OnEnable, and disabling it adds OnDisable.
    // The Take below drops all three.
    r.SetEnabled(false);
    Take();
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    E().Frame(0.001f);
    // OnEnable comes from SetEnabled itself. Start was held back through the two disabled frames
    // and now runs just ahead of the first Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, AwakeOfAComponentOnAnInactiveObjectWaitsForActivation) {
    SceneObject& parent = E().CreateObject("P");
    parent.SetActive(false);
    // The child is active itself; only its parent holds it back, so activating the parent is
    // enough to wake the recorder.
    SceneObject& child = E().CreateObject("C", &parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(Lifecycle, ABatchWakesItsComponentsTogetherAfterWiring) {
    E().BeginBatch();
    SceneObject& a = E().CreateObject("A");
    // Awake waits for EndBatch, so the tag set here already appears in the first hook, unlike a
    // component added outside a batch.
    a.AddComponent<Recorder>().tag = "A";
    SceneObject& b = E().CreateObject("B");
    b.AddComponent<Recorder>().tag = "B";
    EXPECT_TRUE(Take().empty());
    E().EndBatch();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard a further recorder would be added every frame and the second list
            // would grow.
            if (done) return;
            done = true;
            GetSceneObject().AddComponent<Recorder>().tag = "New";
        }
    };
    E().CreateObject("S").AddComponent<Spawner>();
    E().Frame(0.001f);
    // The new component joins neither the Update in progress nor the LateUpdate of the same frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable"})) << "woken at once, named later";
    E().Frame(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(Lifecycle, HandlesReadEmptyOnlyAfterTheDeferredDestroy) {
    SceneObject& o = E().CreateObject("A");
    SceneObject& child = E().CreateObject("Child", &o.GetTransform());
    Handle<SceneObject> h(o), hc(child);
    Handle<Recorder> hr(o.AddComponent<Recorder>());
    E().Destroy(o);
    // Destroy only marks the object: until the frame ends the handles stay valid and can be
    // followed.
    EXPECT_TRUE(h && hc && hr);
    EXPECT_TRUE(h->IsDestroying());
    // From here on the references o and child are dead, so the checks go through the handles
    // alone.
    E().Frame(kStep);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc) << "children go with their parent";
    EXPECT_FALSE(hr);
    EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    SceneObject& o = E().CreateObject("A");
    auto& r = o.AddComponent<Recorder>();
    Handle<Recorder> hr(r);
    Take();
    // This overload takes a component. The reference r is unusable after the next frame, while o
    // remains valid.
    E().Destroy(r);
    E().Frame(kStep);
    EXPECT_FALSE(hr);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.Name(), "A");
}

TEST_F(Lifecycle, QuitHooksRunOnce) {
    E().CreateObject("A").AddComponent<Recorder>();
    Take();
    E().Quit();
    E().Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Quit"}));
}

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    E().CreateObject("T").AddComponent<Thrower>();
    E().CreateObject("A").AddComponent<Recorder>();
    LogCapture logs;
    Take();
    E().Frame(0.001f);
    EXPECT_EQ(logs.Count("[Exception]boom"), 1);
    // LateUpdate follows Update, so a frame abandoned at the throw would lack R.LateUpdate,
    // whichever component was updated first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(Lifecycle, FindObjectOfTypeSeesOnlyActiveEnabledComponents) {
    SceneObject& a = E().CreateObject("A");
    auto& r = a.AddComponent<Recorder>();
    EXPECT_EQ(E().FindObjectOfType<Recorder>(), &r);
    r.SetEnabled(false);
    EXPECT_EQ(E().FindObjectOfType<Recorder>(), nullptr);
    // The argument true lets the search include the disabled component.
    EXPECT_EQ(E().FindObjectOfType<Recorder>(true), &r);
    r.SetEnabled(true);
    // The component is enabled again first, so the empty result below is due to the inactive
    // object alone.
    a.SetActive(false);
    EXPECT_EQ(E().FindObjectOfType<Recorder>(), nullptr);
}
