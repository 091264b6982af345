/*
 * Tests scene loading and unloading, transforms, component injection from JSON, and random ranges.
 * Scene requests are queued and take effect in the next Step, while requests for unknown scenes
 * fail at once; the tests check the operation object before and after that step. A scene builder
 * stands in for scene files and puts one Marker in each scene, so the call list shows when scenes
 * are built and torn down relative to SceneLoaded. The transform tests check that world values
 * follow changes higher up, and the last fixture test checks that services arrive before Awake.
 */
#include <string>
#include <vector>

#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/TypeRegistry.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

class Marker : public Component {
 public:
  // Static because the scene builder adds markers without arguments. It must point to a live list
  // whenever a Marker awakes or is destroyed.
  static inline std::vector<std::string>* calls = nullptr;

 protected:
  void Awake() override { calls->push_back(Name() + ".Awake"); }
  void OnDestroy() override { calls->push_back(Name() + ".OnDestroy"); }
};

// Scenes "Start", "Menu" and "Game", each holding one object named after it.
class SceneManagementTest : public ::testing::Test {
 public:
  LogCapture log;
  Runtime runtime;
  std::vector<std::string> calls;

  SceneManagementTest() {
    Marker::calls = &calls;
    // The position in this list is the build index: Start is 0, Menu 1 and Game 2.
    runtime.SetBuildList({{"Start", "scenes/Start.json"}, {"Menu", "scenes/Menu.json"}, {"Game", "scenes/Game.json"}});
    runtime.SetSceneBuilder([](Scene& scene, const SceneBuildEntry& entry) {
      GameObject::CreateInScene(scene, entry.name + "Root").AddComponent<Marker>();
    });
    // No Subscription is kept here, so the handler stays for the life of the event.
    runtime.SceneLoaded.AddForever([this](Scene& scene, LoadSceneMode mode) {
      calls.push_back("loaded " + scene.Name() + " #" + std::to_string(scene.BuildIndex()) +
                      (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
  }
  ~SceneManagementTest() override {
    // Members die in reverse order, so calls would go before runtime. Shutting down first lets the
    // remaining markers write their OnDestroy lines while the list and the pointer to it are still
    // valid.
    runtime.Shutdown();
    Marker::calls = nullptr;
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (Scene* s : runtime.LoadedScenes()) names.push_back(s->Name());
    return names;
  }
};

TEST_F(SceneManagementTest, a_load_takes_effect_on_the_next_frame_and_reports_name_index_and_mode) {
  auto op = runtime.LoadScene("Menu");
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(Take().empty());
  runtime.Step();
  EXPECT_TRUE(op->IsDone());
  // The scene's objects awake before SceneLoaded is raised, so a listener finds them ready.
  EXPECT_EQ(Take(), (std::vector<std::string>{"MenuRoot.Awake", "loaded Menu #1 single"}));
  runtime.LoadScene(2, LoadSceneMode::Additive);
  runtime.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"GameRoot.Awake", "loaded Game #2 additive"}));
  // The scene for surviving objects is listed along with the loaded ones, at the end.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Game", "DontDestroyOnLoad"}));
}

TEST_F(SceneManagementTest, a_single_load_replaces_every_scene_but_the_survivors) {
  runtime.LoadScene("Start");
  runtime.Step();
  GameObject& keeper = GameObject::CreateInScene(*runtime.GetSceneByName("Start"), "Keeper");
  // Moves the object out of "Start" into the surviving scene, which is why the single load below
  // leaves it alone.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);
  runtime.LoadScene("Menu", LoadSceneMode::Additive);
  runtime.Step();
  Take();
  runtime.LoadScene("Game");
  runtime.Step();
  // The old scenes are torn down in load order before the new one is built, so their objects never
  // meet those of "Game".
  EXPECT_EQ(Take(), (std::vector<std::string>{"StartRoot.OnDestroy", "MenuRoot.OnDestroy", "GameRoot.Awake",
                                              "loaded Game #2 single"}));
  EXPECT_TRUE(keep);
  EXPECT_EQ(keep->GetScene(), &runtime.DontDestroyOnLoadScene());
}

TEST_F(SceneManagementTest, an_unload_completes_on_the_frame_it_takes_effect) {
  runtime.LoadScene("Start");
  runtime.LoadScene("Game", LoadSceneMode::Additive);
  runtime.Step();
  Take();
  bool completed = false;
  auto op = runtime.UnloadSceneAsync("Game");
  // The subscription is kept in a variable until the step is over; if it died earlier, the handler
  // would be gone before the operation completes.
  Subscription s = op->Completed.Add([&](SceneOperation&) { completed = true; });
  EXPECT_NE(runtime.GetSceneByName("Game"), nullptr);
  runtime.Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(Take(), (std::vector<std::string>{"GameRoot.OnDestroy"}));
  EXPECT_EQ(runtime.GetSceneByName("Game"), nullptr);
}

TEST_F(SceneManagementTest, an_unload_queued_behind_a_single_load_never_removes_the_new_scene) {
  runtime.LoadScene("Start");
  runtime.Step();
  // The single load frees "Start" first; the new scene may take its address.
  auto load = runtime.LoadScene("Menu");
  auto unload = runtime.UnloadSceneAsync("Start");
  runtime.Step();
  // The unload was accepted while "Start" was loaded, but its turn comes after the scene is gone.
  // It ends as done and failed, and must not take "Menu" instead.
  EXPECT_TRUE(unload->IsDone());
  EXPECT_TRUE(unload->Failed());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "DontDestroyOnLoad"}));
  ASSERT_NE(load->GetScene(), nullptr);
  EXPECT_EQ(load->GetScene()->Name(), "Menu");

  // Once its scene is gone, the operation's scene reads as null.
  runtime.LoadScene("Game");
  runtime.Step();
  EXPECT_EQ(load->GetScene(), nullptr);
}

