/*
 * Pins down the order in which components hear their lifecycle callbacks when objects are created,
 * switched on and off, stepped and destroyed. A Recorder appends a line to a shared list for each
 * callback and may then run a hook that changes the scene from inside it. Tests build objects
 * through the fixture, advance frames with Step, and compare what Take returns with the full
 * expected sequence. Take also empties the list, so a test calls it after the setup to drop the
 * lines it is not about.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

// Writes "<object>.<callback>" for every lifecycle call, and runs optional hooks inside them.
class Recorder : public Component {
 public:
  // The list is held by reference and shared by all recorders of a test, which is what makes the
  // order between objects visible.
  Recorder(std::vector<std::string>& calls) : calls(calls) {}
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDestroy;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", nullptr); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", nullptr); }
  void OnDisable() override { Note("OnDisable", nullptr); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  // The line is written before the hook runs, so callbacks the hook sets off are listed after the
  // one that caused them, as with "A.Start" followed by "B.Awake".
  void Note(const char* what, const std::function<void(Recorder&)>& hook) {
    calls.push_back(Name() + "." + what);
    if (hook) hook(*this);
  }
  std::vector<std::string>& calls;
};

using Calls = std::vector<std::string>;

class LifecycleTest : public SceneTest {
 public:
  Calls calls;
  Recorder& Make(const std::string& name, bool active = true, Transform* parent = nullptr) {
    GameObject& go = Create(name, parent);
    // The object is switched off before the component is added. On an active object AddComponent
    // would call Awake and OnEnable straight away.
    if (!active) go.SetActive(false);
    return go.AddComponent<Recorder>(calls);
  }
  // Leaves an empty list behind, so the next comparison sees just the callbacks made since this
  // call.
  Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, an_active_object_awakes_at_once_and_starts_before_its_first_update) {
  Make("A");
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, an_inactive_object_waits_for_activation_and_awakes_once) {
  Recorder& a = Make("A", false);
  Step();
  EXPECT_TRUE(Take().empty());
  a.gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
  // Switching off and on again repeats OnDisable and OnEnable but not Awake, and Start still waits
  // for the next frame.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, an_object_activated_during_start_starts_in_the_same_frame) {
  Recorder& b = Make("B", false);
  Recorder& a = Make("A");
  // B was made first but is inactive, so it is woken from within the frame's run of Start calls.
  // It must be started in that same run, before the first Update, and B.Update then follows
  // A.Update.
  a.onStart = [&](Recorder&) { b.gameObject().SetActive(true); };
  Take();
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                           "B.LateUpdate"}));
}

TEST_F(LifecycleTest, an_object_destroyed_in_awake_never_starts_and_goes_at_the_end_of_the_frame) {
  Recorder* dying = nullptr;
  GameObject& d = Create("D");
  // Inactive at first so that the onAwake hook can be set before Awake runs.
  d.SetActive(false);
  dying = &d.AddComponent<Recorder>(calls);
  dying->onAwake = [](Recorder& self) { Destroy(self.gameObject()); };
  d.SetActive(true);
  Ref<Recorder> ref(dying);
  // Destroy inside Awake merely marks the object: OnEnable still follows and the Ref still reads
  // as alive.
  EXPECT_EQ(Take(), (Calls{"D.Awake", "D.OnEnable"}));
  EXPECT_TRUE(ref);  // still there until the end of the frame
  Step();
  const Calls frame = Take();
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "D.Start"), 0);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "D.Update"), 0);
  // OnDisable and OnDestroy have to be the last two lines of the frame, in that order.
  EXPECT_EQ(frame.back(), "D.OnDestroy");
  EXPECT_EQ(frame[frame.size() - 2], "D.OnDisable");
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, destroying_another_object_in_update_takes_effect_at_the_end_of_the_frame) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Ref<GameObject> bRef(b.gameObject());
  a.onUpdate = [&](Recorder&) {
    // A updates again in the second step, when B is already gone, so the hook must test the Ref
    // before it dereferences it.
    if (bRef) Destroy(*bRef);
  };
  Step();
  Take();
  EXPECT_FALSE(bRef);
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, destroy_in_a_frame_calls_disable_then_destroy_after_late_update) {
  Recorder& a = Make("A");
  Step();
  Take();
  a.onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
  Step();
  EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, disabled_parents_switch_their_children) {
  Recorder& parent = Make("P", false);
  // The child is active in itself but not in the hierarchy, because its parent is off. It hears
  // nothing until the parent is switched on, and then after the parent.
  Recorder& child = Make("C", true, &parent.transform());
  EXPECT_FALSE(child.gameObject().ActiveInHierarchy());
  EXPECT_TRUE(Take().empty());
  parent.gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Calls{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  parent.gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Calls{"P.OnDisable", "C.OnDisable"}));
  // With its own flag off the child stays off when the parent returns, so just P.OnEnable is
  // heard.
  child.gameObject().SetActive(false);
  parent.gameObject().SetActive(true);
  EXPECT_EQ(Take(), (Calls{"P.OnEnable"}));
}

TEST_F(LifecycleTest, a_component_disabled_before_start_starts_when_enabled) {
  Recorder& a = Make("A");
  // Awake and OnEnable have already run, but Start has not. Two frames pass without it, and it
  // comes in the first frame after the component is enabled again.
  a.SetEnabled(false);
  Take();
  Step(2);
  EXPECT_EQ(Take(), Calls{});
  a.SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Calls{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, an_inactive_object_never_awoken_is_destroyed_without_callbacks) {
  Recorder& a = Make("A", false);
  Ref<Recorder> ref(a);
  // The object never awoke, so it has no OnDisable or OnDestroy to hear, yet it is still freed at
  // the end of the frame.
  Destroy(a.gameObject());
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, a_destroy_inside_on_destroy_goes_in_the_same_pass) {
  Recorder& a = Make("A");
  Recorder& b = Make("B");
  Ref<GameObject> bRef(b.gameObject());
  // B is destroyed while the end-of-frame pass is already working on A. The pass must pick it up
  // too, rather than leave it for the next frame.
  a.onDestroy = [&](Recorder&) {
    if (bRef) Destroy(*bRef);
  };
  Destroy(a.gameObject());
  Take();
  Step();
  const Calls frame = Take();
  // The frame also holds Start and update lines, so just the last four are compared.
  EXPECT_EQ(std::vector<std::string>(frame.end() - 4, frame.end()),
            (Calls{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, a_delayed_destroy_waits_for_game_time) {
  Recorder& a = Make("A");
  Ref<Recorder> ref(a);
  Destroy(a.gameObject(), 0.5f);
  // After 0.4 seconds the delay of 0.5 is not yet over; 0.2 more brings the total to 0.6 and the
  // object goes.
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, destroy_immediate_runs_the_callbacks_inside_the_call) {
  Recorder& a = Make("A");
  Ref<Recorder> ref(a);
  Take();
  DestroyImmediate(a.gameObject());
  EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, a_destroyed_component_leaves_its_object_working) {
  Recorder& a = Make("A");
  GameObject& go = a.gameObject();
  Recorder& second = go.AddComponent<Recorder>(calls);
  Ref<Recorder> first(a), other(second);
  Step();
  Take();
  // Given a component instead of a game object, Destroy removes that component alone, and
  // GetComponent then finds the second one.
  Destroy(a);
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(other);
  EXPECT_EQ(go.GetComponent<Recorder>(), &second);
}

TEST_F(LifecycleTest, children_are_found_in_hierarchy_order_with_and_without_inactive_ones) {
  Recorder& root = Make("R");
  Recorder& first = Make("C1", false, &root.transform());
  Recorder& second = Make("C2", true, &root.transform());
  Recorder& grandchild = Make("G", true, &second.transform());
  // Inactive objects are left out unless true is passed, so C1 appears in the second list alone.
  // The order is depth first: G follows its parent C2.
  EXPECT_EQ(root.gameObject().GetComponentsInChildren<Recorder>(),
            (std::vector<Recorder*>{&root, &second, &grandchild}));
  EXPECT_EQ(root.gameObject().GetComponentsInChildren<Recorder>(true),
            (std::vector<Recorder*>{&root, &first, &second, &grandchild}));
  EXPECT_EQ(grandchild.GetComponentInParent<Recorder>(), &grandchild);
  // The search includes the object itself and works upwards, so the root comes last.
  EXPECT_EQ(grandchild.gameObject().GetComponentsInParent<Recorder>().back(), &root);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 4u);
}

// A parent with N children is destroyed at once; the first child's OnDestroy destroys the second
// and the last child at once. Each child still hears each callback once, in child order apart
// from the two destroyed from inside.
class DestroyedBySiblingTest : public LifecycleTest, public testing::WithParamInterface<int> {};

TEST_P(DestroyedBySiblingTest, every_child_hears_disable_and_destroy_once) {
  const int n = GetParam();
  Recorder& parent = Make("P");
  std::vector<Recorder*> children;
  for (int i = 0; i < n; ++i) children.push_back(&Make("C" + std::to_string(i), true, &parent.transform()));
  // The hook runs while the parent's children are being destroyed, so it changes the set being
  // walked. With two children both calls name the same one, which must still hear its callbacks
  // once.
  children[0]->onDestroy = [&](Recorder&) {
    DestroyImmediate(children[1]->gameObject());
    DestroyImmediate(children.back()->gameObject());
  };
  Step();
  Take();
  DestroyImmediate(parent.gameObject());

  Calls expected{"P.OnDisable"};
  // Every child is disabled before the parent's OnDestroy, so the hook can no longer affect this
  // part of the order.
  for (int i = 0; i < n; ++i) expected.push_back("C" + std::to_string(i) + ".OnDisable");
  expected.push_back("P.OnDestroy");
  expected.push_back("C0.OnDestroy");
  expected.push_back("C1.OnDestroy");
  // With n = 5 the order is C0, C1, C4 and then C2, C3. With n = 2 the last child is C1, already
  // listed.
  if (n > 2) expected.push_back("C" + std::to_string(n - 1) + ".OnDestroy");
  for (int i = 2; i < n - 1; ++i) expected.push_back("C" + std::to_string(i) + ".OnDestroy");
  EXPECT_EQ(Take(), expected);
}

// Below and above the number of children a walk keeps without the heap.
INSTANTIATE_TEST_SUITE_P(ChildCounts, DestroyedBySiblingTest, testing::Values(2, 4, 5, 9));

TEST_F(LifecycleTest, roots_destroyed_by_another_root_during_an_unload_go_once_and_the_rest_in_reverse) {
  Scene& many = runtime.CreateScene("Many");
  std::vector<Recorder*> roots;
  for (int i = 0; i < 40; ++i) {
    GameObject& go = GameObject::CreateInScene(many, "R" + std::to_string(i));
    roots.push_back(&go.AddComponent<Recorder>(calls));
  }
  // The first root to go takes one just ahead of it and the very last with it.
  roots[39]->onDestroy = [&](Recorder&) {
    DestroyImmediate(roots[37]->gameObject());
    DestroyImmediate(roots[0]->gameObject());
  };
  Step();
  Take();
  runtime.UnloadSceneAsync("Many");
  Step();

  Calls expected{"R39.OnDisable", "R39.OnDestroy", "R37.OnDisable", "R37.OnDestroy", "R0.OnDisable", "R0.OnDestroy"};
  // The walk goes on from R38 down to R1. It passes over R37, and R0 is left out by the bound, as
  // both went inside the hook.
  for (int i = 38; i >= 1; --i) {
    if (i == 37) continue;
    expected.push_back("R" + std::to_string(i) + ".OnDisable");
    expected.push_back("R" + std::to_string(i) + ".OnDestroy");
  }
  EXPECT_EQ(Take(), expected);
}

}  // namespace
}  // namespace Engine::Testing
