/*
 * Runs whole scenes through a Runtime with an InjectionSystem attached, and checks which service
 * reaches which component, in what order, and what is left after a failure or an unload. A test
 * stores functions that build scenes, and a load picks one by scene name. Once the objects exist,
 * the scene's context installs its bindings, makes the eager instances and injects the components,
 * and after that they awake. The journal shows the order of these events, and the captured log
 * shows the failures. Tests that chain contexts load the parent scene first and add the other
 * beside it.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TaskRuntime.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/InjectionSystem.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/di/DiTestSupport.h"

namespace Engine::Testing::Di {
namespace {

using Lines = std::vector<std::string>;

// Nothing in these tests implements or binds this contract, so resolving it is a dependable way to
// make an injection fail.
struct IPlayer {
  virtual ~IPlayer() = default;
};

// Scenes "Base", "Game" and "Menu", each built by the function the test puts in `builders`.
class DiSceneInjectionTest : public ::testing::Test {
 public:
  LogCapture log;
  Runtime runtime;
  InjectionSystem injection{runtime};
  // Looked up when a scene loads, so an entry may be set at any time before that and is run again
  // on a repeated load.
  std::map<std::string, std::function<void(Scene&)>> builders;

  DiSceneInjectionTest() {
    TakeJournal();
    runtime.SetBuildList({{"Base", ""}, {"Game", ""}, {"Menu", ""}});
    runtime.SetSceneBuilder([this](Scene& scene, const SceneBuildEntry& entry) {
      // A scene without an entry is left empty, which is enough when "Menu" is loaded just to push
      // "Game" out.
      if (auto it = builders.find(entry.name); it != builders.end()) it->second(scene);
    });
  }
  void TearDown() override {
    runtime.Shutdown();
    TakeJournal();
  }

  // The load is followed by one step, after which tests expect the scene to be built, injected and
  // awake.
  void Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    runtime.LoadScene(name, mode);
    runtime.Step();
  }
  static GameObject& Object(Scene& scene, std::string name, Transform* parent = nullptr) {
    // A child is created under its parent, and the scene argument then plays no part.
    return parent ? GameObject::Create(std::move(name), parent) : GameObject::CreateInScene(scene, std::move(name));
  }
  // An object "Context" carrying a SceneContext and, when given, an installer of the same name.
  static SceneContext& Context(Scene& scene, std::function<void(DiContainer&)> install = {}) {
    GameObject& object = Object(scene, "Context");
    SceneContext& context = object.AddComponent<SceneContext>();
    // With no function given there is no installer, and the context starts with an empty container
    // of its own.
    if (install) object.AddComponent<CodeInstaller>(std::move(install));
    return context;
  }
};

TEST_F(DiSceneInjectionTest, eager_instances_exist_before_any_injection_and_a_lazy_one_is_made_for_its_first_user) {
  std::vector<ICounter*> received;
  builders["Game"] = [&](Scene& scene) {
    Context(scene, [](DiContainer& c) {
      c.Bind<ICounter>().To<Counter>().AsSingle();
      c.Bind<IEager>().To<Eager>().AsSingle().NonLazy();
    });
    for (const char* name : {"First", "Second"})
      Object(scene, name).AddComponent<Probe>().onInject = [&](Resolver& r) { received.push_back(&r.Resolve<ICounter>()); };
  };
  Load("Game");

  // The eager instance comes right after the bindings are installed, before the context object's
  // own components are injected. The counter is made during First's injection; Second finds it
  // ready and adds just its own line.
  EXPECT_EQ(TakeJournal(), (Lines{"Context.InstallBindings", "Eager made", "Context.Inject(installer)", "First.Inject",
                                  "Counter made", "Second.Inject", "First.Awake", "Second.Awake"}));
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], received[1]);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(DiSceneInjectionTest, every_component_of_the_scene_is_injected_once_in_hierarchy_order_before_anything_awakes) {
  std::vector<Probe*> probes;
  builders["Game"] = [&](Scene& scene) {
    GameObject& hall = Object(scene, "Hall");
    probes.push_back(&hall.AddComponent<Probe>());
    GameObject& door = Object(scene, "Door", &hall.transform());
    door.SetActive(false);
    probes.push_back(&door.AddComponent<Probe>());
    probes.push_back(&Object(scene, "Knob", &door.transform()).AddComponent<Probe>());
    probes.push_back(&Object(scene, "Yard").AddComponent<Probe>());
    // The context is the last root, yet the objects before it are injected too, so its place in
    // the scene does not limit its reach.
    Context(scene);
  };
  Load("Game");

  // Door is inactive and Knob sits below it, so both are injected but neither awakes, although
  // Knob itself was never switched off.
  EXPECT_EQ(TakeJournal(),
            (Lines{"Hall.Inject", "Door.Inject", "Knob.Inject", "Yard.Inject", "Hall.Awake", "Yard.Awake"}));
  for (Probe* probe : probes) EXPECT_EQ(probe->injections, 1) << probe->Name();
}

TEST_F(DiSceneInjectionTest, a_scene_without_a_scene_context_is_not_injected) {
  builders["Game"] = [](Scene& scene) { Object(scene, "Lonely").AddComponent<Probe>(); };
  Load("Game");
  EXPECT_EQ(TakeJournal(), Lines{"Lonely.Awake"});
  // The application context is set up even when the scene has no context to use it.
  EXPECT_TRUE(injection.HasApplicationContext());
}

TEST_F(DiSceneInjectionTest, an_eager_template_service_is_copied_into_the_scene_and_injected_once_before_it_awakes) {
  auto audio = MakeTemplate("Audio", [](GameObject& root) { root.AddComponent<Speaker>(); });
  IAudio* received = nullptr;
  builders["Game"] = [&](Scene& scene) {
    Context(scene, [&](DiContainer& c) { c.Bind<IAudio>().FromComponentInNewPrefab(audio).AsSingle().NonLazy(); });
    Object(scene, "Listener").AddComponent<Probe>().onInject = [&](Resolver& r) { received = &r.Resolve<IAudio>(); };
  };
  Load("Game");

  Scene& game = *runtime.GetSceneByName("Game");
  // The copy is added after the objects of the builder, which makes it the last root.
  GameObject* copy = game.GetRootGameObjects().back();
  ASSERT_EQ(copy->Name(), "Audio");
  auto* speaker = copy->GetComponent<Speaker>();
  EXPECT_EQ(received, static_cast<IAudio*>(speaker));
  // The copy was injected when the service was made, and it also stands in the scene being
  // injected. A count of 1 shows the pass over the scene leaves it alone.
  EXPECT_EQ(speaker->injections, 1);
  // Being eager puts Audio's injection ahead of the scene components, while its place as last root
  // puts its Awake after Listener's.
  EXPECT_EQ(TakeJournal(), (Lines{"Context.InstallBindings", "Audio.Inject", "Context.Inject(installer)",
                                  "Listener.Inject", "Listener.Awake", "Audio.Awake"}));
}

TEST_F(DiSceneInjectionTest, a_scene_binding_shadows_the_application_one_and_application_services_outlive_scenes) {
  std::vector<std::string> clocks;
  std::vector<ICounter*> counters;
  // Shared by the application's probe and those of both scenes, so the entries at one index of the
  // two lists belong to the same component.
  auto record = [&](Resolver& r) {
    clocks.push_back(r.Resolve<IClock>().Source());
    counters.push_back(&r.Resolve<ICounter>());
  };
  // The template has no ProjectContext of its own, yet the copy is found to carry one at the end,
  // so one is added when it is missing.
  injection.SetProjectContextTemplate(MakeTemplate("App", [&](GameObject& root) {
    root.AddComponent<CodeInstaller>([](DiContainer& c) {
      c.Bind<IClock>().To<AppClock>().AsSingle();
      c.Bind<ICounter>().To<Counter>().AsSingle();
    });
    root.AddComponent<Probe>().onInject = record;
  }));
  builders["Game"] = [&](Scene& scene) {
    Context(scene, [](DiContainer& c) { c.Bind<IClock>().To<SceneClock>().AsSingle(); });
    Object(scene, "Player").AddComponent<Probe>().onInject = record;
  };
  builders["Menu"] = [&](Scene& scene) {
    Context(scene);
    Object(scene, "Cursor").AddComponent<Probe>().onInject = record;
  };
  Load("Game");
  // A single load, so Game and its container go away while the application's services have to
  // stay.
  Load("Menu");

  // The application's own probe records "app", the player in Game sees the nearer "scene" binding,
  // and the cursor in Menu falls back to "app". Four entries would mean the application context
  // had been built again for the second scene.
  EXPECT_EQ(clocks, (std::vector<std::string>{"app", "scene", "app"}));
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(counters[1], counters[0]);
  EXPECT_EQ(counters[2], counters[0]);
  GameObject& app = *runtime.DontDestroyOnLoadScene().GetRootGameObjects().front();
  EXPECT_EQ(app.Name(), "App");
  EXPECT_EQ(app.GetComponent<ProjectContext>(), &injection.ApplicationContext());
}

class DiInstallerListTest : public DiSceneInjectionTest {
 public:
  std::vector<std::string> bound;
  // The clock is resolved and so must be bound, while the counter is just asked about, which lets
  // a missing one be recorded instead of failing the injection.
  std::function<void(Resolver&)> record = [this](Resolver& r) {
    bound.push_back(r.Resolve<IClock>().Source());
    bound.push_back(r.HasBinding<ICounter>() ? "counter" : "no counter");
  };
  static void BindClock(DiContainer& c) { c.Bind<IClock>().To<SceneClock>().AsSingle(); }
  static void BindCounter(DiContainer& c) { c.Bind<ICounter>().To<Counter>().AsSingle(); }
};

TEST_F(DiInstallerListTest, the_listed_installers_fill_one_container_and_unlisted_or_missing_ones_do_not_run) {
  builders["Game"] = [&](Scene& scene) {
    // This installer is on the context object but not in its list; once the list has entries, the
    // object's own installers are passed over.
    SceneContext& context = Context(scene, [](DiContainer&) { FAIL() << "an unlisted installer ran"; });
    context.AddInstaller(Object(scene, "Clocks").AddComponent<CodeInstaller>(BindClock));
    context.AddInstaller(Object(scene, "Counters").AddComponent<CodeInstaller>(BindCounter));
    GameObject& gone = Object(scene, "Gone");
    context.AddInstaller(gone.AddComponent<CodeInstaller>());
    // Destroyed after being listed, which leaves a dead entry at index 2, counted from zero. The
    // log names that index, and the installers before it still run.
    DestroyImmediate(gone);
    Object(scene, "User").AddComponent<Probe>().onInject = record;
  };
  Load("Game");
  EXPECT_EQ(bound, (std::vector<std::string>{"scene", "counter"}));
  EXPECT_TRUE(log.Contains("SceneContext on 'Context': entry 2 of 'installers' is missing; skipped")) << log.Text();
  Lines journal = TakeJournal();
  // The first two lines suffice to show that installers ran in list order.
  EXPECT_EQ(Lines(journal.begin(), journal.begin() + 2), (Lines{"Clocks.InstallBindings", "Counters.InstallBindings"}));
}

TEST_F(DiInstallerListTest, without_a_list_the_installers_on_the_context_object_run_in_component_order) {
  builders["Game"] = [&](Scene& scene) {
    GameObject& object = Context(scene).gameObject();
    // Both installers write to one container. The record below starts with the clock because the
    // probe asks for it first, so it says nothing about which installer ran first.
    object.AddComponent<CodeInstaller>(BindCounter);
    object.AddComponent<CodeInstaller>(BindClock);
    Object(scene, "User").AddComponent<Probe>().onInject = record;
  };
  Load("Game");
  EXPECT_EQ(bound, (std::vector<std::string>{"scene", "counter"}));
  DiContainer* container = runtime.FindObjectOfType<SceneContext>()->Container();
  ASSERT_NE(container, nullptr);
  // Local checks show that the bindings went into the scene's container and not into the
  // application's.
  EXPECT_TRUE(container->HasLocalBinding<IClock>());
  EXPECT_TRUE(container->HasLocalBinding<ICounter>());
}

TEST_F(DiSceneInjectionTest, injection_failures_are_logged_naming_the_culprit_and_the_rest_of_the_scene_still_loads) {
  builders["Game"] = [](Scene& scene) {
    Context(scene, [](DiContainer& c) {
      // The clock binding cannot be made, the first counter binding is good, and the second is a
      // duplicate that throws out of the installer. Bindings made before the throw are kept, which
      // is why Fine still gets a counter and the clock is still reported.
      c.Bind<IClock>().AsSingle();
      c.Bind<ICounter>().To<Counter>().AsSingle();
      c.Bind<ICounter>().To<Counter>().AsSingle();
    });
    // The failing component stands before the good one, so Fine awaking shows that injection went
    // on after the failure.
    Object(scene, "Needy").AddComponent<Probe>().onInject = [](Resolver& r) { r.Resolve<IPlayer>(); };
    Object(scene, "Fine").AddComponent<Probe>().onInject = [](Resolver& r) { r.Resolve<ICounter>(); };
  };
  Load("Game");

  EXPECT_TRUE(log.Contains("Installer CodeInstaller on 'Context' failed in context 'Game': ICounter is already bound "
                           "in context 'Game'; use Rebind to replace its binding"))
      << log.Text();
  EXPECT_TRUE(log.Contains("IClock in context 'Game' cannot be made: IClock is abstract")) << log.Text();
  EXPECT_TRUE(log.Contains("Injecting Probe on 'Needy': No binding for IPlayer in context 'Game'; it stays disabled "
                           "and does not start"))
      << log.Text();
  Lines journal = TakeJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Counter made"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Fine.Awake"), journal.end());
  // The component without its services never runs, and enabling it later changes nothing.
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Needy.Awake"), journal.end());
  // Index 1 because the context object is the first root and Needy the second.
  GameObject& needyObject = *runtime.GetSceneByName("Game")->GetRootGameObjects()[1];
  ASSERT_EQ(needyObject.Name(), "Needy");
  // Taken from the raw component list, where a component stays listed after its injection fails;
  // the Probe was added last.
  auto* needy = dynamic_cast<Probe*>(needyObject.Components().back().get());
  ASSERT_NE(needy, nullptr);
  EXPECT_TRUE(needy->InjectionFailed());
  // Nothing can reach it: lookups by type pass it by, and a reference to it reads as null.
  EXPECT_EQ(needyObject.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(runtime.FindObjectsOfType<Probe>().size(), 1u);  // "Fine" alone
  Ref<Probe> reference(needy);
  EXPECT_FALSE(reference);
  try {
    // Following such a reference throws std::logic_error instead of reaching the component, and
    // the message gives the reason.
    reference->Name();
    ADD_FAILURE() << "a reference to a component whose injection failed was followed";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("its target's injection failed"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(needy->Enabled());
  // The step after enabling gives the component a frame in which it could have started.
  needy->SetEnabled(true);
  runtime.Step();
  EXPECT_FALSE(needy->IsActiveAndEnabled());
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(DiSceneInjectionTest, a_service_whose_injection_failed_is_refused_to_whoever_needs_it_naming_both) {
  builders["Game"] = [](Scene& scene) {
    // The loader stands before Sequence in the scene, so its injection has already failed by the
    // time Sequence asks for it.
    GameObject& broken = Object(scene, "Loader");
    Probe& loader = broken.AddComponent<Probe>();
    loader.onInject = [](Resolver& r) { r.Resolve<IPlayer>(); };
    Context(scene, [&loader](DiContainer& c) { c.Bind<Probe>().FromInstance(loader); });
    Object(scene, "Sequence").AddComponent<Probe>().onInject = [](Resolver& r) { r.Resolve<Probe>(); };
  };
  Load("Game");
  EXPECT_TRUE(log.Contains("Injecting Probe on 'Loader': No binding for IPlayer in context 'Game'")) << log.Text();
  // Being refused a service counts as a failed injection, so the failure passes on to Sequence,
  // which stays disabled as well.
  EXPECT_TRUE(log.Contains("Injecting Probe on 'Sequence': The Probe bound in context 'Game' (on 'Loader') could not "
                           "be injected and does not run; it stays disabled and does not start"))
      << log.Text();
  const Lines journal = TakeJournal();
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Sequence.Awake"), journal.end());
}

TEST_F(DiSceneInjectionTest, a_component_handed_a_service_whose_injection_fails_later_does_not_start_and_says_why) {
  builders["Game"] = [](Scene& scene) {
    // The loader is created further down, so the installer holds a shared slot that is filled
    // later. This works because installers run once the builder has finished; run any earlier, the
    // installer would dereference null. Sharing the slot keeps it alive after the builder returns.
    auto loader = std::make_shared<Probe*>(nullptr);
    Context(scene, [loader](DiContainer& c) { c.Bind<Probe>().FromInstance(**loader); });
    // Injected first, so it receives the loader before the loader's own injection fails.
    Object(scene, "Sequence").AddComponent<Probe>().onInject = [](Resolver& r) { r.Resolve<Probe>(); };
    *loader = &Object(scene, "Loader").AddComponent<Probe>();
    (*loader)->onInject = [](Resolver& r) { r.Resolve<IPlayer>(); };
  };
  Load("Game");
  // The injection of Sequence itself succeeded, so what holds it back is a second check before
  // starting, on the services it was given.
  EXPECT_TRUE(log.Contains("on 'Sequence' cannot start: the ")) << log.Text();
  EXPECT_TRUE(log.Contains("on 'Loader' it needs could not be injected")) << log.Text();
  const Lines journal = TakeJournal();
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Sequence.Awake"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Loader.Awake"), journal.end());
}

TEST_F(DiSceneInjectionTest, a_parent_context_in_an_earlier_scene_is_the_parent_of_the_scene_container) {
  builders["Base"] = [](Scene& scene) {
    Context(scene, [](DiContainer& c) { c.Bind<IClock>().To<SceneClock>().AsSingle(); });
  };
  std::string source;
  builders["Game"] = [&](Scene& scene) {
    SceneContext& context = Context(scene);
    // Base has to be loaded by now: the scene is looked up by name and its first root is taken to
    // be the context object.
    context.SetParentContext(runtime.GetSceneByName("Base")->GetRootGameObjects()[0]->GetComponent<SceneContext>());
    Object(scene, "User").AddComponent<Probe>().onInject = [&](Resolver& r) { source = r.Resolve<IClock>().Source(); };
  };
  Load("Base");
  // Additive, because a single load would unload Base and with it the container that the clock
  // comes from.
  Load("Game", LoadSceneMode::Additive);
  EXPECT_EQ(source, "scene");
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(DiSceneInjectionTest, a_scene_loaded_beside_another_finds_its_parent_context_by_contract_name) {
  builders["Base"] = [](Scene& scene) {
    Context(scene, [](DiContainer& c) { c.Bind<IClock>().To<SceneClock>().AsSingle(); }).SetContractNames({"Main"});
  };
  std::string source;
  builders["Game"] = [&](Scene& scene) {
    // No context answers to "Elsewhere", but "Main" matches. One match is enough, and the missed
    // name is not logged.
    Context(scene).SetParentContractNames({"Elsewhere", "Main"});
    Object(scene, "User").AddComponent<Probe>().onInject = [&](Resolver& r) { source = r.Resolve<IClock>().Source(); };
  };
  IClock* orphanClock = nullptr;
  builders["Menu"] = [&](Scene& scene) {
    Context(scene).SetParentContractNames({"Nobody"});
    // TryResolve lets the probe record a missing clock as null, where Resolve would fail its
    // injection.
    Object(scene, "User").AddComponent<Probe>().onInject = [&](Resolver& r) { orphanClock = r.TryResolve<IClock>(); };
  };
  Load("Base");
  Load("Game", LoadSceneMode::Additive);
  EXPECT_EQ(source, "scene");
  EXPECT_TRUE(log.Lines().empty()) << log.Text();

  // Base and Game are still loaded, and Base does bind a clock, but a context that does not answer
  // to the name is not used in its place.
  Load("Menu", LoadSceneMode::Additive);
  EXPECT_EQ(orphanClock, nullptr);  // under the application context, which binds no clock
  EXPECT_TRUE(log.Contains("SceneContext on 'Context': no loaded context answers to 'Nobody'; using the application "
                           "context"))
      << log.Text();
}

TEST_F(DiSceneInjectionTest, scene_services_outlive_every_component_of_their_scene_on_unload_and_on_shutdown) {
  // The user is the first root, so it is torn down after the context.
  builders["Game"] = [](Scene& scene) {
    Probe& user = Object(scene, "User").AddComponent<Probe>();
    user.onInject = [&user](Resolver& r) {
      ICounter* counter = &r.Resolve<ICounter>();
      // The raw pointer is kept past injection and used while the component is being destroyed.
      // Were the container to go first, this would call into a freed counter.
      user.onDestroy = [counter] { Note("used " + std::to_string(counter->Next())); };
    };
    Context(scene, [](DiContainer& c) { c.Bind<ICounter>().To<Counter>().AsSingle(); });
  };
  Load("Game");
  TakeJournal();
  Load("Menu");
  // The counter's last use comes before its end, and the number 1 shows it had not been used
  // earlier.
  EXPECT_EQ(TakeJournal(), (Lines{"used 1", "Counter gone"}));

  // A second load makes a fresh counter, so counting starts at 1 again.
  Load("Game");
  TakeJournal();
  // TearDown calls Shutdown once more after this, so a repeated call has to do no harm.
  runtime.Shutdown();
  EXPECT_EQ(TakeJournal(), (Lines{"used 1", "Counter gone"}));
}


// A plain scene service that waits, then uses another service of its scene.
struct IWaiter {
  virtual ~IWaiter() = default;
  virtual Task<> WaitThenCount(int kind) = 0;
};
inline TaskCompletionSource<bool>* heldSource = nullptr;  // outlives the scene
struct Waiter final : IWaiter, Injectable, std::enable_shared_from_this<Waiter> {
  ~Waiter() override { Note("Waiter gone"); }
  void Inject(Resolver& r) override { counter = &r.Resolve<ICounter>(); }
  // Each kind suspends differently: on a timer, on a source the test completes, or on a condition
  // that never holds. The line after the wait uses the counter, which belongs to the scene, so
  // resuming after an unload would touch a freed service.
  Task<> WaitThenCount(int kind) override {
    if (kind == 0) {
      co_await DelayMs(500);
    } else if (kind == 1) {
      // A named local lives in the coroutine frame, so the task lasts for as long as the wait
      // does.
      Task<bool> set = heldSource->Task();
      co_await set;
    } else {
      PredicateWait never = WaitUntil([] { return false; });
      co_await never;
    }
    Note("resumed " + std::to_string(counter->Next()));
  }
  ICounter* counter = nullptr;
};

TEST_F(DiSceneInjectionTest, a_plain_scene_services_waits_end_with_its_scene_and_never_resume_into_its_freed_services) {
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    TaskCompletionSource<bool> source;
    heldSource = &source;
    // Frames already alive are counted first, so the later checks compare against this number and
    // not against zero.
    const size_t framesBefore = TaskRuntime::LiveFrameCount();
    builders["Game"] = [kind](Scene& scene) {
      Context(scene, [](DiContainer& c) {
        c.Bind<ICounter>().To<Counter>().AsSingle();
        c.Bind<IWaiter>().To<Waiter>().AsSingle();
      });
      Object(scene, "User").AddComponent<Probe>().onInject = [kind](Resolver& r) {
        // Nothing awaits the returned task, so its end is left to the teardown of the scene.
        r.Resolve<IWaiter>().WaitThenCount(kind).Forget();
      };
    };
    Load("Game");
    // Proves that the wait is really suspended; had it finished at once, the checks after the
    // unload would show nothing.
    EXPECT_GT(TaskRuntime::LiveFrameCount(), framesBefore);
    TakeJournal();

    Load("Menu");
    // The source is completed once the scene is gone, and the steps that follow give a leftover
    // wait many chances to resume.
    source.TrySetResult(true);
    for (int i = 0; i < 60; ++i) runtime.Step();

    const Lines lines = TakeJournal();
    // Exactly one line each: the services were destroyed with the scene, and not kept alive by the
    // suspended wait.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Counter gone"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waiter gone"), 1) << ::testing::PrintToString(lines);
    // Searching backwards from position 0 can match only at the start of the line, so npos means
    // the line does not begin with "resumed".
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("resumed", 0), std::string::npos) << line;
    // The count is back where it began, so the suspended frame was destroyed and not just left
    // unresumed.
    EXPECT_EQ(TaskRuntime::LiveFrameCount(), framesBefore);
    // The source is a local of this loop pass, so the pointer is cleared before it dies.
    heldSource = nullptr;
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing::Di