TEST_F(SceneManagementTest, unknown_scenes_are_reported_and_fail_at_once) {
  EXPECT_TRUE(runtime.IsSceneInBuild("Game"));
  EXPECT_FALSE(runtime.IsSceneInBuild("Credits"));
  auto load = runtime.LoadScene("Credits");
  // The build list has indices 0 to 2, so 7 is out of range.
  auto byIndex = runtime.LoadScene(7);
  // "Game" can be built but is not loaded, so there is nothing to unload.
  auto unload = runtime.UnloadSceneAsync("Game");
  for (auto* op : {load.get(), byIndex.get(), unload.get()}) {
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
  }
  // One line is logged for each of the three failed requests.
  EXPECT_EQ(log.Lines().size(), 3u) << log.Text();
  EXPECT_TRUE(log.Contains("Credits"));
}

TEST_F(SceneManagementTest, objects_are_found_by_type_across_loaded_scenes) {
  runtime.LoadScene("Start");
  runtime.LoadScene("Game", LoadSceneMode::Additive);
  runtime.Step();
  auto all = FindObjectsOfType<Marker>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Name(), "StartRoot");
  EXPECT_EQ(FindObjectOfType<Marker>(), all[0]);
  // Inactive objects are passed over by default, so the search moves on to the second scene;
  // passing true brings both back.
  all[0]->gameObject().SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>()->Name(), "GameRoot");
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, world_pose_composes_parents_and_survives_reparenting) {
  GameObject& parent = Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  GameObject& child = Create("Child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // +Z of a parent turned 90 degrees about Y points along +X.
  const glm::vec3 world = child.transform().Position();
  // The parent's x of 10 plus the turned local offset of 1 gives 11, and nothing is left along z.
  EXPECT_NEAR(world.x, 11.0f, 1e-5f);
  EXPECT_NEAR(world.z, 0.0f, 1e-5f);
  // Without a second argument SetParent keeps the world pose, so the child stays at x = 11 and
  // takes over the parent's 90 degree turn as its own.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().Position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child.transform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(child.transform().Parent(), nullptr);
  EXPECT_EQ(scene.RootCount(), 2u);
}

// World values are kept once read; a change anywhere above must show in them at once. Each case
// changes two twin hierarchies, one read all over before the change and one only after it.
struct PoseChange {
  const char* what;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*apply)(Transform& top, Transform& middle, Transform& other);
};
// GoogleTest finds this function by its name and uses it to show the parameter by its description
// when a test fails.
void PrintTo(const PoseChange& c, std::ostream* out) { *out << c.what; }
class TransformChangeTest : public SceneTest, public testing::WithParamInterface<PoseChange> {
 public:
  // The leaf is where the changes are observed; other stands apart as a second parent for the
  // cases that move middle.
  struct Twin {
    Transform *top, *middle, *leaf, *other;
  };
  // Gives the same values on every call, so two twins differ only in what is done to them
  // afterwards. Rotation and uneven scale at several levels make a stale value stand out in the
  // results.
  Twin Build() {
    Twin t{};
    t.top = &Create("Top").transform();
    t.top->SetPosition({1, 2, 3});
    t.top->SetEulerAngles({10, 20, 30});
    t.top->SetLocalScale({2, 2, 2});
    t.middle = &Create("Middle", t.top).transform();
    t.middle->SetLocalPosition({0, 1, 0});
    t.middle->SetLocalEulerAngles({0, 45, 0});
    t.middle->SetLocalScale({1, 3, 1});
    t.leaf = &Create("Leaf", t.middle).transform();
    t.leaf->SetLocalPosition({0.5f, 0, 2});
    t.other = &Create("Other").transform();
    t.other->SetPosition({-4, 0, 0});
    t.other->SetEulerAngles({0, 90, 0});
    return t;
  }
  // Asks for each kind of world value once, so that whatever a transform keeps is filled in before
  // the change.
  static void ReadAll(const Transform& t) {
    (void)t.Position();
    (void)t.Rotation();
    (void)t.LossyScale();
    (void)t.WorldToLocalMatrix();
  }
};

