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
    runtime.SetBuildList({{"Start", "scenes/Start.json"}, {"Menu", "scenes/Menu.json"}, {"Game", "scenes/Game.json"}});
    runtime.SetSceneBuilder([](Scene& scene, const SceneBuildEntry& entry) {
      GameObject::CreateInScene(scene, entry.name + "Root").AddComponent<Marker>();
    });
    runtime.SceneLoaded.AddForever([this](Scene& scene, LoadSceneMode mode) {
      calls.push_back("loaded " + scene.Name() + " #" + std::to_string(scene.BuildIndex()) +
                      (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
  }
  ~SceneManagementTest() override {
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
  EXPECT_EQ(Take(), (std::vector<std::string>{"MenuRoot.Awake", "loaded Menu #1 single"}));
  runtime.LoadScene(2, LoadSceneMode::Additive);
  runtime.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"GameRoot.Awake", "loaded Game #2 additive"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Game", "DontDestroyOnLoad"}));
}

TEST_F(SceneManagementTest, a_single_load_replaces_every_scene_but_the_survivors) {
  runtime.LoadScene("Start");
  runtime.Step();
  GameObject& keeper = GameObject::CreateInScene(*runtime.GetSceneByName("Start"), "Keeper");
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);
  runtime.LoadScene("Menu", LoadSceneMode::Additive);
  runtime.Step();
  Take();
  runtime.LoadScene("Game");
  runtime.Step();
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
  auto byIndex = runtime.LoadScene(7);
  auto unload = runtime.UnloadSceneAsync("Game");
  for (auto* op : {load.get(), byIndex.get(), unload.get()}) {
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
  }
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
  EXPECT_NEAR(world.x, 11.0f, 1e-5f);
  EXPECT_NEAR(world.z, 0.0f, 1e-5f);
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().Position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child.transform().EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(child.transform().Parent(), nullptr);
  EXPECT_EQ(scene.RootCount(), 2u);
}

struct EulerCase {
  glm::vec3 in;
  glm::vec3 out;
};
class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, euler_angles_read_back_in_zero_to_360) {
  const glm::vec3 back = Transform::QuatToEuler(Transform::EulerToQuat(GetParam().in));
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
  EXPECT_EQ(root.transform().Find("A/B"), &b.transform());
  EXPECT_EQ(root.transform().Find("A/C"), nullptr);
  EXPECT_EQ(b.transform().Path(), "Root/A/B");
  root.transform().SetParent(&b.transform());  // a cycle is refused
  EXPECT_EQ(root.transform().Parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant"));
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

class Greeter final : public Component {
 public:
  std::string greeting = "hi";
  std::string* heard = nullptr;
  void Inject(Resolver& resolver) override { heard = &resolver.Resolve<std::string>(); }
  static void Reflect(TypeBuilder<Greeter>& t) { t.Field("greeting", &Greeter::greeting); }

 protected:
  void Awake() override { Debug::Log(greeting + " " + *heard); }
};
BRASK_REGISTER_COMPONENT(Greeter);

class SceneFixtureTest : public SceneTest {};

TEST_F(SceneFixtureTest, a_scene_from_json_is_injected_with_the_test_services_before_it_awakes) {
  services.Bind<std::string>().FromInstance(std::make_shared<std::string>("world"));
  Scene& loaded = LoadSceneJson(R"({"objects": [{"name": "G", "components": [{"type": "Greeter", "greeting": "hello"}]}]})");
  EXPECT_EQ(loaded.RootCount(), 1u);
  EXPECT_TRUE(log.Contains("hello world")) << log.Text();
}

TEST(RandomTest, a_seed_gives_the_same_numbers_and_ranges_hold) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    const int n = Random::Range(-3, 3);
    EXPECT_GE(n, -3);
    EXPECT_LT(n, 3);
    const float f = Random::Range(2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 4.0f);
    EXPECT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
  }
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace Engine::Testing