TEST_P(TransformChangeTest, a_change_above_shows_in_world_values_read_before_it) {
  const Twin read = Build();
  const Twin fresh = Build();
  for (const Transform* t : {read.top, read.middle, read.leaf, read.other}) ReadAll(*t);
  // The changes hit top or middle and never the leaf itself, so the leaf has to learn of them from
  // above.
  GetParam().apply(*read.top, *read.middle, *read.other);
  GetParam().apply(*fresh.top, *fresh.middle, *fresh.other);
  // Exact comparison is intended: both twins go through the same arithmetic, so even a small
  // difference means that an old value was used.
  EXPECT_EQ(read.leaf->LocalToWorldMatrix(), fresh.leaf->LocalToWorldMatrix());
  EXPECT_EQ(read.leaf->WorldToLocalMatrix(), fresh.leaf->WorldToLocalMatrix());
  EXPECT_EQ(read.leaf->Position(), fresh.leaf->Position());
  EXPECT_EQ(read.leaf->Rotation(), fresh.leaf->Rotation());
  EXPECT_EQ(read.leaf->LossyScale(), fresh.leaf->LossyScale());
  EXPECT_EQ(read.middle->Rotation(), fresh.middle->Rotation());
}
// Cases are named by their index because the descriptions contain spaces and commas, which
// GoogleTest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    testing::Values(
        PoseChange{"top local position", [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({5, 0, 0}); }},
        PoseChange{"top local rotation",
                   [](Transform& t, Transform&, Transform&) { t.SetLocalRotation(Transform::EulerToQuat({0, 70, 0})); }},
        PoseChange{"top local scale", [](Transform& t, Transform&, Transform&) { t.SetLocalScale({1, 0.5f, 4}); }},
        PoseChange{"top local euler angles", [](Transform& t, Transform&, Transform&) { t.SetLocalEulerAngles({5, 6, 7}); }},
        PoseChange{"middle position", [](Transform&, Transform& m, Transform&) { m.SetPosition({0, 9, 0}); }},
        PoseChange{"middle rotation",
                   [](Transform&, Transform& m, Transform&) { m.SetRotation(Transform::EulerToQuat({30, 0, 0})); }},
        PoseChange{"top rotated about itself", [](Transform& t, Transform&, Transform&) { t.Rotate({0, 15, 0}); }},
        PoseChange{"middle rotated in the world", [](Transform&, Transform& m, Transform&) { m.Rotate({0, 15, 0}, false); }},
        PoseChange{"top translated", [](Transform& t, Transform&, Transform&) { t.Translate({1, 0, 0}); }},
        PoseChange{"middle rotated around a point",
                   [](Transform&, Transform& m, Transform&) { m.RotateAround({0, 0, 0}, {0, 1, 0}, 40); }},
        PoseChange{"top looking at a point", [](Transform& t, Transform&, Transform&) { t.LookAt({9, 9, 9}); }},
        PoseChange{"middle moved under another, keeping its world pose",
                   [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, true); }},
        PoseChange{"middle moved under another, keeping its local pose",
                   [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        PoseChange{"middle made a root, keeping its local pose",
                   [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }}),
    [](const testing::TestParamInfo<PoseChange>& info) { return std::to_string(info.index); });

// The angles given, and the angles expected after the trip through a quaternion. They differ when
// the input lies outside 0 to 360: -10 reads back as 350, -90 as 270 and 370 as 10.
struct EulerCase {
  glm::vec3 in;
  glm::vec3 out;
};
class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, euler_angles_read_back_in_zero_to_360) {
  const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(GetParam().in));
  // The tolerance allows for float rounding on the way to a quaternion and back.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], GetParam().out[i], 1e-2f) << i;
}
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{-10, -90, 0}, {350, 270, 0}},
                                           EulerCase{{0, 370, 0}, {0, 10, 0}},
                                           EulerCase{{45, 180, 270}, {45, 180, 270}}));

TEST_F(TransformTest, find_and_paths_follow_names) {
  GameObject& root = Create("Root");
  GameObject& a = Create("A", &root.transform());
  GameObject& b = Create("B", &a.transform());
  // The path starts below the object it is called on, whereas Path includes the root's own name.
  EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
  EXPECT_EQ(root.transform().Find("A/C"), nullptr);
  EXPECT_EQ(b.transform().Path(), "Root/A/B");
  // B lies below Root, so the call must leave the parent as it was and log a message.
  root.transform().SetParent(&b.transform());  // a cycle is refused
  EXPECT_EQ(root.transform().Parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// Needs both sources of data to be in place when it awakes: the greeting from the scene JSON and
// the string from the services. Its log line proves that both came in time.
class Greeter final : public Component {
 public:
  std::string greeting = "hi";
  std::string* heard = nullptr;
  // Keeps a pointer to the resolved string, not a copy. Awake dereferences it without a check, so
  // injection has to come first.
  void Inject(Resolver& resolver) override { heard = &resolver.Resolve<std::string>(); }
  // Links the JSON key to the member, so a scene can replace the default "hi".
  static void Reflect(TypeBuilder<Greeter>& t) { t.Field("greeting", &Greeter::greeting); }

 protected:
  void Awake() override { Debug::Log(greeting + " " + *heard); }
};
BRASK_REGISTER_COMPONENT(Greeter);

class SceneFixtureTest : public SceneTest {};

TEST_F(SceneFixtureTest, a_scene_from_json_is_injected_with_the_test_services_before_it_awakes) {
  // Bound before the scene is loaded, because the load itself injects and awakes the component.
  services.Bind<std::string>().FromInstance(std::make_shared<std::string>("world"));
  Scene& loaded = LoadSceneJson(R"({"objects": [{"name": "G", "components": [{"type": "Greeter", "greeting": "hello"}]}]})");
  EXPECT_EQ(loaded.RootCount(), 1u);
  // "hello" comes from the JSON in place of the default and "world" from the bound service.
  EXPECT_TRUE(log.Contains("hello world")) << log.Text();
}

TEST(RandomTest, a_seed_gives_the_same_numbers_and_ranges_hold) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
  // Setting the same seed again must replay the first 50 numbers exactly.
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    // The integer range leaves out its upper bound, so -3 to 2 can come up. The float range below
    // may reach its upper bound.
    const int n = Random::Range(-3, 3);
    EXPECT_GE(n, -3);
    EXPECT_LT(n, 3);
    const float f = Random::Range(2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 4.0f);
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
  }
  // An empty integer range gives back its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace Engine::Testing
